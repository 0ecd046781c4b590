// The board scene's headless engine with a live board behind the field, and boards painted
// cell by cell so that a test decides every match.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "match/live/LiveBoard.h"
#include "match/live/LiveFieldLoop.h"
#include "match/live/LiveGravity.h"
#include "engine/core/Time.h"
#include "boardscene/BoardSceneFixture.h"

class LiveBoardTest : public BoardSceneTest {
 protected:
  struct Paint1 {
    int x, y;
    ItemColor color;
  };
  // Colours (x + 2y) mod 6 on every chip, so no two side neighbours share one.
  GameField* BuildPainted(int width, int height, std::vector<std::vector<std::string>> rows = {},
                          const std::string& extra = "", bool validate = true) {
    if (rows.empty()) rows = Rows(width, height);
    GameField* f = Build(Level(rows, extra), &board, validate);
    for (CellData& c : f->fieldData->cellsData)
      if (c.itemData && c.itemData->gameItem == GameItem::ColorChip)
        c.itemData->itemColor = kChipColors[(c.x + 2 * c.y) % 6];
    board.Attach(*f);
    // The painted colours leave no move: keep the field check from reshuffling them away (with
    // three reshuffles counted it only reports a shuffle loss, which free play ignores).
    LiveFieldLoop::Of(*f)->shuffleCounter = 3;
    Step(60);  // every piece lands, rests and searches once; the first check runs
    board.checksRun = 0;
    return f;
  }
  // A 3 x 5 board whose middle column has a portal from (2, 2), with `entrance` attributes, over
  // a missing cell to (2, 4).
  static std::vector<std::vector<std::string>> PortalRows(const std::string& entrance = "") {
    auto rows = Rows(3, 5);
    rows[1][1] = "portalInX=\"1\" portalInY=\"3\" " + entrance;
    rows[2][1] = "exist=\"false\"";
    rows[3][1] = "portalOutX=\"1\" portalOutY=\"1\"";
    return rows;
  }
  // One column of three cells whose bottom feeds its top through a portal, holding two pieces
  // and a gap: the pieces go round for ever and the field never calms. The level reader refuses
  // such a level; the board must stay sound with one all the same.
  GameField* BuildPortalLoop() {
    std::vector<std::vector<std::string>> rows = {
        {"portalOutX=\"0\" portalOutY=\"2\""}, {""}, {"portalInX=\"0\" portalInY=\"0\""}};
    GameField* f = BuildPainted(1, 3, rows, "", false);
    for (int y = 1; y <= 3; ++y)
      if (CellData* c = f->GetCellByCoord(1, y); c->itemData) f->KillItem(c->itemData, 0, 0, true);
    Step(60);
    for (auto [y, color] : {std::pair{1, ItemColor::Blue}, std::pair{2, ItemColor::Green}})
      board.GenerateItem(*f, f->fieldData->Make<ItemData>(GameItem::ColorChip, color), *f->GetCellByCoord(1, y), false,
                         0);
    return f;
  }
  static void Paint(GameField* f, const std::vector<Paint1>& cells) {
    for (const Paint1& p : cells) f->GetCellByCoord(p.x, p.y)->itemData->itemColor = p.color;
  }
  static void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
  }
  // The item rests in its data cell, its view there and under that cell's view.
  void ExpectAt(GameField* f, ItemData* item, int x, int y) {
    CellData* cell = f->GetCellByCoord(x, y);
    EXPECT_EQ(item->cellData, cell);
    EXPECT_EQ(cell->itemData, item);
    ASSERT_TRUE(item->itemView);
    ExpectNear(item->itemView->transform()->position(), CellWorld(f, x, y));
    EXPECT_EQ(item->itemView->transform()->parent(), cell->cellView->transform());
  }

  // Step until the field check ran (at most `frames` frames); the frames stepped.
  int StepUntilChecked(int frames) {
    for (int i = 1; i <= frames; ++i) {
      Step();
      if (board.checksRun > 0) return i;
    }
    return -1;
  }

  // Remembers when the field check was last armed.
  class ArmingBoard : public LiveBoard {
   public:
    double lastArmed = -1;
    void CheckWithDelay(GameField& field) override {
      lastArmed = engine::Time::GameTime();
      LiveBoard::CheckWithDelay(field);
    }
  };
  // Outlives the engine's teardown, which still reaches the field's live board.
  ArmingBoard board;
};
