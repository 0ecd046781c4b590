// Hits from matches: covers lose one life per layer, neighbours take side hits, a record is
// killed and counted once.
#include "AsciiBoard.h"
#include "match/views/LivesComponent.h"

// Both covers start with two lives, and a single HitBlock takes one from each. A second call in
// the same wave changes nothing, because a recently hit cover ignores hits until its guard time
// runs out. Waiting that out and hitting again takes 1 to 0 on both.
TEST_F(LiveBoardTest, OneCoverHitTakesALifeOfChainAndIceTogetherOncePerWave) {
  auto rows = Rows(5, 5);
  // The rows are indexed from zero with y first, while GetCellByCoord counts from one with x
  // first. So rows[2][2] is cell (3, 3), and in the next test rows[3][1] is cell (2, 4).
  rows[2][2] = "chain=\"2\" ice=\"2\"";  // data (3, 3)
  GameField* f = BuildPainted(5, 5, rows);
  CellData* cell = f->GetCellByCoord(3, 3);
  ASSERT_TRUE(cell->chain && cell->ice);
  // The records are kept in locals because the cell drops its own pointers to them once the covers
  // have broken.
  ItemData* chain = cell->chain;
  ItemData* ice = cell->ice;
  board.HitBlock(*f, *cell, 0);
  EXPECT_EQ(chain->lives, 1);
  EXPECT_EQ(ice->lives, 1);
  board.HitBlock(*f, *cell, 0);  // the same wave
  EXPECT_EQ(chain->lives, 1);
  EXPECT_EQ(ice->lives, 1);
  Step(30);  // damageRecievedTime 0.4 s
  board.HitBlock(*f, *cell, 0);
  EXPECT_EQ(chain->lives, 0);
  EXPECT_EQ(ice->lives, 0);
  // The chain leaves itemsData within the call that takes its last life. The cell's pointer to it
  // is checked after 60 more frames, so code that walks cells may still meet a cover that the item
  // list no longer holds.
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), chain), 0);
  Step(60);
  EXPECT_EQ(cell->chain, nullptr);
  EXPECT_EQ(cell->ice, nullptr);
  EXPECT_TRUE(cell->itemData) << "the chip under the covers stays";
  EXPECT_FALSE(cell->itemData->killed);
}

// MakeCombinations is given the three cells directly, so the test does not depend on the board
// finding the match. The chain absorbs the hit on the middle cell, while the stone above the left
// one is reached as a neighbour.
TEST_F(LiveBoardTest, AMatchHitsTheCoverOfABlockedCellAndTheStoneBesideItAndKillsCountOnce) {
  auto rows = Rows(6, 6);
  rows[3][1] = "chain=\"1\"";        // data (2, 4), in the match
  rows[2][0] = "stone=\"2\"";        // data (1, 3), above the match
  GameField* f = BuildPainted(6, 6, rows);
  CellData* chained = f->GetCellByCoord(2, 4);
  CellData* stoneCell = f->GetCellByCoord(1, 3);
  ASSERT_TRUE(chained->chain);
  ASSERT_TRUE(stoneCell->itemData && stoneCell->itemData->IsStone()) << "level attribute for stones";
  ItemData* stone = stoneCell->itemData;
  Paint(f, {{1, 4, ItemColor::Red}, {2, 4, ItemColor::Red}, {3, 4, ItemColor::Red}});
  ItemData* underChain = chained->itemData;
  board.MakeCombinations(*f, {f->GetCellByCoord(1, 4), chained, f->GetCellByCoord(3, 4)}, nullptr);
  // Either state is accepted here: the cell may have let go of the chain already, or may still
  // hold it with no lives while it breaks.
  EXPECT_TRUE(chained->chain == nullptr || chained->chain->lives == 0);
  EXPECT_FALSE(underChain->killed) << "a covered chip is not killed";
  EXPECT_EQ(stone->lives, 1);
  Step();
  EXPECT_TRUE(stone->killed) << "two lives: one hit, then it never rests at one";
  // Three red chips were matched but two died, since the one under the chain lost its cover
  // instead. The count follows kills, not the size of the match.
  EXPECT_EQ(board.chipKills[static_cast<int>(ItemColor::Red)], 2);
  ItemData* dead = f->GetCellByCoord(1, 4)->itemData;
  f->KillItem(dead, 0, 0, true);
  EXPECT_EQ(board.chipKills[static_cast<int>(ItemColor::Red)], 2) << "a second kill counts nothing";
  // StepUntilChecked returns -1 if the field check does not run within 600 frames, so a positive
  // result shows that the board settled after the kills.
  ASSERT_GT(StepUntilChecked(600), 0);
}

using Kind = HitRecorder::Kind;

TEST_F(AsciiBoardTest, ChainAndIceAreNotHitFromTheSideButOneBlastTakesALifeOfEach) {
  Draw({"* * *",
        "* r b/C2I1",
        "* * *"});
  // Cell and Item on a drawn board count from zero, column first and rows from the top, so (2, 1)
  // is the last token of the second line. C2I1 gives it a chain of two lives and ice of one.
  CellData* covered = Cell(2, 1);
  ItemData* chain = covered->chain;
  ItemData* ice = covered->ice;
  ItemData* chip = covered->itemData;
  board.HitAround(*field, *Cell(1, 1), ItemColor::None);
  EXPECT_EQ(chain->lives, 2);
  EXPECT_EQ(ice->lives, 1);
  EXPECT_EQ(recorder.Count(Kind::HitBlock), 0);

  // The first time passed is when the hit shows and the second is the removal delay. HitCell hands
  // back the first, 0.1, even though the covers took the blast.
  EXPECT_EQ(board.HitCell(*field, GameItem::SmallBomb, *covered, 0.1f, 0.2f), 0.1f);
  EXPECT_EQ(chain->lives, 1);
  EXPECT_EQ(ice->lives, 0);
  EXPECT_TRUE(ice->killed);
  EXPECT_EQ(covered->ice, ice) << "the dead ice still covers the cell while it breaks";
  EXPECT_EQ(recorder.Count(Kind::HitItem), 0) << "a covered chip is never hit by a blast";
  ASSERT_EQ(recorder.Count(Kind::UpdateGoal), 1);
  EXPECT_EQ(recorder.Of(Kind::UpdateGoal)[0].item, GameItem::Ice);
  Advance(0.3f);
  EXPECT_EQ(covered->ice, nullptr);
  EXPECT_EQ(covered->chain, chain);
  EXPECT_EQ(covered->itemData, chip);
  EXPECT_FALSE(chip->killed);
}

// Lives equal the number of rows still covered. U3 at row 1 covers rows 1 to 3: going from 3 lives
// to 2 uncovers row 3, from 2 to 1 row 2, and from 1 to 0 row 1. The cell that was hit does not
// matter, only how many lives are left.
TEST_F(AsciiBoardTest, AShutterRollsUpFromTheBottomWhereverItIsHitOncePerWave) {
  Draw({"* * * *",
        "* * * */U3",
        "* * * *",
        "* * * *"});
  ShutterData* shutter = Cell(3, 1)->shutter;
  ASSERT_TRUE(shutter);
  ASSERT_EQ(Cell(3, 3)->shutter, shutter);
  const float d = GameParameters::Instance().shutterDataRemoveDelay;

  board.HitBlock(*field, *Cell(3, 1), 0);  // its top cell
  EXPECT_EQ(shutter->lives, 2);
  board.HitBlock(*field, *Cell(3, 2), 0);  // the same wave
  EXPECT_EQ(shutter->lives, 2);
  // The life is gone at once but the cell stays covered for the whole of shutterDataRemoveDelay,
  // so lives and cell pointers disagree in between. Checking 0.01 s before and then at the delay
  // pins the moment down.
  RunTo(d - 0.01);
  EXPECT_EQ(Cell(3, 3)->shutter, shutter) << "still covered just before the delay";
  RunTo(d);
  EXPECT_EQ(Cell(3, 3)->shutter, nullptr) << "the bottom cell uncovers";
  EXPECT_EQ(Cell(3, 2)->shutter, shutter);
  EXPECT_EQ(Cell(3, 1)->shutter, shutter);

  Advance(0.5f);  // the wave guard is over
  board.HitBlock(*field, *Cell(3, 2), 0);
  EXPECT_EQ(shutter->lives, 1);
  Advance(d);
  EXPECT_EQ(Cell(3, 2)->shutter, nullptr);
  Advance(0.5f);
  board.HitBlock(*field, *Cell(3, 1), 0);
  EXPECT_EQ(shutter->lives, 0);
  EXPECT_TRUE(shutter->killed);
  // As with chains, the record is dropped from itemsData by the hit that takes its last life,
  // before the top cell uncovers.
  EXPECT_EQ(std::count(field->fieldData->itemsData.begin(), field->fieldData->itemsData.end(), shutter), 0);
  EXPECT_EQ(recorder.Count(Kind::UpdateGoal), 0) << "shutters count for no goal";
  Advance(d);
  EXPECT_EQ(Cell(3, 1)->shutter, nullptr) << "cleared twice, harmlessly";
  EXPECT_FALSE(Cell(3, 1)->Blocked());
}

// One cell has a cloud of one life over a shutter, the other a cloud of two lives over a chain. A
// hit stops at the cloud in both cases, so even a cloud that dies from the hit passes nothing on
// to the layer below.
TEST_F(AsciiBoardTest, ACloudShieldsEveryLayerBelowIt) {
  Draw({"* * *",
        "* */L1U1 */L2C1"});
  CellData* overShutter = Cell(1, 1);
  CellData* overChain = Cell(2, 1);
  ASSERT_TRUE(overShutter->cloud && overShutter->shutter && overChain->cloud && overChain->chain);
  ItemData* cloud = overShutter->cloud;
  board.HitBlock(*field, *overShutter, 0);
  board.HitBlock(*field, *overChain, 0);
  EXPECT_TRUE(cloud->killed);
  EXPECT_EQ(overShutter->shutter->lives, 1) << "the shutter keeps its life";
  EXPECT_EQ(overChain->cloud->lives, 1);
  EXPECT_EQ(overChain->chain->lives, 1) << "the chain keeps its life";
  // Each cloud hit asks for a goal check, including the one that left its cloud with a life.
  EXPECT_EQ(recorder.Count(Kind::CheckGoalsWithDelay), 2);
  Advance(GameParameters::Instance().cloudDataRemoveDelay);
  EXPECT_EQ(overShutter->cloud, nullptr);
  EXPECT_TRUE(overShutter->Blocked()) << "the shutter still covers the cell";
}

// The hit takes a life within the call, 2 to 1, but the kill that follows waits until 0.2 s, when
// the hit shows. In between, the stone has one life and is not yet marked killed.
TEST_F(AsciiBoardTest, AStoneOfTwoLivesHitOnceDiesWhenItsHitShows) {
  Draw({"* * *",
        "* S2 *"});
  ItemData* stone = Item(1, 1);
  ASSERT_TRUE(stone->IsStone());
  board.HitItem(*field, stone, 0.2f, 0.3f);
  EXPECT_EQ(stone->lives, 1);
  RunTo(0.19);
  EXPECT_FALSE(stone->killed);
  RunTo(0.2);
  EXPECT_TRUE(stone->killed);
  auto kills = recorder.Of(Kind::KillItem);
  ASSERT_EQ(kills.size(), 1u);
  EXPECT_FLOAT_EQ(kills[0].delay, 0);
  // The kill is issued 0.2 s after the hit, so that time is taken off its removal delay. Counted
  // from the hit, the record still goes after stoneDataRemoveDelay in total, whatever the hit
  // delay was.
  EXPECT_NEAR(kills[0].removeDelay, GameParameters::Instance().stoneDataRemoveDelay - 0.2f, 1e-6);
}

TEST_F(AsciiBoardTest, APlateUnderAFixedItemIsNotHitUntilTheItemIsGone) {
  // Which main items keep the plate under them from a hit.
  struct Case {
    const char* token;
    bool shields;
  };
  // Each case gets its own board with one plate of a single life, so a hit that gets through kills
  // it. Of the main items listed, the chip in r/P1 leaves its plate open to the hit.
  for (Case c : {Case{"X/P1", true}, Case{"D/P1", true}, Case{"S2/P1", true}, Case{"G/P1", true},
                 Case{"H/P1", true}, Case{"V/P1", true}, Case{"K/P1", true}, Case{"r/P1", false},
                 Case{"./P1", false}}) {
    SCOPED_TRACE(c.token);
    Draw({"* * *", std::string("* ") + c.token + " *"});
    CellData* cell = Cell(1, 1);
    ItemData* plate = cell->plate;
    ASSERT_TRUE(plate);
    board.HitPlate(*field, *cell, 0);
    EXPECT_EQ(plate->killed, !c.shields);
    // The old field is destroyed and a frame is run before the next Draw, so no case works on the
    // board of the one before.
    engine::Destroy(field->gameObject());
    Step();
  }
}

TEST_F(AsciiBoardTest, OnceTheBoxIsGoneTheNextHitReachesThePlate) {
  Draw({"* * *",
        "* X/P1 *"});
  CellData* cell = Cell(1, 1);
  ItemData* plate = cell->plate;
  // A killed box stays in its cell until its removal delay has passed, and it shields the plate
  // for as long as it is there. That is why the second blast has to wait for itemData to become
  // null.
  board.HitCell(*field, GameItem::SmallBomb, *cell, 0, GameParameters::Instance().boxDataRemoveDelay);
  EXPECT_EQ(plate->lives, 1) << "the box took the blast";
  EXPECT_TRUE(cell->itemData->killed);
  Advance(0.5f);
  ASSERT_EQ(cell->itemData, nullptr);
  board.HitCell(*field, GameItem::SmallBomb, *cell, 0, 0.1f);
  EXPECT_TRUE(plate->killed);
}

// KillItem can be reached twice for one record, for example by two overlapping hits, so the repeat
// must leave goals, goal checks and chipKills alone. The recorder still logs both calls and marks
// the second as not effective.
TEST_F(AsciiBoardTest, ASecondKillOfOneRecordCountsNothing) {
  Draw({"* r *"});
  recorder.goals = {{GameItem::ColorChip, ItemColor::Red}};
  ItemData* chip = Item(1, 0);
  field->KillItem(chip, 0.1f, 0.2f, true);
  field->KillItem(chip, 0.1f, 0.2f, true);
  auto goals = recorder.Of(Kind::UpdateGoal);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_EQ(goals[0].color, ItemColor::Red);
  EXPECT_FLOAT_EQ(goals[0].delay, GameParameters::Instance().chipFlyToGoalTime + 0.1f);
  EXPECT_EQ(recorder.Count(Kind::CheckGoals), 1);
  EXPECT_EQ(board.chipKills[static_cast<int>(ItemColor::Red)], 1);
  auto kills = recorder.Of(Kind::KillItem);
  ASSERT_EQ(kills.size(), 2u);
  EXPECT_TRUE(kills[0].effective);
  EXPECT_FALSE(kills[1].effective);
  EXPECT_TRUE(chip->itemView->flyToGoal);
}

TEST_F(AsciiBoardTest, SideHitsFollowTheKindRules) {
  // The centre (1, 1) is a red chip; what lies beside it, and whether a match there hits it:
  // logs by their axis, compasses only from the side their arrow points to, stones of three
  // lives and mushrooms of one are not hit, covered honey is skipped, an obstacle under chain or
  // ice is hit through it.
  struct Case {
    const char* right;
    const char* above;
    bool rightHit, aboveHit;
  };
  for (Case c : {Case{"H", "H", true, false}, Case{"V", "V", false, true}, Case{"X", "X/C1", true, true},
                 Case{"S3", "S2", false, true}, Case{"r", "F2", false, true}, Case{"M2", "M1", true, false},
                 Case{"E", "E/C1", true, false}, Case{"W2", "X/I1", true, true}, Case{"QL", "QU", true, false},
                 Case{"QU", "QD", false, true}}) {
    SCOPED_TRACE(std::string(c.right) + " / " + c.above);
    Draw({std::string("* ") + c.above + " *", std::string("* r ") + c.right});
    ItemData* right = Item(2, 1);
    ItemData* above = Item(1, 0);
    ASSERT_TRUE(right && above);
    // The kinds start with different numbers of lives, so a hit is read as fewer lives than
    // before. With S3 and S2, the stone on the right keeps its three while the one above drops
    // from two to one.
    int rightLives = right->lives, aboveLives = above->lives;
    board.HitAround(*field, *Cell(1, 1), ItemColor::None);
    EXPECT_EQ(right->lives < rightLives, c.rightHit);
    EXPECT_EQ(above->lives < aboveLives, c.aboveHit);
    // One event at most is expected, even where both neighbours are of one kind. In the row with E
    // and E/C1 the covered one is not hit and adds nothing.
    EXPECT_EQ(recorder.Count(Kind::SpillHoney), right->IsBarrelOfHoney() ? 1 : 0);
    EXPECT_EQ(recorder.Count(Kind::BushHit), right->IsBush() ? 1 : 0);
    Step();
    EXPECT_EQ(recorder.Count(Kind::FlowerHit), right->IsFlower() ? 1 : 0) << "once its lives display shows the hit";
    engine::Destroy(field->gameObject());
    Step();
  }
}

// The flask takes its colour from the green chip in the centre cell, not from the colour argument,
// which is None here. The same hit also takes a life, so colouring does not use up the hit.
TEST_F(AsciiBoardTest, AColourlessFlaskTakesTheColourOfTheMatchBesideIt) {
  Draw({"* F2 *",
        "* g *",
        "* F2/C1 *"});
  ItemData* flask = Item(1, 0);
  ItemData* chained = Item(1, 2);
  board.HitAround(*field, *Cell(1, 1), ItemColor::None);
  EXPECT_EQ(flask->itemColor, ItemColor::Green);
  EXPECT_EQ(flask->lives, 1);
  EXPECT_EQ(chained->itemColor, ItemColor::None) << "a covered colourless flask is left alone";
  EXPECT_EQ(chained->lives, 2);
}

TEST_F(AsciiBoardTest, ABlastFiresABonusInsteadOfKillingItAndSkipsAnArtefactAndAHitView) {
  Draw({"* r g *"});
  ItemData* chip = Item(1, 0);
  // Changing the kind on the record is enough to make the blast treat it as a bonus: it is
  // activated with the blast's own delay of 0.2 s, and the blast itself does not mark it killed.
  chip->gameItem = GameItem::LineHorizontal;  // a bonus in place of the chip
  board.HitCell(*field, GameItem::LineVertical, *Cell(1, 0), 0.2f, 0.3f);
  auto fired = recorder.Of(Kind::Activate);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_FLOAT_EQ(fired[0].delay, 0.2f);
  EXPECT_FALSE(chip->killed);

  ItemData* other = Item(2, 0);
  // Setting the flag by hand stands in for an earlier hit of the same wave. The chip must then
  // come through a blast that would otherwise kill it.
  other->itemView->damageReceived = true;
  board.HitCell(*field, GameItem::LineVertical, *Cell(2, 0), 0, 0.1f);
  EXPECT_FALSE(other->killed) << "one hit per wave";
}

TEST_F(AsciiBoardTest, AColourBombBlastHitsTheNeighboursAfterItsDelay) {
  Draw({"* X *",
        "* r *"});
  // The chip in the cell dies within the call, but the hit on its neighbours is put off by the 0.2
  // s delay, so the box is still alive right after it.
  board.HitCell(*field, GameItem::ColorBomb, *Cell(1, 1), 0.2f, 0.3f);
  EXPECT_TRUE(Item(1, 1)->killed);
  EXPECT_FALSE(Item(1, 0)->killed);
  Advance(0.2f);
  EXPECT_TRUE(Item(1, 0)->killed) << "the box beside it is hit around";
}

// Two walls touch the centre cell. The third lies between (0, 0) and (1, 0) and must survive,
// which is why one wall is left at the end.
TEST_F(AsciiBoardTest, TheHammerBreaksTheWallsAroundACell) {
  Draw({"* * *",
        "* * *",
        "* * *"},
       WallRight(1, 1) + WallBelow(1, 1) + WallRight(0, 0));
  ASSERT_EQ(field->fieldData->wallsData.size(), 3u);
  WallData* right = WallAt(1, 1, 2, 1);
  WallData* below = WallAt(1, 1, 1, 2);
  ASSERT_TRUE(right && below);
  board.HitWalls(*field, *Cell(1, 1));
  EXPECT_TRUE(right->killed);
  EXPECT_TRUE(below->killed);
  auto hits = recorder.Of(Kind::HitWall);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].record, below) << "the wall below is hit before the one to the right";
  EXPECT_EQ(recorder.Count(Kind::UpdateGoal), 0);
  // The wall's own delay is added to the one passed: 0.16 + 0.16 s.
  RunTo(0.31);
  EXPECT_EQ(field->fieldData->wallsData.size(), 3u);
  RunTo(0.32);
  EXPECT_EQ(field->fieldData->wallsData.size(), 1u);
}

namespace {
// A lives display that notes when it throws its debris.
class DebrisDisplay : public LivesComponent {
 public:
  struct Throw {
    double at;
    float delay;
  };
  std::vector<Throw> throws;
  // Records the game time and the requested delay instead of making an effect. Both are needed to
  // tell a throw made at once with a delay from a later throw without one.
  void CreateBrokenEffect(float delay) override { throws.push_back({engine::Time::GameTime(), delay}); }
};
}  // namespace

// In both cases the debris is due at 0.3 s, but by different routes: X2 asks for it within the hit
// with a delay of 0.3, while G2 asks at 0.3 s with a delay of 0.
TEST_F(AsciiBoardTest, TheLivesDisplayShowsAHitAfterItsDelayAndGroundThrowsItsDebrisOnlyThen) {
  struct Case {
    const char* token;
    bool debrisAtOnce;
  };
  for (Case c : {Case{"X2", true}, Case{"G2", false}}) {
    SCOPED_TRACE(c.token);
    Draw({std::string("* ") + c.token + " *"});
    ItemData* item = Item(1, 0);
    ItemView* view = item->itemView.Get();
    auto* display = view->gameObject()->AddComponent<DebrisDisplay>();
    // The replacement display has to be given the two lives first, since it is compared below with
    // the count from before the hit.
    display->SetLives(item->lives);
    view->livesComponent = display;
    board.HitItem(*field, item, 0.3f, 0.4f);
    EXPECT_EQ(item->lives, 1);
    ASSERT_EQ(display->throws.size(), c.debrisAtOnce ? 1u : 0u);
    if (c.debrisAtOnce) {
      EXPECT_FLOAT_EQ(display->throws[0].delay, 0.3f);
    }
    RunTo(0.29);
    EXPECT_EQ(display->Lives(), 2) << "the display still shows the count before the hit";
    RunTo(0.3);
    EXPECT_EQ(display->Lives(), 1);
    // Still one throw in total: for X2, updating the display must not throw the debris a second
    // time.
    ASSERT_EQ(display->throws.size(), 1u);
    if (!c.debrisAtOnce) {
      EXPECT_FLOAT_EQ(display->throws[0].delay, 0);
    }
    engine::Destroy(field->gameObject());
    Step();
  }
}

// The clicks cover four situations in one row: obstacles lose one life each, a bare chip dies
// together with its plate, and a chained cell loses a life of its chain while the chip stays.
TEST_F(AsciiBoardTest, ARightClickHitsAnObstacleOnceAndRemovesAChipWithThePlateUnderIt) {
  Draw({"* S2 r/P1 X3 */C2 *"});
  board.DestroyItemByRightClick(*field, *Cell(1, 0));
  EXPECT_EQ(Item(1, 0)->lives, 1) << "a stone takes one hit";
  ItemData* chip = Item(2, 0);
  board.DestroyItemByRightClick(*field, *Cell(2, 0));
  EXPECT_TRUE(chip->killed);
  EXPECT_TRUE(Cell(2, 0)->plate->killed);
  EXPECT_EQ(recorder.Count(Kind::CountKill), 1);
  board.DestroyItemByRightClick(*field, *Cell(3, 0));
  EXPECT_EQ(Item(3, 0)->lives, 2);
  ItemData* covered = Item(4, 0);
  board.DestroyItemByRightClick(*field, *Cell(4, 0));
  EXPECT_EQ(Cell(4, 0)->chain->lives, 1) << "a covered cell loses a cover";
  EXPECT_FALSE(covered->killed);
}

TEST_F(AsciiBoardTest, WithPlaidsOnTheBoardAChipFliesToThemAndItsGoalWaitsForThatFlight) {
  Draw({"* r *"});
  recorder.goals = {{GameItem::ColorChip, ItemColor::Red}};
  // An otherwise empty plaid record is enough: its presence in plaidsData sends the chip to the
  // plaids and swaps chipFlyToGoalTime for chipFlyToPlaidGoalTime in the goal's delay.
  field->fieldData->plaidsData.push_back(field->fieldData->Make<PlaidData>());
  ItemData* chip = Item(1, 0);
  field->KillItem(chip, 0.1f, 0.2f, true);
  const float flight = GameParameters::Instance().chipFlyToPlaidGoalTime + 0.1f;
  auto plaids = recorder.Of(Kind::UpdatePlaids);
  ASSERT_EQ(plaids.size(), 1u);
  EXPECT_EQ(plaids[0].color, ItemColor::Red);
  EXPECT_FLOAT_EQ(plaids[0].delay, flight);
  auto goals = recorder.Of(Kind::UpdateGoal);
  ASSERT_EQ(goals.size(), 1u);
  EXPECT_FLOAT_EQ(goals[0].delay, flight);
}

TEST_F(AsciiBoardTest, AMatchSpreadsCarpetOnlyFromACarpetedCellAndOnlyWhereCarpetMayLie) {
  Draw({"r b/C1 r y",
        "* * * *",
        "g/A o g X"});
  // None of these three cells has carpet, so there is nothing to spread and the call changes
  // nothing.
  std::vector<CellData*> bare{Cell(0, 0), Cell(1, 0), Cell(2, 0)};
  board.HitCarpet(*field, bare);
  for (CellData* c : bare) EXPECT_FALSE(c->IsCarpet());
  EXPECT_EQ(recorder.Count(Kind::UpdateGoal), 0);

  // The first cell is carpeted and acts as the source for the whole list. Five cells go in and two
  // goals are counted: the source already had its carpet, and the box and the chained cell refuse
  // it.
  std::vector<CellData*> row{Cell(0, 2), Cell(1, 2), Cell(2, 2), Cell(3, 2), Cell(1, 0)};
  board.HitCarpet(*field, row);
  EXPECT_TRUE(Cell(1, 2)->IsCarpet());
  EXPECT_TRUE(Cell(2, 2)->IsCarpet());
  EXPECT_FALSE(Cell(3, 2)->IsCarpet()) << "no carpet under a box";
  EXPECT_FALSE(Cell(1, 0)->IsCarpet()) << "no carpet on a chained cell";
  EXPECT_EQ(recorder.Count(Kind::UpdateGoal), 2);
  ASSERT_TRUE(Cell(1, 2)->carpet->itemView);
  EXPECT_EQ(Cell(1, 2)->carpet->cellData, Cell(1, 2));
}

// The carpet belongs to the cell, so it stays at (1, 0) while the chips trade places and the red
// one arrives on it. With three matched, two new carpets are counted; with four, three.
TEST_F(AsciiBoardTest, ASwappedMatchThroughACarpetedCellCarpetsEveryMatchedCellAndCountsEach) {
  // The swap lifts the red chip into the carpeted cell: 3 in a row, or 4 (a bonus match).
  struct Case {
    const char* top;
    int matched;
  } cases[] = {{"r g/A r y", 3}, {"r g/A r r", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    Draw({c.top, "o r g b", "* * * *"});
    field->SwipeCell(*Cell(1, 1), SwipeDirection::SWIPE_UP);
    Advance(1.0f);
    for (int x = 0; x < c.matched; ++x) EXPECT_TRUE(Cell(x, 0)->IsCarpet()) << "cell " << x;
    if (c.matched == 3) {
      EXPECT_FALSE(Cell(3, 0)->IsCarpet()) << "the yellow chip is not in the match";
    }
    int counted = 0;
    // The matched chips may report goals as well, so just the carpet events are added up.
    for (const auto& e : recorder.Of(HitRecorder::Kind::UpdateGoal)) counted += e.item == GameItem::Carpet;
    EXPECT_EQ(counted, c.matched - 1) << "each new carpet counts once";
  }
}
TEST_F(AsciiBoardTest, ABlastHighlightsItsCellUnlessAShutterCoversIt) {
  Draw({"* r/U1 g *"});
  board.HitCell(*field, GameItem::LineHorizontal, *Cell(1, 0), 0.1f, 0.2f);
  board.HitCell(*field, GameItem::LineHorizontal, *Cell(2, 0), 0.1f, 0.2f);
  // Highlight is a delayed call on the cell's view. It is looked up among the pending calls before
  // time moves on, because it would leave that list once it ran.
  engine::Invoker& calls = Eng().Invokes();
  EXPECT_FALSE(calls.IsPending(Cell(1, 0)->cellView.Get(), "Highlight"));
  EXPECT_TRUE(Cell(1, 0)->shutter->killed) << "the shutter takes the blast";
  EXPECT_FALSE(Item(1, 0)->killed);
  EXPECT_TRUE(calls.IsPending(Cell(2, 0)->cellView.Get(), "Highlight"));
  EXPECT_TRUE(Item(2, 0)->killed);
}

TEST_F(AsciiBoardTest, NoItemIsHitBeforeTheFieldHasAppeared) {
  Draw({"* X *"});
  // The flag is set on the class, so it is shared by all item views and must be put back, or later
  // tests would have their hits refused too. Lives normally drop within the HitItem call, so an
  // unchanged count shows that the hit was dropped.
  ItemView::SetFieldAppearanceComplete(false);
  board.HitItem(*field, Item(1, 0), 0, 0.1f);
  ItemView::SetFieldAppearanceComplete(true);
  EXPECT_FALSE(Item(1, 0)->killed);
  EXPECT_EQ(Item(1, 0)->lives, 1);
}
