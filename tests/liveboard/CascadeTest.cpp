// Falls, refills, portals, waiting groups and the field check on the manual clock.
#include "LiveBoardFixture.h"
#include "field/MoveSearch.h"
#include "engine/io/Log.h"

namespace {
LiveGravity* GravityOf(ItemData* item) { return item->itemView->GetComponent<LiveGravity>(); }
}  // namespace

TEST_F(LiveBoardTest, AMatchKillsFallsRefillsAndCascadesToACalmBoardCheckedOnceHalfASecondAfterTheLastLanding) {
  GameField* f = BuildPainted(6, 7);
  // The swipe carries the red at (3, 4) down to (3, 5), where it joins (1, 5) and (2, 5) in a row
  // of three.
  Paint(f, {{1, 5, ItemColor::Red}, {2, 5, ItemColor::Red}, {3, 4, ItemColor::Red}});
  ItemData* above = f->GetCellByCoord(1, 4)->itemData;  // falls one cell into (1, 5)
  f->SwipeCell(*f->GetCellByCoord(3, 4), SwipeDirection::SWIPE_DOWN);
  int frames = StepUntilChecked(600);
  ASSERT_GT(frames, 0) << "the cascade calms within 10 s";
  // The clock moves in whole frames, so the check can come up to a frame after the exact 0.5 s;
  // one and a half frames, 0.025 s, allow for that.
  EXPECT_NEAR(engine::Time::GameTime() - board.lastArmed, 0.5, 1.5 / 60) << "0.5 s after the last landing";
  EXPECT_GE(board.chipKills[static_cast<int>(ItemColor::Red)], 3);
  // The piece may itself be matched later in the cascade, so its cell is read only while it is
  // still alive.
  EXPECT_TRUE(above->killed || above->cellData->y >= 5) << "the piece above fell";

  for (CellData& c : f->fieldData->cellsData) {
    if (!c.exist) continue;
    ASSERT_TRUE(c.itemData) << c.x << "," << c.y << " is refilled";
    EXPECT_FALSE(c.itemData->placeholder);
    EXPECT_FALSE(c.itemData->killed);
    ASSERT_TRUE(c.itemData->itemView);
    ExpectAt(f, c.itemData, c.x, c.y);
  }
  EXPECT_TRUE(board.FieldIsCalm(*f));
  EXPECT_FALSE(MoveSearch::MatchExist(*f->fieldData));
  // 120 frames are 2 s, four times the check's delay, so a second check would have had time to
  // run.
  Step(120);
  EXPECT_EQ(board.checksRun, 1) << "a calm board is checked once";
}

TEST_F(LiveBoardTest, AFallingNeighbourMakesAGroupWaitUntilItRests) {
  GameField* f = BuildPainted(5, 5);
  Paint(f, {{1, 4, ItemColor::Red}, {2, 4, ItemColor::Red}, {3, 4, ItemColor::Red}});
  ItemData* first = f->GetCellByCoord(1, 4)->itemData;
  ItemData* moving = f->GetCellByCoord(3, 4)->itemData;
  // Set by hand: the piece still lies in (3, 4) and completes the red row, but it counts as
  // falling, which is enough to hold the whole group back.
  GravityOf(moving)->currentItemState = LiveGravity::ItemState::Fall;
  board.FindMatch(*f, *first->cellData, nullptr);
  EXPECT_FALSE(first->killed) << "the group waits";
  EXPECT_TRUE(GravityOf(first)->itemIsWaiting);
  // The waiter hangs on the piece that moves, not on the one that waits, so the end of that move
  // can wake the group.
  ASSERT_EQ(moving->itemView->moveDoneWaiters.size(), 1u);
  EXPECT_EQ(moving->itemView->moveDoneWaiters[0].Get(), first->itemView.Get());

  Step(20);  // the moving piece lands, rests, searches and takes the group
  EXPECT_TRUE(first->killed);
  EXPECT_TRUE(moving->killed);
}

TEST_F(LiveBoardTest, APieceEnteringAPortalVanishesAndACopyFallsOutOfTheExit) {
  GameField* f = BuildPainted(3, 5, PortalRows());
  CellData* entrance = f->GetCellByCoord(2, 2);
  CellData* exit = f->GetCellByCoord(2, 4);
  ASSERT_TRUE(entrance->portalIn && exit->portalOut);
  ItemData* traveller = entrance->itemData;
  ASSERT_TRUE(traveller);
  // The colour and the two lives mark the traveller, so the copy at the exit can be told from a
  // fresh refill.
  traveller->itemColor = ItemColor::Violet;
  traveller->lives = 2;
  // Emptying the exit cell is what lets the traveller set off.
  f->KillItem(exit->itemData, 0, 0, true);

  for (int i = 0; i < 60 && !traveller->killed; ++i) Step();
  ASSERT_TRUE(traveller->killed) << "the old record leaves the board";
  // The record is still read through its pointer after it has left itemsData, and its view lives
  // on for a while to play the way into the portal.
  EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), traveller), 0);
  ASSERT_TRUE(exit->itemData);
  EXPECT_NE(exit->itemData, traveller);
  EXPECT_TRUE(exit->itemData->teleported);
  EXPECT_EQ(exit->itemData->itemColor, ItemColor::Violet);
  EXPECT_EQ(exit->itemData->lives, 2);
  ASSERT_TRUE(exit->itemData->itemView);
  ItemView* oldView = traveller->itemView.Get();
  ASSERT_TRUE(oldView);
  EXPECT_TRUE(oldView->portalInTransform);

  ASSERT_GT(StepUntilChecked(600), 0);
  EXPECT_FALSE(traveller->itemView) << "the old view sank into the portal and is gone";
  for (CellData* c : {entrance, exit, f->GetCellByCoord(2, 1), f->GetCellByCoord(2, 5)}) EXPECT_TRUE(c->itemData);
}

TEST_F(LiveBoardTest, APortalLoopThatNeverCalmsSaysSoOnceAfterThirtySecondsAndKeepsFraming) {
  GameField* f = BuildPortalLoop();
  engine::LogCapture log(false);
  // With the 2 s already spent this makes 28 s, just short of the limit; the next 30 s bring it to
  // 58 s, well past it.
  Step(26 * 60);  // busy since the build, 2 s before
  EXPECT_FALSE(log.Contains("field not calm for 30 s"));
  Step(30 * 60);
  auto lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "field not calm for 30 s"), 1) << "said once";
  EXPECT_EQ(board.checksRun, 0);
  int pieces = 0;
  for (CellData& c : f->fieldData->cellsData) pieces += c.itemData && !c.itemData->killed && !c.itemData->placeholder;
  EXPECT_EQ(pieces, 2) << "nothing is lost or doubled on the way round";
}

// A piece at rest falls from its cell only while its view rests there: taken under another
// object at local zero it stays put when the cell below opens, and falls once it is back.
TEST_F(LiveBoardTest, ARestingPieceMovedUnderAnotherParentFallsOnlyOnceBackUnderItsCell) {
  GameField* f = BuildPainted(1, 3);
  ItemData* top = f->GetCellByCoord(1, 1)->itemData;
  ASSERT_TRUE(top && top->itemView);
  engine::Transform* t = top->itemView->transform();
  engine::Transform* home = t->parent();
  ASSERT_EQ(home, f->GetCellByCoord(1, 1)->cellView->transform());
  engine::GameObject* away = engine::GameObject::Create("Away");
  away->transform()->SetPosition({40, 40, 0});
  // Under its own cell a resting piece lies at local zero too, so the parent is all that tells the
  // two cases apart.
  t->SetParent(away->transform(), false);
  t->localPosition = {};

  // Opens (1, 3): the middle piece drops into it and leaves (1, 2) empty right under the top
  // piece.
  f->KillItem(f->GetCellByCoord(1, 3)->itemData, 0, 0, true);
  Step(90);  // the middle piece falls into the bottom cell
  EXPECT_EQ(top->cellData, f->GetCellByCoord(1, 1)) << "away from its cell it does not fall";
  EXPECT_EQ(GravityOf(top)->currentItemState, LiveGravity::ItemState::Idle);

  t->SetParent(home, false);
  t->localPosition = {};
  Step(90);
  EXPECT_EQ(top->cellData, f->GetCellByCoord(1, 2)) << "back under its cell it falls";
}
