// Board data: lookups, walls, group search, item cells, kind tables and the cell queries.
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "field/FakeBoardSeams.h"
#include "field/FieldQueries.h"
#include "field/ItemUtils.h"

using namespace boardtest;

namespace {
// Runs one group search from the cell at x, y, using that cell's own kind and colour, so the cell
// must hold an item. The flag before ignoreJelly is false, meaning the search leaves moving pieces
// out instead of reporting one to wait for.
CellGroup GroupAt(TextBoard& board, int x, int y, bool ignoreJelly = false) {
  CellGroup matched;
  CheckedCells checked;
  // The visited marks are sized to the whole cell list, border included, and a new set is used for
  // each search.
  checked.Reset(board.field->cellsData.size());
  CellData* cell = board.Cell(x, y);
  board.field->FindAdjacent(cell, cell->itemData->gameItem, cell->itemData->itemColor, checked, matched, false,
                            ignoreJelly);
  return matched;
}
}  // namespace

// Coordinates given to board.Cell and board.Item leave out the one-cell border around the text,
// while GetCellByCoords counts it: board.Cell(2, 0) is the field's (3, 1).
class FieldDataTest : public BoardTest {};

// The lookup checks only the final list index, not x by itself. With width 4, (4, 1) gives 1 * 4 +
// 4 = 8, the same cell as (0, 2). (0, -1) gives -4 and (4, 3) gives 16, both outside the 16 cells,
// so they return null.
TEST_F(FieldDataTest, CellLookupWrapsRowsButNotTheList) {
  TextBoard board({"R R", "R R"});  // 4 x 4 with the border
  FieldData& fd = *board.field;
  EXPECT_EQ(fd.GetCellByCoords(0, 0), &fd.cellsData[0]);
  // Border cells are real entries in the list, so a non-null result does not mean a playable cell;
  // callers have to look at exist.
  EXPECT_FALSE(fd.GetCellByCoords(0, 0)->exist);
  EXPECT_EQ(fd.GetCellByCoords(0, -1), nullptr);
  EXPECT_EQ(fd.GetCellByCoords(fd.fieldWidth, 1), fd.GetCellByCoords(0, 2));
  EXPECT_EQ(fd.GetCellByCoords(3, 3), &fd.cellsData.back());
  EXPECT_EQ(fd.GetCellByCoords(4, 3), nullptr);
  EXPECT_EQ(fd.FieldHeight(), 4);
}

TEST_F(FieldDataTest, WallsAreFoundInEitherOrder) {
  TextBoard board({". .", ". ."});
  board.Wall(0, 0, 1, 0);
  // This wall is given from the lower cell to the upper one, the reverse of the first, and must
  // still turn up as the bottom wall of (0, 0) and the top wall of (0, 1).
  board.Wall(0, 1, 0, 0);
  FieldData& fd = *board.field;
  // Two nulls would also compare equal, so the next check shows that there is a wall on that side.
  EXPECT_EQ(fd.GetWall(board.Cell(0, 0), board.Cell(1, 0)), fd.GetWall(board.Cell(1, 0), board.Cell(0, 0)));
  EXPECT_NE(fd.GetSideWall(board.Cell(0, 0), 1), nullptr);
  EXPECT_EQ(fd.GetSideWall(board.Cell(0, 0), -1), nullptr);
  EXPECT_NE(fd.GetBottomWall(board.Cell(0, 0)), nullptr);
  EXPECT_NE(fd.GetTopWall(board.Cell(0, 1)), nullptr);
  EXPECT_EQ(fd.GetTopWall(nullptr), nullptr);
  fd.wallsData[0]->killed = true;  // still in the list: still found
  EXPECT_NE(fd.GetWall(board.Cell(0, 0), board.Cell(1, 0)), nullptr);
}

// Each case searches from (0, 0), and size counts the starting chip too, so 1 means that nothing
// joined it. Ice and chains leave a chip matchable; jelly, shutters and clouds cut it off, and
// only jelly can be ignored through the flag.
TEST_F(FieldDataTest, GroupSearchCases) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    size_t size;
    bool ignoreJelly = false;
  };
  const Case cases[] = {
      {"two red chips", {"R R B"}, 2},
      {"kind is not consulted", {"R FL B"}, 2},
      {"under ice", {"R R+i B"}, 2},
      {"under a chain", {"R R+c B"}, 2},
      {"under jelly", {"R R+j B"}, 1},
      {"under jelly, jelly ignored", {"R R+j B"}, 2, true},
      {"under a shutter", {"R R+sh B"}, 1},
      {"under a cloud", {"R R+cl B"}, 1},
      {"around a corner", {"R R B", "G R R"}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBoard board(c.rows);
    // A flask has no colour until it is painted red here, which leaves colour as its only link to
    // the chip. The case is picked by its text, so changing that text means changing this
    // comparison as well.
    if (std::string(c.what) == "kind is not consulted") board.Item(1, 0)->itemColor = ItemColor::Red;
    EXPECT_EQ(GroupAt(board, 0, 0, c.ignoreJelly).size(), c.size);
  }
  // Depth first: up, down, left, right.
  TextBoard board({"R R", "R ."});
  // Above (0, 0) is border, so the search goes down to (0, 1), finds nothing new there because (1,
  // 1) is empty, and only then takes (1, 0) on the right.
  EXPECT_EQ(GroupAt(board, 0, 0), (CellGroup{board.Cell(0, 0), board.Cell(0, 1), board.Cell(1, 0)}));
}

// The board holds three pairs: red, green and the blue column. Either pauseMatch or gameOver alone
// must empty the result.
TEST_F(FieldDataTest, NoGroupsWhileMatchingPausedOrTheLevelIsOver) {
  TextBoard board({"R R B", "G G B"});
  ItemData* wait = nullptr;
  EXPECT_EQ(board.field->FindAdjacentCells(false, wait, false).size(), 3u);
  board.field->pauseMatch = true;
  EXPECT_TRUE(board.field->FindAdjacentCells(false, wait, false).empty());
  // Cleared again so that the second empty result can come only from gameOver.
  board.field->pauseMatch = false;
  FakeLevelState level;
  level.gameOver = true;
  board.field->seams.level = &level;
  EXPECT_TRUE(board.field->FindAdjacentCells(false, wait, false).empty());
}

// The third chip is marked as moving through the view seam. In waiting mode the search returns
// that chip as the one to wait for, while matched still holds the two settled chips found.
TEST_F(FieldDataTest, MovingNeighbourMakesTheGroupWait) {
  TextBoard board({"R R R"});
  FakeItemViewState views;
  views.Of(board.Item(2, 0)).longIdle = false;
  views.Of(board.Item(2, 0)).calm = false;
  board.field->seams.views = &views;
  CellGroup matched;
  CheckedCells checked;
  checked.Reset(board.field->cellsData.size());
  ItemData* wait = board.field->FindAdjacent(board.Cell(0, 0), GameItem::ColorChip, ItemColor::Red, checked, matched,
                                             true, false);
  EXPECT_EQ(wait, board.Item(2, 0));
  EXPECT_EQ(matched.size(), 2u);
  // Without waiting, the moving piece is simply left out; a calm one joins.
  matched.clear();
  // The caller owns both the group and the visited marks, so both are cleared before the search is
  // repeated on the same board.
  checked.Reset(board.field->cellsData.size());
  EXPECT_EQ(board.field->FindAdjacent(board.Cell(0, 0), GameItem::ColorChip, ItemColor::Red, checked, matched, false,
                                      false),
            nullptr);
  EXPECT_EQ(matched.size(), 2u);
  // longIdle stays false here, so outside waiting mode calm is enough for a piece to join.
  views.Of(board.Item(2, 0)).calm = true;
  EXPECT_EQ(GroupAt(board, 0, 0).size(), 3u);
}

// The footprint is worked out from the anchor cell alone; the other cells need not refer to the
// item. A shutter with 3 lives covers 3 cells downwards, a column with 2 lives covers 3, and a
// dish covers a 2 x 2 square listed column by column.
TEST_F(FieldDataTest, ItemCellsOfTallItems) {
  TextBoard board({". . . . .", ". . . . .", ". . . . .", ". . . . ."});
  FieldData& fd = *board.field;
  auto* shutter = fd.Make<ShutterData>();
  shutter->lives = 3;
  board.Cell(3, 1)->shutter = shutter;
  EXPECT_EQ(fd.GetItemCells(board.Cell(3, 1)),
            (std::vector<CellData*>{board.Cell(3, 1), board.Cell(3, 2), board.Cell(3, 3)}));
  board.Put(0, 0, GameItem::Column)->lives = 2;
  EXPECT_EQ(fd.GetItemCells(board.Cell(0, 0)).size(), 3u);
  board.Put(1, 0, GameItem::Dish);
  EXPECT_EQ(fd.GetItemCells(board.Cell(1, 0)),
            (std::vector<CellData*>{board.Cell(1, 0), board.Cell(1, 1), board.Cell(2, 0), board.Cell(2, 1)}));
  // Past the field's end the list stops instead of reading out of range.
  auto* tall = fd.Make<ShutterData>();
  tall->lives = 1000;
  // In field coordinates this is (5, 3) and the last row is 5, so a walk of 1000 cells has to end
  // after a few steps.
  board.Cell(4, 2)->shutter = tall;
  EXPECT_LE(fd.GetItemCells(board.Cell(4, 2)).size(), 4u);
}

// The first half asks about item kinds on their own, the second about cells, where covers and
// colour also count. AllowAroundHit depends on the current lives, so its answer changes as an item
// loses them.
TEST_F(FieldDataTest, KindTables) {
  ItemData stone(GameItem::Stone, ItemColor::None, 3);
  EXPECT_FALSE(stone.AllowAroundHit());
  stone.lives = 2;
  EXPECT_TRUE(stone.AllowAroundHit());
  ItemData flask(GameItem::Flask, ItemColor::None, 1);
  EXPECT_FALSE(flask.AllowAroundHit());
  flask.lives = 2;
  EXPECT_TRUE(flask.AllowAroundHit());
  // Of the flask values tried, only 1 refuses the hit. A plain "more than one life" test would get
  // 0 wrong.
  flask.lives = 0;
  EXPECT_TRUE(flask.AllowAroundHit());
  EXPECT_TRUE(ItemData(GameItem::None, ItemColor::None).Movable());
  EXPECT_TRUE(ItemData(GameItem::Carpet, ItemColor::None).Movable());
  EXPECT_FALSE(ItemData(GameItem::Snail, ItemColor::None).Movable());
  EXPECT_TRUE(ItemData(GameItem::Snail, ItemColor::None).IsStaticBlocker());
  EXPECT_FALSE(ItemData(GameItem::SmallBomb, ItemColor::None).IsStaticBlocker());
  EXPECT_TRUE(ItemData(GameItem::SmallBomb, ItemColor::None).IsBonus());

  TextBoard board({"R+i FL CO BM G+c"});
  EXPECT_FALSE(CellData::CellIsValidForShuffle(board.Cell(0, 0)));  // iced
  EXPECT_FALSE(CellData::CellIsValidForShuffle(board.Cell(1, 0)));  // colourless flask
  board.Item(1, 0)->itemColor = ItemColor::Red;
  // The same flask becomes valid once it has a colour, so shuffling is not limited to colour
  // chips.
  EXPECT_TRUE(CellData::CellIsValidForShuffle(board.Cell(1, 0)));
  EXPECT_FALSE(CellData::CellIsValidForShuffle(board.Cell(2, 0)));  // coin
  EXPECT_FALSE(CellData::CellIsValidForShuffle(board.Cell(3, 0)));  // bonus
  EXPECT_FALSE(CellData::CellIsValidForShuffle(board.Cell(4, 0)));  // chained
  EXPECT_FALSE(CellData::CellIsValidForShuffle(nullptr));
  // The text uses field coordinates, one more than the board's in each direction.
  EXPECT_EQ(board.Cell(2, 0)->ToString(), "Cell: 3 1");
}

TEST_F(FieldDataTest, DebugPicture) {
  TextBoard board({"R B", "S #"});
  // Red prints as 2 and blue as 0, while the stone, the missing cell and the border all print as
  // X. Each row ends with a newline, the last one included.
  EXPECT_EQ(board.field->ToString(), "Field:\nXXXX\nX20X\nXXXX\nXXXX\n");
}

// GetCellSide tells where the second cell lies as seen from the first. On a diagonal the
// horizontal side wins: from (1, 0) to (0, 1) is Left, and Up appears only when both share a
// column.
TEST_F(FieldDataTest, SidesDelaysAndOrigins) {
  TextBoard board({". . .", ". . ."});
  EXPECT_EQ(Utils::GetCellSide(board.Cell(1, 0), board.Cell(0, 1)), Side::Left);
  EXPECT_EQ(Utils::GetCellSide(board.Cell(1, 0), board.Cell(1, 0)), Side::None);
  EXPECT_EQ(Utils::GetCellSide(board.Cell(1, 1), board.Cell(1, 0)), Side::Up);
  EXPECT_EQ(Utils::GetCellSide(board.Cell(0, 0), board.Cell(1, 1)), Side::Right);
  EXPECT_FLOAT_EQ(Utils::GetRemoveItemDataDelay(GameItem::ColorChip), 0.1f);
  EXPECT_FLOAT_EQ(Utils::GetRemoveItemDataDelay(GameItem::Bomb), 0.1f);
  EXPECT_FLOAT_EQ(Utils::GetRemoveItemDataDelay(GameItem::Bulbs), 0.36f);
  EXPECT_FLOAT_EQ(Utils::GetRemoveItemDataDelay(GameItem::Flower), 0.3f);
  EXPECT_FLOAT_EQ(Utils::GetRemoveItemDataDelay(GameItem::Shutter), 0.25f);
  EXPECT_FLOAT_EQ(Utils::GetRemoveItemDataDelay(GameItem::Coin), 0.16f);

  ItemData* dish = board.Put(0, 0, GameItem::Dish);
  // All four cells share one dish, so holding the item is not enough to be its origin; only the
  // top left cell qualifies.
  for (auto [x, y] : {std::pair{1, 0}, {0, 1}, {1, 1}}) board.Cell(x, y)->itemData = dish;
  EXPECT_TRUE(MultiCellsItemsUtil::IsMultiCellsItemOriginCell(board.Cell(0, 0), *board.field));
  EXPECT_FALSE(MultiCellsItemsUtil::IsMultiCellsItemOriginCell(board.Cell(1, 1), *board.field));
  EXPECT_FALSE(MultiCellsItemsUtil::IsMultiCellsItemOriginCell(board.Cell(2, 0), *board.field));
}

// From (3, 0) the line runs left to the open cookie at (1, 0), which is included and reported as
// the stop, so (0, 0) is left out. To the right nothing stops it, and the stop stays null.
TEST_F(FieldDataTest, LinesStopAtCookiesNotUnderCovers) {
  TextBoard board({"R K R R R K+cl R"});
  std::vector<CellData*> cells;
  std::vector<WallData*> walls;
  CellData* left = nullptr;
  CellData* right = nullptr;
  FieldQueries::GetHorizontalLine(*board.field, board.Cell(3, 0), cells, walls, left, right);
  EXPECT_EQ(left, board.Cell(1, 0));
  EXPECT_EQ(right, nullptr);  // the clouded cookie lets the line through
  EXPECT_NE(std::find(cells.begin(), cells.end(), board.Cell(1, 0)), cells.end());
  EXPECT_EQ(std::find(cells.begin(), cells.end(), board.Cell(0, 0)), cells.end());
  EXPECT_NE(std::find(cells.begin(), cells.end(), board.Cell(6, 0)), cells.end());
  // Without the stop arguments the line spans the full row: 7 cells plus 2 of border make 9. The
  // vectors still hold the previous result, so the count also shows that they are refilled, not
  // appended to. walls has one entry per cell even though this board has no walls.
  FieldQueries::GetHorizontalLine(*board.field, board.Cell(3, 0), cells, walls);
  EXPECT_EQ(cells.size(), 9u);
  EXPECT_EQ(walls.size(), 9u);
  FieldQueries::GetVerticalLine(*board.field, board.Cell(3, 0), cells, walls);
  // board.Cell(3, 0) is the field's (4, 1), and row 2 is the border below it.
  EXPECT_EQ(cells.front(), board.field->GetCellByCoords(4, 2));  // bottom row first
}

TEST_F(FieldDataTest, HitCellsAndRandomCells) {
  TextBoard board({"R . B", "S G #", ". Y ."});
  board.Wall(1, 1, 1, 2);
  auto hit = FieldQueries::GetHitCells(*board.field, board.Cell(1, 1));
  // Up comes first, and an empty cell counts. The right neighbour does not exist, and the wall
  // cuts off the yellow chip below, which leaves the stone on the left.
  EXPECT_EQ(hit, (std::vector<CellData*>{board.Cell(1, 0), board.Cell(0, 1)}));
  // The draw is random, so one good result would prove little; repeating it gives a wrong
  // candidate many chances to appear.
  for (int i = 0; i < 50; ++i) {
    CellData* c = FieldQueries::GetRandomCell(*board.field);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->itemData && c->itemData->IsJustPiece());
  }
  EXPECT_EQ(FieldQueries::GetCellsByColor(*board.field, ItemColor::Blue), (std::vector<CellData*>{board.Cell(2, 0)}));
  EXPECT_EQ(FieldQueries::GetAllColorCells(*board.field).size(), 4u);
  TextBoard empty({"S S"});
  EXPECT_EQ(FieldQueries::GetRandomCell(*empty.field), nullptr);
}

// The target is preferably a cell sharing neither row nor column with the start, which in the 2 x
// 2 board leaves only (1, 1). A single row has no such cell, so any cell except the start will do;
// with no other cell the result is null.
TEST_F(FieldDataTest, FlyBonusTargetOnOneRowFieldFallsBackToAnyCell) {
  TextBoard wide({"R R R"});
  CellData* target = FieldQueries::GetRandomCellForFlyBonus(*wide.field, wide.Cell(0, 0));
  ASSERT_NE(target, nullptr);
  EXPECT_NE(target, wide.Cell(0, 0));
  TextBoard square({"R R", "R R"});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(FieldQueries::GetRandomCellForFlyBonus(*square.field, square.Cell(0, 0)), square.Cell(1, 1));
  TextBoard single({"R"});
  EXPECT_EQ(FieldQueries::GetRandomCellForFlyBonus(*single.field, single.Cell(0, 0)), nullptr);
}

TEST_F(FieldDataTest, NeighbourCodes) {
  TextBoard board({". . .", ". . .", ". . ."});
  EXPECT_EQ(FieldQueries::AroundCellsCode(*board.field, board.Cell(1, 1)), "11111111");
  // One digit per neighbour, set when that neighbour exists, even if it is empty. The corner cell
  // has three: right, lower right and below, which fill the fourth to sixth digits.
  EXPECT_EQ(FieldQueries::AroundCellsCode(*board.field, board.Cell(0, 0)), "00011100");
  TextBoard lonely({"#  #", "# ."});
  EXPECT_EQ(FieldQueries::AroundCellsCode(*lonely.field, lonely.Cell(1, 1)), "00000000");
}
