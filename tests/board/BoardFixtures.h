// Small boards written as text for the board's data tests, a scripted random source, and the
// paths of the shipped content.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "field/CombinationPattern.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "engine/core/Random.h"
#include "engine/io/Paths.h"

namespace boardtest {

inline std::string ContentPath(const std::string& relative) {
  return engine::Paths::Join(engine::Paths::ContentPath(), relative);
}
inline std::string DataPath(const std::string& name) {
  return std::string(MATCH3_SOURCE_DIR) + "/tests/board/data/" + name;
}
inline std::string MainLevelPath(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "Lvl_%04d.xml", number);
  return ContentPath(std::string("korrin/XML/Levels/Main/") + name);
}
inline std::vector<std::string> ContentLevels() {
  std::vector<std::string> paths;
  std::string folder = ContentPath("korrin/XML/Levels/Main");
  for (const std::string& name : engine::Paths::ListFolder(folder))
    if (name.size() > 4 && name.substr(name.size() - 4) == ".xml") paths.push_back(engine::Paths::Join(folder, name));
  return paths;
}

inline const CombinationPatterns& ShippedPatterns() {
  static const CombinationPatterns patterns = CreatePatterns(LoadPatternsText(), true);
  return patterns;
}

// Draws in order from a script: integers for Range/RangeInclusive/Below (each must be below the
// range's span), and Value() draws through ScriptValue.
class ScriptedRandom : public engine::IRandomSource {
 public:
  std::deque<uint64_t> words;
  uint64_t fallback = 0;
  uint64_t Next() override {
    if (words.empty()) return fallback;
    uint64_t w = words.front();
    words.pop_front();
    return w;
  }
  void Int(uint64_t v) { words.push_back(v); }
  // A word that Random::Value turns into v (in [0, 1]).
  void Float(float v) { words.push_back(static_cast<uint64_t>(v * ((1u << 24) - 1)) << 40); }
};

struct ScopedRandom {
  explicit ScopedRandom(engine::IRandomSource* source) { engine::Random::SetSource(source); }
  ~ScopedRandom() { engine::Random::SetSource(nullptr); }
};

// Each test starts from the default tuning values and a fixed seed.
class BoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameParameters::SetInstance(GameParameters::DefaultParameters());
    engine::Random::Seed(20240601);
  }
  void TearDown() override { GameParameters::SetInstance(nullptr); }
};

// A board from text rows in level coordinates (the border ring is added). Tokens, separated by
// blanks, joined with '+' for layers:
//   .  empty existing cell     #  hole          R B G Y V O  chips
//   LH LV LB SB BM BB MB RB CB AP  bonuses (line h/v/both, small/bomb/big/mega, rainbow, colour bomb, airplane)
//   S  box (static)   K  cookie   T  stone   F  flower   GR ground   FL flask   CO coin   AR artefact
//   i ice   c chain   j jelly   cl cloud   sh shutter (one cell)   g generator
class TextBoard {
 public:
  explicit TextBoard(const std::vector<std::string>& rows, int colors = 5) {
    std::vector<std::vector<std::string>> tokens;
    size_t width = 0;
    for (const std::string& row : rows) {
      std::istringstream in(row);
      std::vector<std::string> line;
      for (std::string t; in >> t;) line.push_back(t);
      width = std::max(width, line.size());
      tokens.push_back(line);
    }
    width_ = static_cast<int>(width) + 2;
    height_ = static_cast<int>(rows.size()) + 2;
    field = std::make_unique<FieldData>(width_);
    for (int i = 0; i < colors && i < 6; ++i) field->availableColors.colors.emplace_back(kChipColors[i], 100);
    field->cellsData.resize(static_cast<size_t>(width_ * height_));
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        CellData& cell = field->cellsData[static_cast<size_t>(x + y * width_)];
        cell.x = x;
        cell.y = y;
        cell.index = x + y * width_;
      }
    }
    for (size_t y = 0; y < tokens.size(); ++y)
      for (size_t x = 0; x < tokens[y].size(); ++x) Place(*Cell(static_cast<int>(x), static_cast<int>(y)), tokens[y][x]);
  }

  // Level coordinates.
  CellData* Cell(int x, int y) { return field->GetCellByCoords(x + 1, y + 1); }
  ItemData* Item(int x, int y) { return Cell(x, y)->itemData; }
  void Wall(int x1, int y1, int x2, int y2) {
    WallData* w = field->MakeWall();
    w->cell1xIndex = x1 + 1;
    w->cell1yIndex = y1 + 1;
    w->cell2xIndex = x2 + 1;
    w->cell2yIndex = y2 + 1;
    field->wallsData.push_back(w);
  }
  ItemData* Put(int x, int y, GameItem kind, ItemColor color = ItemColor::None) {
    CellData* cell = Cell(x, y);
    ItemData* item = field->Make<ItemData>(kind, color);
    item->cellData = cell;
    cell->itemData = item;
    field->AddItem(item);
    return item;
  }
  // The board's chips as text rows, for comparing boards.
  std::string Picture() {
    std::string text;
    for (int y = 0; y + 2 < height_; ++y) {
      for (int x = 0; x + 2 < width_; ++x) {
        CellData* c = Cell(x, y);
        if (!c->exist) text += '#';
        else if (!c->itemData) text += '.';
        else if (c->itemData->IsJustPiece()) text += "BGRVYO"[static_cast<int>(c->itemData->itemColor)];
        else text += '*';
      }
      text += '\n';
    }
    return text;
  }

  std::unique_ptr<FieldData> field;

 private:
  ItemData* Layer(CellData& cell, GameItem kind) {
    ItemData* item = field->Make<ItemData>(kind, ItemColor::None);
    item->cellData = &cell;
    field->AddItem(item);
    return item;
  }

  void Place(CellData& cell, const std::string& token) {
    cell.exist = token != "#";
    if (!cell.exist) return;
    std::stringstream parts(token);
    for (std::string p; std::getline(parts, p, '+');) {
      static const std::pair<const char*, ItemColor> chips[] = {{"R", ItemColor::Red},    {"B", ItemColor::Blue},
                                                                {"G", ItemColor::Green},  {"Y", ItemColor::Yellow},
                                                                {"V", ItemColor::Violet}, {"O", ItemColor::Orange}};
      static const std::pair<const char*, GameItem> kinds[] = {
          {"LH", GameItem::LineHorizontal}, {"LV", GameItem::LineVertical}, {"LB", GameItem::LineBoth},
          {"SB", GameItem::SmallBomb},      {"BM", GameItem::Bomb},         {"BB", GameItem::BigBomb},
          {"MB", GameItem::MegaBomb},       {"RB", GameItem::Rainbow},      {"CB", GameItem::ColorBomb},
          {"AP", GameItem::Airplane},       {"S", GameItem::BlockerStatic}, {"K", GameItem::BlockerDynamic},
          {"T", GameItem::Stone},           {"F", GameItem::Flower},        {"GR", GameItem::Ground},
          {"FL", GameItem::Flask},          {"CO", GameItem::Coin},         {"AR", GameItem::Artefact}};
      bool done = false;
      for (auto [name, color] : chips)
        if (p == name) {
          Put(cell, GameItem::ColorChip, color);
          done = true;
        }
      for (auto [name, kind] : kinds)
        if (p == name) {
          Put(cell, kind, ItemColor::None);
          done = true;
        }
      if (done || p == ".") continue;
      if (p == "i") cell.ice = Layer(cell, GameItem::Ice);
      else if (p == "c") cell.chain = Layer(cell, GameItem::Chain);
      else if (p == "j") cell.jelly = Layer(cell, GameItem::Jelly);
      else if (p == "cl") cell.cloud = Layer(cell, GameItem::Cloud);
      else if (p == "sh") {
        auto* s = field->Make<ShutterData>();
        s->cellData = &cell;
        cell.shutter = s;
        field->AddItem(s);
      } else if (p == "g") cell.generator = std::make_unique<Generator>(field->availableColors);
      else ADD_FAILURE() << "unknown board token " << p;
    }
  }
  void Put(CellData& cell, GameItem kind, ItemColor color) { Put(cell.x - 1, cell.y - 1, kind, color); }

  int width_ = 0;
  int height_ = 0;
};

}  // namespace boardtest
