// The move search and its preference order on small boards.
#include <gtest/gtest.h>

#include <set>

#include "BoardFixtures.h"
#include "field/DataParser.h"
#include "field/FakeBoardSeams.h"
#include "field/FieldBuilder.h"
#include "field/MoveSearch.h"
#include "engine/io/Log.h"

using namespace boardtest;

namespace {
const CombinationPatterns& P() { return ShippedPatterns(); }

bool Listed(const std::vector<Move>& moves, CellData* origin, CellData* replacing) {
  for (const Move& m : moves)
    if (m.originCell == origin && m.replacingCell == replacing) return true;
  return false;
}
}  // namespace

class MoveSearchTest : public BoardTest {};

TEST_F(MoveSearchTest, LoneBonusIsOneTapMove) {
  TextBoard board({"S S S", "S BM S", "S S S"});
  EXPECT_TRUE(MoveSearch::Match3MovesExist(*board.field, P()));
  auto moves = MoveSearch::GetExistMoves(*board.field, P());
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].originCell, board.Cell(1, 1));
  EXPECT_EQ(moves[0].replacingCell, nullptr);
  EXPECT_EQ(moves[0].bonus, GameItem::EmptyCell);
  EXPECT_TRUE(moves[0].combinationCells.empty());
}

TEST_F(MoveSearchTest, SwapIsListedFromEveryChipSideThatMatches) {
  // Swapping the blue and the red at (2,0) and (3,0) matches either way round.
  TextBoard board({"R R B R B B", "G Y G Y G Y"});
  auto moves = MoveSearch::GetExistMoves(*board.field, P());
  EXPECT_TRUE(Listed(moves, board.Cell(2, 0), board.Cell(3, 0)));
  EXPECT_TRUE(Listed(moves, board.Cell(3, 0), board.Cell(2, 0)));
  for (const Move& m : moves) {
    if (m.originCell == board.Cell(2, 0) && m.replacingCell == board.Cell(3, 0)) {
      EXPECT_EQ(m.combinationCells.size(), 3u);
      EXPECT_EQ(m.bonus, GameItem::EmptyCell);
    }
  }
  // The trial leaves the board as it found it.
  EXPECT_EQ(board.Picture(), "RRBRBB\nGYGYGY\n");
}

TEST_F(MoveSearchTest, NoMoveAcrossAWall) {
  TextBoard board({"R R B R", "G Y G Y"});
  ASSERT_TRUE(MoveSearch::Match3MovesExist(*board.field, P()));
  board.Wall(2, 0, 3, 0);
  EXPECT_FALSE(MoveSearch::Match3MovesExist(*board.field, P()));
  EXPECT_TRUE(MoveSearch::GetExistMoves(*board.field, P()).empty());
}

TEST_F(MoveSearchTest, BlockedAndFixedCellsDoNotMove) {
  TextBoard board({"R R B+i R", "G Y G Y"});
  EXPECT_FALSE(MoveSearch::Match3MovesExist(*board.field, P()));
  TextBoard stone({"R R T R", "G Y G Y"});
  EXPECT_FALSE(MoveSearch::Match3MovesExist(*stone.field, P()));
  // A chip under ice still joins a match made by another piece.
  TextBoard iced({"R R+i B R", "G Y G Y"});
  EXPECT_TRUE(MoveSearch::Match3MovesExist(*iced.field, P()));
}

TEST_F(MoveSearchTest, ColourBombIsNoMoveIntoAnEmptyCell) {
  TextBoard board({"CB ."});
  ItemData* bomb = board.Item(0, 0);
  std::vector<CellData*> cells;
  GameItem bonus;
  // An empty cell as partner: the bonus rule answers at once.
  EXPECT_TRUE(MoveSearch::HasCombinationAfterMove(*board.field, P(), board.Cell(0, 0), bomb, board.Cell(1, 0), nullptr,
                                                  cells, bonus));
  // A present but colourless partner (a placeholder) gets the trial, which finds nothing.
  ItemData* placeholder = board.Put(1, 0, GameItem::None);
  placeholder->placeholder = true;
  EXPECT_FALSE(MoveSearch::HasCombinationAfterMove(*board.field, P(), board.Cell(0, 0), bomb, board.Cell(1, 0),
                                                   placeholder, cells, bonus));
  EXPECT_EQ(board.Item(1, 0), placeholder);
}

TEST_F(MoveSearchTest, HintPrefersStrongerBonusesThenPlainMovesThenTaps) {
  // Row 0: swapping (4,0) down makes five red in a row (colour bomb).
  // Row 2-3: swapping (1,3) up completes a 2 x 2 of blue (airplane).
  // Row 5: a plain three of green. A lone bomb sits in the corner.
  TextBoard board({
      "R R R Y R R S",
      "S S S R S S S",
      "B B S S S S S",
      "B Y S S S S S",
      "S B S S S S S",
      "G G Y G S S BM",
  });
  auto moves = MoveSearch::GetExistMoves(*board.field, P());
  MoveSearch::SortMoves(moves);
  ASSERT_GE(moves.size(), 4u);
  EXPECT_EQ(moves[0].bonus, GameItem::ColorBomb);
  size_t airplane = moves.size(), plain = moves.size(), tap = moves.size();
  for (size_t i = 0; i < moves.size(); ++i) {
    if (moves[i].bonus == GameItem::Airplane && airplane == moves.size()) airplane = i;
    if (moves[i].bonus == GameItem::EmptyCell && moves[i].replacingCell && plain == moves.size()) plain = i;
    if (!moves[i].replacingCell && tap == moves.size()) tap = i;
  }
  EXPECT_LT(airplane, plain);
  EXPECT_LT(plain, tap);
  EXPECT_EQ(tap, moves.size() - 1);
}

TEST_F(MoveSearchTest, SortOrderOfHandMadeMoves) {
  TextBoard board({"R LH CB", "B BM AP"});
  auto move = [&](CellData* o, CellData* r, GameItem bonus) {
    Move m;
    m.originCell = o;
    m.replacingCell = r;
    m.bonus = bonus;
    return m;
  };
  std::vector<Move> moves = {
      move(board.Cell(0, 0), board.Cell(0, 1), GameItem::EmptyCell),      // plain
      move(board.Cell(1, 0), nullptr, GameItem::EmptyCell),               // tap on a line
      move(board.Cell(1, 1), board.Cell(2, 1), GameItem::None),           // two bonuses merged
      move(board.Cell(0, 0), board.Cell(1, 0), GameItem::EmptyCell),      // chip with a bonus
      move(board.Cell(0, 1), board.Cell(0, 0), GameItem::Airplane),       // makes an airplane
      move(board.Cell(2, 0), nullptr, GameItem::EmptyCell),               // tap on a colour bomb
      move(board.Cell(0, 1), board.Cell(0, 0), GameItem::Bomb),           // makes a bomb
  };
  MoveSearch::SortMoves(moves);
  ASSERT_EQ(moves.size(), 7u);
  EXPECT_EQ(moves[0].bonus, GameItem::Bomb);
  EXPECT_EQ(moves[1].bonus, GameItem::Airplane);
  EXPECT_EQ(moves[2].bonus, GameItem::None);  // a merge creates no bonus kind: after those that do
  EXPECT_EQ(moves[3].originCell, board.Cell(0, 0));
  EXPECT_EQ(moves[3].replacingCell, board.Cell(0, 1));
  EXPECT_EQ(moves[4].originCell, board.Cell(2, 0));  // colour bomb tap before the line tap
  EXPECT_EQ(moves[5].originCell, board.Cell(1, 0));
  EXPECT_EQ(moves[6].replacingCell, board.Cell(1, 0));  // chip with a bonus comes last

  EXPECT_EQ(MoveSearch::GetBonusPriority(GameItem::ColorBomb), 36);
  EXPECT_EQ(MoveSearch::GetBonusPriority(GameItem::Airplane), 2);
  EXPECT_EQ(MoveSearch::GetBonusPriority(GameItem::LineHorizontal), 3);
}

TEST_F(MoveSearchTest, PlainMovesComeInRandomOrder) {
  TextBoard board({"R R B R B B G G Y G", "Y V Y V Y V Y V V Y"});
  std::set<std::pair<CellData*, CellData*>> firsts;
  for (int i = 0; i < 30; ++i) {
    auto moves = MoveSearch::GetExistMoves(*board.field, P());
    MoveSearch::SortMoves(moves);
    firsts.insert({moves[0].originCell, moves[0].replacingCell});
  }
  EXPECT_GT(firsts.size(), 1u);
}

TEST_F(MoveSearchTest, MoveText) {
  TextBoard board({"R R R R", "R R R R", "R R R R", "R R R R"});
  Move m;
  m.originCell = board.field->GetCellByCoords(3, 4);
  m.replacingCell = board.field->GetCellByCoords(4, 4);
  m.bonus = GameItem::LineVertical;
  EXPECT_EQ(m.ToString(), "Origin: 3,4, replacing: 4,4, bonus: LineVertical");
  m.replacingCell = nullptr;
  EXPECT_EQ(m.ToString(), "Origin: 3,4, replacing: , bonus: LineVertical");
}

TEST_F(MoveSearchTest, MatchExistNeedsFourCellsWithARunOfThree) {
  EXPECT_FALSE(MoveSearch::MatchExist(*TextBoard({"R R R", "B G B"}).field));
  EXPECT_TRUE(MoveSearch::MatchExist(*TextBoard({"R R R R", "B G B G"}).field));
  EXPECT_TRUE(MoveSearch::MatchExist(*TextBoard({"R R R", "G B R"}).field));
  // Each cell searches afresh, so an L is found from the end whose order makes a run.
  EXPECT_TRUE(MoveSearch::MatchExist(*TextBoard({"R R R", "R G B"}).field));
  EXPECT_FALSE(MoveSearch::MatchExist(*TextBoard({"R R B", "R R G"}).field));
}

TEST_F(MoveSearchTest, HandBoosterTargets) {
  TextBoard board({"R B S", "G+c Y T"});
  FieldData& fd = *board.field;
  EXPECT_TRUE(MoveSearch::MoveValidCell(fd, board.Cell(0, 0), board.Cell(1, 0)));
  EXPECT_FALSE(MoveSearch::MoveValidCell(fd, board.Cell(1, 0), board.Cell(2, 0)));  // box
  EXPECT_FALSE(MoveSearch::MoveValidCell(fd, board.Cell(0, 0), board.Cell(0, 1)));  // chained
  EXPECT_FALSE(MoveSearch::MoveValidCell(fd, board.Cell(1, 1), board.Cell(2, 1)));  // stone
  board.Wall(0, 0, 1, 0);
  EXPECT_FALSE(MoveSearch::MoveValidCell(fd, board.Cell(0, 0), board.Cell(1, 0)));
}

namespace {

// The search as it was first written: one trial swap per chip and neighbour, each searching the
// swapped board's group from scratch.
std::vector<Move> TrialByTrial(FieldData& fd) {
  std::vector<Move> moves;
  std::vector<CellData*> cells;
  for (CellData& cell : fd.cellsData) {
    if (!MoveSearch::CanStartMove(&cell)) continue;
    if (cell.itemData->IsBonus()) {
      Move tap;
      tap.originCell = &cell;
      moves.push_back(tap);
      continue;
    }
    const int x = cell.x, y = cell.y;
    const int neighbours[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const auto& n : neighbours) {
      CellData* neighbour = fd.GetCellByCoords(n[0], n[1]);
      GameItem bonus;
      if (!MoveSearch::CheckMoveForMatch(fd, P(), cell.itemData, neighbour, cells, bonus)) continue;
      Move move;
      move.originCell = &cell;
      move.replacingCell = neighbour;
      move.combinationCells = cells;
      move.bonus = bonus;
      moves.push_back(move);
    }
  }
  return moves;
}

void ExpectSameMoves(FieldData& fd) {
  const std::vector<Move> expected = TrialByTrial(fd);
  const std::vector<Move> found = MoveSearch::GetExistMoves(fd, P());
  ASSERT_EQ(found.size(), expected.size()) << fd.ToString();
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].originCell, expected[i].originCell) << i;
    EXPECT_EQ(found[i].replacingCell, expected[i].replacingCell) << i;
    EXPECT_EQ(found[i].combinationCells, expected[i].combinationCells) << i;
    EXPECT_EQ(found[i].bonus, expected[i].bonus) << i;
  }
  EXPECT_EQ(MoveSearch::Match3MovesExist(fd, P()), !expected.empty());
}

}  // namespace

// The search shares the group of every swap of two alike items and floods groups without
// swapping; its answers are those of the trial-by-trial search, move for move.
TEST_F(MoveSearchTest, SearchAnswersAsTrialByTrial) {
  engine::LogCapture quiet(false);
  for (const std::string& path : ContentLevels()) {
    SCOPED_TRACE(path);
    GameFieldSaveData level;
    std::string error;
    ASSERT_TRUE(DataParser::ReadLevelFile(path, level, error)) << error;
    for (uint64_t seed : {1u, 2u, 3u}) {
      engine::Random::Seed(seed);
      for (const FieldPart& part : FieldBuilder::SplitFieldParts(level)) {
        BuiltField f = FieldBuilder::GenerateField(part, level.availableColors, P());
        ExpectSameMoves(*f.fieldData);
      }
    }
  }
  // Random boards of few colours (large groups) with layers, bonuses, holes and walls, without
  // and with views in every state.
  const char* tokens[] = {"R", "R", "B", "B", "G", "R+i", "B+c", "R+j", "G+cl", "R+sh", "#", "S", "LH", "CB", "."};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    engine::Random::Seed(static_cast<uint64_t>(round) + 100);
    const int span = round % 3 == 0 ? 4 : (round % 3 == 1 ? 7 : static_cast<int>(std::size(tokens)));
    std::vector<std::string> rows;
    for (int y = 0; y < 9; ++y) {
      std::string row;
      for (int x = 0; x < 10; ++x) row += std::string(tokens[engine::Random::Range(0, span)]) + " ";
      rows.push_back(row);
    }
    TextBoard board(rows, 3);
    // Walls between random neighbours, and in some rounds one naming cells off the board.
    for (int w = 0; w < 6; ++w) {
      const int x = engine::Random::Range(0, 9), y = engine::Random::Range(0, 8);
      if (engine::Random::Range(0, 2) == 0)
        board.Wall(x, y, x + 1, y);
      else
        board.Wall(x, y, x, y + 1);
    }
    if (round % 4 == 3) board.Wall(-5, 2, 40, 2);
    ExpectSameMoves(*board.field);
    FakeItemViewState views;
    board.field->seams.views = &views;
    for (ItemData* item : board.field->itemsData) {
      FakeItemViewState::State& state = views.Of(item);
      state.hasView = engine::Random::Range(0, 4) != 0;
      state.longIdle = engine::Random::Range(0, 3) != 0;
      state.calm = engine::Random::Range(0, 2) != 0;
    }
    ExpectSameMoves(*board.field);
    board.field->seams.views = nullptr;
  }
}
