// The content check over the shipped levels: the moves each run gets, the jelly goals a field
// can meet, and the chest levels and the first main levels played to their end.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "field/DataParser.h"
#include "field/GameFieldSaveData.h"
#include "harness/autoplay/LevelContentCheck.h"
#include "protocol/ConfigRecords.h"

namespace {

MovesData ShippedMoves() {
  MovesData moves;
  std::string error;
  EXPECT_TRUE(LevelContentCheck::ReadMovesData(moves, error)) << error;
  return moves;
}

// A field of `cells` plain cells, the first `jelly` of them with jelly, and one jelly goal.
GameFieldSaveData JellyField(int cells, int jelly, int goal) {
  GameFieldSaveData level;
  ::Line line;
  for (int i = 0; i < cells; ++i) {
    CellSaveData cell;
    cell.jelly = i < jelly;
    line.cells.push_back(cell);
  }
  level.lines.push_back(line);
  level.levelGoals.goals = {{GameItem::ColorChip, ItemColor::Blue, 30}, {GameItem::Jelly, ItemColor::None, goal}};
  return level;
}

TEST(ContentLevelCheck, RunsGetTheMovesTheLevelStartGives) {
  const MovesData moves = ShippedMoves();
  std::vector<ContentLevel> levels = LevelContentCheck::ShippedLevels(moves);
  auto find = [&](const std::string& id) -> const ContentLevel* {
    for (const ContentLevel& l : levels)
      if (l.id == id) return &l;
    return nullptr;
  };
  // Every main and chest level the moves table lists has its file, with the table's moves
  // (Chest_01_03's file says 20; the level start gives 21).
  for (const auto* table : {&moves.moves, &moves.chestMoves})
    for (const MoveData& m : *table) {
      const ContentLevel* l = find(m.levelId);
      ASSERT_NE(l, nullptr) << m.levelId;
      EXPECT_EQ(l->moves, m.movesCount) << m.levelId;
    }
  EXPECT_EQ(levels.size(), moves.moves.size() + moves.chestMoves.size() + 1);
  // The showcase level is not in the table: its file's own moves.
  const ContentLevel* showcase = find("Showcase/901");
  ASSERT_NE(showcase, nullptr);
  EXPECT_EQ(showcase->moves, 40);
}

// Jelly growth raises the jelly goal with each cell it lays, so the goal can be met only when
// it asks at most the jelly the field starts with.
TEST(ContentLevelCheck, JellyGoalAboveTheFieldsJellyIsFlagged) {
  struct Row {
    int jelly, goal;
    bool flagged;
  };
  for (Row row : {Row{6, 5, false}, Row{6, 6, false}, Row{6, 7, true}, Row{6, 12, true}, Row{0, 1, true}}) {
    std::string problem = LevelContentCheck::GoalProblem(JellyField(9, row.jelly, row.goal));
    EXPECT_EQ(!problem.empty(), row.flagged) << row.jelly << " jelly, goal " << row.goal << ": " << problem;
  }
  for (const ContentLevel& l : LevelContentCheck::ShippedLevels(ShippedMoves())) {
    GameFieldSaveData level;
    std::string error;
    ASSERT_TRUE(DataParser::ReadLevelFile(l.path, level, error)) << l.id << ": " << error;
    EXPECT_EQ(LevelContentCheck::GoalProblem(level), "") << l.id;
  }
}

// A level file that cannot be read is reported as not ended, never as lost or won.
TEST(ContentLevelCheck, UnreadableLevelIsNotEnded) {
  LevelCheckResult r = LevelContentCheck::Check({"missing", "content/korrin/XML/Levels/Chest/none.xml", 20}, 1);
  EXPECT_FALSE(r.Ended());
  EXPECT_EQ(r.won, 0);
  EXPECT_NE(LevelContentCheck::Line(r).find("NOT ENDED"), std::string::npos) << LevelContentCheck::Line(r);
}

// Played to their end over a few seeds: every run ends; every chest level is won by at least
// one seed.
struct PlayGroup {
  const char* name;
  std::vector<std::string> ids;  // a chest group's prefix, or main level ids
  bool mustWin;
};

void PrintTo(const PlayGroup& g, std::ostream* os) { *os << g.name; }

class ContentLevelPlay : public testing::TestWithParam<PlayGroup> {};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// A sanitizer build runs several times slower: one seed, and only whether each run ends (the
// release run checks the wins).
constexpr int kSeeds = 1;
constexpr bool kCheckWins = false;
#else
constexpr int kSeeds = 3;
constexpr bool kCheckWins = true;
#endif

TEST_P(ContentLevelPlay, EveryRunEndsAndChestLevelsAreWon) {
  const PlayGroup& group = GetParam();
  int checked = 0;
  for (const ContentLevel& l : LevelContentCheck::ShippedLevels(ShippedMoves())) {
    bool wanted = false;
    for (const std::string& id : group.ids) wanted |= LevelContentCheck::Names(id, l.id);
    if (!wanted) continue;
    ++checked;
    LevelCheckResult r = LevelContentCheck::Check(l, kSeeds);
    std::printf("%s\n", LevelContentCheck::Line(r).c_str());
    EXPECT_TRUE(r.Ended()) << LevelContentCheck::Line(r);
    EXPECT_EQ(r.won + r.lost, kSeeds) << LevelContentCheck::Line(r);
    if (kCheckWins && group.mustWin) { EXPECT_GE(r.won, 1) << LevelContentCheck::Line(r); }
  }
  EXPECT_EQ(checked, static_cast<int>(group.ids.size()));
}

// Chest levels `first`..`last` of `group`, in halves so that each test stays short under the
// sanitizers.
std::vector<std::string> ChestIds(int group, int first, int last) {
  std::vector<std::string> ids;
  char id[16];
  for (int level = first; level <= last; ++level) {
    std::snprintf(id, sizeof id, "Chest_%02d_%02d", group, level);
    ids.push_back(id);
  }
  return ids;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ContentLevelPlay,
                         testing::Values(PlayGroup{"MainFirstFive", {"1", "2", "3", "4", "5"}, false},
                                         PlayGroup{"Chest01a", ChestIds(1, 1, 8), true},
                                         PlayGroup{"Chest01b", ChestIds(1, 9, 15), true},
                                         PlayGroup{"Chest02a", ChestIds(2, 1, 8), true},
                                         PlayGroup{"Chest02b", ChestIds(2, 9, 15), true},
                                         PlayGroup{"Chest03a", ChestIds(3, 1, 8), true},
                                         PlayGroup{"Chest03b", ChestIds(3, 9, 15), true}),
                         [](const testing::TestParamInfo<PlayGroup>& info) { return std::string(info.param.name); });

}  // namespace
