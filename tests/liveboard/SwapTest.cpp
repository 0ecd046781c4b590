// Swaps through the live board on the manual clock: a swap that matches kills the group, one
// that does not bounces back, a wall or a fixed neighbour makes a bump.
#include "LiveBoardFixture.h"

namespace {
constexpr int kSwipeFrames = 12;  // 0.2 s at 60 frames a second
}

TEST_F(LiveBoardTest, ASwapThatMatchesMovesBothPiecesAndKillsTheGroup) {
  GameField* f = BuildPainted(5, 5);
  // y grows downwards: the red at (3, 2) stands right above the gap in the row y = 3, and the
  // swipe down completes (1, 3), (2, 3), (3, 3).
  Paint(f, {{1, 3, ItemColor::Red}, {2, 3, ItemColor::Red}, {3, 2, ItemColor::Red}});
  ItemData* red = f->GetCellByCoord(3, 2)->itemData;
  ItemData* other = f->GetCellByCoord(3, 3)->itemData;
  // The list holds records and not cells, so it still names the same three pieces after the swap.
  std::vector<ItemData*> row = {f->GetCellByCoord(1, 3)->itemData, f->GetCellByCoord(2, 3)->itemData, red};

  f->SwipeCell(*f->GetCellByCoord(3, 2), SwipeDirection::SWIPE_DOWN);
  EXPECT_EQ(red->cellData, f->GetCellByCoord(3, 3)) << "the data trade places at once";
  EXPECT_EQ(other->cellData, f->GetCellByCoord(3, 2));
  EXPECT_EQ(board.movesTaken, 1);
  // The matched pieces are marked at the swipe already, while they are killed only when the
  // movement has ended.
  for (ItemData* item : row) EXPECT_TRUE(item->itemView->damageReceived);
  EXPECT_FALSE(other->itemView->damageReceived);

  Step(kSwipeFrames + 1);
  for (ItemData* item : row) EXPECT_TRUE(item->killed);
  EXPECT_FALSE(other->killed);
  ExpectAt(f, other, 3, 2);
  EXPECT_EQ(board.chipKills[static_cast<int>(ItemColor::Red)], 3);
  for (ItemData* item : row)
    EXPECT_EQ(std::count(f->fieldData->itemsData.begin(), f->fieldData->itemsData.end(), item), 0);

  Step(40);
  for (ItemData* item : row) EXPECT_FALSE(item->itemView) << "the views are gone";
}

// A failed swap has to restore the data as well as the views, also when the neighbour is empty.
// Then a temporary record fills the empty side and must be gone again at the end.
TEST_F(LiveBoardTest, ASwapWithoutAMatchBouncesBackAndLeavesNoPlaceholder) {
  auto rows = Rows(5, 5);
  // The blockers stand at (3, 2), (4, 2) and (5, 2), above the cell and on both its upper
  // diagonals.
  for (int x : {2, 3, 4}) rows[1][static_cast<size_t>(x)] = "blockerStatic=\"1\"";  // nothing refills (4, 3)
  GameField* f = BuildPainted(5, 5, rows);
  CellData* empty = f->GetCellByCoord(4, 3);
  f->KillItem(empty->itemData, 0, 0, true);
  Step(60);
  ASSERT_EQ(empty->itemData, nullptr);

  struct Case {
    int x, y;
    SwipeDirection direction;
    int tx, ty;
  };
  // The three swipes go to a filled neighbour, sideways into the empty cell, and up into the empty
  // cell from below.
  for (Case c : {Case{2, 3, SwipeDirection::SWIPE_RIGHT, 3, 3}, Case{3, 3, SwipeDirection::SWIPE_RIGHT, 4, 3},
                 Case{4, 4, SwipeDirection::SWIPE_UP, 4, 3}}) {
    CellData* from = f->GetCellByCoord(c.x, c.y);
    CellData* to = f->GetCellByCoord(c.tx, c.ty);
    ItemData* a = from->itemData;
    ItemData* b = to->itemData;
    f->SwipeCell(*from, c.direction);
    if (!b) {
      ASSERT_TRUE(to->itemData) << "a placeholder holds the empty cell";
      EXPECT_TRUE(to->itemData->placeholder);
      EXPECT_EQ(to->itemData->itemView.Get(), nullptr);
    }
    Step(kSwipeFrames / 2);
    // Halfway through the swipe the piece must have left its place; otherwise a swap that never
    // moved would pass as one that came back.
    EXPECT_GT((a->itemView->transform()->position() - CellWorld(f, c.x, c.y)).Magnitude(), 0.3f) << c.x;
    // Out and back take 2 * 12 = 24 frames; with the 6 above, 32 have passed by now.
    Step(2 * kSwipeFrames + 2);
    EXPECT_EQ(from->itemData, a) << c.x;
    EXPECT_EQ(to->itemData, b) << c.x << ": no placeholder stays";
    ExpectAt(f, a, c.x, c.y);
    if (b) ExpectAt(f, b, c.tx, c.ty);
    EXPECT_FALSE(a->killed);
  }
  EXPECT_EQ(board.movesTaken, 0);
}

// Unlike a failed swap, a bump never changes the data: the piece keeps its cell from the first
// moment, and only its view moves out and back.
TEST_F(LiveBoardTest, AWallOrAFixedNeighbourMakesABumpThatReturnsHome) {
  auto rows = Rows(5, 5);
  rows[3][3] = "blockerStatic=\"1\"";  // data (4, 4)
  GameField* f = BuildPainted(5, 5, rows, "<Wall fieldPart=\"0\" x1=\"2\" y1=\"2\" x2=\"3\" y2=\"2\" />");
  struct Case {
    int x, y;
    SwipeDirection direction;
    int tx, ty;
  };
  for (Case c : {Case{3, 3, SwipeDirection::SWIPE_RIGHT, 4, 3}, Case{4, 5, SwipeDirection::SWIPE_UP, 4, 4}}) {
    CellData* from = f->GetCellByCoord(c.x, c.y);
    ItemData* a = from->itemData;
    ItemData* b = f->GetCellByCoord(c.tx, c.ty)->itemData;
    f->SwipeCell(*from, c.direction);
    EXPECT_EQ(from->itemData, a);
    Step(kSwipeFrames);
    engine::Vector3 home = CellWorld(f, c.x, c.y), target = CellWorld(f, c.tx, c.ty);
    // The view turns 0.2 before the middle between the two cells, on its own side. With home at 0
    // and target at 1 that is 0.5 - 0.2 = 0.3; with the target at -1 it is -0.5 + 0.2 = -0.3.
    engine::Vector3 turn = (home + target) * 0.5f;
    bool horizontal = c.y == c.ty;
    (horizontal ? turn.x : turn.y) += (horizontal ? target.x - home.x : target.y - home.y) > 0 ? -0.2f : 0.2f;
    ExpectNear(a->itemView->transform()->position(), turn);
    // At the turn the piece is squeezed to 0.8 along its way and widened to 1.2 across it, so the
    // axes change roles with the direction.
    engine::Vector3 s = a->itemView->transform()->localScale;
    EXPECT_NEAR(horizontal ? s.x : s.y, 0.8f, 1e-3);
    EXPECT_NEAR(horizontal ? s.y : s.x, 1.2f, 1e-3);
    Step(kSwipeFrames + 1);
    ExpectAt(f, a, c.x, c.y);
    EXPECT_NEAR(a->itemView->transform()->localScale.x, 1, 1e-4);
    EXPECT_EQ(f->GetCellByCoord(c.tx, c.ty)->itemData, b);
  }
  EXPECT_EQ(board.movesTaken, 0);
}

namespace {
// Takes the pieces of a bonus match as the bonuses will, and kills them.
class RecordingBonusMaker : public IBonusMaker {
 public:
  struct Made {
    std::vector<CellData*> cells;
    CellData* bonusCell;
    GameItem bonus;
  };
  std::vector<Made> made;
  // The cells are copied into the record before the kills, so the test can count them later
  // whatever becomes of the caller's list.
  void MakeBonus(GameField& field, std::vector<CellData*>& dieCells, CellData* bonusCell, GameItem bonus) override {
    made.push_back({dieCells, bonusCell, bonus});
    for (CellData* c : dieCells) field.KillItem(c->itemData, 0, 0.1f, true);
  }
};
}  // namespace

TEST_F(LiveBoardTest, FourInARowHandsItsPiecesToTheBonusMakerWithTheSwipedCellAsBonusCell) {
  RecordingBonusMaker maker;
  board.bonusMaker = &maker;
  GameField* f = BuildPainted(6, 6);
  // Three reds lie in the row y = 5 with a gap at x = 3; the fourth drops in from above and makes
  // four.
  Paint(f, {{1, 5, ItemColor::Red}, {2, 5, ItemColor::Red}, {4, 5, ItemColor::Red}, {3, 4, ItemColor::Red}});
  f->SwipeCell(*f->GetCellByCoord(3, 4), SwipeDirection::SWIPE_DOWN);
  Step(13);
  ASSERT_EQ(maker.made.size(), 1u);
  EXPECT_EQ(maker.made[0].cells.size(), 4u);
  // The bonus cell is where the swiped piece lands, (3, 5), and not (3, 4), where the swipe began.
  EXPECT_EQ(maker.made[0].bonusCell, f->GetCellByCoord(3, 5)) << "the swiped cell takes the bonus";
  EXPECT_NE(maker.made[0].bonus, GameItem::EmptyCell);
  EXPECT_EQ(board.chipKills[static_cast<int>(ItemColor::Red)], 4);
  // The field must come to rest while the maker is still attached. The maker is a local object, so
  // the board's pointer is cleared before it goes.
  ASSERT_GT(StepUntilChecked(600), 0);
  board.bonusMaker = nullptr;
}

// The shipped list runs from the plain three to the strongest shape, and every shape of a bonus
// also holds a plain three: the last fitting pattern decides. Were it the first, no match would
// ever make a bonus.
TEST_F(LiveBoardTest, TheLastFittingPatternOfTheShippedListDecidesTheBonus) {
  struct Case {
    const char* shape;
    std::vector<Paint1> red;  // the one at (3, 4) is swiped down into (3, 5)
    GameItem bonus;
    // In the T the row and the column share the cell (3, 5), so 3 + 3 - 1 = 5 cells are merged,
    // each counted once.
    size_t merged;
  } cases[] = {
      {"five in a row", {{1, 5, ItemColor::Red}, {2, 5, ItemColor::Red}, {4, 5, ItemColor::Red},
                         {5, 5, ItemColor::Red}, {3, 4, ItemColor::Red}}, GameItem::ColorBomb, 5},
      {"a T", {{2, 5, ItemColor::Red}, {4, 5, ItemColor::Red}, {3, 4, ItemColor::Red},
               {3, 6, ItemColor::Red}, {3, 7, ItemColor::Red}}, GameItem::Bomb, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // A new maker for each shape starts with an empty list, so exactly one entry means one bonus
    // from this swipe.
    RecordingBonusMaker maker;
    board.bonusMaker = &maker;
    GameField* f = BuildPainted(7, 8);
    Paint(f, c.red);
    Paint(f, {{2, 6, ItemColor::Blue}});  // its painted red would join the group
    f->SwipeCell(*f->GetCellByCoord(3, 4), SwipeDirection::SWIPE_DOWN);
    Step(13);
    ASSERT_EQ(maker.made.size(), 1u);
    EXPECT_EQ(maker.made[0].bonus, c.bonus);
    EXPECT_EQ(maker.made[0].cells.size(), c.merged);
    ASSERT_GT(StepUntilChecked(600), 0);
    board.bonusMaker = nullptr;
    engine::Destroy(f->gameObject());
    Step();
  }
}
