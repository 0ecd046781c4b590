// A headless engine with the UI installed, a portrait board camera at (0, 0, -10) of size 10, and
// helpers that build a field part from level text and drive the pointer through Input.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "field/CellData.h"
#include "match/live/CellView.h"
#include "field/DataParser.h"
#include "field/FieldBuilder.h"
#include "match/live/GameField.h"
#include "field/ILiveBoard.h"
#include "engine/backend/Input.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"
#include "match/views/ItemView.h"
#include "ui/UiFixture.h"

// Records what the views and the input ask of the live board.
class RecordingLiveBoard : public ILiveBoard {
 public:
  struct Swipe {
    int x, y;
    SwipeDirection direction;
  };
  std::vector<Swipe> swipes;
  std::vector<std::pair<int, int>> bonusTaps, generated, rightClicks;
  int boosterCancels = 0;
  bool available = true;

  bool InputAvailable(const GameField&) const override { return available; }
  void SwipeCell(GameField&, CellData& cell, SwipeDirection d) override { swipes.push_back({cell.x, cell.y, d}); }
  void ActivateBonus(GameField&, CellData& cell) override { bonusTaps.emplace_back(cell.x, cell.y); }
  void KillItem(GameField&, ItemData*, float, float, bool) override {}
  void CheckWithDelay(GameField&) override {}
  void ActivateDish(GameField&, ItemView&) override {}
  void BoosterCancel(GameField&) override { ++boosterCancels; }
  void GenerateItem(GameField&, CellData& cell, bool, float) override { generated.emplace_back(cell.x, cell.y); }
  void DestroyItemByRightClick(GameField&, CellData& cell) override { rightClicks.emplace_back(cell.x, cell.y); }
};

class BoardSceneTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 0, -10};
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 10;
  }
  void TearDown() override {
    UiTest::TearDown();
    engine::Input::Reset();
  }

  // A level of rows of cell attribute texts ("" = a plain cell) and extra elements (walls).
  static std::string Level(const std::vector<std::vector<std::string>>& rows, const std::string& extra = "") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><Field><AvailableColors>";
    for (const char* c : {"Blue", "Green", "Red"})
      xml += std::string("<AvailableColor><color>") + c + "</color><weight>100</weight></AvailableColor>";
    xml += "</AvailableColors><LevelGoals><movesCount>20</movesCount><hard>false</hard></LevelGoals>";
    for (const auto& row : rows) {
      xml += "<Line><FieldPartIndex>0</FieldPartIndex>";
      for (const auto& cell : row) xml += "<Cell " + cell + " />";
      xml += "</Line>";
    }
    return xml + extra + "</Field>";
  }
  // Plain cells under a row of generators, so construction fills the board with chips.
  static std::vector<std::vector<std::string>> Rows(int width, int height) {
    std::vector<std::vector<std::string>> rows(static_cast<size_t>(height), std::vector<std::string>(static_cast<size_t>(width)));
    for (auto& cell : rows.front()) cell = "generator=\"true\"";
    return rows;
  }

  // `validate` false builds a level the reader would refuse (a portal loop, on purpose).
  GameField* Build(const std::string& xml, ILiveBoard* board = nullptr, bool validate = true) {
    GameFieldSaveData level = validate ? DataParser::GetLevelFromXml(xml, "test level")
                                       : DataParser::GetDataFromXml<GameFieldSaveData>(xml, "Field");
    auto parts = FieldBuilder::SplitFieldParts(level);
    GameField* f = GameField::Create(parts.at(0), level.availableColors);
    f->liveBoard = board;
    f->CenterField();
    f->FieldAppearance(true);
    return f;
  }

  engine::Vector2 ScreenOf(engine::Vector3 world) const {
    engine::Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  engine::Vector3 CellWorld(GameField* f, int x, int y) const {
    return f->GetCellByCoord(x, y)->cellView->transform()->position();
  }

  engine::Camera* camera = nullptr;
  // Outlives the engine's teardown, which still reaches the fields' live board.
  RecordingLiveBoard recording;
};
