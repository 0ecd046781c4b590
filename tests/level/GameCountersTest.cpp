// The level's statistics: resets, tries, the finish event's counters, the diagnostics text.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "field/GameParameters.h"
#include "engine/core/Time.h"

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "level/GameController.h"
#include "level/GameCounters.h"
#include "level/GoalsList.h"
#include "protocol/UserData.h"

namespace {

// Drives the level statistics through three paths and reads the results back. A controller writes
// its tries and moves into a counters object that the test owns, while other cases call the
// counters directly for their time, text and overflow rules. The clock cases set the shared
// parameters and step a frame, because the controller passes the scale on to the engine only as
// frames run. The life refund is a static call on a profile and needs no engine.
class GameCountersTest : public EngineTest {};

TEST_F(GameCountersTest, TriesCountUntilTheMetaSceneAndLevelCountersReset) {
  GameCounters counters;
  GameController* game = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  // StartLevel and DecreaseMovesCount write through this pointer, so it has to be set before the
  // first try starts.
  game->counters = &counters;
  GameFieldSaveData level;
  level.levelGoals.movesCount = 12;
  level.levelGoals.goals = {{GameItem::Ice, ItemColor::None, 1}};
  for (int t = 1; t <= 3; ++t) {
    Step(30);
    game->StartLevel(level);
    EXPECT_EQ(counters.tryCount, t);
    EXPECT_EQ(counters.startingStep, 12);
    EXPECT_EQ(counters.step, 0);
    EXPECT_EQ(counters.buyExtra, 0) << "a continue bought in the try before is forgotten";
    game->DecreaseMovesCount();
    game->DecreaseMovesCount();
    EXPECT_EQ(counters.step, 2);
    // Set at the end of a pass so that the next StartLevel has something to clear.
    counters.buyExtra = 2;
    EXPECT_EQ(counters.FinishCounters().buyExtra, 2);
    EXPECT_EQ(counters.FinishCounters().tryCount, t);
  }
  counters.ResetCounters(0, 100.7);
  EXPECT_EQ(counters.tryCount, 0);
  EXPECT_EQ(counters.startTime, 100);
  // Time is measured from the stored whole second: 130.2 - 100 gives 30, while 130.2 - 100.7 would
  // be cut to 29.
  EXPECT_EQ(counters.ElapsedSeconds(130.2), 30);
  EXPECT_EQ(counters.ElapsedSeconds(50), 0);
}

TEST(GameCounters, ToStringListsEveryCounterInOrder) {
  GameCounters c;
  c.buyHammer = 1;
  c.chipOrange = 7;
  c.tryCount = 3;
  c.startTime = 42;
  std::string text = c.ToString();
  EXPECT_EQ(text.rfind("buyHammer: 1\nbuyHand: 0\nstartingStep: 0\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nuseBooster_3: 0\nmatchHorizontal: 0"), std::string::npos);
  EXPECT_NE(text.find("\nchipOrange: 7\ntry: 3\nstart time: 42"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 2), "42");
  // The first call fills the counter from 0, so adding 5 more would overflow an int unless Add
  // stops at the maximum.
  GameCounters::Add(c.chipRed, INT_MAX);
  GameCounters::Add(c.chipRed, 5);
  EXPECT_EQ(c.chipRed, INT_MAX);
}

}  // namespace

namespace {

TEST_F(GameCountersTest, TheEngineClockFollowsTheBoardTimeScale) {
  GameParameters& p = GameParameters::Instance();
  p.timeScale = 3;
  engine::GameObject::Create("GameController")->AddComponent<GameController>();
  Step();
  EXPECT_FLOAT_EQ(p.timeScale, 1) << "the first frame resets it";
  p.timeScale = 1.2f;
  Step();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.2f);
  p.timeScale = std::nanf("");
  Step();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.2f) << "not a number: ignored";
  p.timeScale = 1;
  Step();
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace

namespace {

TEST(ReturnLevelLife, GivesTheLifeBackUpToTheMaximum) {
  struct Case {
    int before;
    int after;
    bool timerStops;
  };
  const Case cases[] = {{3, 4, false}, {4, 5, true}, {5, 5, true}, {0, 1, false}};
  for (const Case& c : cases) {
    UserData profile;
    profile.Live->EnergyAmount = c.before;
    // Any non-zero value works here, since a stopped timer is recognised by 0.
    profile.Live->AddEnergyTime = 1000;
    GameController::ReturnLevelLife(profile);
    EXPECT_EQ(profile.Live->EnergyAmount, c.after) << c.before;
    EXPECT_EQ(profile.Live->AddEnergyTime == 0, c.timerStops) << c.before;
  }
  UserData none;
  none.Live.reset();
  GameController::ReturnLevelLife(none);
  EXPECT_FALSE(none.Live);
}

}  // namespace
