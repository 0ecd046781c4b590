// The goals and moves panel: the kind mapping, the counts taken from the level's cells, the
// current and shown counts, moves, bonus levels.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "level/GoalsList.h"

namespace {

// Feeds small hand-built levels to the goals panel and checks what it counts. Each goal has a
// current count that changes at once and a shown count that follows when the flight lands, so many
// tests update a goal, step frames and compare the two. The fixture replaces the panel's field
// check and sound callbacks with a counter and a list, which makes their calls visible without a
// board or audio. Setting up the panel again replaces its goals and moves, so one test can run
// several levels in turn. The mapping and automatic count cases use static functions and need no
// panel.
GameFieldSaveData LevelWith(std::vector<CellSaveData> cells, std::vector<LevelGoal> goals, int moves = 20) {
  GameFieldSaveData level;
  level.levelGoals.movesCount = moves;
  level.levelGoals.goals = std::move(goals);
  Line line;
  line.cells = std::move(cells);
  level.lines.push_back(line);
  return level;
}

class GoalsListTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    panel = engine::GameObject::Create("Goals");
    goals = panel->AddComponent<GoalsList>();
    goals->scheduleFieldCheck = [this] { ++fieldChecks; };
    goals->playSound = [this](const char* name, float) { sounds.push_back(name); };
  }
  // The level has one line without cells, so the counts can come only from the goals passed in.
  void Setup(std::vector<LevelGoal> g, int moves = 20) { goals->SetupGoals(LevelWith({}, std::move(g), moves)); }
  // Frames of 0.1 s.
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 0.3 s gives 3 frames.
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) Eng().Step(0.1);
  }
  // at() throws on a bad index, and a negative one turns into a huge size_t and throws too.
  const GoalsListItem& Entry(int i) const { return goals->items().at(static_cast<size_t>(i)); }

  engine::GameObject* panel = nullptr;
  GoalsList* goals = nullptr;
  int fieldChecks = 0;
  std::vector<std::string> sounds;
};

TEST(GoalMapping, RemovedKindsFoldIntoTheirGoal) {
  struct Case {
    GameItem removed;
    ItemColor color;
    GameItem goal;
    ItemColor goalColor;
  };
  // Lines of every direction become LineVertical and keep their colour, and idols become IdolBig.
  // A flask loses its colour, so one goal takes them all. Other kinds, such as the chip and the
  // shutter here, pass through unchanged.
  const Case cases[] = {
      {GameItem::LineHorizontal, ItemColor::Red, GameItem::LineVertical, ItemColor::Red},
      {GameItem::LineBoth, ItemColor::Blue, GameItem::LineVertical, ItemColor::Blue},
      {GameItem::LineVertical, ItemColor::Blue, GameItem::LineVertical, ItemColor::Blue},
      {GameItem::IdolHorizontal, ItemColor::None, GameItem::IdolBig, ItemColor::None},
      {GameItem::IdolVertical, ItemColor::None, GameItem::IdolBig, ItemColor::None},
      {GameItem::IdolBig, ItemColor::None, GameItem::IdolBig, ItemColor::None},
      {GameItem::Flask, ItemColor::Green, GameItem::Flask, ItemColor::None},
      {GameItem::ColorChip, ItemColor::Green, GameItem::ColorChip, ItemColor::Green},
      {GameItem::Shutter, ItemColor::None, GameItem::Shutter, ItemColor::None},
  };
  for (const Case& c : cases) {
    auto [kind, color] = GoalsList::MapGoal(c.removed, c.color);
    EXPECT_EQ(kind, c.goal) << BoardEnum::Name(c.removed);
    EXPECT_EQ(color, c.goalColor) << BoardEnum::Name(c.removed);
  }
}

TEST(GoalAutomaticCount, EachKindCountsItsCells) {
  // Starts from a default cell, which exists and is empty, and lets each case set only the
  // attribute it is about.
  auto cell = [](auto set) {
    CellSaveData c;
    set(c);
    return c;
  };
  struct Case {
    LevelGoal goal;
    CellSaveData cell;
    int expected;
  };
  // Some kinds do not count one per matching attribute. A bulbs cell adds 4 however many colours
  // its string names, a barrel of honey counts for Jelly, and an idol goal accepts other idol
  // attributes. Carpet works the other way round: it counts the cells still without carpet and
  // leaves out a polaroid cell.
  const std::vector<Case> cases = {
      {{GameItem::ColorChip, ItemColor::Red, 0}, cell([](auto& c) { c.itemColor = ItemColor::Red; }), 1},
      {{GameItem::ColorChip, ItemColor::Red, 0}, cell([](auto& c) { c.itemColor = ItemColor::Blue; }), 0},
      {{GameItem::Ice, ItemColor::None, 0}, cell([](auto& c) { c.ice = 2; }), 1},
      {{GameItem::Stone, ItemColor::None, 0}, cell([](auto& c) { c.stone = 0; }), 0},
      {{GameItem::Plate, ItemColor::None, 0}, cell([](auto& c) { c.bubble = 1; }), 1},
      {{GameItem::Compass, ItemColor::None, 0}, cell([](auto& c) { c.compass = CompassArrowDirection::Up; }), 1},
      {{GameItem::Artefact, ItemColor::None, 0}, cell([](auto& c) { c.artefact = GameItem::Artefact; }), 1},
      {{GameItem::Flask, ItemColor::None, 0}, cell([](auto& c) { c.flask = GameItem::Flask; }), 1},
      {{GameItem::Prill, ItemColor::None, 0}, cell([](auto& c) { c.prill = true; }), 1},
      {{GameItem::IdolHorizontal, ItemColor::None, 0}, cell([](auto& c) { c.idolBig = 1; }), 1},
      {{GameItem::IdolBig, ItemColor::None, 0}, cell([](auto& c) { c.idolVertical = 1; }), 1},
      {{GameItem::Jelly, ItemColor::None, 0}, cell([](auto& c) { c.barrelOfHoney = true; }), 1},
      {{GameItem::Bulbs, ItemColor::None, 0}, cell([](auto& c) { c.bulbs = "Red,Blue"; }), 4},
      {{GameItem::Snail, ItemColor::None, 0}, cell([](auto& c) { c.snail = "0"; }), 1},
      {{GameItem::Carpet, ItemColor::None, 0}, cell([](auto&) {}), 1},
      {{GameItem::Carpet, ItemColor::None, 0}, cell([](auto& c) { c.carpet = true; }), 0},
      {{GameItem::Carpet, ItemColor::None, 0}, cell([](auto& c) { c.polaroid = GameItem::Polaroid; }), 0},
      // The bonus attribute counts for its own kind whatever the kind.
      {{GameItem::Bomb, ItemColor::None, 0}, cell([](auto& c) { c.bonus = GameItem::Bomb; }), 1},
      {{GameItem::Dish, ItemColor::None, 0}, cell([](auto& c) { c.dish = 2; }), 0},
      // A missing cell counts for nothing.
      {{GameItem::Ice, ItemColor::None, 0}, cell([](auto& c) { c.ice = 1, c.exist = false; }), 0},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // The second cell is a missing one in every case, which is why the plain Carpet case expects 1
    // and not 2.
    GameFieldSaveData level = LevelWith({cases[i].cell, CellSaveData(false)}, {cases[i].goal});
    EXPECT_EQ(GoalsList::AutomaticCount(level, cases[i].goal), cases[i].expected) << "case " << i;
  }
}

TEST_F(GoalsListTest, SetupTakesCountsMovesAndTheBonusLevel) {
  CellSaveData bulbs;
  bulbs.bulbs = "Red";
  goals->SetupGoals(LevelWith({bulbs, bulbs, CellSaveData()},
                              {{GameItem::Bulbs, ItemColor::None, 0}, {GameItem::Ice, ItemColor::None, 7}}, 33));
  EXPECT_EQ(goals->MovesLeft(), 33);
  ASSERT_EQ(goals->items().size(), 2u);
  // A goal count of 0 asks for the automatic count: two bulbs cells at 4 each give 8. The ice goal
  // names 7 and keeps it, although the level has no ice.
  EXPECT_EQ(Entry(0).currentCountLeft, 8);
  EXPECT_EQ(Entry(1).animatedCountLeft, 7);
  EXPECT_FALSE(goals->BonusLevel());

  Setup({{GameItem::Coin, ItemColor::None, 5}});
  EXPECT_TRUE(goals->BonusLevel());
  EXPECT_EQ(Entry(0).currentCountLeft, 0) << "a coin entry starts at 0 whatever the record says";
  EXPECT_TRUE(goals->ContainsGoal(GameItem::Coin, ItemColor::None));
}

TEST_F(GoalsListTest, CurrentCountAtOnceShownCountAfterTheFlight) {
  Setup({{GameItem::ColorChip, ItemColor::Red, 2}});
  // Two flights of 0.5 s start together. The current count drops from 2 to 0 before any frame
  // runs, while the shown count is still 2 at 0.4 s and 0 at 0.6 s.
  goals->UpdateGoal(GameItem::ColorChip, ItemColor::Red, 1, 0.5f);
  goals->UpdateGoal(GameItem::ColorChip, ItemColor::Red, 1, 0.5f);
  EXPECT_EQ(Entry(0).currentCountLeft, 0);
  EXPECT_TRUE(goals->CurrentGoalsComplete());
  EXPECT_FALSE(goals->ContainsGoal(GameItem::ColorChip, ItemColor::Red));
  EXPECT_FALSE(goals->VisualGoalsComplete());
  EXPECT_FALSE(goals->AllGoalsAnimated());
  Run(0.4f);
  EXPECT_EQ(Entry(0).animatedCountLeft, 2) << "still flying";
  Run(0.2f);
  EXPECT_EQ(Entry(0).animatedCountLeft, 0);
  EXPECT_TRUE(goals->VisualGoalsComplete());
  EXPECT_TRUE(goals->AllGoalsAnimated());
  // Two counts landed but only one check was asked for, as the first landing still left a goal
  // open.
  EXPECT_EQ(fieldChecks, 1) << "the calm check when the last count landed";
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("m3_finish_goal_snd")), 1);
  // Nothing more is counted once visually complete.
  goals->UpdateGoal(GameItem::ColorChip, ItemColor::Red, 1, 0);
  EXPECT_EQ(Entry(0).currentCountLeft, 0);
}

TEST_F(GoalsListTest, OnlyTheMappedKindAndColourCount) {
  Setup({{GameItem::LineVertical, ItemColor::Red, 3}, {GameItem::Flask, ItemColor::None, 3}});
  // This maps to a blue LineVertical, which does not match the red entry.
  goals->UpdateGoal(GameItem::LineHorizontal, ItemColor::Blue, 1, 0);
  EXPECT_EQ(Entry(0).currentCountLeft, 3) << "a horizontal line of another colour counts for nothing";
  goals->UpdateGoal(GameItem::LineHorizontal, ItemColor::Red, 1, 0);
  goals->UpdateGoal(GameItem::LineBoth, ItemColor::Red, 1, 0);
  // Both red lines fold into the same entry: 3 - 1 - 1 = 1.
  EXPECT_EQ(Entry(0).currentCountLeft, 1);
  goals->UpdateGoal(GameItem::Flask, ItemColor::Violet, 1, 0);
  EXPECT_EQ(Entry(1).currentCountLeft, 2) << "a flask of any colour";
  EXPECT_TRUE(goals->ContainsGoal(GameItem::Flask, ItemColor::Yellow));
}

// Removed while the panel is hidden (a purchase screen over the game screen): both counts
// change at once and the level is still won.
TEST_F(GoalsListTest, GoalMetBehindAnotherScreenStillCompletes) {
  Setup({{GameItem::Ice, ItemColor::None, 1}, {GameItem::Stone, ItemColor::None, 1}});
  goals->UpdateGoal(GameItem::Ice, ItemColor::None, 1, 0.5f);
  // The ice count is in flight at this point and the stone is removed only after hiding, so the
  // test covers both a flight cut short and a count that never flies.
  panel->SetActive(false);
  goals->UpdateGoal(GameItem::Stone, ItemColor::None, 1, 0.5f);
  EXPECT_EQ(Entry(1).animatedCountLeft, 0);
  EXPECT_TRUE(goals->CurrentGoalsComplete());
  Run(1);
  EXPECT_TRUE(goals->VisualGoalsComplete()) << "the count that was flying landed while hidden";
  EXPECT_GE(fieldChecks, 1);

  // All of it behind the screen, on the panel set up anew.
  Setup({{GameItem::Ice, ItemColor::None, 1}});
  // A new setup has to clear the completion reached by the goals before it.
  EXPECT_FALSE(goals->VisualGoalsComplete());
  goals->UpdateGoal(GameItem::Ice, ItemColor::None, 1, 0.5f);
  EXPECT_TRUE(goals->CurrentGoalsComplete());
  // No frame has run since the update: on a hidden panel the 0.5 s flight is skipped and the goal
  // is complete at once.
  EXPECT_TRUE(goals->VisualGoalsComplete());
  panel->SetActive(true);
  EXPECT_TRUE(goals->AllGoalsAnimated());
}

// A record with the same goal twice: the second entry takes what the first no longer needs.
TEST_F(GoalsListTest, DuplicateGoalsBothComplete) {
  Setup({{GameItem::ColorChip, ItemColor::Red, 1}, {GameItem::ColorChip, ItemColor::Red, 2}});
  // The entries need 1 + 2 = 3 chips, so ContainsGoal must hold before each of the three updates
  // and fail after the last.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(goals->ContainsGoal(GameItem::ColorChip, ItemColor::Red)) << i;
    goals->UpdateGoal(GameItem::ColorChip, ItemColor::Red, 1, 0.1f);
  }
  EXPECT_FALSE(goals->ContainsGoal(GameItem::ColorChip, ItemColor::Red));
  Run(0.3f);
  EXPECT_TRUE(goals->VisualGoalsComplete());
}

TEST_F(GoalsListTest, MovesOutAtZeroWarningsAtTheirBoundaries) {
  Setup({{GameItem::Ice, ItemColor::None, 1}}, 7);
  goals->DecreaseMovesCount();  // 6
  EXPECT_FALSE(goals->lowAmount);
  EXPECT_TRUE(sounds.empty());
  goals->DecreaseMovesCount();  // 5
  goals->DecreaseMovesCount();  // 4
  // Seven moves have gone down to 4, and the sound has played on just one of the last two
  // decreases.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string("m3_50_left_snd")), 1);
  // Jumps close to the end without playing the moves between; the jump itself does not count as
  // moves done.
  goals->SetMovesLeft(1);
  EXPECT_FALSE(goals->MovesOut());
  goals->DecreaseMovesCount();
  EXPECT_EQ(goals->MovesLeft(), 0);
  EXPECT_TRUE(goals->MovesOut());
  goals->DecreaseMovesCount();
  EXPECT_EQ(goals->MovesLeft(), 0) << "never below 0";
  // DecreaseMovesCount was called five times, and the call made at 0 is counted as well.
  EXPECT_EQ(goals->MovesDone(), 5);

  // Few moves below 6: on at 5, off at 6.
  Setup({{GameItem::Ice, ItemColor::None, 1}}, 6);
  EXPECT_FALSE(goals->lowAmount);
  goals->DecreaseMovesCount();
  EXPECT_TRUE(goals->lowAmount) << "at 5";
  goals->IncreaseMovesCount(1);
  EXPECT_FALSE(goals->lowAmount) << "at 6";

  // Drops the sounds of the earlier part, so the check below sees only those made during the
  // blast.
  sounds.clear();
  goals->finalBlastRunning = true;
  // Going from 6 to 5 turned the low warning on above, so the same step shows that the blast
  // suppresses it.
  goals->SetMovesLeft(6);
  goals->DecreaseMovesCount();
  EXPECT_FALSE(goals->lowAmount);
  EXPECT_TRUE(sounds.empty()) << "no warning during the final blast";
}

TEST_F(GoalsListTest, BonusLevelCountsUpAndNeverCompletes) {
  Setup({{GameItem::Coin, ItemColor::None, 0}}, 1);
  goals->UpdateGoal(GameItem::Coin, ItemColor::None, 3, 0.2f);
  EXPECT_EQ(goals->GetCoinsAmount(), 3);
  EXPECT_FALSE(goals->AllGoalsAnimated());
  // Uses the only move while the coins are still flying, so the landing finds no moves left and
  // asks for the check.
  goals->DecreaseMovesCount();
  Run(0.3f);
  EXPECT_EQ(Entry(0).animatedCountLeft, 3);
  EXPECT_TRUE(goals->AllGoalsAnimated());
  EXPECT_FALSE(goals->CurrentGoalsComplete());
  EXPECT_FALSE(goals->VisualGoalsComplete());
  EXPECT_EQ(fieldChecks, 1) << "moves out: the landing asks for the calm check";
  // The total is already 3, so even the first of these calls would overflow without the limit.
  goals->UpdateCoin(INT_MAX);
  goals->UpdateCoin(INT_MAX);
  EXPECT_EQ(goals->GetCoinsAmount(), INT_MAX) << "saturates";
}

TEST_F(GoalsListTest, ReplacedEntriesDropPendingCounts) {
  Setup({{GameItem::Ice, ItemColor::None, 2}});
  goals->UpdateGoal(GameItem::Ice, ItemColor::None, 1, 0.5f);
  // Replaces the ice entry while its count is in flight. The coin now sits at the same index, and
  // the late landing must not change it.
  goals->ShowCoin();
  Run(1);
  ASSERT_EQ(goals->items().size(), 1u);
  EXPECT_EQ(Entry(0).gameItem, GameItem::Coin);
  EXPECT_EQ(Entry(0).animatedCountLeft, 0);
  engine::Destroy(panel);
  // Starts a flight on a panel already given up for destruction. No assertion follows: the case
  // passes if the frames run on past the landing time without trouble.
  goals->UpdateGoal(GameItem::Coin, ItemColor::None, 1, 0.5f);
  Run(1);  // the pending count dies with the panel
}

}  // namespace
