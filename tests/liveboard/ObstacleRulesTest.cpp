// The rules of the single-cell obstacles with a will of their own: compasses, mushroom groups,
// bush regrowth, flasks, polaroids, clouds over them and the honey spill. The live board runs
// its own obstacle rules in front of the recorder, which stands in for the level flow.
#include "AsciiBoard.h"
#include "match/live/BushController.h"
#include "match/live/ObstacleRules.h"
#include "field/SpecialItemData.h"
#include "match/views/CompassView.h"
#include "match/views/LivesComponent.h"

using Kind = HitRecorder::Kind;

namespace {
// The goals panel's remaining counts, as far as these rules ask.
class GoalCounter : public HitRecorder {
 public:
  // Set by a test before it hits anything. ContainsGoal answers from it and UpdateGoal lowers it,
  // so the obstacle rules see the goal being met in the middle of a test.
  int polaroidsLeft = 0;
  bool ContainsGoal(GameItem item, ItemColor color) override {
    if (item == GameItem::Polaroid) return polaroidsLeft > 0;
    return HitRecorder::ContainsGoal(item, color);
  }
  void UpdateGoal(GameItem item, ItemColor color, int count, float delay) override {
    if (item == GameItem::Polaroid) polaroidsLeft -= count;
    // Passed on after the subtraction, so the event is still recorded and can be read back with Of
    // and Count.
    HitRecorder::UpdateGoal(item, color, count, delay);
  }
};

// A component, so that it can sit on the field's own object and be assigned as its
// bonusesActivator. The test flips the flag directly and no real bomb has to run.
class ColorBombSwitch : public engine::Component, public IColorBombState {
 public:
  bool active = false;
  bool ColorBombActivated() const override { return active; }
};
}  // namespace

class ObstacleRulesTest : public AsciiBoardTest {
 protected:
  void SetUp() override {
    AsciiBoardTest::SetUp();
    board.hitHooks = &goals;  // behind the board's own obstacle rules
    board.hitObserver = &goals;
  }
  GoalCounter goals;
  const GameParameters& P() const { return GameParameters::Instance(); }
  // The cast is not checked, so the cell must hold a compass.
  CompassArrowDirection Arrow(int c, int r) const { return dynamic_cast<CompassData*>(Item(c, r))->arrowDirection; }
};

// ---- Compass --------------------------------------------------------------------------------

TEST_F(ObstacleRulesTest, AfterAMoveEveryCompassTurnsOneStepClockwiseOnceTheTurnDelayHasPassed) {
  using D = CompassArrowDirection;
  struct Case {
    const char* token;
    D after;
  };
  // The four cases go once around the circle, including the wrap from Left back to Up.
  for (Case c : {Case{"QU", D::Right}, Case{"QR", D::Down}, Case{"QD", D::Left}, Case{"QL", D::Up}}) {
    SCOPED_TRACE(c.token);
    // Puts the same compass in columns 1 and 3, for example "* QU * QU", so a turn that reached
    // just the first would show.
    Draw({std::string("* ") + c.token + " * " + c.token});
    D before = Arrow(1, 0);
    ObstacleRules::TurnAllCompassesInLevel(*field);
    // The call only announces the turn by setting the next direction. The current direction and
    // the arrows follow together once the delay has passed.
    EXPECT_EQ(field->compassArrowDirection, before);
    EXPECT_EQ(field->nextCompassArrowDirection, c.after);
    RunTo(P().turnCompassesDelay - 0.01);
    EXPECT_EQ(Arrow(1, 0), before);
    RunTo(P().turnCompassesDelay);
    EXPECT_EQ(Arrow(1, 0), c.after);
    EXPECT_EQ(Arrow(3, 0), c.after) << "all compasses share the direction";
    EXPECT_EQ(field->compassArrowDirection, c.after);
    // The next case draws a new field. The step lets the destruction of the old one take effect
    // first.
    engine::Destroy(field->gameObject());
    Step();
  }
}

// The field's once-per-move update turns the compasses and regrows the bushes after a real move.
TEST_F(ObstacleRulesTest, APlayerMoveTurnsTheCompassesAndRegrowsTheBushesThroughTheFieldUpdate) {
  // Swapping the g at (2,0) with the r below it makes r r r in columns 0 to 2. The bush in column
  // 4 does not touch that match, so it is free to grow from 1 life to 2.
  Draw({"r r g b W1", "g b r g b", "b g b QU g"});
  RunTo(1);
  Mark();
  field->SwipeCell(*Cell(2, 0), SwipeDirection::SWIPE_DOWN);  // row 0 becomes r r r
  // Seconds from the Mark above, made of the swap, a further 0.6 s and the turn delay. The checks
  // leave 0.05 s on either side.
  double due = P().swipeTime + 0.6 + P().turnCompassesDelay;
  RunTo(due - 0.05);
  EXPECT_EQ(Arrow(3, 2), CompassArrowDirection::Up);
  RunTo(due + 0.05);
  EXPECT_EQ(Arrow(3, 2), CompassArrowDirection::Right);
  EXPECT_EQ(Item(4, 0)->lives, 2) << "no bush was hit in this move";
}

TEST_F(ObstacleRulesTest, ACompassTurnedFromLeftToUpIsHitFromAboveAndNoLongerFromTheLeft) {
  Draw({"* r *",
        "r QL *"});
  ItemData* compass = Item(1, 1);
  // With two lives a hit lowers the count without killing the compass, so the same record can take
  // both tries.
  compass->lives = 2;
  ObstacleRules::TurnAllCompassesInLevel(*field);
  RunTo(P().turnCompassesDelay);
  ASSERT_EQ(Arrow(1, 1), CompassArrowDirection::Up);
  // Comes first on purpose: the count still has to be 2 here, which leaves the later drop to 1 to
  // the hit from above.
  board.HitAround(*field, *Cell(0, 1), ItemColor::None);  // a match to its left
  EXPECT_EQ(compass->lives, 2);
  board.HitAround(*field, *Cell(1, 0), ItemColor::None);  // a match above it
  EXPECT_EQ(compass->lives, 1);
}

TEST_F(ObstacleRulesTest, TheCompassTurnWaitsForARunningColourBombAndSkipsADyingCompass) {
  Draw({"QD * QD"});
  auto* bomb = field->gameObject()->AddComponent<ColorBombSwitch>();
  field->bonusesActivator = bomb;
  bomb->active = true;
  // Marks the view as leaving while its record is still on the board, so the turn has to skip it
  // by this flag and not by its absence.
  Item(2, 0)->itemView->willRemoved = true;
  ObstacleRules::TurnAllCompassesInLevel(*field);
  // The first try comes after the turn delay and finds the bomb active, and so does the one a
  // colorBombEffectDelay later. Switching the bomb off then turns nothing at once: the arrow moves
  // at the next try, two effect delays after the first.
  RunTo(P().turnCompassesDelay + P().colorBombEffectDelay);
  EXPECT_EQ(Arrow(0, 0), CompassArrowDirection::Down) << "still collecting: it asks again later";
  bomb->active = false;
  RunTo(P().turnCompassesDelay + 2 * P().colorBombEffectDelay - 0.01);
  EXPECT_EQ(Arrow(0, 0), CompassArrowDirection::Down);
  RunTo(P().turnCompassesDelay + 2 * P().colorBombEffectDelay);
  EXPECT_EQ(Arrow(0, 0), CompassArrowDirection::Left);
  EXPECT_EQ(Arrow(2, 0), CompassArrowDirection::Down) << "a compass about to be removed keeps its arrow";
}

TEST_F(ObstacleRulesTest, AFieldWithoutCompassesTurnsNothing) {
  Draw({"* * *"});
  // Set to None as a marker. A turn that ran without any compass would write a real direction over
  // it.
  field->nextCompassArrowDirection = CompassArrowDirection::None;
  ObstacleRules::TurnAllCompassesInLevel(*field);
  Advance(1);
  EXPECT_EQ(field->nextCompassArrowDirection, CompassArrowDirection::None);
}

// ---- Mushrooms ------------------------------------------------------------------------------

TEST_F(ObstacleRulesTest, AMushroomGroupDiesTogetherOnceEveryMemberWasHit) {
  Draw({"M2 M2 M2 M2"});
  ItemData* a = Item(0, 0);
  ItemData* b = Item(1, 0);
  ItemData* c = Item(2, 0);
  ItemData* other = Item(3, 0);
  ASSERT_EQ(a->groupId, c->groupId);
  // Draw gave the mushrooms one group. Moving the fourth into a group of its own shows that the
  // deaths stop at the group's edge.
  other->groupId = a->groupId + 1;
  ASSERT_TRUE(a->itemView->livesComponent) << "the group test reads the lives displays";

  board.HitItem(*field, a, 0, 0.1f);
  board.HitItem(*field, b, 0, 0.1f);
  Step();
  EXPECT_EQ(a->lives, 1);
  EXPECT_EQ(b->lives, 1);
  EXPECT_FALSE(a->killed || b->killed || c->killed) << "the third still shows two lives";
  // Without this wait the guard would swallow the next hit, and the test could not tell it from
  // the mushroom's own rule of ignoring hits once it was hit.
  Advance(0.5f);  // past the wave guard
  board.HitItem(*field, a, 0, 0.1f);
  Step();
  EXPECT_EQ(a->lives, 1) << "a hit mushroom ignores further hits";
  EXPECT_FALSE(a->killed);

  Advance(0.5f);
  // Both recorders are emptied so that the kills read below come from the last hit alone.
  recorder.Clear();
  goals.Clear();
  board.HitItem(*field, c, 0, 0.1f);
  // The hit lowers the record at once, but the display follows on the next step, and the group is
  // judged by its displays. That is why the deaths show only after Step.
  EXPECT_FALSE(c->killed) << "the group waits until the display shows the hit";
  Step();
  Mark();
  EXPECT_TRUE(a->killed && b->killed && c->killed);
  EXPECT_FALSE(other->killed) << "another group stays";
  auto kills = goals.Of(Kind::KillItem);
  ASSERT_EQ(kills.size(), 3u);
  for (const auto& k : kills) {
    EXPECT_FLOAT_EQ(k.delay, P().mushroomsDieDelay);
    // The removal delay is counted from the same moment as the death delay and includes it. The
    // cells are therefore emptied after the sum of the two, which is what the RunTo at the end
    // waits for.
    EXPECT_FLOAT_EQ(k.removeDelay, P().mushroomsDieDelay + P().flowerDataRemoveDelay);
  }
  // The third mushroom was the last one hit, yet the first is killed first: the order comes from
  // the item list and not from the hits.
  EXPECT_EQ(kills[0].record, a) << "in the order of the field's items";
  EXPECT_TRUE(a->itemView->willRemoved);
  RunTo(P().mushroomsDieDelay + P().flowerDataRemoveDelay + 0.05);
  EXPECT_EQ(Cell(0, 0)->itemData, nullptr);
}

// ---- Bush -----------------------------------------------------------------------------------

TEST_F(ObstacleRulesTest, AMoveWithoutABushHitGrowsEveryOneLifeBushBackAndAMoveWithOneGrowsNone) {
  Draw({"W1 W2 *",
        "* W1 *"});
  // Bush hits count against growth only once a move has been taken, so the hit further down needs
  // this.
  board.movesTaken = 1;
  ItemData* low = Item(0, 0);
  ItemData* high = Item(1, 0);
  ItemData* lowToo = Item(1, 1);
  BushController& bushes = BushController::Of(*field);
  ASSERT_TRUE(bushes.enabled()) << "switched on for a field with bushes";

  BushController::UpdateBushes(*field);
  EXPECT_EQ(low->lives, 2);
  EXPECT_EQ(lowToo->lives, 2);
  EXPECT_EQ(high->lives, 2);
  // Growth has to raise the display together with the record, because a later growth check looks
  // at both.
  EXPECT_EQ(low->itemView->livesComponent->Lives(), 2);

  board.HitItem(*field, high, 0, 0.1f);  // 2 -> 1
  EXPECT_TRUE(bushes.DamageRecieved);
  Step();
  // The update that finds the flag set grows nothing and clears it. The bush hit here goes 2, 1, 1
  // and then back to 2 on the following update.
  BushController::UpdateBushes(*field);
  EXPECT_EQ(high->lives, 1) << "a bush was hit in this move";
  EXPECT_FALSE(bushes.DamageRecieved);
  BushController::UpdateBushes(*field);
  EXPECT_EQ(high->lives, 2) << "the next move without a hit grows it";
}

TEST_F(ObstacleRulesTest, ABushGrowsBackOnlyOnceItsDisplayShowsTheHit) {
  Draw({"W2 *"});
  board.movesTaken = 1;
  ItemData* bush = Item(0, 0);
  // The record drops to 1 at once, while the display keeps showing 2 until the hit's delay of 0.3
  // s has passed. The updates below fall on both sides of that moment.
  board.HitItem(*field, bush, 0.3f, 0.4f);
  ASSERT_EQ(bush->lives, 1);
  BushController::UpdateBushes(*field);  // the move of the hit: no growth, flag cleared
  RunTo(0.29);
  // The flag was already cleared by the update before, so the display is the one thing that still
  // holds the growth back.
  BushController::UpdateBushes(*field);
  EXPECT_EQ(bush->lives, 1) << "the display still shows two";
  RunTo(0.3);
  BushController::UpdateBushes(*field);
  EXPECT_EQ(bush->lives, 2);
}

TEST_F(ObstacleRulesTest, BushHitsBeforeTheFirstMoveAndBeforeTheFieldAppearsStopNothing) {
  Draw({"W1 *"});
  ItemData* bush = Item(0, 0);
  // No move has been taken yet, so this call leaves the damage flag down and the update right
  // after it grows the bush from 1 to 2.
  board.obstacleRules.BushHit(*field);
  BushController::UpdateBushes(*field);
  EXPECT_EQ(bush->lives, 2) << "the field's own settling is no player move";

  board.movesTaken = 1;
  // Record and display are both put back to 1, otherwise the bush would not qualify for growth and
  // the check would pass for the wrong reason.
  bush->lives = 1;
  bush->itemView->livesComponent->SetLives(1);
  ItemView::SetFieldAppearanceComplete(false);
  BushController::UpdateBushes(*field);
  // The switch is static and shared by every view, so it is restored before anything else runs.
  ItemView::SetFieldAppearanceComplete(true);
  EXPECT_EQ(bush->lives, 1);
}

// ---- Flask ----------------------------------------------------------------------------------

TEST_F(ObstacleRulesTest, AFlaskTakesItsColourOnceThenOnlyMatchesOfThatColourHitIt) {
  Draw({"F2 g r",
        "* * F2"});
  ItemData* flask = Item(0, 0);
  // The colour argument is None, so the green has to come from the chip in the given cell. The
  // first match both colours the flask and takes one of its two lives.
  board.HitAround(*field, *Cell(1, 0), ItemColor::None);  // a green match beside it
  EXPECT_EQ(flask->itemColor, ItemColor::Green);
  EXPECT_EQ(flask->lives, 1);
  Advance(0.5f);
  // Back to two lives, so that the next miss is due to the wrong colour and not to the rule that
  // spares a flask on its last life.
  flask->lives = 2;
  board.HitAround(*field, *Cell(0, 1), ItemColor::None);  // a match of another colour below
  EXPECT_EQ(flask->lives, 2);
  EXPECT_EQ(flask->itemColor, ItemColor::Green) << "the colour stays";

  ItemData* blasted = Item(2, 1);
  // Hits the flask's own cell and brings no colour with it. The test accepts any colour but None,
  // as the choice depends on what the field holds.
  board.HitCell(*field, GameItem::SmallBomb, *Cell(2, 1), 0.2f, 0.3f);
  EXPECT_NE(blasted->itemColor, ItemColor::None) << "a blast colours it from the field's colours";
  EXPECT_EQ(blasted->lives, 1);
}

TEST_F(ObstacleRulesTest, AFlaskAtItsLastLifeIsNotHitBesideAMatchButABlastCountsItForItsGoal) {
  Draw({"F2 g"});
  // The goal asks for a green flask, so it matches only after the first match has coloured this
  // one. The blast must therefore come after that match.
  goals.goals = {{GameItem::Flask, ItemColor::Green}};
  ItemData* flask = Item(0, 0);
  board.HitAround(*field, *Cell(1, 0), ItemColor::None);
  ASSERT_EQ(flask->lives, 1);
  Advance(0.5f);
  board.HitAround(*field, *Cell(1, 0), ItemColor::None);
  EXPECT_EQ(flask->lives, 1);
  board.HitCell(*field, GameItem::SmallBomb, *Cell(0, 0), 0.2f, 0.3f);
  EXPECT_TRUE(flask->killed);
  auto counted = goals.Of(Kind::UpdateGoal);
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0].color, ItemColor::Green);
  // The hit's delay of 0.2 s is added, but not its removal delay of 0.3 s. A polaroid's photo, by
  // contrast, adds both.
  EXPECT_FLOAT_EQ(counted[0].delay, P().chipFlyToGoalTime + 0.2f);
}

// ---- Polaroid -------------------------------------------------------------------------------

TEST_F(ObstacleRulesTest, EachPolaroidHitSendsOnePhotoUntilTheGoalIsMetThenEveryPolaroidCloses) {
  Draw({"O * O"});
  // Two hits use up the goal: the first leaves 1, the second leaves 0 and closes both cameras,
  // including the one not hit just then.
  goals.polaroidsLeft = 2;
  ItemData* polaroid = Item(0, 0);
  ItemData* second = Item(2, 0);
  int lives = polaroid->lives;
  board.HitItem(*field, polaroid, 0.2f, 0.3f);
  auto sent = goals.Of(Kind::UpdateGoal);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].item, GameItem::Polaroid);
  // The photo leaves only after the hit's delay and the removal delay, so its landing is counted
  // later than a chip's by that second part.
  EXPECT_FLOAT_EQ(sent[0].delay, P().chipFlyToGoalTime + 0.2f + 0.3f);
  EXPECT_EQ(polaroid->lives, lives) << "a polaroid is never worn down by hits";
  EXPECT_FALSE(polaroid->killed);

  board.HitItem(*field, second, 0, 0.3f);
  EXPECT_EQ(goals.polaroidsLeft, 0);
  EXPECT_EQ(polaroid->lives, 0) << "the goal is met: every polaroid closes";
  EXPECT_EQ(second->lives, 0);
  // Zero lives means closed here and not dead: the camera stays on the board and keeps its cell.
  EXPECT_FALSE(second->killed);

  board.HitItem(*field, polaroid, 0, 0.3f);
  EXPECT_EQ(goals.Count(Kind::UpdateGoal), 2) << "no goal, no photo";
}

// ---- Cloud ----------------------------------------------------------------------------------

TEST_F(ObstacleRulesTest, ACloudTakesTheHitsMeantForTheBarrelOrPolaroidBelowIt) {
  // The chip in the middle touches both covered cells, so one HitAround tries the barrel and the
  // polaroid together.
  Draw({"E/L1 r O/L1"});
  goals.polaroidsLeft = 5;
  CellData* barrelCell = Cell(0, 0);
  CellData* polaroidCell = Cell(2, 0);
  ASSERT_TRUE(barrelCell->cloud && polaroidCell->cloud);
  board.HitAround(*field, *Cell(1, 0), ItemColor::None);
  EXPECT_TRUE(barrelCell->cloud->killed);
  EXPECT_TRUE(polaroidCell->cloud->killed);
  EXPECT_FALSE(barrelCell->itemData->killed);
  EXPECT_EQ(barrelCell->jelly, nullptr) << "no honey spilled";
  EXPECT_EQ(goals.polaroidsLeft, 5) << "no photo";
  // A killed cloud stays attached to its cell until its data is removed, and the cell counts as
  // uncovered only after that. The same hit is then repeated and gets through.
  Advance(P().cloudDataRemoveDelay + 0.5f);
  ASSERT_EQ(barrelCell->cloud, nullptr);
  board.HitAround(*field, *Cell(1, 0), ItemColor::None);
  EXPECT_TRUE(barrelCell->jelly) << "uncovered, the barrel spills";
  EXPECT_EQ(goals.polaroidsLeft, 4);
}

// ---- Honey spill ----------------------------------------------------------------------------

TEST_F(ObstacleRulesTest, AHitBarrelSpillsOnItsCellAtOnceAndOnItsFreeNeighboursAfterTheHitDelay) {
  // Up a chip, right an empty cell behind a wall, down a jellied chip, left a box.
  Draw({"* r *",
        "X E .",
        "* r/J *"},
       WallRight(1, 1));
  CellData* barrel = Cell(1, 1);
  // Kept to prove later that jelly already lying there is left alone and not replaced by a new
  // record.
  ItemData* jellyBelow = Cell(1, 2)->jelly;
  std::string code;
  // Asked before the hit, because the spill changes the cells it looks at. The digits stand for
  // up, right, down and left, with 1 for a cell that takes honey: the chip and the empty cell give
  // 11, the jellied chip and the box give 00.
  auto cells = ObstacleRules::SpillCells(*field, *barrel, &code);
  EXPECT_EQ(code, "1100") << "walls do not stop honey";

  board.HitItem(*field, barrel->itemData, 0.2f, 0.3f);
  ASSERT_TRUE(barrel->jelly);
  EXPECT_TRUE(barrel->jelly->itemView) << "the spilled jelly has its view";
  EXPECT_TRUE(barrel->itemData->killed);
  EXPECT_EQ(goals.Count(Kind::JellyDamaged), 1) << "no jelly grows after this move";
  // The barrel's own cell was covered at once, but the neighbours wait for the hit's delay, so at
  // 0.19 the upper cell is still bare.
  RunTo(0.19);
  EXPECT_EQ(Cell(1, 0)->jelly, nullptr);
  RunTo(0.2);
  EXPECT_TRUE(Cell(1, 0)->jelly);
  EXPECT_TRUE(Cell(2, 1)->jelly);
  EXPECT_EQ(Cell(0, 1)->jelly, nullptr) << "no honey on a box";
  EXPECT_EQ(Cell(1, 2)->jelly, jellyBelow);
  auto raised = goals.Of(Kind::UpdateGoal);
  std::erase_if(raised, [](const HitRecorder::Event& e) { return e.item != GameItem::Jelly; });
  ASSERT_EQ(raised.size(), 1u);
  // For an UpdateGoal event the recorder keeps the count in removeDelay. A negative count raises
  // the goal, so -2 stands for the two neighbours covered.
  EXPECT_FLOAT_EQ(raised[0].removeDelay, -2) << "two more jelly to clear; the barrel's own cell not counted";
  // New jelly must also be entered in the field's item list, and not just be attached to its cell.
  EXPECT_NE(std::find(field->fieldData->itemsData.begin(), field->fieldData->itemsData.end(), Cell(1, 0)->jelly),
            field->fieldData->itemsData.end());
}

TEST_F(ObstacleRulesTest, ABarrelWithNoFreeNeighbourStillCoversItsOwnCellAndRaisesNoJellyGoal) {
  Draw({"* X *",
        "X E X",
        "* X *"});
  CellData* barrel = Cell(1, 1);
  // All four neighbours are boxes, so no honey leaves the barrel's cell. With nothing spread there
  // is no count to raise, and the loop below looks for a jelly event of any size.
  board.HitItem(*field, barrel->itemData, 0, 0.3f);
  Advance(0.5f);
  EXPECT_TRUE(barrel->jelly);
  for (const auto& e : goals.Of(Kind::UpdateGoal)) EXPECT_NE(e.item, GameItem::Jelly);
}

// ---- Compass arrow --------------------------------------------------------------------------

namespace {
// Gives null for an item whose view is not a compass.
ArrowDirectionComponent* ArrowOf(ItemData* compass) {
  auto* view = dynamic_cast<CompassView*>(compass->itemView.Get());
  return view ? view->arrowDirectionComponent.Get() : nullptr;
}
// The arrow is at `degrees`, whichever turn of the circle the transform reports.
void ExpectAngle(const ArrowDirectionComponent* arrow, float degrees, int line = __builtin_LINE()) {
  SCOPED_TRACE(line);
  // DeltaAngle gives the shortest way between two angles, so -540 and 180 count as equal.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(arrow->Angle(), degrees), 0, 0.05f) << "at " << arrow->Angle();
}
}  // namespace

TEST_F(ObstacleRulesTest, AnArrowDirectionWrapsAroundTheFourDirections) {
  Draw({"QU"});
  ArrowDirectionComponent* arrow = ArrowOf(Item(0, 0));
  ASSERT_TRUE(arrow);
  using D = CompassArrowDirection;
  // Values repeat every four steps: 5 reads like 1, which is Up, and -1 reads like 3, which is
  // Down. Zero lands on Left, the same as 4.
  for (auto [written, read] : {std::pair{0, D::Left}, {1, D::Up}, {4, D::Left}, {5, D::Up}, {6, D::Right}, {-1, D::Down}}) {
    arrow->SetDirection(written);
    EXPECT_EQ(arrow->Direction(), read) << written;
  }
}

TEST_F(ObstacleRulesTest, ACompassArrowStartsAtItsAngleAndSwingsPastItsNewDirectionBeforeSettling) {
  // The compasses start in different directions on purpose. Turned by its own step the
  // left-pointing one would end at Up, 90 degrees, so the last check can tell a shared direction
  // from a private one.
  Draw({"QU QL"});
  ExpectAngle(ArrowOf(Item(1, 0)), 180);
  ArrowDirectionComponent* arrow = ArrowOf(Item(0, 0));
  // Angles grow counter-clockwise from Right at 0, with Up at 90 and Left at 180, so a clockwise
  // turn lowers them.
  ExpectAngle(arrow, 90);
  EXPECT_FALSE(arrow->isTurnInProgress);

  ObstacleRules::TurnAllCompassesInLevel(*field);  // Up to Right over 0.5 s, 0.1 s from now
  const double start = P().turnCompassesDelay;
  RunTo(start);
  EXPECT_TRUE(arrow->isTurnInProgress);
  // The swing goes 90, 110, -15, 10, 0 at 0, 0.1, 0.35, 0.45 and 0.5 s. The samples sit on the
  // ends of its legs, where the direction reverses.
  RunTo(start + 0.1);
  ExpectAngle(arrow, 110);  // the wind-up
  RunTo(start + 0.35);
  ExpectAngle(arrow, -15);  // past the target
  RunTo(start + 0.45);
  ExpectAngle(arrow, 10);  // back
  RunTo(start + 0.49);
  EXPECT_TRUE(arrow->isTurnInProgress);
  RunTo(start + 0.5);
  ExpectAngle(arrow, 0);
  EXPECT_FALSE(arrow->isTurnInProgress);
  EXPECT_EQ(arrow->Direction(), CompassArrowDirection::Right);
  ExpectAngle(ArrowOf(Item(1, 0)), 0);  // every compass takes the field's next direction
}

TEST_F(ObstacleRulesTest, TheDeathSpinTurnsTheArrowThreeTimesClockwiseInQuarterLegsAtConstantSpeed) {
  Draw({"QR"});
  ArrowDirectionComponent* arrow = ArrowOf(Item(0, 0));
  // Three turns are twelve legs of 90 degrees. At 0.075 s for a leg they take 0.9 s in all.
  arrow->RotateArrowDeath(P().turnCompassArrowDeathTime);
  EXPECT_FALSE(arrow->isTurnInProgress) << "the spin is no turn";
  RunTo(0.0375);
  // Half of the first leg's time gives half of its angle, which shows that the speed is even
  // within a leg.
  ExpectAngle(arrow, -45);
  RunTo(0.075);
  ExpectAngle(arrow, -90);  // the first of 12 legs
  RunTo(0.45);
  // Six legs make -540 degrees. The comparison ignores whole circles, so the early samples are
  // what fix the direction and the speed.
  ExpectAngle(arrow, -540);
  RunTo(0.9);
  ExpectAngle(arrow, 0);
}
