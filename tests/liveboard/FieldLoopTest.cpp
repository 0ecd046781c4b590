// The live field between moves on the manual clock: the delayed field check and its steps
// through the level flow, the reshuffle counter, the obstacle-controller timer, the calm test
// and the swaps that go to the bonus hub or are free.
#include "LiveBoardFixture.h"
#include "field/FakeBoardSeams.h"
#include "field/GameParameters.h"
#include "match/live/LiveFieldLoop.h"
#include "field/MoveSearch.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace {
constexpr int kSwipeFrames = 12;  // 0.2 s at 60 frames a second

struct CountingRules : IObstacleRules {
  int runs = 0;
  void UpdateAfterMove(GameField&) override { ++runs; }
};

struct FakeHub : IBonusHub {
  bool colorBombActivated = false, airplaneTargets = false;
  float comboDelay = 1.0f;
  std::vector<std::pair<ItemData*, ItemData*>> colorBombs;
  bool ColorBombActivated() const override { return colorBombActivated; }
  float ColorBombDestroyTimer() const override { return 2.0f; }
  bool AirplaneTargetsExist() const override { return airplaneTargets; }
  void ActivateColorBomb(GameField&, ItemView& a, ItemView& b) override { colorBombs.emplace_back(a.data, b.data); }
  float ComboActivationDelay() const override { return comboDelay; }
};

// Takes every combination of two bonuses; fires nothing.
struct FakeActivator : IBonusActivator {
  std::vector<std::pair<CellData*, CellData*>> combos;
  bool ActivateBonus(GameField&, CellData&) override { return false; }
  void ActivateOnMatchFind(GameField&, CellData&) override {}
  bool MakeCombo(GameField&, CellData& a, CellData& b) override {
    combos.emplace_back(&a, &b);
    return true;
  }
  void ActivateDish(GameField&, ItemView&) override {}
};
}  // namespace

class FieldLoopTest : public LiveBoardTest {
 protected:
  GameField* Make(int width = 5, int height = 5, std::vector<std::vector<std::string>> rows = {}) {
    board.levelFlow = &flow;
    board.controllerRules = &rules;
    board.bonusHub = &hub;
    board.bonusActivator = &activator;
    GameField* f = BuildPainted(width, height, std::move(rows));
    loop = LiveFieldLoop::Of(*f);
    loop->shuffleCounter = 0;
    board.reshuffles = 0;
    flow = FakeLevelFlow{};
    return f;
  }
  // A red row of two at (1, 3), (2, 3) and a red chip at (3, 2): swiping it down matches.
  void PaintMatch(GameField* f) {
    Paint(f, {{1, 3, ItemColor::Red}, {2, 3, ItemColor::Red}, {3, 2, ItemColor::Red}});
  }
  void SwipeMatch(GameField* f) { f->SwipeCell(*f->GetCellByCoord(3, 2), SwipeDirection::SWIPE_DOWN); }
  // Puts a new resting item of `kind` into (x, y) instead of the chip there.
  ItemData* Put(GameField* f, int x, int y, GameItem kind, ItemColor color = ItemColor::None) {
    CellData* cell = f->GetCellByCoord(x, y);
    if (cell->itemData) board.KillItem(*f, cell->itemData, 0, 0, true);
    ItemData* item = f->fieldData->Make<ItemData>(kind, color);
    board.GenerateItem(*f, item, *cell, false, 0);
    item->itemView->transform()->SetPosition(CellWorld(f, x, y));
    return item;
  }
  void Advance(double seconds) { engine::Engine::Get().Step(seconds); }

  FakeLevelFlow flow;
  CountingRules rules;
  FakeHub hub;
  FakeActivator activator;
  LiveFieldLoop* loop = nullptr;
};

TEST_F(FieldLoopTest, TheCheckRunsHalfASecondAfterTheLastArmingNotBefore) {
  GameField* f = Make();
  board.CheckWithDelay(*f);
  Advance(0.3);
  board.CheckWithDelay(*f);  // re-armed: the first one is gone
  Advance(0.49);
  EXPECT_EQ(board.checksRun, 0) << "not at 0.49 s";
  EXPECT_TRUE(loop->CheckPending());
  Advance(0.01);
  EXPECT_EQ(board.checksRun, 1) << "at 0.5 s";
  Advance(1);
  EXPECT_EQ(board.checksRun, 1) << "one pending check only";

  // After a cascade: on the frame clock the check comes on the first frame 0.5 s after the
  // last landing.
  PaintMatch(f);
  SwipeMatch(f);
  board.checksRun = 0;
  double lastArmed = -1;
  for (int i = 0; i < 600 && board.checksRun == 0; ++i) {
    lastArmed = board.lastArmed;
    Step();
  }
  ASSERT_EQ(board.checksRun, 1);
  double waited = engine::Time::GameTime() - lastArmed;
  EXPECT_GE(waited, 0.5 - 1e-6);
  EXPECT_LT(waited, 0.5 + 1.0 / 60);
}

TEST_F(FieldLoopTest, TheCheckFollowsTheLevelFlow) {
  struct Case {
    const char* name;
    std::function<void(FakeLevelFlow&)> set;
    int checks, completes, loses, partChanges;
    std::vector<std::string> reports;
  };
  std::vector<Case> cases = {
      {"plain", [](FakeLevelFlow&) {}, 1, 0, 0, 0, {}},
      {"level over", [](FakeLevelFlow& l) { l.levelOver = true; }, 0, 0, 0, 0, {}},
      {"appearance running", [](FakeLevelFlow& l) { l.appearanceComplete = false; }, 0, 0, 0, 0, {}},
      {"part change running", [](FakeLevelFlow& l) { l.partChangeInProcess = true; }, 0, 0, 0, 0, {}},
      {"waits to change part", [](FakeLevelFlow& l) { l.calmWaitingForPartChange = true; }, 0, 0, 0, 1, {}},
      {"goals check starts a change", [](FakeLevelFlow& l) { l.partChangeOnGoalsCheck = true; }, 0, 0, 0, 0, {}},
      {"goals complete", [](FakeLevelFlow& l) { l.currentGoalsComplete = l.movesOut = true; }, 1, 0, 0, 0, {}},
      {"moves out", [](FakeLevelFlow& l) { l.movesOut = true; }, 1, 0, 1, 0, {"fail"}},
      {"moves out, bonus level", [](FakeLevelFlow& l) { l.movesOut = l.bonusLevel = true; }, 1, 1, 0, 0,
       {"complete"}},
      {"moves out, bonus level, goals still flying",
       [](FakeLevelFlow& l) { l.movesOut = l.bonusLevel = true, l.allGoalsAnimated = false; }, 1, 0, 0, 0, {}},
  };
  GameField* f = Make();
  PaintMatch(f);  // a move: no reshuffle
  for (const Case& c : cases) {
    flow = FakeLevelFlow{};
    c.set(flow);
    board.checksRun = 0;
    board.Check(*f);
    EXPECT_EQ(board.checksRun, c.checks) << c.name;
    EXPECT_EQ(flow.completes, c.completes) << c.name;
    EXPECT_EQ(flow.loses, c.loses) << c.name;
    EXPECT_EQ(flow.shuffleLoses, 0) << c.name;
    EXPECT_EQ(flow.partChanges, c.partChanges) << c.name;
    EXPECT_EQ(flow.finishReports, c.reports) << c.name;
  }

  // Start bonuses waiting for the check are placed once; none while they are being placed.
  flow = FakeLevelFlow{};
  f->showStartBonusesOnCheck = true;
  board.Check(*f);
  board.Check(*f);
  EXPECT_EQ(flow.startBonuses, 1);
  EXPECT_FALSE(f->showStartBonusesOnCheck);
}

TEST_F(FieldLoopTest, ThreeReshufflesWithoutAMoveThenAShuffleLossAndAFoundMoveResetsTheCount) {
  GameField* f = Make();
  ASSERT_TRUE(MoveSearch::GetExistMoves(*f->fieldData, f->patterns).empty()) << "the painted board has no move";
  loop->shuffleCounter = 3;
  board.Check(*f);
  EXPECT_EQ(board.reshuffles, 0) << "the fourth check without a move loses";
  EXPECT_EQ(flow.shuffleLoses, 1);
  EXPECT_EQ(flow.loses, 1);
  EXPECT_TRUE(flow.finishReports.empty());

  flow = FakeLevelFlow{};
  loop->shuffleCounter = 2;
  board.Check(*f);
  EXPECT_EQ(board.reshuffles, 1) << "the third reshuffle";
  EXPECT_EQ(loop->shuffleCounter, 3);
  EXPECT_EQ(flow.loses, 0);

  Step(600);  // the reshuffle plants a move
  ASSERT_FALSE(MoveSearch::GetExistMoves(*f->fieldData, f->patterns).empty());
  board.Check(*f);
  EXPECT_EQ(loop->shuffleCounter, 0);
  EXPECT_EQ(board.reshuffles, 1);
}

TEST_F(FieldLoopTest, TheObstacleUpdateRunsOncePerMoveAfterTheSwapAndAtOnceOnTheNextMove) {
  GameField* f = Make(6, 6);
  PaintMatch(f);
  double swipedAt = engine::Time::GameTime();
  SwipeMatch(f);
  EXPECT_NEAR(loop->updateControllersTime, swipedAt + 0.2 + 0.6, 1e-6);
  EXPECT_TRUE(loop->fieldAfterPlayerMove);
  Step(47);  // 0.783 s
  EXPECT_EQ(rules.runs, 0);
  Step(2);
  EXPECT_EQ(rules.runs, 1) << "0.8 s after the swap";
  EXPECT_EQ(loop->updateControllersTime, 0);
  EXPECT_FALSE(loop->fieldAfterPlayerMove);
  Step(120);
  EXPECT_EQ(rules.runs, 1) << "once per move";

  // A second move before the first one's update: the first one's update runs at once.
  ASSERT_GT(StepUntilChecked(600), 0);
  loop->fieldAfterPlayerMove = true;
  loop->SetUpdateControllersTime(0.8f);
  board.SpeedUpControllersTimer(*f);
  EXPECT_EQ(rules.runs, 2);
  EXPECT_EQ(loop->updateControllersTime, 0);
  EXPECT_TRUE(loop->fieldAfterPlayerMove) << "marked for the new move";

  // A flying airplane stops the timer; the next move still runs the pending update.
  board.ResetControllersTime(*f, true);
  Step(120);
  EXPECT_EQ(rules.runs, 2);
  board.SpeedUpControllersTimer(*f);
  EXPECT_EQ(rules.runs, 3);
  EXPECT_FALSE(loop->updateTimeStoppedByAirplane);

  // A running colour bomb pushes the due update past its destroy timer.
  loop->SetUpdateControllersTime(0.1f);
  hub.colorBombActivated = true;
  Step(10);
  EXPECT_EQ(rules.runs, 3);
  EXPECT_NEAR(loop->updateControllersTime, engine::Time::GameTime() + 2.6 - 3.0 / 60, 2.0 / 60);
  hub.colorBombActivated = false;
  Step(200);
  EXPECT_EQ(rules.runs, 4);
}

TEST_F(FieldLoopTest, VisibleGoalsCompleteEndTheLevelOnceAndStopTheWatch) {
  Make();
  flow.visualGoalsComplete = true;
  Step(5);
  EXPECT_EQ(flow.completes, 1) << "the level over stops the watch";
  EXPECT_EQ(flow.finishReports, std::vector<std::string>{"complete"});
}

TEST_F(FieldLoopTest, TheCalmTestWaitsForAirplanesColourBombsAndMovingPieces) {
  GameField* f = Make();
  EXPECT_TRUE(board.FieldIsCalm(*f));
  EXPECT_TRUE(loop->lastFieldStateIsCalm);
  hub.airplaneTargets = true;
  EXPECT_FALSE(board.FieldIsCalm(*f));
  EXPECT_FALSE(board.FieldIsCalm(*f, true));
  EXPECT_FALSE(loop->lastFieldStateIsCalm);
  hub.airplaneTargets = false;
  hub.colorBombActivated = true;
  EXPECT_FALSE(board.FieldIsCalm(*f));
  EXPECT_TRUE(board.FieldIsCalm(*f, true)) << "the colour bomb's own check";
  hub.colorBombActivated = false;
  PaintMatch(f);
  SwipeMatch(f);
  EXPECT_FALSE(board.FieldIsCalm(*f)) << "pieces are moving";
  ASSERT_GT(StepUntilChecked(600), 0);
  EXPECT_TRUE(board.FieldIsCalm(*f));
}

TEST_F(FieldLoopTest, AFreeSwapExchangesWithoutAMatchCostsNoMoveAndChecksASecondLater) {
  GameField* f = Make();
  GameParameters& params = GameParameters::Instance();
  bool before = params.freeMove;
  params.freeMove = true;
  ItemData* a = f->GetCellByCoord(2, 2)->itemData;
  ItemData* b = f->GetCellByCoord(3, 2)->itemData;
  f->SwipeCell(*a->cellData, SwipeDirection::SWIPE_RIGHT);
  params.freeMove = before;
  EXPECT_EQ(a->cellData, f->GetCellByCoord(3, 2));
  EXPECT_EQ(b->cellData, f->GetCellByCoord(2, 2));
  EXPECT_EQ(board.movesTaken, 0);
  EXPECT_EQ(flow.movesTaken, 0);
  Step(59);
  EXPECT_EQ(board.checksRun, 0);
  Step(2);
  EXPECT_EQ(board.checksRun, 1) << "the free swap's own check after 1 s";
  ExpectAt(f, a, 3, 2);
  ExpectAt(f, b, 2, 2);
}

TEST_F(FieldLoopTest, AColourBombWithAChipGoesToTheBonusHubTwoBonusesToTheirCombinationEachAMove) {
  GameField* f = Make(6, 6);
  ItemData* bomb = Put(f, 2, 2, GameItem::ColorBomb);
  ItemData* chip = f->GetCellByCoord(3, 2)->itemData;
  Step(20);
  f->SwipeCell(*chip->cellData, SwipeDirection::SWIPE_LEFT);  // the chip dragged onto the bomb
  EXPECT_EQ(bomb->cellData, f->GetCellByCoord(3, 2)) << "exchanged at once";
  EXPECT_EQ(chip->cellData, f->GetCellByCoord(2, 2));
  EXPECT_EQ(flow.movesTaken, 1);
  EXPECT_TRUE(hub.colorBombs.empty());
  Step(kSwipeFrames + 1);
  ASSERT_EQ(hub.colorBombs.size(), 1u) << "fired when the pieces have slid";
  EXPECT_EQ(hub.colorBombs[0].first, chip);
  EXPECT_EQ(hub.colorBombs[0].second, bomb);

  ItemData* line = Put(f, 4, 4, GameItem::LineHorizontal);
  ItemData* bomb2 = Put(f, 4, 3, GameItem::Bomb);
  Step(20);
  double at = engine::Time::GameTime();
  f->SwipeCell(*line->cellData, SwipeDirection::SWIPE_UP);
  ASSERT_EQ(activator.combos.size(), 1u);
  EXPECT_EQ(activator.combos[0].first, line->cellData);
  EXPECT_EQ(activator.combos[0].second, bomb2->cellData);
  EXPECT_EQ(flow.movesTaken, 2);
  EXPECT_GE(loop->updateControllersTime, at + hub.comboDelay + 0.6 - 1e-6);
}

TEST_F(FieldLoopTest, ASwappedBonusThatCannotFireRestsAgainAndTheFieldCalms) {
  GameField* f = Make(6, 6);
  ItemData* line = Put(f, 2, 2, GameItem::Rainbow);  // it has no blast of its own: it cannot fire
  Step(20);
  f->SwipeCell(*line->cellData, SwipeDirection::SWIPE_RIGHT);
  EXPECT_EQ(line->cellData, f->GetCellByCoord(3, 2)) << "a bonus swap is a move";
  EXPECT_EQ(flow.movesTaken, 1);
  Step(60);
  EXPECT_TRUE(board.FieldIsCalm(*f)) << "the field calms";
  EXPECT_TRUE(line->itemView->gravityComponent->enabled());
  EXPECT_FALSE(line->activateOnMatchFind);
  ExpectAt(f, line, 3, 2);
}

// A swapped bonus that the activator turns away (the level is over, its final blast waits)
// rests again as a piece: stopped for good, the final blast's calm wait would never end.
TEST_F(FieldLoopTest, ASwappedBonusTheActivatorTurnsAwayRestsAgain) {
  GameField* f = Make(6, 6);
  ItemData* bomb = Put(f, 2, 2, GameItem::Bomb);
  Step(20);
  f->SwipeCell(*bomb->cellData, SwipeDirection::SWIPE_RIGHT);
  Step(60);
  EXPECT_FALSE(bomb->activated);
  EXPECT_TRUE(bomb->itemView->gravityComponent->enabled());
  EXPECT_TRUE(board.FieldIsCalm(*f));
}

// The final blast sets off what may go off: a piece whose blast is not built is not counted
// and not set off (it would only stop), so the field calms after it.
TEST_F(FieldLoopTest, FinalBlastLeavesAPieceThatCannotFire) {
  GameField* f = Make(6, 6);
  ItemData* rainbow = Put(f, 2, 2, GameItem::Rainbow);
  Step(20);
  EXPECT_FALSE(board.HasAnyBonus(*f));
  EXPECT_EQ(board.BonusesAmount(*f), 0);
  board.ActivateAllBonuses(*f);
  Step(30);
  EXPECT_FALSE(rainbow->activated);
  EXPECT_TRUE(board.FieldIsCalm(*f));
}

namespace {
std::string EmptyCells(GameField* f) {
  std::string cells;
  for (const CellData& c : f->fieldData->cellsData)
    if (c.exist && !c.itemData) cells += " (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
  return cells;
}
}  // namespace

// The frame after the matched pieces leave, before those above start to fall, is not calm; and
// asking draws nothing from the shared random sequence, so a seeded run replays the same.
TEST_F(FieldLoopTest, CellsEmptiedByAMatchKeepTheFieldRestlessUntilRefilled) {
  struct CountingSource : engine::IRandomSource {
    engine::Xoshiro256 inner{7};
    int draws = 0;
    uint64_t Next() override {
      ++draws;
      return inner.Next();
    }
  } source;
  GameField* f = Make(6, 7);
  engine::Random::SetSource(&source);
  PaintMatch(f);
  SwipeMatch(f);
  for (int frame = 0; frame < 600 && board.checksRun == 0; ++frame) {
    Step();
    const int draws = source.draws;
    const bool calm = board.FieldIsCalm(*f);
    EXPECT_EQ(source.draws, draws) << "frame " << frame;
    if (calm) {
      EXPECT_EQ(EmptyCells(f), "") << "calm at frame " << frame;
    }
  }
  engine::Random::SetSource(nullptr);
  EXPECT_EQ(board.checksRun, 1) << "the board settles and is checked";
}

TEST_F(FieldLoopTest, AGapNothingRefillsLeavesTheFieldCalm) {
  // The middle of the top row has no generator: no piece ever enters it.
  auto rows = Rows(3, 4);
  rows[0][1] = "";
  GameField* f = Make(3, 4, rows);
  ASSERT_FALSE(f->GetCellByCoord(2, 1)->IsGenerator());
  EXPECT_EQ(EmptyCells(f), " (2, 1)");
  EXPECT_TRUE(board.FieldIsCalm(*f));
  // A match below refills around the gap and the field calms again.
  Paint(f, {{1, 3, ItemColor::Red}, {2, 3, ItemColor::Red}, {3, 2, ItemColor::Red}});
  SwipeMatch(f);
  ASSERT_GT(StepUntilChecked(600), 0) << "the field calms around the gap";
  EXPECT_EQ(EmptyCells(f), " (2, 1)");
  EXPECT_TRUE(board.FieldIsCalm(*f));
}

// A field left with nothing to play (no generator refills it) is calm, and its check takes the
// road of a field without a move: three reshuffles, then the loss.
TEST_F(FieldLoopTest, AFieldWithNothingLeftToPlayReshufflesThreeTimesThenLoses) {
  struct Case {
    const char* what;
    const char* cell;
  } cases[] = {{"empty cells", ""}, {"boxes only", "blockerStatic=\"2\""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameField* f = Make(3, 3, std::vector<std::vector<std::string>>(3, std::vector<std::string>(3, c.cell)));
    EXPECT_TRUE(board.FieldIsCalm(*f));
    board.CheckWithDelay(*f);
    Step(60 * 30);
    EXPECT_EQ(board.reshuffles, 3);
    EXPECT_EQ(flow.shuffleLoses, 1);
    EXPECT_EQ(flow.loses, 1);
    engine::Destroy(f->gameObject());
    Step();
  }
}
