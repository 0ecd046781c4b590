// A dead record stays in its cell slot for its kind's delay after the hit's own delay, and the
// cell counts as covered until then.
#include "AsciiBoard.h"

using Kind = HitRecorder::Kind;

namespace {
// Stands in for the jelly controller: only its enabled flag is read.
class JellySwitch : public engine::Component {};
}  // namespace

// Four kinds of cover times two hit delays give eight boards, each played from the hit to the
// clearing of the slot. The wait is the sum of both delays, so the second round would catch code
// that ignores the hit's own delay.
TEST_F(AsciiBoardTest, ACoverSlotClearsExactlyAtItsDelayAfterTheHitDelay) {
  const GameParameters& p = GameParameters::Instance();
  struct Case {
    const char* token;
    // A pointer to member lets one loop body read a different slot of the cell for each kind.
    ItemData* CellData::*slot;
    float kindDelay;
  };
  for (float hitDelay : {0.0f, 0.1f})
    for (Case c : {Case{"r/I1", &CellData::ice, p.iceDataRemoveDelay}, Case{"r/C1", &CellData::chain, p.chainDataRemoveDelay},
                   Case{"r/L1", &CellData::cloud, p.cloudDataRemoveDelay}, Case{"r/J", &CellData::jelly, p.jellyDataRemoveDelay}}) {
      SCOPED_TRACE(std::string(c.token) + " hit delay " + std::to_string(hitDelay));
      Draw({"* * *", std::string("* ") + c.token + " *"});
      CellData* cell = Cell(1, 1);
      // The record is read through c.slot before the hit, so that the same pointer can be looked
      // for afterwards in the list and in the slot.
      ItemData* layer = cell->*c.slot;
      ASSERT_TRUE(layer);
      board.HitBlock(*field, *cell, hitDelay);
      EXPECT_TRUE(layer->killed);
      // The two places let go at different times: itemsData loses the record at the hit, the
      // cell's slot only after the delay. Code that walks the list therefore misses a record that
      // still covers its cell.
      EXPECT_EQ(std::count(field->fieldData->itemsData.begin(), field->fieldData->itemsData.end(), layer), 0)
          << "the record leaves the list at its death";
      // Checking 0.01 s before the moment and again at the moment pins the clearing from both
      // sides; a slot cleared too early or too late fails one of them.
      RunTo(c.kindDelay + hitDelay - 0.01);
      EXPECT_EQ(cell->*c.slot, layer) << "still set just before the delay";
      EXPECT_TRUE(cell->Blocked());
      RunTo(c.kindDelay + hitDelay);
      EXPECT_EQ(cell->*c.slot, nullptr) << "cleared at the delay";
      EXPECT_FALSE(cell->Blocked());
      engine::Destroy(field->gameObject());
      Step();
    }
}

// A plate has no delay of its own kind: hit with 0.2 s, its slot is still set at 0.19 s and empty
// at 0.2 s. The goal's update is reported at the hit and carries the delay along, while the check
// of the goals waits for the slot.
TEST_F(AsciiBoardTest, APlateSlotClearsAfterTheHitDelayAloneAndOnlyThenAreTheGoalsCheckedAgain) {
  Draw({"* r/P1 *"});
  CellData* cell = Cell(1, 0);
  ItemData* plate = cell->plate;
  board.HitPlate(*field, *cell, 0.2f);
  EXPECT_TRUE(plate->killed);
  ASSERT_EQ(recorder.Count(Kind::UpdateGoal), 1);
  EXPECT_EQ(recorder.Of(Kind::UpdateGoal)[0].item, GameItem::Plate);
  EXPECT_FLOAT_EQ(recorder.Of(Kind::UpdateGoal)[0].delay, 0.2f);
  RunTo(0.19);
  EXPECT_EQ(cell->plate, plate);
  EXPECT_EQ(recorder.Count(Kind::CheckGoals), 0) << "not at the hit";
  RunTo(0.2);
  EXPECT_EQ(cell->plate, nullptr);
  EXPECT_EQ(recorder.Count(Kind::CheckGoals), 1) << "when the slot clears";
}

TEST_F(AsciiBoardTest, TheJellyControllerGoesOffWithTheLastJellyOnly) {
  Draw({"* r/J g/J *"});
  // The component only has to exist on the field's object and be known to the field, since the
  // test reads nothing but its enabled flag.
  auto* controller = field->gameObject()->AddComponent<JellySwitch>();
  field->jellyController = controller;
  const float d = GameParameters::Instance().jellyDataRemoveDelay;
  board.HitBlock(*field, *Cell(1, 0), 0);
  EXPECT_EQ(recorder.Count(Kind::JellyDamaged), 1);
  Advance(d);
  EXPECT_EQ(Cell(1, 0)->jelly, nullptr);
  EXPECT_TRUE(controller->enabled()) << "one jelly remains";
  // The clock's starting point is set anew here. Without it the d seconds already spent on the
  // first jelly would count, and RunTo(d - 0.01) would lie in the past.
  Mark();
  board.HitBlock(*field, *Cell(2, 0), 0);
  RunTo(d - 0.01);
  EXPECT_TRUE(controller->enabled());
  RunTo(d);
  EXPECT_FALSE(controller->enabled());
}

TEST_F(AsciiBoardTest, AOneLifeShutterHitAtItsTopClearsThatCellAfterTheShutterDelay) {
  Draw({"* */U1 *"});
  CellData* cell = Cell(1, 0);
  ShutterData* shutter = cell->shutter;
  ASSERT_TRUE(shutter);
  board.HitBlock(*field, *cell, 0.05f);
  EXPECT_TRUE(shutter->killed);
  // The hit's 0.05 s is added to the shutter's own delay, the same sum as for the other covers.
  const float d = GameParameters::Instance().shutterDataRemoveDelay + 0.05f;
  RunTo(d - 0.01);
  EXPECT_EQ(cell->shutter, shutter);
  RunTo(d);
  EXPECT_EQ(cell->shutter, nullptr);
  EXPECT_FALSE(cell->Blocked());
}

TEST_F(AsciiBoardTest, AKilledItemLeavesItsCellAfterItsDataRemoveDelay) {
  Draw({"* X *"});
  CellData* cell = Cell(1, 0);
  ItemData* box = cell->itemData;
  const float d = GameParameters::Instance().boxDataRemoveDelay;
  // Here the caller hands in the removal delay itself as the last argument, whereas HitBlock is
  // given only the hit's delay. The kill is counted at once, though the cell keeps the dead record
  // until d.
  board.HitItem(*field, box, 0, d);
  EXPECT_TRUE(box->killed);
  EXPECT_EQ(recorder.Count(Kind::CountKill), 1);
  RunTo(d - 0.01);
  EXPECT_EQ(cell->itemData, box);
  RunTo(d);
  EXPECT_EQ(cell->itemData, nullptr);
}

// A snail is held twice: in the snail slot of each cell on its path, and as the item of the last
// one. Its removal has to undo both, and a call on a cell without a snail must change nothing.
TEST_F(AsciiBoardTest, ASnailLeavesEveryCellOfItsPathAndOnlyItselfLeavesItsLastCell) {
  auto rows = Rows(5, 3);
  for (auto& cell : rows.front()) cell.clear();
  // The path is a list of x,y pairs joined by colons; three pairs make the three cells checked
  // below.
  rows[1][0] = "snail=\"0,0:1,0:2,0\"";  // field (1, 2) to (3, 2)
  field = Build(Level(rows), &board);
  board.Attach(*field);
  CellData* last = field->GetCellByCoord(3, 2);
  ASSERT_TRUE(last->snail);
  SnailData* snail = last->snail;
  ASSERT_EQ(snail->cells.size(), 3u);
  ASSERT_EQ(last->itemData, snail);

  board.RemoveSnailData(*field, *field->GetCellByCoord(4, 2), 0);  // a cell without a snail
  // A removal with no delay is still given time to run: 0.02 s is a little more than one frame of
  // a sixtieth of a second.
  Advance(0.02f);
  EXPECT_EQ(last->snail, snail);

  board.RemoveSnailData(*field, *last, 0);
  Advance(0.02f);
  // The snail's own list of cells is still read after the removal, so it must outlive the clearing
  // of the slots.
  for (CellData* c : snail->cells) EXPECT_EQ(c->snail, nullptr);
  EXPECT_EQ(last->itemData, nullptr);
}

// The last cell's item may be cleared only while it is the snail itself. Clearing it without that
// comparison would drop a piece that has since moved in.
TEST_F(AsciiBoardTest, AnotherItemInTheSnailsLastCellStaysWhenTheSnailIsRemoved) {
  auto rows = Rows(5, 3);
  for (auto& cell : rows.front()) cell.clear();
  rows[1][0] = "snail=\"0,0:1,0\"";
  field = Build(Level(rows), &board);
  CellData* last = field->GetCellByCoord(2, 2);
  ASSERT_TRUE(last->snail);
  ItemData* chip = field->fieldData->Make<ItemData>(GameItem::ColorChip, ItemColor::Red);
  // The link between piece and cell has two ends, and both are set by hand, as in a real move.
  chip->cellData = last;
  last->itemData = chip;  // the snail's record already left; a piece took the cell
  board.RemoveSnailData(*field, *last, 0);
  Advance(0.02f);
  EXPECT_EQ(last->snail, nullptr);
  EXPECT_EQ(last->itemData, chip) << "the piece is not lost";
}
