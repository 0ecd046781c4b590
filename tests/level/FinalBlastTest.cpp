#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "field/BoardEnums.h"
#include "field/CellData.h"
#include "field/FakeBoardSeams.h"
#include "field/FieldData.h"
#include "field/GameFieldSaveData.h"
#include "field/GameParameters.h"
#include "match/bonuses/BoardBonuses.h"
#include "engine/core/GameObject.h"
#include "match/views/GoalFlights.h"
#include "level/FinalBlast.h"
#include "level/GoalHitHooks.h"
#include "level/GoalsList.h"
#include "level/MoveToGoalEffect.h"
#include "liveboard/AsciiBoard.h"

namespace {

TEST(FinalBlastSkip, CountsCoinsCreationsAndDestroyedCells) {
  struct Case {
    int bonuses, moves, cells;
    int coins, creations, destroyed;
  };
  const Case cases[] = {
      {3, 5, 40, 8, 5, 40},   // 48 cells wanted, the field has 40
      {0, 1, 40, 1, 1, 6},    // six cells per move
      {1, 5, 36, 6, 5, 36},   // exactly the whole field
      {1, 5, 37, 6, 5, 36},   // one cell more than wanted
      {0, 0, 40, 0, 0, 0},
      {2, 0, 40, 2, 0, 12},   // bonuses only
      {0, 50, 10, 50, 10, 10},  // more moves than cells
      {3, 5, 0, 8, 0, 0},     // nothing movable
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-4, -1, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FinalBlastSkip s = CountFinalBlastSkip(c.bonuses, c.moves, c.cells);
    EXPECT_EQ(s.skipBonusAmount, c.coins) << c.bonuses << " " << c.moves << " " << c.cells;
    EXPECT_EQ(s.bonusCreations, c.creations) << c.bonuses << " " << c.moves << " " << c.cells;
    EXPECT_EQ(s.destroyedItems, c.destroyed) << c.bonuses << " " << c.moves << " " << c.cells;
  }
}

// Coins of the bonuses that go off land on the counter at once (while the blast counts them).
class CoinsAtOnce : public IGoalFlights {
 public:
  FinalBlast* blast = nullptr;
  GoalsList* goals = nullptr;
  int coins = 0;
  engine::Vector3 GetGoalPosition(GameItem, ItemColor) override { return {}; }
  void Fly(const GoalFlight&) override {}
  void BonusCoinFly(engine::Vector3, engine::Vector3, bool fromBonus) override {
    if (fromBonus && !(blast && blast->AddCoinState())) return;
    ++coins;
    if (goals) goals->UpdateCoin(1);
  }
};

class FinalBlastTest : public AsciiBoardTest {
 protected:
  void SetUp() override {
    AsciiBoardTest::SetUp();
    bonuses.Attach(board);
    IGoalFlights::SetInstance(&flights);
  }
  void TearDown() override {
    board.levelFlow = nullptr;
    if (board.hitHooks == &eventHooks) board.hitHooks = eventHooks.next;
    IGoalFlights::SetInstance(nullptr);
    GameParameters::Instance().timeScale = 1;
    AsciiBoardTest::TearDown();
  }
  // The level on `picture` won with `moves` left; the blast starts now with 10 coins.
  // An empty picture: a 3 x 3 field refilled from generators over its top row.
  void Start(const std::vector<std::string>& picture, int moves, bool bonusLevel = false) {
    GameField* f = nullptr;
    if (picture.empty()) {
      auto rows = Rows(3, 3);
      for (std::string& cell : rows[0]) cell += " generator=\"true\"";
      f = field = BuildPainted(3, 3, rows);
      Mark();
    } else {
      f = Draw(picture);
    }
    flow.levelOver = true;  // the level is won: the board no longer checks or reshuffles
    board.levelFlow = &flow;
    goals = engine::GameObject::Create("Goals")->AddComponent<GoalsList>();
    GameFieldSaveData level;
    level.levelGoals.movesCount = moves;
    if (bonusLevel) level.levelGoals.goals = {{GameItem::Coin, ItemColor::None, 0}};
    goals->SetupGoals(level);
    blast = engine::GameObject::Create("LevelComplete")->AddComponent<FinalBlast>();
    blast->onBonusCreated = [this](GameItem) { ++created; };
    blast->events = &events;
    // The board counts the pieces the blast makes, as the level's hooks do in play.
    eventHooks.events = &events;
    eventHooks.next = board.hitHooks;
    board.hitHooks = &eventHooks;
    blast->onSkipCounted = [this](const FinalBlastSkip& s) { skip = s; };
    if (configure) configure(*blast);
    flights.blast = blast;
    flights.goals = goals;
    start = engine::Time::GameTime();
    blast->Run(*goals, board, *f, 10, [this] { doneAt = engine::Time::GameTime() - start; });
  }
  // Steps frames until `seconds` after the start.
  void StepTo(double seconds) {
    while (engine::Time::GameTime() - start < seconds - 1e-6) Advance(1.0f / 60);
  }
  // Steps until the level-complete screen is due (at most `seconds`).
  void RunToDone(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && doneAt < 0; ++i) Advance(1.0f / 60);
  }
  int BonusesOnField() const { return board.BonusesAmount(*field); }

  std::function<void(FinalBlast&)> configure;  // before the blast runs
  BoardBonuses bonuses;
  FakeLevelFlow flow;
  CoinsAtOnce flights;
  GoalsList* goals = nullptr;
  FinalBlast* blast = nullptr;
  double start = 0, doneAt = -1;
  int created = 0;
  FinalBlastSkip skip;
  LevelEvents::Counts events;
  GoalHitHooks eventHooks;
};

const std::vector<std::string> kField = {"* * * * *", "* * * * *", "* * * * *", "* * * * *", "* * * * *"};

// The blast's refills are meant to be colourful: once the opening ends, new chips come in all six
// colours, whatever the level allowed while it was played.
TEST_F(FinalBlastTest, RefillsTakeAllSixColoursOnceTheOpeningEnds) {
  Start({}, 0);
  FieldData& data = *field->fieldData;
  const AvailableColors level{{{ItemColor::Blue, 100}, {ItemColor::Red, 50}}};
  data.availableColors = level;
  StepTo(FinalBlast::kOpening - 0.05);
  EXPECT_EQ(data.availableColors, level) << "the level's colours hold through the opening";
  StepTo(FinalBlast::kOpening + 0.05);
  ASSERT_EQ(data.availableColors.colors.size(), std::size(kChipColors));
  for (size_t i = 0; i < std::size(kChipColors); ++i)
    EXPECT_EQ(data.availableColors.colors[i], AvailableColor(kChipColors[i], 100));
  int generators = 0;
  for (const CellData& c : data.cellsData) generators += c.generator != nullptr;
  EXPECT_EQ(generators, 3) << "the top row keeps its generators";
}

TEST_F(FinalBlastTest, NoMovesNoBonusesGoesStraightToTheRewards) {
  Start(kField, 0);
  EXPECT_EQ(goals->items().size(), 1u);  // the coin counter replaced the goals
  EXPECT_EQ(goals->GetCoinsAmount(), 0);
  RunTo(FinalBlast::kOpening - 0.02);
  EXPECT_FALSE(blast->TapToContinue());
  RunTo(FinalBlast::kOpening + 0.02);
  EXPECT_TRUE(blast->TapToContinue());
  EXPECT_EQ(goals->GetCoinsAmount(), 10);
  EXPECT_FLOAT_EQ(GameParameters::Instance().timeScale, FinalBlast::kTimeScale);
  RunToDone(10);
  // The opening, the first turn 0.5 s later ends it, the screen 1 s after that.
  EXPECT_NEAR(doneAt, FinalBlast::kOpening + 0.5 + 1, 0.05);
  EXPECT_TRUE(blast->Finished());
  EXPECT_FALSE(blast->TapToContinue());
  EXPECT_FLOAT_EQ(GameParameters::Instance().timeScale, 1);
  EXPECT_EQ(blast->LevelReward(), 10);
  EXPECT_EQ(blast->BonusCoinsAmount(), 0);
  EXPECT_EQ(created, 0);
}

TEST_F(FinalBlastTest, FewMovesTurnIntoBonusesThatGoOffAndSendCoins) {
  Start(kField, 3);
  // Flights leave 0.1 s apart from the first turn on, each spending a move.
  StepTo(FinalBlast::kOpening + 0.5 + 0.02);
  EXPECT_EQ(goals->MovesLeft(), 2);
  StepTo(FinalBlast::kOpening + 0.5 + 0.22);
  EXPECT_EQ(goals->MovesLeft(), 0);
  EXPECT_EQ(created, 0);
  StepTo(FinalBlast::kOpening + 0.5 + 0.2 + blast->moveFlightTime + 0.02);
  EXPECT_EQ(created, 3);
  EXPECT_EQ(BonusesOnField(), 3);
  EXPECT_EQ(events[EventEntityType::BonusInit], 3) << "each move turned into a bonus is a bonus creation";
  RunToDone(60);
  ASSERT_GE(doneAt, 0);
  EXPECT_EQ(created, 3);
  EXPECT_EQ(BonusesOnField(), 0);
  EXPECT_GE(flights.coins, 3);  // the three bonuses and whatever their blasts set off
  EXPECT_EQ(goals->GetCoinsAmount(), 10 + flights.coins);
  EXPECT_EQ(blast->BonusCoinsAmount(), flights.coins);
}

TEST_F(FinalBlastTest, MoreMovesThanCellsTakeSeveralPasses) {
  Start({}, 20);
  StepTo(FinalBlast::kOpening + 0.5 + 0.8 + blast->moveFlightTime + 0.02);
  EXPECT_EQ(created, 9);  // one flight per cell, the rest wait on the panel
  EXPECT_EQ(goals->MovesLeft(), 11);
  RunToDone(200);
  ASSERT_GE(doneAt, 0);
  EXPECT_EQ(created, 20);
  EXPECT_EQ(goals->MovesLeft(), 0);
  EXPECT_EQ(BonusesOnField(), 0);
}

// Nine bonuses clear a field without generators: the empty field is calm, and the blast ends
// without waiting out its longest wait.
TEST_F(FinalBlastTest, FieldClearedByTheBlastCalmsAndTheBlastEnds) {
  Start({"* * *", "* * *", "* * *"}, 20);
  RunToDone(120);
  ASSERT_GE(doneAt, 0);
  EXPECT_EQ(created, 9);
  EXPECT_LT(doneAt, FinalBlast::kMaxCalmWait);
  EXPECT_FLOAT_EQ(GameParameters::Instance().timeScale, 1);
}

TEST_F(FinalBlastTest, SkipCountsWhatIsLeftAndEndsHalfASecondLater) {
  Start(kField, 5);
  StepTo(FinalBlast::kOpening + 0.5 + 0.1 + blast->moveFlightTime + 0.02);  // two moves became bonuses
  ASSERT_EQ(created, 2);
  ASSERT_EQ(goals->MovesLeft(), 0);  // all five flights left
  double skipAt = engine::Time::GameTime() - start;
  blast->Skip();
  EXPECT_FALSE(blast->TapToContinue());
  // Two bonuses on the field, no move on the panel: the three flights in the air land on nothing.
  EXPECT_EQ(blast->SkipBonusAmount(), 2);
  EXPECT_EQ(skip.skipBonusAmount, 2);
  EXPECT_EQ(skip.destroyedItems, 12);
  RunToDone(10);
  EXPECT_NEAR(doneAt, skipAt + FinalBlast::kSkipRewardsDelay + 1, 0.05);
  EXPECT_EQ(created, 2);
  EXPECT_EQ(flights.coins, 0);  // nothing went off after the skip
  EXPECT_EQ(blast->LevelReward(), 12);
  blast->Skip();  // a second tap after the end does nothing
  EXPECT_EQ(blast->SkipBonusAmount(), 2);
}

// The banner shows as the blast opens; the label from the coins on until 1 s after the end.
TEST_F(FinalBlastTest, BannerAtTheOpeningAndTheLabelWhileATapCanSkip) {
  engine::GameObject* banner = engine::GameObject::Create("Banner");
  engine::GameObject* label = engine::GameObject::Create("Label");
  banner->SetActive(false);
  label->SetActive(false);
  configure = [&](FinalBlast& b) {
    b.levelCompleteMessage = banner;
    b.tapToContinueText = label;
  };
  Start(kField, 0);
  EXPECT_TRUE(banner->activeSelf());
  StepTo(FinalBlast::kOpening - 0.02);
  EXPECT_FALSE(label->activeSelf());
  StepTo(FinalBlast::kOpening + 0.02);
  EXPECT_TRUE(label->activeSelf());
  // No moves and no bonuses: the end comes with the first turn, 0.5 s after the coins.
  const double end = FinalBlast::kOpening + FinalBlast::kFirstTurnDelay;
  StepTo(end + FinalBlast::kLabelHideDelay - 0.02);
  EXPECT_FALSE(blast->TapToContinue());
  EXPECT_TRUE(label->activeSelf());
  StepTo(end + FinalBlast::kLabelHideDelay + 0.02);
  EXPECT_FALSE(label->activeSelf());
  EXPECT_TRUE(banner->activeSelf());
}

// A skip with a colour bomb and two moves left on a 5 x 5 field of red and blue chips: two bonus
// creations, the items of the first 18 of the 24 movable cells (six per bonus or move) and the
// twelve cells of the colour the bomb would take go to the level's event counts.
TEST_F(FinalBlastTest, SkipCountsItsEventEntries) {
  LevelEvents::Counts counts;
  configure = [&](FinalBlast& b) { b.events = &counts; };
  Start({"r b r b r", "b r b r b", "r b r b r", "b r b r b", "r b r b r"}, 2);
  StepTo(FinalBlast::kOpening + 0.02);  // the coins are on, no move has left yet
  ASSERT_TRUE(blast->TapToContinue());
  field->CreateItem(GameItem::ColorBomb, Cell(0, 0)->cellView.Get(), true);
  Advance(1.0f / 60);
  ASSERT_EQ(BonusesOnField(), 1);
  counts.clear();
  blast->Skip();
  EXPECT_EQ(skip.skipBonusAmount, 3);
  EXPECT_EQ(skip.destroyedItems, 18);
  EXPECT_EQ(counts[EventEntityType::BonusInit], 2);
  EXPECT_LE(counts[EventEntityType::RocketInit], 2);
  EXPECT_EQ(counts[EventEntityType::ColorChipRed] + counts[EventEntityType::ColorChipBlue], 18);
  EXPECT_EQ(counts[EventEntityType::GatherByRainbow], 12);
  EXPECT_EQ(created, 0) << "no move turned into a bonus on the board";
}

TEST_F(FinalBlastTest, BonusLevelKeepsItsCounterAndItsMoves) {
  Start(kField, 4, true);
  ASSERT_TRUE(goals->BonusLevel());
  RunToDone(10);
  ASSERT_GE(doneAt, 0);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(goals->MovesLeft(), 4);
  EXPECT_EQ(goals->GetCoinsAmount(), 10);
}

TEST_F(FinalBlastTest, MovesWithNoCellForABonusStillEnd) {
  Start({"X1 X1", "X1 X1"}, 3);
  RunToDone(10);
  EXPECT_NEAR(doneAt, FinalBlast::kOpening + 0.5 + 1, 0.05);
  EXPECT_EQ(created, 0);
}

TEST_F(FinalBlastTest, FewMovesLookIsOffWhileTheBlastRuns) {
  Start(kField, 3);
  StepTo(FinalBlast::kOpening + 0.02);
  EXPECT_FALSE(goals->lowAmount);
  StepTo(FinalBlast::kOpening + 0.5 + 0.3);
  EXPECT_FALSE(goals->lowAmount);
}

}  // namespace

namespace {

TEST_F(FinalBlastTest, OpeningSoundsMusicAndMoveParticlesThatLandOnTheirCells) {
  std::vector<std::pair<std::string, double>> sounds, music;
  bool gameMusicStopped = false;
  configure = [&](FinalBlast& b) {
    b.playSound = [&](const char* name, float) { sounds.emplace_back(name, engine::Time::GameTime() - start); };
    b.playMusic = [&](const char* name, float) { music.emplace_back(name, engine::Time::GameTime() - start); };
    b.stopGameMusic = [&] { gameMusicStopped = true; };
    b.movesStart = [] { return engine::Vector3{0, 8, 0}; };
  };
  Start(kField, 1);
  EXPECT_TRUE(gameMusicStopped);
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0].first, "m3_end_level_snd");
  StepTo(FinalBlast::kOpening);
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].first, "FB_Music_Loop");
  EXPECT_NEAR(music[0].second, FinalBlast::kMusicDelay, 0.02);
  ASSERT_GE(sounds.size(), 2u);
  EXPECT_EQ(sounds[1].first, "m3_level_comlete_coins_snd");
  EXPECT_NEAR(sounds[1].second, FinalBlast::kCoinsSoundDelay, 0.02);

  // The one move leaves the moves display and becomes a bonus where it lands.
  StepTo(FinalBlast::kOpening + 0.5 + 0.02);
  EXPECT_EQ(goals->MovesLeft(), 0);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<MoveToGoalEffect>().size(), 1u);
  StepTo(FinalBlast::kOpening + 0.5 + blast->moveFlightTime - 0.02);
  EXPECT_EQ(created, 0);
  StepTo(FinalBlast::kOpening + 0.5 + blast->moveFlightTime + 0.04);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<MoveToGoalEffect>().empty());
  EXPECT_EQ(BonusesOnField(), 1);
  RunToDone(60);
  EXPECT_GE(doneAt, 0);
}

}  // namespace
