// Firing: by tap (a move), by a swap with a plain piece, by another blast (once, with the hit's
// delay), and never by a blast once the level is over.
#include "BonusBoardFixture.h"
#include "field/FakeBoardSeams.h"
#include "field/GameParameters.h"
#include "engine/core/Engine.h"

// Taps, swaps or direct calls fire pieces on a field built from a text picture, and the tests then
// step frames and read back what the recorder logged. At and Piece take columns and rows from 0
// while the recorder counts from 1, so the piece at (1, 1) is looked up as (2, 2). Firing by tap
// is logged before the call returns; blasts and delayed firings need steps.
TEST_F(BonusBoardTest, ATapFiresAnIdlePieceOnceAndCountsAMove) {
  GameField* f = BuildAscii({"......",
                             ".H..h.",
                             ".C...."});
  board.ActivateBonus(*f, *At(f, 1, 1));
  EXPECT_EQ(recorder.Count("Activate", 2, 2), 1);
  EXPECT_EQ(board.movesTaken, 1);
  board.ActivateBonus(*f, *At(f, 1, 1));
  EXPECT_EQ(board.movesTaken, 1) << "a fired piece takes no second tap";
  // The tap on the chained piece must cost nothing either: the total of 2 checked below is made up
  // of the first tap and the colour bomb's.
  board.ActivateBonus(*f, *At(f, 4, 1));
  EXPECT_EQ(recorder.Count("Activate", 5, 2), 0) << "a piece under a chain";
  board.ActivateBonus(*f, *At(f, 1, 2));
  EXPECT_EQ(recorder.Count("Activate", 2, 3), 1) << "the colour bomb";
  EXPECT_EQ(board.movesTaken, 2);
  // A second of frames lets both blasts run out, so a piece fired again by its neighbour would
  // show here as a count of 2.
  Step(60);
  EXPECT_EQ(recorder.Count("Activate", 2, 2), 1);
  EXPECT_EQ(recorder.Count("Activate", 2, 3), 1);
}

TEST_F(BonusBoardTest, ATapThatFiresSpendsOneOfTheLevelsMovesAndRunsTheObstacleRulesAfterIt) {
  FakeLevelFlow flow;
  board.levelFlow = &flow;
  GameField* f = BuildAscii({"......",
                             ".H....",
                             "....b."});
  LiveFieldLoop* loop = LiveFieldLoop::Of(*f);
  // Read before the tap, because the earliest allowed time for the obstacle rules is measured from
  // the moment of the move.
  const double at = engine::Time::GameTime();
  board.ActivateBonus(*f, *At(f, 1, 1));
  EXPECT_EQ(flow.movesTaken, 1);
  EXPECT_TRUE(loop->fieldAfterPlayerMove);
  EXPECT_GE(loop->updateControllersTime, at + GameParameters::Instance().swipeTime + 0.6 - 1e-6);
  board.ActivateBonus(*f, *At(f, 1, 1));
  EXPECT_EQ(flow.movesTaken, 1) << "a second tap on the fired piece is no move";
  Step(240);
  board.ActivateBonus(*f, *At(f, 4, 2));
  EXPECT_EQ(flow.movesTaken, 2);
  // The flow is a local of this test and the board belongs to the fixture, which outlives it, so
  // the pointer is cleared before it dangles.
  board.levelFlow = nullptr;
}

TEST_F(BonusBoardTest, ATapOnADamagedPieceOrAfterTheLevelDoesNothing) {
  GameField* f = BuildAscii({"H.H"});
  Piece(f, 0, 0)->damageReceived = true;
  EXPECT_FALSE(hub->Tap(*At(f, 0, 0)));
  // The second piece is undamaged, so only the level being over can refuse its tap.
  level.over = true;
  EXPECT_FALSE(hub->Tap(*At(f, 2, 0)));
  EXPECT_TRUE(recorder.Of("Activate").empty());
  EXPECT_FALSE(At(f, 2, 0)->itemData->activated);
}

TEST_F(BonusBoardTest, ALineSwappedWithAChipFiresFromItsNewCell) {
  GameField* f = BuildAscii({"....",
                             ".H..",
                             "...."});
  board.SwipeCell(*f, *At(f, 1, 1), SwipeDirection::SWIPE_RIGHT);
  // Stops at the first firing, or after two seconds, so the test needs no figure for how long the
  // swap takes.
  for (int i = 0; i < 120 && recorder.Of("Activate").empty(); ++i) Step();
  auto fired = recorder.Of("Activate");
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_EQ(fired[0].x, 3) << "picture x 2";
  EXPECT_EQ(fired[0].kind, GameItem::LineHorizontal);
  EXPECT_EQ(board.movesTaken, 1);
}

TEST_F(BonusBoardTest, NeighbouringBombsFireEachOtherOnceAfterTheWaveReachesThem) {
  GameField* f = BuildAscii({"....",
                             ".ss.",
                             "...."});
  Fire(f, 1, 1);
  Step(60);
  ASSERT_EQ(recorder.Count("Activate", 2, 2), 1);
  ASSERT_EQ(recorder.Count("Activate", 3, 2), 1);
  const GameParameters& p = GameParameters::Instance();
  // The bombs are one cell apart, so the wave's travel time is 1 divided by its speed; the two
  // fixed delays come on top.
  double wave = 1 / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay;
  EXPECT_NEAR(recorder.Find("Activate", 3, 2)->at - recorder.Find("Activate", 2, 2)->at, wave, 1.0 / 60);
}

// The final blast fires the pieces 0.1 s apart after the level is over; their blasts fire no
// other piece, and each fires once.
TEST_F(BonusBoardTest, AfterTheLevelIsOverBlastsFireNoPieceButStillHitTheirCells) {
  GameField* f = BuildAscii({"H.H.s"});
  level.over = true;
  double start = Now();
  for (int i = 0; i < 2; ++i) Piece(f, 2 * i, 0)->Activate(0.1f * static_cast<float>(i));
  Step(60);
  for (int i = 0; i < 2; ++i) {
    const auto* fired = recorder.Find("Activate", 2 * i + 1, 1);
    ASSERT_TRUE(fired) << i;
    // The second line lies in the first one's row, so a count of 1 shows that it fired by its own
    // delayed call and not by the blast as well.
    EXPECT_EQ(recorder.Count("Activate", 2 * i + 1, 1), 1);
    EXPECT_NEAR(fired->at - start, 0.1 * i, 1.5 / 60) << "the delayed call runs on the frame it falls due";
  }
  EXPECT_EQ(recorder.Count("Activate", 5, 1), 0) << "the bomb both lines reached";
  EXPECT_FALSE(At(f, 4, 0)->itemData->activated);
  EXPECT_EQ(recorder.Count("HitPlate", 5, 1), 2) << "its plate is still hit by each line";
}

// A listener of the piece's firing (an airplane aiming at it) may destroy it.
TEST_F(BonusBoardTest, APieceDestroyedByItsFiringListenerFiresNoBlast) {
  GameField* f = BuildAscii({"H.."});
  BonusView* piece = Piece(f, 0, 0);
  int told = 0;
  piece->onDie = [&told, piece] {
    ++told;
    engine::Destroy(piece->gameObject());
  };
  piece->Activate();
  EXPECT_EQ(told, 1);
  // The mark is on the cell's item data, so it can be read without touching the destroyed piece.
  EXPECT_TRUE(At(f, 0, 0)->itemData->activated);
  EXPECT_TRUE(recorder.Of("HitCell").empty());
  Step(10);
}
