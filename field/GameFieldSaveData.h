// The level record as stored in a level XML file (root element "Field"): colours, goals, the
// rows of every field part, walls and plaids. File coordinates are one less than field ones.
#pragma once

#include <string>
#include <vector>

#include "engine/io/Fields.h"
#include "field/BoardEnums.h"

struct AvailableColor {
  ItemColor color = ItemColor::None;
  int weight = 0;  // relative weight with which generators pick this colour

  AvailableColor() = default;
  AvailableColor(ItemColor c, int w) : color(c), weight(w) {}
  bool operator==(const AvailableColor&) const = default;
  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("weight", weight);
  }
};

struct AvailableColors {
  std::vector<AvailableColor> colors;

  bool operator==(const AvailableColors&) const = default;
  template <class V>
  void Fields(V& v) {
    v("AvailableColor", colors, engine::Xml::Flat);
  }
};

struct LevelGoal {
  GameItem gameItem = GameItem::EmptyCell;
  ItemColor color = ItemColor::None;
  int count = 0;

  LevelGoal() = default;
  LevelGoal(GameItem kind, ItemColor c, int n) : gameItem(kind), color(c), count(n) {}
  bool operator==(const LevelGoal&) const = default;
  template <class V>
  void Fields(V& v) {
    v("gameItem", gameItem);
    v("color", color);
    v("count", count);
  }
};

struct LevelGoals {
  int movesCount = 50;
  bool hard = false;
  std::vector<LevelGoal> goals;

  // None when the index is not below the number of goals.
  const LevelGoal* GetLevelGoal(int index) const;
  // Appends when the index is negative or past the end, else replaces.
  void AddGoal(int index, const LevelGoal& goal);
  void RemoveGoal(int index);
  // Levels with a coin goal are bonus levels.
  bool IsBonusLevel() const;

  bool operator==(const LevelGoals&) const = default;
  template <class V>
  void Fields(V& v) {
    v("movesCount", movesCount);
    v("hard", hard);
    v("Goal", goals, engine::Xml::Flat);
  }
};

// One cell of a level row; every attribute at its default is left out of the file.
struct CellSaveData {
  bool exist = true;
  bool generator = false;
  bool barrelOfHoney = false;
  int blockerStatic = 0;
  int blockerDynamic = 0;
  int coconut = 0;
  CompassArrowDirection compass = CompassArrowDirection::None;
  GameItem coin = GameItem::None;
  int ground = 0;
  int bush = 0;
  bool prill = false;
  bool jelly = false;
  int stone = 0;
  int mushroom = 0;  // lives digit then group digit
  int chain = 0;
  int chainVariant = 0;
  int ice = 0;
  int bubble = 0;  // plate lives
  int cloud = 0;
  GameItem bonus = GameItem::None;
  ItemColor itemColor = ItemColor::None;  // attribute "chipColor"
  GameItem artefact = GameItem::None;
  GameItem polaroid = GameItem::None;
  GameItem flask = GameItem::None;
  bool artefactOut = false;
  int portalInX = -1;
  int portalInY = -1;
  int portalOutX = -1;
  int portalOutY = -1;
  int log = 0;  // 1 horizontal, 2 vertical
  int dish = 0;
  int idolHorizontal = 0;
  int idolVertical = 0;
  int idolBig = 0;
  int shutter = 0;
  int column = 0;
  std::string customGenerator;
  std::string bulbs;  // attribute "bulb"
  std::string snail;
  std::string randomColorChipPattern;
  bool randomColorChip = false;
  bool carpet = false;

  CellSaveData() = default;
  explicit CellSaveData(bool cellExists) : exist(cellExists) {}

  // Level editor builders; each returns the record.
  CellSaveData& AddItemWithLives(GameItem kind, int lives);
  CellSaveData& AddItem(GameItem kind);
  CellSaveData& AddSnail(const std::string& text);
  CellSaveData& AddBulb(const std::string& text);
  CellSaveData& AddCustomGenerator(const std::string& text);
  CellSaveData& AddColorChipPattern(const std::string& text);
  CellSaveData& AddCompass(CompassArrowDirection direction);
  CellSaveData& AddChain(int level);
  CellSaveData& SetSpriteVariant(int variant);
  CellSaveData& AddBonus(GameItem kind);
  CellSaveData& AddChip(ItemColor color);
  CellSaveData& AddDish(int lives);
  CellSaveData& AddShutter(int lives);
  CellSaveData& AddColumn(int lives);
  CellSaveData& AddRandomColorChip();
  CellSaveData& AddMushroom(int level, int group);
  CellSaveData& AddPortalIn(int x, int y);
  CellSaveData& AddPortalOut(int x, int y);
  CellSaveData& AddLog(bool horizontal);
  CellSaveData& AddIdol(GameItem kind, int lives);

  bool operator==(const CellSaveData&) const = default;
  template <class V>
  void Fields(V& v) {
    constexpr auto A = engine::Xml::Attribute;
    v("exist", exist, A);
    v("generator", generator, A);
    v("barrelOfHoney", barrelOfHoney, A);
    v("blockerStatic", blockerStatic, A);
    v("blockerDynamic", blockerDynamic, A);
    v("coconut", coconut, A);
    v("compass", compass, A);
    v("coin", coin, A);
    v("ground", ground, A);
    v("bush", bush, A);
    v("prill", prill, A);
    v("jelly", jelly, A);
    v("stone", stone, A);
    v("mushroom", mushroom, A);
    v("chain", chain, A);
    v("chainVariant", chainVariant, A);
    v("ice", ice, A);
    v("bubble", bubble, A);
    v("cloud", cloud, A);
    v("bonus", bonus, A);
    v("chipColor", itemColor, A);
    v("artefact", artefact, A);
    v("polaroid", polaroid, A);
    v("flask", flask, A);
    v("artefactOut", artefactOut, A);
    v("portalInX", portalInX, A);
    v("portalInY", portalInY, A);
    v("portalOutX", portalOutX, A);
    v("portalOutY", portalOutY, A);
    v("log", log, A);
    v("dish", dish, A);
    v("idolHorizontal", idolHorizontal, A);
    v("idolVertical", idolVertical, A);
    v("idolBig", idolBig, A);
    v("shutter", shutter, A);
    v("column", column, A);
    v("customGenerator", customGenerator, A);
    v("bulb", bulbs, A);
    v("snail", snail, A);
    v("randomColorChipPattern", randomColorChipPattern, A);
    v("randomColorChip", randomColorChip, A);
    v("carpet", carpet, A);
  }
};

// One row of one field part; rows of a part in file order run top to bottom.
struct Line {
  int fieldPartIndex = 0;
  std::vector<CellSaveData> cells;

  bool operator==(const Line&) const = default;
  template <class V>
  void Fields(V& v) {
    v("FieldPartIndex", fieldPartIndex);
    v("Cell", cells, engine::Xml::Flat);
  }
};

struct WallSaveData {
  int fieldPartIndex = 0;
  int cell1xIndex = 0;
  int cell1yIndex = 0;
  int cell2xIndex = 0;
  int cell2yIndex = 0;

  bool operator==(const WallSaveData&) const = default;
  template <class V>
  void Fields(V& v) {
    constexpr auto A = engine::Xml::Attribute;
    v("fieldPart", fieldPartIndex, A);
    v("x1", cell1xIndex, A);
    v("y1", cell1yIndex, A);
    v("x2", cell2xIndex, A);
    v("y2", cell2yIndex, A);
  }
};

struct PlaidSaveData {
  ItemColor color = ItemColor::None;
  int count = 0;  // 0: construction counts the chips of the colour instead
  int fieldPartIndex = 0;
  int cell1xIndex = 0;
  int cell1yIndex = 0;
  int cell2xIndex = 0;
  int cell2yIndex = 0;

  bool operator==(const PlaidSaveData&) const = default;
  template <class V>
  void Fields(V& v) {
    constexpr auto A = engine::Xml::Attribute;
    v("color", color, A);
    v("count", count, A);
    v("fieldPartIndex", fieldPartIndex, A);
    v("x1", cell1xIndex, A);
    v("y1", cell1yIndex, A);
    v("x2", cell2xIndex, A);
    v("y2", cell2yIndex, A);
  }
};

struct GameFieldSaveData {
  AvailableColors availableColors;
  LevelGoals levelGoals;
  std::vector<Line> lines;
  std::vector<WallSaveData> walls;
  std::vector<PlaidSaveData> plaids;

  // The kinds a level needs, so their templates load before it starts.
  std::vector<GameItem> GetExistedItems() const;
  static void ItemChecked(GameItem kind, std::vector<GameItem>& checkedItems);

  bool operator==(const GameFieldSaveData&) const = default;
  template <class V>
  void Fields(V& v) {
    v("AvailableColors", availableColors);
    v("LevelGoals", levelGoals);
    v("Line", lines, engine::Xml::Flat);
    v("Wall", walls, engine::Xml::Flat);
    v("Plaid", plaids, engine::Xml::Flat);
  }
};
