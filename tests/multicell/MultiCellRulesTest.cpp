// The board rules of the multi-cell obstacles on live fields: plaids counting chips, the snail
// crawling, closing and drinking, bulbs breaking one slot per hit and columns sinking. The live
// board runs these rules in front of the recorder, which stands in for the goals panel.
#include "liveboard/AsciiBoard.h"

#include <set>

#include "field/BulbData.h"
#include "match/live/MultiCellRules.h"
#include "field/SnailData.h"
#include "field/SpecialItemData.h"
#include "engine/core/Random.h"
#include "match/views/BulbsView.h"
#include "match/views/ColumnView.h"
#include "match/views/PlaidView.h"
#include "match/views/ShutterView.h"
#include "match/views/SnailView.h"
#include "engine/render/SpriteRenderer.h"
#include "level/FieldAppearanceController.h"

using Kind = HitRecorder::Kind;

namespace {
// Lets a test hold the field in the state where a colour bomb is collecting, without firing one.
// It is installed as the field's bonusesActivator, and flipping `active` notifies nobody: the
// rules see the new value only when they next ask.
class ColorBombSwitch : public engine::Component, public IColorBombState {
 public:
  bool active = false;
  bool ColorBombActivated() const override { return active; }
};
}  // namespace

// Each test draws its board with DrawWith, which also sets the time mark, and then reads the state
// at moments counted from that mark. The times given to RunUntil are not added up: RunUntil(0.05)
// followed by RunUntil(0.45) runs 0.40 s more, not 0.45 s.
class MultiCellRulesTest : public AsciiBoardTest {
 protected:
  // A board of `width` x `height` cells with no two side neighbours of one colour; `special`
  // gives the attributes of some cells (token column c, row r) in place of their chip.
  GameField* DrawWith(int width, int height, const std::map<std::pair<int, int>, std::string>& special,
                      const std::string& extra = "") {
    static const char* const kColorNames[] = {"Blue", "Green", "Red", "Violet", "Yellow", "Orange"};
    // The rows are indexed [r][c], while the keys of `special` and the Cell and Item helpers take
    // the column first.
    std::vector<std::vector<std::string>> rows(height, std::vector<std::string>(width));
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        // An entry with an empty string still replaces the chip. Tests use it for the cells that a
        // larger obstacle covers from its first cell.
        auto it = special.find({c, r});
        int x = c + 1, y = r + 1;
        // A step right changes the sum by 1 and a step down by 2, so neither neighbour can land on
        // the same index modulo 6. Cell (0, 0) gives 1 + 2 = 3, Violet; the one to its right gives
        // 4, Yellow; the one below gives 5, Orange. Chips set through `special` are outside this
        // guarantee.
        rows[r][c] = it != special.end() ? it->second
                                         : std::string("chipColor=\"") + kColorNames[(x + 2 * y) % 6] + "\"";
      }
    field = Build(Level(rows, extra), &board);
    board.Attach(*field);
    LiveFieldLoop::Of(*field)->shuffleCounter = 3;
    // The new board gets its first frames here, before the counters are cleared, so that checksRun
    // and the recorder hold only what the test itself causes.
    Step(60);
    board.checksRun = 0;
    recorder.Clear();
    // The mark comes last, so the frames run above do not count towards the times a test gives to
    // RunUntil.
    MarkNow();
    return field;
  }
  // Frames of 1/60 s until `seconds` after the mark (timed steps start one another frame by frame).
  void RunUntil(double seconds) { Wait(MarkTime() + seconds - Now()); }
  // The end is fixed once and the last frame is cut to fit, so the clock stops at the asked time
  // and not up to a frame later. The 1e-6 margin keeps rounding from adding one more, almost empty
  // frame. A negative duration, as from RunUntil with a time already past, runs no frame.
  void Wait(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end - 1e-6) Advance(static_cast<float>(std::min(1.0 / 60, end - Now())));
  }
  double MarkTime() const { return mark; }
  // The base fixture's mark is taken together with this one, so both stand for the same moment.
  void MarkNow() {
    Mark();
    mark = Now();
  }
  double mark = 0;
  static std::string Chip(const char* color) { return std::string("chipColor=\"") + color + "\""; }
  // Counts calls since the recorder was last cleared, which DrawWith does. It adds up the calls
  // and not any amount they carry.
  int GoalCalls(GameItem item) const {
    int n = 0;
    for (const auto& e : recorder.Of(Kind::UpdateGoal)) n += e.item == item;
    return n;
  }
  SnailData* SnailAt(int c, int r) const { return Cell(c, r)->snail; }
  // Gives null when the item's view is not a SnailView, but reads `s` without a check, so a test
  // must be sure the snail exists first.
  SnailView* ViewOf(SnailData* s) const { return dynamic_cast<SnailView*>(s->itemView.Get()); }
};

// ---- Plaid ----------------------------------------------------------------------------------

TEST_F(MultiCellRulesTest, OneRedChipCountsForEveryRedPlaidAndTheOneThatReachesZeroIsDestroyed) {
  // Cell (4, 2) lies outside all three plaids and would be Orange by the pattern (5 + 2 * 3 = 11,
  // index 5), so its red is set by hand.
  DrawWith(5, 3, {{{4, 2}, Chip("Red")}},
           "<Plaid color=\"Red\" count=\"3\" fieldPartIndex=\"0\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\" />"
           "<Plaid color=\"Red\" count=\"1\" fieldPartIndex=\"0\" x1=\"3\" y1=\"0\" x2=\"4\" y2=\"0\" />"
           "<Plaid color=\"Blue\" count=\"2\" fieldPartIndex=\"0\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"1\" />");
  auto plaids = field->fieldData->plaidsData;
  ASSERT_EQ(plaids.size(), 3u);
  PlaidData *three = plaids[0], *one = plaids[1], *blue = plaids[2];
  // The reference is taken while the view lives. After the plaid's end it must read as empty,
  // which a raw pointer could not show.
  engine::Ref<PlaidView> oneView = one->plaidView;

  // One chip is not shared out between the plaids: each red one loses 1, so 3 becomes 2 and 1
  // becomes 0 in the same call, before any frame runs.
  board.KillItem(*field, Item(4, 2), 0, 0.1f, true);  // a red chip dies
  EXPECT_EQ(three->count, 2);
  EXPECT_EQ(one->count, 0);
  EXPECT_EQ(blue->count, 2);
  EXPECT_TRUE(Cell(3, 0)->IsPlaid());  // freed only after the death is shown
  RunUntil(3.0);
  // The record is read after the plaid has left plaidsData, so being removed from the list must
  // not free it.
  EXPECT_TRUE(one->killed);
  EXPECT_FALSE(three->killed);
  EXPECT_EQ(field->fieldData->plaidsData, (std::vector<PlaidData*>{three, blue}));
  EXPECT_FALSE(Cell(3, 0)->IsPlaid());
  EXPECT_FALSE(Cell(4, 0)->IsPlaid());
  EXPECT_TRUE(Cell(0, 0)->IsPlaid());
  EXPECT_FALSE(oneView.Get()) << "the dead plaid's view is gone";
  ASSERT_TRUE(three->plaidView);
  EXPECT_EQ(three->plaidView->count, 2);  // the badge shows what is still wanted

  // A colour no plaid wants is not taken; a count of 0 takes nothing.
  EXPECT_FALSE(MultiCellRules::UpdatePlaidsData(*field, ItemColor::Green, 1, 0));
  // Red is still wanted here, two more by the first plaid, so it is the amount of 0 alone that
  // makes the call return false.
  EXPECT_FALSE(MultiCellRules::UpdatePlaidsData(*field, ItemColor::Red, 0, 0));
  EXPECT_EQ(three->count, 2);
}

TEST_F(MultiCellRulesTest, APlaidWithLevelCountZeroWantsTheChipsOfItsColourOutsideEveryPlaid) {
  // Five blue chips in the open, two more under the plaids.
  std::map<std::pair<int, int>, std::string> cells;
  // The odd columns are blue, which gives two open blue chips in this row; the three set in row 2
  // make five.
  for (int c = 0; c < 5; ++c) cells[{c, 3}] = Chip(c % 2 ? "Blue" : "Green");
  cells[{0, 2}] = Chip("Blue");
  cells[{2, 2}] = Chip("Blue");
  cells[{4, 2}] = Chip("Blue");
  cells[{0, 0}] = Chip("Blue");  // under the first plaid
  cells[{4, 0}] = Chip("Blue");  // under the second
  // The pattern would make this cell Blue (4 + 2 * 1 = 6, index 0) and raise the open count to
  // six. Cell (1, 1) is Blue by the pattern as well, but it lies under the first plaid and so is
  // not counted.
  cells[{3, 0}] = Chip("Green");
  DrawWith(5, 4, cells,
           "<Plaid color=\"Blue\" count=\"0\" fieldPartIndex=\"0\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\" />"
           "<Plaid color=\"Red\" count=\"2\" fieldPartIndex=\"0\" x1=\"4\" y1=\"0\" x2=\"4\" y2=\"0\" />");
  // The board is counted independently of the rule. If the colour pattern changes, the assertion
  // on the fixture fails first and the plaid's own count is not blamed.
  int blueOutside = 0;
  for (const CellData& c : field->fieldData->cellsData)
    if (c.itemData && c.itemData->itemColor == ItemColor::Blue && !c.plaid) ++blueOutside;
  ASSERT_EQ(blueOutside, 5) << "the fixture's own count";
  PlaidData* plaid = field->fieldData->plaidsData.at(0);
  EXPECT_EQ(plaid->count, 5);
  EXPECT_EQ(plaid->plaidView->count, 5);
}

// The two plaids cover 3 x 3 cells and a single cell. Both badge heights fit -(rows - 1) / 2 -
// 0.1: -1.1 for three rows and -0.1 for one. The single cell has no neighbour to link to, hence no
// links.
TEST_F(MultiCellRulesTest, PlaidViewGeometryAndGatheredPushes) {
  DrawWith(4, 3, {},
           "<Plaid color=\"Red\" count=\"9\" fieldPartIndex=\"0\" x1=\"0\" y1=\"0\" x2=\"2\" y2=\"2\" />"
           "<Plaid color=\"Blue\" count=\"9\" fieldPartIndex=\"0\" x1=\"3\" y1=\"0\" x2=\"3\" y2=\"0\" />");
  PlaidView* big = field->fieldData->plaidsData[0]->plaidView.Get();
  PlaidView* small = field->fieldData->plaidsData[1]->plaidView.Get();
  EXPECT_EQ(big->linkCount, 3);  // ceil(1 / 0.375)
  EXPECT_NEAR(big->badge->transform()->localPosition.y, -1.1f, 1e-4f);
  EXPECT_EQ(small->linkCount, 0);
  EXPECT_NEAR(small->badge->transform()->localPosition.y, -0.1f, 1e-4f);
  EXPECT_EQ(big->partCount, 9);

  // Two chips in one wave: one push with both forces, clamped; started right of the badge, it
  // goes left.
  big->UpdateForceDirectionBalance(-1, 0);
  big->UpdateForceDirectionBalance(-1, 0);
  big->ApplyForce(0.05f);
  big->ApplyForce(0.05f);
  RunUntil(0.5);
  EXPECT_EQ(big->pushes, 1);
  EXPECT_FLOAT_EQ(big->lastImpulse, -GameParameters::Instance().plaidGoalMaxForce);
  EXPECT_FALSE(big->forceApplied) << "reset after the push";
}

// ---- Snail ----------------------------------------------------------------------------------

TEST_F(MultiCellRulesTest, ASnailHitFourTimesOnAThreeCellPathCountsThreeCrawlsOnceAndDrinks) {
  // The path has three cells and therefore two steps. Its last cell is given no chip because the
  // snail's own record stands there as the item, while the middle cell keeps an ordinary chip.
  DrawWith(4, 2, {{{0, 0}, "snail=\"0,0:1,0:2,0\" chipColor=\"Green\""}, {{2, 0}, ""}});
  SnailData* snail = SnailAt(0, 0);
  ASSERT_TRUE(snail);
  ASSERT_EQ(snail->cells.size(), 3u);
  ASSERT_TRUE(ViewOf(snail));
  EXPECT_EQ(Cell(2, 0)->itemData, snail) << "the droplet's cell";

  // A hit is owed as a step only while pointer + hitCounter is below 3 before it. The first three
  // hits find 0, 1 and 2; the fourth finds 3 and adds nothing.
  for (int i = 0; i < 4; ++i) board.HitBlock(*field, *Cell(0, 0), 0);
  RunUntil(0.05);
  EXPECT_EQ(snail->hitCounter, 3) << "pointer + owed steps stays below the path length";
  // The fourth hit is recorded too, although it adds no step.
  EXPECT_EQ(recorder.Count(Kind::HitSnail), 4);
  EXPECT_EQ(snail->pointer, 0) << "a standing snail waits for the start delay";
  RunUntil(0.45);
  EXPECT_EQ(snail->pointer, 0);

  RunUntil(0.9);  // the start delay and the first step's data move
  EXPECT_EQ(snail->pointer, 1);
  EXPECT_EQ(snail->hitCounter, 2);
  EXPECT_EQ(snail->cellData, Cell(1, 0));
  EXPECT_TRUE(Cell(1, 0)->IsCellBlockedBySnail());
  EXPECT_FALSE(Cell(0, 0)->IsCellBlockedBySnail()) << "the cell left is free";
  EXPECT_TRUE(snail->moving) << "the next step, onto the droplet, follows";
  // The goal is not counted per crawl: it stays at 0 here, after the first step, and becomes 1
  // only at the end of the path.
  EXPECT_EQ(GoalCalls(GameItem::Snail), 0);

  RunUntil(4.0);  // the drinking takes 2 s
  EXPECT_TRUE(snail->killed);
  EXPECT_EQ(snail->pointer, 2);
  // Three steps were owed and the way from index 0 to index 2 used two, which leaves 1.
  EXPECT_EQ(snail->hitCounter, 1) << "the third owed step is never used";
  EXPECT_EQ(GoalCalls(GameItem::Snail), 1);
  for (int c = 0; c < 3; ++c) EXPECT_FALSE(Cell(c, 0)->snail) << c;
  EXPECT_NE(Cell(2, 0)->itemData, snail);
  const auto& items = field->fieldData->itemsData;
  // The pointer is compared with the list after the snail's end, and its fields are read as well,
  // so the record has to outlive its removal from itemsData.
  EXPECT_EQ(std::find(items.begin(), items.end(), snail), items.end());
  EXPECT_EQ(snail->cells.size(), 3u) << "the view never cuts the record's path";

  // Hits after the end count nothing.
  board.HitBlock(*field, *Cell(2, 0), 0);
  RunUntil(4.5);
  EXPECT_EQ(GoalCalls(GameItem::Snail), 1);
}

TEST_F(MultiCellRulesTest, ASnailFacingABoxClosesForgetsItsStepsAndReopensWhenTheFieldCalms) {
  DrawWith(4, 2, {{{0, 0}, "snail=\"0,0:1,0:2,0\" chipColor=\"Green\""}, {{1, 0}, "blockerStatic=\"1\""}, {{2, 0}, ""}});
  SnailData* snail = SnailAt(0, 0);
  SnailView* view = ViewOf(snail);
  ASSERT_TRUE(view);
  // One hit is enough to close it: the snail tries the step, finds the box ahead, drops the owed
  // step and stays at index 0.
  board.HitBlock(*field, *Cell(0, 0), 0);
  RunUntil(1.0);
  EXPECT_TRUE(view->nextCellBlocked);
  EXPECT_EQ(snail->hitCounter, 0);
  EXPECT_EQ(snail->pointer, 0);

  board.HitBlock(*field, *Cell(0, 0), 0);  // a closed snail ignores hits
  RunUntil(1.1);
  EXPECT_EQ(snail->hitCounter, 0);

  board.KillItem(*field, Item(1, 0), 0, 0.1f, true);
  RunUntil(3.0);  // the box is gone and the field check finds the field calm
  // DrawWith set this counter to 0, so a value above it proves that a field check ran after the
  // start. The snail is expected to open again through that check.
  EXPECT_GT(board.checksRun, 0);
  EXPECT_FALSE(view->nextCellBlocked);
  // A fresh hit is needed, since the steps owed before the snail closed were dropped and opening
  // does not bring them back.
  board.HitBlock(*field, *Cell(0, 0), 0);
  RunUntil(4.0);
  EXPECT_EQ(snail->pointer, 1) << "open again, it crawls";
}

TEST_F(MultiCellRulesTest, WhileAColourBombCollectsASnailKeepsItsStepsUntilTheBombEnds) {
  // Four cells, so the last index is 3. The two steps owed below end at index 2, one short of the
  // droplet, and the snail stops there without drinking.
  DrawWith(5, 2, {{{0, 0}, "snail=\"0,0:1,0:2,0:3,0\" chipColor=\"Green\""}, {{3, 0}, ""}});
  auto* bomb = field->gameObject()->AddComponent<ColorBombSwitch>();
  field->bonusesActivator = bomb;
  SnailData* snail = SnailAt(0, 0);
  bomb->active = true;
  board.HitBlock(*field, *Cell(0, 0), 0);
  board.HitBlock(*field, *Cell(0, 0), 0);
  RunUntil(1.5);
  EXPECT_EQ(snail->pointer, 0);
  EXPECT_EQ(snail->hitCounter, 2) << "owed, not forgotten";
  bomb->active = false;
  // Clearing the flag starts nothing by itself, so the test asks for the update that sets a
  // waiting snail going.
  board.MultiCell().UpdateSnails(*field, 0);
  RunUntil(2.5);
  EXPECT_EQ(snail->pointer, 2);
  EXPECT_EQ(snail->hitCounter, 0);
  EXPECT_FALSE(snail->moving);
}

TEST_F(MultiCellRulesTest, WhichCellsASnailMayEnter) {
  DrawWith(5, 2, {{{0, 0}, "snail=\"0,0:1,0:2,0:3,0\" chipColor=\"Green\""},
                  {{2, 0}, "chipColor=\"Red\" chain=\"1\""},
                  {{3, 0}, ""},
                  {{4, 0}, "stone=\"1\""}});
  SnailData* snail = SnailAt(0, 0);
  struct Case {
    int c;
    bool enters;
  };
  // In order: the snail's own head, a plain chip, a chained chip, the droplet's cell whose item is
  // the snail itself, and a stone. Column 4 is not on the path, so the answer depends on the
  // cell's contents and not on whether the path leads there.
  for (Case k : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(k.c);
    EXPECT_EQ(MultiCellRules::SnailMayEnter(*snail, *Cell(k.c, 0)), k.enters);
  }
  // A cell that only this snail blocks, without an item.
  CellData* head = Cell(0, 0);
  ItemData* chip = head->itemData;
  // The chip is only set aside for this one question and put back below, so the board is whole
  // again when the test ends.
  head->itemData = nullptr;
  EXPECT_TRUE(MultiCellRules::SnailMayEnter(*snail, *head));
  head->itemData = chip;
}

// ---- Bulbs ----------------------------------------------------------------------------------

class BulbsTest : public MultiCellRulesTest {
 protected:
  // The shelf covers the four cells from (1, 0) to (2, 1), with a red chip to its left. The level
  // gives all four slots a colour and the last is then emptied by hand, but `lives` is not lowered
  // with it; tests that count lives call Reset first.
  BulbData* Shelf() {
    DrawWith(4, 3, {{{1, 0}, "bulb=\"0:Red,Red,Blue,Green\""}, {{2, 0}, ""}, {{1, 1}, ""}, {{2, 1}, ""}, {{0, 0}, Chip("Red")}});
    auto* bulbs = dynamic_cast<BulbData*>(Item(1, 0));
    if (bulbs) bulbs->colors[3] = ItemColor::None;  // slots red, red, blue, none
    return bulbs;
  }
  // Relights the same shelf so that one board serves many seeds; without it the shelf would run
  // out of bulbs after a few rounds. Three lives match the three lit slots. Only the record is
  // restored, so the view's wave guard must clear with time.
  void Reset(BulbData* bulbs, int seed) {
    bulbs->colors[0] = bulbs->colors[1] = ItemColor::Red;
    bulbs->colors[2] = ItemColor::Blue;
    bulbs->colors[3] = ItemColor::None;
    bulbs->lives = 3;
    engine::Random::Seed(seed);
  }
};

TEST_F(BulbsTest, ARedMatchBreaksOneOfTheRedSlotsAtRandom) {
  BulbData* bulbs = Shelf();
  ASSERT_TRUE(bulbs);
  std::set<int> broken;
  for (int seed = 1; seed <= 12; ++seed) {
    Reset(bulbs, seed);
    board.HitAround(*field, *Cell(0, 0), ItemColor::Red);  // the red chip's match beside the shelf
    int slot = -1;
    // Slot 3 is skipped because it was empty before the hit and would otherwise be taken for the
    // broken one.
    for (int i = 0; i < 4; ++i)
      if (bulbs->colors[i] == ItemColor::None && i != 3) slot = i;
    ASSERT_TRUE(slot == 0 || slot == 1) << "seed " << seed << " broke slot " << slot;
    broken.insert(slot);
    EXPECT_EQ(bulbs->lives, 2);
    Wait(0.5);  // the view's wave guard clears
  }
  // Both red slots have to come up within the twelve seeds. This depends on the order of random
  // draws, so an extra draw ahead of the choice can change which slots appear.
  EXPECT_EQ(broken, (std::set<int>{0, 1}));
  EXPECT_EQ(GoalCalls(GameItem::Bulbs), 12) << "each bulb is one goal item";
}

TEST_F(BulbsTest, AHitWithAColourNoSlotHasOrASecondHitInOneWaveDoesNothing) {
  BulbData* bulbs = Shelf();
  Reset(bulbs, 3);
  // Shelf emptied the only green slot, so this hit finds nothing. It must not set the wave guard
  // either, since the blue hit right after it still counts.
  board.Rules().HitBulbs(*field, *Cell(1, 0), 0, ItemColor::Green);
  EXPECT_EQ(bulbs->lives, 3);
  board.Rules().HitBulbs(*field, *Cell(1, 0), 0, ItemColor::Blue);
  EXPECT_EQ(bulbs->colors[2], ItemColor::None);
  // No frame has run since the blue hit, so this one belongs to the same wave and is refused
  // although two red slots are lit.
  board.Rules().HitBulbs(*field, *Cell(1, 0), 0, ItemColor::Red);
  EXPECT_EQ(bulbs->lives, 2) << "the wave guard";
  EXPECT_EQ(GoalCalls(GameItem::Bulbs), 1);
}

TEST_F(BulbsTest, TheAirplaneBreaksTheSlotUnderItOrARandomLitOneWhenThatIsEmpty) {
  BulbData* bulbs = Shelf();
  struct Case {
    int c, r;
    std::set<int> slots;
  };
  // The slots run clockwise from the top left: (1, 0) is slot 0, (2, 0) slot 1, (2, 1) slot 2 and
  // (1, 1) slot 3. Slot 3 is empty, so a hit on (1, 1) may break any of the three lit ones.
  for (const Case& k : {Case{2, 0, {1}}, Case{2, 1, {2}}, Case{1, 0, {0}}, Case{1, 1, {0, 1, 2}}}) {
    for (int seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(testing::Message() << k.c << "," << k.r << " seed " << seed);
      Reset(bulbs, seed);
      board.HitCell(*field, GameItem::Airplane, *Cell(k.c, k.r), 0, 0);
      int broken = -1;
      for (int i = 0; i < 3; ++i)
        if (bulbs->colors[i] == ItemColor::None) broken = i;
      // When nothing broke, `broken` stays -1, which is in none of the sets, so a missed hit fails
      // here as well.
      EXPECT_TRUE(k.slots.count(broken));
      EXPECT_EQ(bulbs->colors[3], ItemColor::None);
      Wait(0.5);
    }
  }
}

TEST_F(BulbsTest, TheFourthBulbEndsTheShelfAndFreesItsCells) {
  BulbData* bulbs = Shelf();
  // The slot that Shelf emptied is lit again, and the lives are raised with it to keep one life
  // per lit slot.
  bulbs->colors[3] = ItemColor::Green;
  bulbs->lives = 4;
  for (int i = 0; i < 4; ++i) {
    board.HitCell(*field, GameItem::None, *Cell(1, 0), 0, 0);
    // Half a second between hits lets the wave guard clear; without the wait the later hits would
    // be refused.
    Wait(0.5);
  }
  EXPECT_TRUE(bulbs->killed);
  EXPECT_FALSE(BulbsUtils::BulbsHasColor(Cell(1, 0)) && !bulbs->killed);
  Wait(0.5);
  // The cells are compared with the shelf and not with null, because chips may have fallen into
  // them by now.
  for (auto [c, r] : {std::pair{1, 0}, {2, 0}, {1, 1}, {2, 1}}) EXPECT_NE(Item(c, r), bulbs) << c << "," << r;
  const auto& items = field->fieldData->itemsData;
  EXPECT_EQ(std::find(items.begin(), items.end(), bulbs), items.end());
  EXPECT_EQ(GoalCalls(GameItem::Bulbs), 4);
}

TEST_F(BulbsTest, TheDamageTargetSlotIsKeptUntilItsCellIsRead) {
  BulbData* bulbs = Shelf();
  auto* view = dynamic_cast<BulbsView*>(bulbs->itemView.Get());
  ASSERT_TRUE(view);
  for (int seed = 1; seed <= 8; ++seed) {
    engine::Random::Seed(seed);
    engine::Transform* first = view->TargetForDamage();
    EXPECT_EQ(view->TargetForDamage(), first);
    // The index is copied before the cell is read, because TargetCellDataForDamage resets it to -1
    // and lets the next call choose anew.
    int slot = view->damageIndex;
    EXPECT_NE(slot, 3) << "the empty slot is never aimed at";
    int dx = 0, dy = 0;
    BulbsView::SlotOffset(slot, dx, dy);
    // The offset counts from the shelf's top left cell (1, 0). Slot 2, for example, lies one right
    // and one down, at (2, 1).
    EXPECT_EQ(view->TargetCellDataForDamage(), Cell(1 + dx, dy));
    EXPECT_EQ(view->damageIndex, -1);
  }
}

// ---- Column ---------------------------------------------------------------------------------

TEST_F(MultiCellRulesTest, AColumnOfTwoLivesHitTwiceSinksACellPerHitAndThenLeavesTheBoard) {
  for (bool goal : {false, true}) {
    SCOPED_TRACE(goal ? "the level collects columns" : "no column goal");
    recorder.goals.clear();
    if (goal) recorder.goals.push_back({GameItem::Column, ItemColor::None});
    // Two lives cover three cells: the head in the top one and a piece for each life below it.
    DrawWith(3, 4, {{{1, 0}, "column=\"2\""}, {{1, 1}, ""}, {{1, 2}, ""}});
    ItemData* column = Item(1, 0);
    ASSERT_TRUE(column && column->IsColumn());
    auto* view = dynamic_cast<ColumnView*>(column->itemView.Get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->parts.size(), 2u);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(Item(1, r), column) << r;

    board.HitCell(*field, GameItem::None, *Cell(1, 0), 0, 0);
    RunUntil(0.3);
    EXPECT_EQ(column->lives, 1);
    // The column shrinks from the top: its head moves from (1, 0) to (1, 1) while the bottom cell
    // (1, 2) stays its own.
    EXPECT_EQ(column->cellData, Cell(1, 1));
    EXPECT_NE(Item(1, 0), column);
    EXPECT_EQ(Item(1, 2), column);
    board.HitCell(*field, GameItem::None, *Cell(1, 0), 0, 0);  // no longer its top: nothing
    RunUntil(0.6);
    EXPECT_EQ(column->lives, 1);

    board.HitCell(*field, GameItem::None, *Cell(1, 1), 0, 0);
    RunUntil(0.85);
    EXPECT_EQ(column->cellData, Cell(1, 2)) << "moved down, its last wait still running";
    EXPECT_EQ(Item(1, 2), column);
    RunUntil(1.2);
    for (int r = 0; r < 4; ++r) EXPECT_NE(Item(1, r), column) << r;
    EXPECT_TRUE(column->killed);
    // The column leaves the board in both rounds, but its end is reported only when the level has
    // a column goal.
    EXPECT_EQ(GoalCalls(GameItem::Column), goal ? 1 : 0);
    EXPECT_TRUE(view->parts.empty());
    // The pieces are counted from the column's current top: no index runs outside the list.
    for (int p = -1; p <= 4; ++p) view->SetAlphaForPart(p, 0.5f);
    // This round's field goes, and two frames run, before the next round draws its own. The column
    // and view pointers must not be used past this point.
    engine::Destroy(field->gameObject());
    Step(2);
  }
}

TEST_F(MultiCellRulesTest, HitsDuringASinkAreQueuedAndSunkOneAfterTheOther) {
  DrawWith(3, 6, {{{1, 0}, "column=\"4\""}, {{1, 1}, ""}, {{1, 2}, ""}, {{1, 3}, ""}, {{1, 4}, ""}});
  auto* view = dynamic_cast<ColumnView*>(Item(1, 0)->itemView.Get());
  ASSERT_EQ(view->parts.size(), 4u);
  // The view is called directly, so the column's lives do not change. The first call starts a sink
  // and the other two wait, which makes destroyCounter 2.
  view->UpdateView();
  view->UpdateView();
  view->UpdateView();
  EXPECT_EQ(view->destroyCounter, 2);
  RunUntil(1.5);
  EXPECT_EQ(view->sinks, 3);
  // Three sinks of one cell each take three of the four pieces and bring the head down from 0 to
  // -3.
  EXPECT_EQ(view->parts.size(), 1u);
  EXPECT_NEAR(view->head->transform()->localPosition.y, -3.0f, 1e-3f);
  view->SetAlphaForPart(1, 0.25f);  // the one piece left, under the head
  EXPECT_FLOAT_EQ(view->parts[0]->GetComponent<engine::SpriteRenderer>()->color.a, 0.25f);
}

// ---- Shutter --------------------------------------------------------------------------------

TEST_F(MultiCellRulesTest, AShutterShowsATilePerLifeRollsUpPerHitAndContinuesItsTextureAcrossNeighbours) {
  // The left shutter covers rows 0 to 2 of its column and the right one rows 0 and 1 of the next.
  DrawWith(3, 4, {{{0, 0}, "chipColor=\"Red\" shutter=\"3\""}, {{1, 0}, "chipColor=\"Green\" shutter=\"2\""}});
  auto* left = dynamic_cast<ShutterView*>(Cell(0, 0)->shutter->itemView.Get());
  auto* right = dynamic_cast<ShutterView*>(Cell(1, 0)->shutter->itemView.Get());
  ASSERT_TRUE(left && right);
  ASSERT_EQ(left->shutterParts.size(), 3u);
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(left->shutterParts[i]->transform()->position().y - left->transform()->position().y, -i, 1e-4f);
  // Row r, column c from the origin: (r mod 4) * 4 + (c mod 4).
  EXPECT_EQ(left->TextureIndex(0), 0);
  // Row 2, column 0 gives 2 * 4 + 0 = 8; the right shutter's second tile, row 1, column 1, gives 1
  // * 4 + 1 = 5.
  EXPECT_EQ(left->TextureIndex(2), 8);
  EXPECT_EQ(right->TextureIndex(1), 5);

  board.HitBlock(*field, *Cell(0, 1), 0);  // a hit anywhere rolls it up from the bottom
  // The life is gone at once, before any frame runs. The bottom cell is checked only after the
  // roll has had time to end.
  EXPECT_EQ(Cell(0, 0)->shutter->lives, 2);
  RunUntil(1.0);
  EXPECT_FALSE(Cell(0, 2)->shutter);
  EXPECT_TRUE(Cell(0, 1)->shutter);
  EXPECT_EQ(left->shownLives, 2);
  // Rolled up by a cell: the top tile has left its mask behind and shows no more.
  auto alpha = [](engine::GameObject* tile) { return tile->GetComponent<engine::SpriteRenderer>()->color.a; };
  EXPECT_NEAR(alpha(left->shutterParts[0].Get()), 0, 1e-4f);
  EXPECT_NEAR(alpha(left->shutterParts[1].Get()), 1, 1e-4f);
  EXPECT_NEAR(alpha(left->shutterParts[2].Get()), 1, 1e-4f);
  // The bottom tile has moved up from -2 to -1. The tiles slide as one, so the one that disappears
  // is the top tile although the cell set free is the bottom one.
  EXPECT_NEAR(left->shutterParts[2]->transform()->position().y - left->transform()->position().y, -1, 1e-4f);
}

TEST_F(MultiCellRulesTest, AColumnWhoseLivesOutgrowTheBoardBuildsNoMorePiecesThanTheCellsItCovers) {
  // Level files with such columns are refused; lives changed in play or by the editor are not.
  DrawWith(3, 3, {{{0, 0}, "column=\"2\""}, {{0, 1}, ""}, {{0, 2}, ""}});
  auto* column = dynamic_cast<ColumnView*>(Item(0, 0)->itemView.Get());
  ASSERT_TRUE(column);
  // The largest int stands for any life count beyond the board. SetView must stop at the covered
  // cells, three less the head's, or it would try to build some two billion pieces.
  Item(0, 0)->lives = 2147483647;
  column->SetView();
  EXPECT_EQ(column->parts.size(), 2u);
}

// ---- Appearance -----------------------------------------------------------------------------

// Frames of 1/8 s from the top-left cell: the radius grows by 1.5 and the alpha by 0.5 each
// frame, so each part of a multi-cell obstacle shows in the frame the wave reaches its own cell.
TEST_F(MultiCellRulesTest, TheAppearanceWaveFadesEachPartOfAMultiCellObstacleWithItsOwnCell) {
  // Path offsets count from the snail's own cell: from (1, 0) the path runs over (2, 0) to the
  // droplet at (3, 0). The shutter covers (1, 1) and (1, 2), the plaid (2, 2) to (3, 3).
  DrawWith(5, 4,
           {{{0, 1}, "column=\"2\""}, {{0, 2}, ""}, {{0, 3}, ""},
            {{1, 0}, "snail=\"0,0:1,0:2,0\" chipColor=\"Green\""}, {{3, 0}, ""},
            {{1, 1}, "chipColor=\"Red\" shutter=\"2\""}},
           "<Plaid color=\"Red\" count=\"3\" fieldPartIndex=\"0\" x1=\"2\" y1=\"2\" x2=\"3\" y2=\"3\" />");
  auto* column = dynamic_cast<ColumnView*>(Item(0, 1)->itemView.Get());
  SnailView* snail = ViewOf(SnailAt(1, 0));
  ShutterView* shutter = Cell(1, 1)->shutter->shutterView.Get();
  PlaidView* plaid = Cell(2, 2)->plaid->plaidView.Get();
  ASSERT_TRUE(column && snail && shutter && plaid);
  ASSERT_EQ(column->parts.size(), 2u);
  ASSERT_EQ(plaid->links.size(), 2u);
  // A missing object or renderer gives -1, a value no expected row contains, so an absent part
  // cannot pass for a transparent one.
  auto alpha = [](const engine::Ref<engine::GameObject>& go) {
    auto* r = go ? go->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
    return r ? r->color.a : -1.0f;
  };
  // partCells and partObjects share their index. Searching by cell keeps the test free of the
  // order in which the parts were built.
  auto plaidPart = [&](int c, int r) {
    for (size_t i = 0; i < plaid->partCells.size(); ++i)
      if (plaid->partCells[i] == Cell(c, r)) return alpha(plaid->partObjects[i]);
    return -1.0f;
  };
  // What each frame shows: column head, its two pieces; snail track 0..2, body, droplet;
  // shutter tiles 0, 1 and its bar; plaid parts (2, 2) and (3, 2), the links of row 0, the badge.
  using Row = std::vector<float>;
  auto shown = [&] {
    return Row{alpha(column->head), alpha(column->parts[0]), alpha(column->parts[1]),
               alpha(snail->parts[0]), alpha(snail->parts[1]), alpha(snail->parts[2]), alpha(snail->snail),
               alpha(snail->droplet), alpha(shutter->shutterParts[0]), alpha(shutter->shutterParts[1]),
               alpha(shutter->bottom), plaidPart(2, 2), plaidPart(3, 2), alpha(plaid->links[0]),
               alpha(plaid->links[1]), alpha(plaid->badge)};
  };
  // The radius is 0, 1.5, 3 and 4.5 in the four frames, and a part shows once its distance is
  // below it. Shutter tile 0 at (1, 1) is 1.41 away and starts in frame 1, plaid part (2, 2) at
  // 2.83 in frame 2, and (3, 2) at 3.61 in frame 3. The column's last piece at (0, 3) is exactly 3
  // away and so waits for frame 3. From then on each frame adds 0.5.
  const Row frames[4] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0},
      {1, 0.5f, 0, 1, 0.5f, 0, 1, 0, 1, 0.5f, 0.5f, 0.5f, 0, 0, 0, 0},
      {1.5f, 1, 0.5f, 1.5f, 1, 0.5f, 1, 0.5f, 1.5f, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f}};  // the body is clamped
  // The flag is static and outlives this test, so it has to be set back to true below or later
  // tests would run with the appearance unfinished.
  ItemView::SetFieldAppearanceComplete(false);
  auto* wave = field->gameObject()->AddComponent<FieldAppearanceController>();
  wave->StartAppearance();
  // Set after StartAppearance, so that nothing the call does can replace the corner from which the
  // expected frames are worked out.
  wave->startCell = Cell(0, 0);
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    if (f > 0) Advance(0.125f);
    Row now = shown();
    for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i], frames[f][i], 1e-4f) << "column " << i;
  }
  // The limit of 20 frames turns a wave that does not end into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 20 && wave->running; ++i) Advance(0.125f);
  EXPECT_FALSE(wave->running);
  ItemView::SetFieldAppearanceComplete(true);
  // Alphas may pass 1, as the 1.5 in the last row shows, so full visibility is tested as at least
  // 1.
  for (float a : shown()) EXPECT_GE(a, 1);
  Advance(0.125f);
  EXPECT_GE(alpha(snail->snail), 1) << "after the wave the snail stays shown";
}
