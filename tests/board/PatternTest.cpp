// The pattern list, pattern fitting and the choice of the bonus cell.
#include <gtest/gtest.h>

#include <set>

#include "BoardFixtures.h"
#include "field/ChipsCombinationUtil.h"
#include "field/FakeBoardSeams.h"

using namespace boardtest;

namespace {

// The cells of the board holding the given chip colour, in cell order.
std::vector<CellData*> CellsOf(TextBoard& board, ItemColor color) {
  // The pointers point into the board's own cellsData, so the result is usable only while that
  // TextBoard lives. Cells without an item are skipped.
  std::vector<CellData*> cells;
  for (CellData& c : board.field->cellsData)
    if (c.itemData && c.itemData->itemColor == color) cells.push_back(&c);
  return cells;
}

// Draws a board, matches its red chips against the shipped patterns and hands back the bonus by
// value, so nothing of the local board escapes. None means that no pattern fitted, while EmptyCell
// means that one fitted and makes no piece.
GameItem BonusOf(const std::vector<std::string>& rows) {
  TextBoard board(rows);
  std::vector<CellData*> matched;
  CellData* bonusCell = nullptr;
  const CombinationPattern* p =
      ChipsCombinationUtil::FindMatchedPattern(CellsOf(board, ItemColor::Red), ShippedPatterns(), matched, bonusCell);
  return p ? p->bonus : GameItem::None;
}

}  // namespace

class PatternTest : public BoardTest {};

// Every bonus piece can be made by the match of its shape; plain threes make none.
TEST_F(PatternTest, ShippedListMakesEveryBonusByItsShape) {
  struct Case {
    GameItem bonus;
    std::vector<std::string> rows;
  };
  // Each string is a row of the board, so {"R", "R", "R"} is a column of three. Small changes of
  // shape decide the piece: a full 2 x 3 block gives BigBomb, the same block short of a corner
  // gives SmallBomb. Six in a column still give ColorBomb, and two chips fit nothing.
  const Case cases[] = {
      {GameItem::EmptyCell, {"R R R"}},
      {GameItem::EmptyCell, {"R", "R", "R"}},
      {GameItem::Airplane, {"R R", "R R"}},
      {GameItem::LineHorizontal, {"R R R R"}},
      {GameItem::LineVertical, {"R", "R", "R", "R"}},
      {GameItem::LineBoth, {". R .", "R R R", ". R ."}},
      {GameItem::SmallBomb, {"R R R", "R R ."}},
      {GameItem::SmallBomb, {". R", "R R", "R R"}},
      {GameItem::Bomb, {"R . .", "R . .", "R R R"}},
      {GameItem::Bomb, {"R R R", ". R .", ". R ."}},
      {GameItem::BigBomb, {"R R R", "R R R"}},
      {GameItem::MegaBomb, {"R R", "R R", "R R", "R R"}},
      {GameItem::Rainbow, {"R R R R", ". . . R", ". . . R", ". . . R"}},
      {GameItem::ColorBomb, {"R R R R R"}},
      {GameItem::ColorBomb, {"R", "R", "R", "R", "R", "R"}},
      {GameItem::None, {"R R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(BoardEnum::Name(c.bonus)));
    EXPECT_EQ(BonusOf(c.rows), c.bonus);
  }
  // Looks in the list itself, whatever the boards above matched, so a piece whose entry is gone is
  // reported by name.
  for (GameItem kind : {GameItem::LineHorizontal, GameItem::LineVertical, GameItem::LineBoth, GameItem::SmallBomb,
                        GameItem::Bomb, GameItem::BigBomb, GameItem::MegaBomb, GameItem::Rainbow, GameItem::ColorBomb,
                        GameItem::Airplane}) {
    bool listed = false;
    for (const auto& p : ShippedPatterns().patternsList) listed = listed || p.bonus == kind;
    EXPECT_TRUE(listed) << BoardEnum::Name(kind);
  }
}

TEST_F(PatternTest, LaterFittingPatternWins) {
  // A row of five fits both patterns, so only their order in the list can decide between them. The
  // first names no bonus at all, which is allowed.
  auto patterns = CreatePatterns(R"({"PatternsList":[
      {"Matrix":[[1,1,1]]},
      {"Matrix":[[1,1,1,1,1]],"Bonus":"ColorBomb","BonusX":2,"BonusY":0}]})", true);
  TextBoard five({"R R R R R"});
  std::vector<CellData*> matched;
  CellData* bonusCell = nullptr;
  auto* p = ChipsCombinationUtil::FindMatchedPattern(CellsOf(five, ItemColor::Red), patterns, matched, bonusCell);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->bonus, GameItem::ColorBomb);
  EXPECT_EQ(matched.size(), 5u);
  // BonusX and BonusY count from the corner of the placed pattern: placed at (0, 0) with BonusX 2,
  // the piece lands on the third cell of the row.
  EXPECT_EQ(bonusCell, five.Cell(2, 0));

  // Reversed, the three-pattern is the later one and decides.
  auto reversed = CreatePatterns(R"({"PatternsList":[
      {"Matrix":[[1,1,1,1,1]],"Bonus":36,"BonusX":2,"BonusY":0},
      {"Matrix":[[1,1,1]],"Bonus":null}]})", true);
  // The call reuses `matched`, which still holds five cells from the first search. Expecting
  // exactly three shows that the old result is replaced, not added to.
  p = ChipsCombinationUtil::FindMatchedPattern(CellsOf(five, ItemColor::Red), reversed, matched, bonusCell);
  ASSERT_TRUE(p);
  // A null bonus reads as EmptyCell, and so the longer pattern's bonus, given here as a number
  // instead of a name, is not used.
  EXPECT_EQ(p->bonus, GameItem::EmptyCell);
  EXPECT_EQ(matched, (std::vector<CellData*>{five.Cell(0, 0), five.Cell(1, 0), five.Cell(2, 0)}));
}

TEST_F(PatternTest, FirstPlacementIsTopThenLeftAndMatrixPathAgrees) {
  auto patterns = CreatePatterns(R"({"PatternsList":[{"Matrix":[[1,1,1]]}]})", true);
  // The three fits twice: at (1, 0) to (3, 0) and at (0, 1) to (2, 1). The second starts further
  // left but lies lower, so it loses; left counts only between placements in the same row.
  TextBoard board({". R R R", "R R R .", "R . . ."});
  auto cells = CellsOf(board, ItemColor::Red);
  std::vector<CellData*> fast, slow;
  CellData* b1 = nullptr;
  CellData* b2 = nullptr;
  ASSERT_TRUE(ChipsCombinationUtil::FindMatchedPattern(cells, patterns, fast, b1));
  EXPECT_EQ(fast, (std::vector<CellData*>{board.Cell(1, 0), board.Cell(2, 0), board.Cell(3, 0)}));
  ChipsCombination combination = ChipsCombinationUtil::CellsListToCombination(cells);
  // The text form writes 1 for a held cell and 0 for a gap, with a space after every number and a
  // newline after every row, the last included.
  EXPECT_EQ(combination.combination.ToString(), "0 1 1 1 \n1 1 1 0 \n1 0 0 0 \n");
  EXPECT_EQ(combination.combination.startX, 1);
  EXPECT_EQ(combination.combination.startY, 1);
  ASSERT_TRUE(ChipsCombinationUtil::FindMatchedPattern(combination.combination, patterns, slow, b2));
  // The search over a cell list and the one over a matrix must return the same cells in the same
  // order, since vector equality compares both.
  EXPECT_EQ(fast, slow);
}

TEST_F(PatternTest, MatrixGrowsOnEverySide) {
  TextBoard board({"R . .", ". . .", ". . R"});
  CombinationMatrix m;
  // The matrix starts at the far corner, so adding (0, 0) has to extend it left and up by two and
  // shift what it already holds. (1, 1) then falls inside the 3 x 3 and changes no size.
  m.Add(board.Cell(2, 2));
  m.Add(board.Cell(0, 0));
  m.Add(board.Cell(1, 1));
  EXPECT_EQ(m.rowCount, 3);
  EXPECT_EQ(m.columnCount, 3);
  EXPECT_EQ(m.startX, 1);
  EXPECT_EQ(m.ToString(), "1 0 0 \n0 1 0 \n0 0 1 \n");
  EXPECT_EQ(m.GetCell(2, 2), board.Cell(2, 2));
}

TEST_F(PatternTest, BonusOnAnEmptySpotGoesNearTheCentre) {
  // The pattern names a bonus cell the group does not fill: a random matched cell within 1.5.
  auto patterns = CreatePatterns(R"({"PatternsList":[{"Matrix":[[1,1,1,1,1]],"Bonus":"ColorBomb","BonusX":-1,"BonusY":-1}]})", true);
  TextBoard board({"R R R R R"});
  std::set<CellData*> seen;
  // The pick is random, hence the many rounds: with even odds among three cells, missing one of
  // them 200 times running is practically impossible. bonusCell starts as null in each round, so
  // the assert proves that this very call set it.
  for (int i = 0; i < 200; ++i) {
    std::vector<CellData*> matched;
    CellData* bonusCell = nullptr;
    ChipsCombinationUtil::FindMatchedPattern(CellsOf(board, ItemColor::Red), patterns, matched, bonusCell);
    ASSERT_TRUE(bonusCell);
    seen.insert(bonusCell);
  }
  // The centre of the row is (2, 0). Its neighbours are 1 away and qualify, while the ends at (0,
  // 0) and (4, 0) are 2 away, beyond 1.5, and must not turn up.
  EXPECT_EQ(seen, (std::set<CellData*>{board.Cell(1, 0), board.Cell(2, 0), board.Cell(3, 0)}));
}

TEST_F(PatternTest, WithoutCreateBonusesPatternsMakeNothing) {
  auto patterns = CreatePatterns(LoadPatternsText(), false);
  // The sizes must agree because the flag strips the bonuses but keeps every pattern: groups still
  // match, they just leave no piece behind.
  ASSERT_EQ(patterns.patternsList.size(), ShippedPatterns().patternsList.size());
  for (const auto& p : patterns.patternsList) {
    EXPECT_EQ(p.bonus, GameItem::EmptyCell);
    EXPECT_EQ(p.bonusX, 0);
    EXPECT_EQ(p.bonusY, 0);
  }
}

TEST_F(PatternTest, BadPatternTextsAreRefused) {
  // In order: broken JSON, an empty matrix, no matrix, rows of unequal length, a matrix value of
  // 2, an unknown bonus name and a bonus number that is refused although numbers as such are
  // accepted.
  for (const char* text : {"{", R"({"PatternsList":[{"Matrix":[]}]})", R"({"PatternsList":[{"Bonus":"Bomb"}]})",
                           R"({"PatternsList":[{"Matrix":[[1,1],[1]]}]})", R"({"PatternsList":[{"Matrix":[[2]]}]})",
                           R"({"PatternsList":[{"Matrix":[[1]],"Bonus":"Dragon"}]})",
                           R"({"PatternsList":[{"Matrix":[[1]],"Bonus":999}]})"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(CreatePatterns(text, true), engine::DataError);
  }
}

TEST_F(PatternTest, BonusSpawnCell) {
  // The +i puts ice on the middle chip, which makes (2, 0) the blocked cell in the checks below.
  TextBoard board({"R R R+i R R"});
  std::vector<CellData*> removed;
  for (int x = 0; x < 5; ++x) removed.push_back(board.Cell(x, 0));
  std::vector<CellData*> swiped = {board.Cell(3, 0), board.Cell(4, 0)};
  // The last swiped cell among the removed ones.
  EXPECT_EQ(ChipsCombinationUtil::GetBonusSpawnCell(board.Cell(2, 0), removed, &swiped), board.Cell(4, 0));
  // Without swipes the pattern's cell; blocked (ice), the nearest unblocked, the earlier on a tie.
  EXPECT_EQ(ChipsCombinationUtil::GetBonusSpawnCell(board.Cell(0, 0), removed, nullptr), board.Cell(0, 0));
  // (1, 0) and (3, 0) are both one step from the iced cell; (1, 0) wins because it comes first in
  // `removed`.
  EXPECT_EQ(ChipsCombinationUtil::GetBonusSpawnCell(board.Cell(2, 0), removed, nullptr), board.Cell(1, 0));
  std::vector<CellData*> blocked = {board.Cell(2, 0)};
  // With the iced cell as the only one removed there is nowhere left to go, so the answer is null
  // and callers have to expect it.
  EXPECT_EQ(ChipsCombinationUtil::GetBonusSpawnCell(board.Cell(2, 0), blocked, nullptr), nullptr);
  EXPECT_EQ(ChipsCombinationUtil::GetBonusSpawnCell(nullptr, removed, nullptr), nullptr);

  // Distances come from the views when there are views.
  FakeItemViewState views;
  EXPECT_EQ(ChipsCombinationUtil::GetBonusSpawnCell(board.Cell(2, 0), removed, nullptr, &views), board.Cell(1, 0));
}
