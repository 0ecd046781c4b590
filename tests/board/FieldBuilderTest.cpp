// Field construction: padding, items from the file, linking of multi-cell items, retries,
// recolouring of ready matches, and every shipped level.
#include <gtest/gtest.h>

#include <map>

#include "BoardFixtures.h"
#include "field/BulbData.h"
#include "field/ChipsCombinationUtil.h"
#include "field/DataParser.h"
#include "field/FieldBuilder.h"
#include "field/MoveSearch.h"
#include "engine/io/Log.h"

using namespace boardtest;

namespace {

GameFieldSaveData ReadLevel(const std::string& xml) { return DataParser::GetLevelFromXml(xml, "test.xml"); }

std::string Colors(int n) {
  // There are six names, so n must lie between 0 and 6. With 0 the list is there but empty, which
  // one test below needs.
  static const char* names[] = {"Blue", "Green", "Red", "Violet", "Yellow", "Orange"};
  std::string s = "<AvailableColors>";
  for (int i = 0; i < n; ++i)
    s += std::string("<AvailableColor><color>") + names[i] + "</color><weight>100</weight></AvailableColor>";
  return s + "</AvailableColors>";
}

// A rows x cols level whose top row is generators; `cells` replaces chosen cells' attributes.
std::string GridLevel(int cols, int rows, int colors, std::map<std::pair<int, int>, std::string> cells = {},
                      const std::string& extra = "") {
  std::string xml = "<Field>" + Colors(colors);
  for (int y = 0; y < rows; ++y) {
    xml += "<Line><FieldPartIndex>0</FieldPartIndex>";
    for (int x = 0; x < cols; ++x) {
      auto it = cells.find({x, y});
      // Given attributes replace the default ones completely: a cell of the top row listed in
      // cells is a generator only if its text says so.
      std::string attrs = it != cells.end() ? it->second : (y == 0 ? "generator=\"true\"" : "");
      xml += "<Cell " + attrs + "/>";
    }
    xml += "</Line>";
  }
  return xml + extra + "</Field>";
}

// Builds the first part of a level only. The check inside is an EXPECT because gtest's ASSERT
// works only in functions that return nothing.
BuiltField Build(const GameFieldSaveData& level) {
  auto parts = FieldBuilder::SplitFieldParts(level);
  EXPECT_FALSE(parts.empty());
  return FieldBuilder::GenerateField(parts.front(), level.availableColors, ShippedPatterns());
}

// Takes level coordinates and adds 1 to each for the border, so level (0,0) is board cell (1,1).
CellData* At(BuiltField& f, int x, int y) { return f.fieldData->GetCellByCoords(x + 1, y + 1); }

// True when the board holds a ready match (a group that fits a pattern).
bool HasReadyMatch(FieldData& fd) {
  ItemData* wait = nullptr;
  std::vector<CellData*> matched;
  CellData* bonus = nullptr;
  // A group of neighbouring cells is not a match yet; it counts only when one of the shipped
  // patterns fits into it. The first fit ends the search.
  for (const auto& group : fd.FindAdjacentCells(false, wait, true))
    if (ChipsCombinationUtil::FindMatchedPattern(group, ShippedPatterns(), matched, bonus)) return true;
  return false;
}

}  // namespace

class FieldBuilderTest : public BoardTest {};

TEST_F(FieldBuilderTest, PadsTheBorderAndIndexesCells) {
  // 4 x 3 level cells become 6 x 5 with a border cell on every side, 30 in all. Level (0,0) then
  // has the index 1 + 1 * 6 = 7.
  BuiltField f = Build(ReadLevel(GridLevel(4, 3, 4)));
  EXPECT_EQ(f.fieldWidth, 6);
  EXPECT_EQ(f.fieldHeight, 5);
  FieldData& fd = *f.fieldData;
  ASSERT_EQ(fd.cellsData.size(), 30u);
  for (size_t i = 0; i < fd.cellsData.size(); ++i) {
    const CellData& c = fd.cellsData[i];
    EXPECT_EQ(c.index, static_cast<int>(i));
    EXPECT_EQ(c.index, c.x + c.y * 6);
    bool border = c.x == 0 || c.y == 0 || c.x == 5 || c.y == 4;
    EXPECT_EQ(c.exist, !border);
    if (!border) {
      EXPECT_NE(c.itemData, nullptr);  // settled full
    }
  }
  EXPECT_TRUE(At(f, 0, 0)->IsGenerator());
}

TEST_F(FieldBuilderTest, FinishedBoardsHaveNoReadyMatchAndAMove) {
  // Building draws random colours, so one lucky board proves little. Forty fixed seeds cover many
  // draws and still give the same result in each run, and the message names the seed that failed.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Seed(seed);
    BuiltField f = Build(ReadLevel(GridLevel(7, 7, 4)));
    EXPECT_FALSE(HasReadyMatch(*f.fieldData)) << "seed " << seed << "\n" << f.fieldData->ToString();
    EXPECT_TRUE(MoveSearch::Match3MovesExist(*f.fieldData, ShippedPatterns())) << "seed " << seed;
    // Staying below the budget shows that the board was found, not just accepted because the tries
    // ran out.
    EXPECT_LT(f.steps, FieldBuilder::kStepBudget);
  }
}

TEST_F(FieldBuilderTest, FileChipsKeepTheirColourAndGeneratedOnesAreRecoloured) {
  // Two red chips from the file, a third red one can only come from the generators.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Seed(seed);
    // The two red chips lie side by side in the bottom row, so a red one falling next to them at
    // (0,4) or (3,4) would make a match. Recolouring has to change that chip and leave these two
    // alone.
    BuiltField f = Build(ReadLevel(GridLevel(5, 5, 4, {{{1, 4}, "chipColor=\"Red\""}, {{2, 4}, "chipColor=\"Red\""}})));
    EXPECT_EQ(At(f, 1, 4)->itemData->itemColor, ItemColor::Red);
    EXPECT_EQ(At(f, 2, 4)->itemData->itemColor, ItemColor::Red);
    EXPECT_FALSE(HasReadyMatch(*f.fieldData)) << f.fieldData->ToString();
  }
  // A ready match made only of file chips stays.
  BuiltField f = Build(ReadLevel(GridLevel(
      5, 5, 4, {{{0, 4}, "chipColor=\"Red\""}, {{1, 4}, "chipColor=\"Red\""}, {{2, 4}, "chipColor=\"Red\""}})));
  // Three reds from the file lie in a row. Breaking the match would mean changing what the level
  // asks for, so it has to survive.
  EXPECT_TRUE(HasReadyMatch(*f.fieldData));
}

TEST_F(FieldBuilderTest, FewColoursAreBuiltInOneAttempt) {
  // With two colours the builder must settle for its first board: one attempt and one step,
  // without going through the budget.
  BuiltField f = Build(ReadLevel(GridLevel(6, 6, 2)));
  EXPECT_EQ(f.attempts, 1);
  EXPECT_EQ(f.steps, 1);
}

TEST_F(FieldBuilderTest, BoardWithoutAPossibleMoveSpendsTheBudgetAndIsAccepted) {
  // Three file chips of different colours and no generator: no move can ever exist.
  BuiltField f = Build(ReadLevel("<Field>" + Colors(3) +
                                 "<Line><FieldPartIndex>0</FieldPartIndex><Cell chipColor=\"Red\"/>"
                                 "<Cell chipColor=\"Blue\"/><Cell chipColor=\"Green\"/></Line></Field>"));
  // The budget is used up across many attempts, and the last board is still handed back instead of
  // nothing.
  EXPECT_GE(f.steps, FieldBuilder::kStepBudget);
  EXPECT_GT(f.attempts, 100);
  ASSERT_TRUE(f.fieldData);
  EXPECT_FALSE(MoveSearch::Match3MovesExist(*f.fieldData, ShippedPatterns()));
}

TEST_F(FieldBuilderTest, SecondPassKindsAndLayers) {
  // One cell for each kind of attribute, several of them combined, to show which value ends up on
  // the item and which on a layer of the cell, such as ice, chain, plate or cloud.
  BuiltField f = Build(ReadLevel(GridLevel(
      5, 4, 4,
      {{{0, 1}, "chipColor=\"Green\" coin=\"Coin\""},
       {{1, 1}, "ground=\"2\" prill=\"true\""},
       {{2, 1}, "blockerDynamic=\"3\" ice=\"2\""},
       {{3, 1}, "compass=\"Left\""},
       {{4, 1}, "bonus=\"Bomb\" bubble=\"1\""},
       {{0, 2}, "chain=\"2\" chainVariant=\"1\""},
       {{1, 2}, "mushroom=\"23\""},
       {{2, 2}, "cloud=\"1\" randomColorChip=\"true\""}})));
  EXPECT_EQ(At(f, 0, 1)->itemData->gameItem, GameItem::Coin);
  EXPECT_EQ(At(f, 0, 1)->itemData->itemColor, ItemColor::Green);  // the colour goes to the coin
  EXPECT_EQ(At(f, 1, 1)->itemData->gameItem, GameItem::Ground);
  EXPECT_EQ(At(f, 1, 1)->itemData->lives, 2);
  EXPECT_TRUE(At(f, 1, 1)->itemData->prill);
  EXPECT_EQ(At(f, 2, 1)->itemData->gameItem, GameItem::BlockerDynamic);
  EXPECT_EQ(At(f, 2, 1)->itemData->lives, 3);
  // Item and ice count their lives apart: the blocker has 3, the ice over it 2.
  EXPECT_EQ(At(f, 2, 1)->ice->lives, 2);
  auto* compass = dynamic_cast<CompassData*>(At(f, 3, 1)->itemData);
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->arrowDirection, CompassArrowDirection::Left);
  // The direction is kept twice, on the compass itself and on the built field, and the two have to
  // agree.
  EXPECT_EQ(f.compassArrowDirection, CompassArrowDirection::Left);
  EXPECT_EQ(At(f, 4, 1)->itemData->gameItem, GameItem::Bomb);
  // The bubble attribute becomes a plate under the item, so the bomb keeps the item slot.
  EXPECT_EQ(At(f, 4, 1)->plate->gameItem, GameItem::Plate);
  ASSERT_NE(At(f, 0, 2)->chain, nullptr);
  EXPECT_EQ(At(f, 0, 2)->chain->lives, 2);
  EXPECT_EQ(At(f, 0, 2)->chain->spriteVariant, 1);
  EXPECT_NE(At(f, 0, 2)->itemData, nullptr);  // chained cells get a chip
  EXPECT_EQ(At(f, 1, 2)->itemData->gameItem, GameItem::Flower);
  // The text "23" is read digit by digit: 2 lives and group 3.
  EXPECT_EQ(At(f, 1, 2)->itemData->lives, 2);
  EXPECT_EQ(At(f, 1, 2)->itemData->groupId, 3);
  EXPECT_NE(At(f, 2, 2)->cloud, nullptr);
  // Every live item points at a cell that holds it in one of its slots.
  for (ItemData* item : f.fieldData->itemsData) ASSERT_NE(item->cellData, nullptr);
}

TEST_F(FieldBuilderTest, PatternIndicesShareAColourAndDifferWhileTheListAllows) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Seed(seed);
    // The number before the slash is the pattern index, the names after it are the colours it may
    // take. Index 0 stands in two cells that must agree. With two colours for two indices, index 1
    // has to take the one that is left.
    BuiltField f = Build(ReadLevel(GridLevel(5, 5, 5,
                                             {{{0, 2}, "randomColorChipPattern=\"0/Red,Blue\""},
                                              {{4, 2}, "randomColorChipPattern=\"0/Red,Blue\""},
                                              {{2, 4}, "randomColorChipPattern=\"1/Red,Blue\""}})));
    ItemColor a = At(f, 0, 2)->itemData->itemColor, b = At(f, 4, 2)->itemData->itemColor;
    ItemColor c = At(f, 2, 4)->itemData->itemColor;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(a == ItemColor::Red || a == ItemColor::Blue);
    EXPECT_EQ(At(f, 0, 2)->randomColorPatternIndex, 0);
    EXPECT_EQ(At(f, 2, 4)->randomColorPatternIndex, 1);
  }
}

TEST_F(FieldBuilderTest, MultiCellItemsAreLinkedToEveryCoveredCell) {
  // Each item is written on one cell only, and the builder links it to the others it covers. Here
  // these are a dish, a shutter, a column, a group of bulbs and a snail, placed so that they do
  // not overlap.
  BuiltField f = Build(ReadLevel(GridLevel(
      6, 6, 4,
      {{{0, 1}, "dish=\"2\""},
       {{3, 1}, "shutter=\"3\" randomColorChip=\"true\""},
       {{3, 2}, "randomColorChip=\"true\""},
       {{3, 3}, "randomColorChip=\"true\""},
       {{5, 1}, "column=\"2\""},
       {{0, 4}, "bulb=\"0:Red,None,None,Blue\""},
       {{2, 5}, "snail=\"0,0:1,0:2,0:2,1\""}})));
  ItemData* dish = At(f, 0, 1)->itemData;
  ASSERT_EQ(dish->gameItem, GameItem::Dish);
  // The dish takes 2 x 2 cells, and all four point to the same item, not to copies.
  for (auto [x, y] : {std::pair{0, 1}, {1, 1}, {0, 2}, {1, 2}}) EXPECT_EQ(At(f, x, y)->itemData, dish);
  ShutterData* shutter = At(f, 3, 1)->shutter;
  ASSERT_NE(shutter, nullptr);
  for (int y = 1; y <= 3; ++y) {
    EXPECT_EQ(At(f, 3, y)->shutter, shutter);
    EXPECT_NE(At(f, 3, y)->itemData, nullptr);  // chips from the file, not from falling
  }
  // shutter="3" reaches from y = 1 to y = 3; the cell below it must stay free.
  EXPECT_EQ(At(f, 3, 4)->shutter, nullptr);
  ItemData* column = At(f, 5, 1)->itemData;
  ASSERT_EQ(column->gameItem, GameItem::Column);
  // The column covers three cells although its attribute says 2, so that number is not its length
  // in cells.
  for (int y = 1; y <= 3; ++y) EXPECT_EQ(At(f, 5, y)->itemData, column);
  auto* bulbs = dynamic_cast<BulbData*>(At(f, 0, 4)->itemData);
  ASSERT_NE(bulbs, nullptr);
  EXPECT_EQ(bulbs->originCell, At(f, 0, 4));
  EXPECT_EQ(bulbs->colors[0], ItemColor::Red);
  EXPECT_EQ(bulbs->colors[3], ItemColor::Blue);
  // Slots written as None are given a colour while building; only the named ones are taken from
  // the text as they are.
  EXPECT_NE(bulbs->colors[1], ItemColor::None);
  EXPECT_NE(bulbs->colors[1], bulbs->colors[2]);  // distinct while the level has colours left
  EXPECT_EQ(At(f, 1, 5)->itemData, bulbs);
  // Slot 2 belongs to (1,5). The slots do not run row by row, as that would make slot 2 the
  // bottom-left cell (0,5), which is still whole below.
  bulbs->colors[2] = ItemColor::None;  // the bottom-right bulb broke
  EXPECT_FALSE(BulbsUtils::IsBulbWhole(At(f, 1, 5), *f.fieldData));
  EXPECT_TRUE(BulbsUtils::IsBulbWhole(At(f, 0, 5), *f.fieldData));
  EXPECT_TRUE(BulbsUtils::IsBulbsHasColor(At(f, 0, 4), ItemColor::Red));
  EXPECT_FALSE(BulbsUtils::IsBulbsHasColor(At(f, 0, 4), ItemColor::Orange));
  SnailData* snail = At(f, 2, 5)->snail;
  ASSERT_NE(snail, nullptr);
  ASSERT_EQ(snail->cells.size(), 4u);
  // The path is made of offsets from the snail's own cell. The last one, 2,1, leads from (2,5) to
  // column 2 + 2 = 4 and row 5 - 1 = 4, since rows count downward.
  EXPECT_EQ(snail->cells[3], At(f, 4, 4));  // y counts upward in the path text
  EXPECT_EQ(At(f, 4, 4)->itemData, snail);
  EXPECT_TRUE(At(f, 2, 5)->IsCellBlockedBySnail());
  // The snail blocks the cell where it starts but not the next one on its path, although the path
  // runs through both.
  EXPECT_FALSE(At(f, 3, 5)->IsCellBlockedBySnail());
}

TEST_F(FieldBuilderTest, WithoutSheddingOnlyFileItemsAndFilledCellsAppear) {
  // Has to be set before Build, which reads the shared parameters. It needs no undoing here, since
  // the fixture's SetUp installs the default ones before each test.
  GameParameters::Instance().sheddingOnStart = false;
  BuiltField f = Build(ReadLevel(GridLevel(4, 4, 4, {{{1, 2}, "ice=\"1\""}, {{2, 2}, "chipColor=\"Red\""}})));
  int items = 0;
  for (CellData& c : f.fieldData->cellsData) items += c.itemData != nullptr;
  // The red chip and the item in the iced cell, which the builder fills although the file names
  // only the ice. The generators of the top row add nothing.
  EXPECT_EQ(items, 2);
  EXPECT_NE(At(f, 1, 2)->itemData, nullptr);
}

// The reader refuses such a level; construction itself stays sound with it.
TEST_F(FieldBuilderTest, EmptyColourListBuildsWithoutChips) {
  // Parses the XML straight into the level data, past the reader that would refuse it.
  BuiltField f = Build(DataParser::GetDataFromXml<GameFieldSaveData>(GridLevel(4, 4, 0), "Field"));
  int chips = 0;
  for (CellData& c : f.fieldData->cellsData) chips += c.itemData != nullptr;
  EXPECT_EQ(chips, 0);
  EXPECT_EQ(f.attempts, 1);
}

// The reader refuses a portal that feeds itself; construction stays sound with one.
TEST_F(FieldBuilderTest, PortalThatFeedsItselfStillBuilds) {
  engine::LogCapture log(false);
  GameFieldSaveData level;
  std::string error;
  EXPECT_FALSE(DataParser::ReadLevelFile(DataPath("portal_loop.xml"), level, error));
  EXPECT_NE(error.find("make a closed fall"), std::string::npos) << error;
  // The same file is read as plain text and parsed without the reader's checks, so the loop really
  // gets as far as the builder.
  level = DataParser::GetDataFromXml<GameFieldSaveData>(*engine::Paths::ReadTextFile(DataPath("portal_loop.xml")), "Field");
  BuiltField f = Build(level);
  // An unsettled board is reported through this flag and the log, not by a missing field.
  EXPECT_FALSE(f.settled);
  EXPECT_TRUE(log.Contains("portal"));
}

// Columns of three cells between holes, each column's bottom cell sending its piece back to the
// top through a portal, two chips a column: the pieces go round for ever and no swap can ever
// match. Construction gives up settling at once and does not retry, since every attempt of
// this layout would go round the same way.
TEST_F(FieldBuilderTest, PortalLoopThatCyclesPiecesEndsInOneAttempt) {
  engine::LogCapture log(false);
  const int cols = 9, rows = 3;
  std::map<std::pair<int, int>, std::string> cells;
  for (int x = 0; x < cols; ++x) {
    const std::string xs = std::to_string(x);
    // Odd columns are holes; the five even ones have a chip at the top and at the bottom and an
    // empty middle cell, which gives the pieces room to move. Every cell is in the map, so
    // GridLevel adds no generators.
    for (int y = 0; y < rows; ++y) cells[{x, y}] = x % 2 ? "exist=\"false\"" : (y == 1 ? "" : "randomColorChip=\"true\"");
    if (x % 2) continue;
    // Added to the attributes already in the map, so the leading blank is needed to keep the XML
    // valid. The top cell names the bottom one as its source, and the bottom cell names the top
    // one as its target.
    cells[{x, 0}] += " portalOutX=\"" + xs + "\" portalOutY=\"" + std::to_string(rows - 1) + "\"";
    cells[{x, rows - 1}] += " portalInX=\"" + xs + "\" portalInY=\"0\"";
  }
  BuiltField f = Build(DataParser::GetDataFromXml<GameFieldSaveData>(GridLevel(cols, rows, 3, cells), "Field"));
  ASSERT_TRUE(f.fieldData);
  EXPECT_FALSE(f.settled);
  EXPECT_EQ(f.attempts, 1);
  EXPECT_LE(f.steps, FieldBuilder::kStepBudget);
}

TEST_F(FieldBuilderTest, EveryShippedLevelBuilds) {
  engine::LogCapture log(false);
  for (const std::string& path : ContentLevels()) {
    SCOPED_TRACE(path);
    GameFieldSaveData level;
    std::string error;
    ASSERT_TRUE(DataParser::ReadLevelFile(path, level, error)) << error;
    auto parts = FieldBuilder::SplitFieldParts(level);
    for (const FieldPart& part : parts) {
      // A level may consist of several parts. Each is built as a board of its own with the colours
      // of the whole level.
      BuiltField f = FieldBuilder::GenerateField(part, level.availableColors, ShippedPatterns());
      ASSERT_TRUE(f.fieldData);
      EXPECT_TRUE(f.settled);
      EXPECT_TRUE(MoveSearch::Match3MovesExist(*f.fieldData, ShippedPatterns())) << f.fieldData->ToString();
      EXPECT_FALSE(HasReadyMatch(*f.fieldData)) << f.fieldData->ToString();
      // Equal counts show that no plaid or wall of the part was lost or doubled on its way to the
      // board.
      EXPECT_EQ(f.fieldData->plaidsData.size(), part.plaids.size());
      EXPECT_EQ(f.fieldData->wallsData.size(), part.walls.size());
    }
    if (path.find("Lvl_0034") != std::string::npos) {
      // A level known to have two parts, so that a splitter which always returns one part is
      // noticed.
      EXPECT_EQ(parts.size(), 2u);
    }
  }
}

TEST_F(FieldBuilderTest, SetAllAvailableColors) {
  BuiltField f = Build(ReadLevel(GridLevel(4, 4, 3)));
  FieldBuilder::SetAllAvailableColors(*f.fieldData);
  ASSERT_EQ(f.fieldData->availableColors.colors.size(), 6u);
  EXPECT_EQ(f.fieldData->availableColors.colors[5], AvailableColor(ItemColor::Orange, 100));
  // The generator was built with three colours, and its sum has to follow the new list: 6 colours
  // of weight 100 make 600. An old sum of 300 would leave the added colours out of its draws.
  EXPECT_EQ(At(f, 0, 0)->generator->weightsSum, 600);
}
