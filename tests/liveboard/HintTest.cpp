// The move hint on its timers, which move it shows and how, the tutorial's own move, and the hand
// booster's hint.
#include "HintsFixture.h"
#include "field/BoardTutorial.h"
#include "match/live/CellHighlight.h"
#include "match/views/Deformations.h"

#include <algorithm>
#include <functional>

namespace {
constexpr float kTick = 1.0f / 64;  // exact in binary, so the sums below are exact too

ChipHelpDeformation* ChipHelp(CellData* cell) { return cell->itemData->itemView->GetComponent<ChipHelpDeformation>(); }
bool Glows(CellData* cell) { return cell->cellView->cellHighlight->highlight; }
// The glow starts through a delayed call queued by name, so this is true between the request and
// the moment the cell lights up.
bool GlowPending(CellData* cell) { return cell->cellView->IsInvoking("HelpHighlight"); }
}  // namespace

TEST_F(HintsTest, TheHintComesAtFiveSecondsOfACalmFieldThenEveryThreeSeconds) {
  GameField* f = BuildMoveless(6, 7, OneMove());
  ASSERT_FALSE(Moves(f).empty());
  // Drops any hint already shown and puts the timer back to 0, so the 5 s are counted from here.
  f->BreakMoveHelp();

  f->UpdateHints(5 - kTick);
  EXPECT_FALSE(f->highlightedMove) << "not before 5 s";
  f->UpdateHints(kTick);
  ASSERT_TRUE(f->highlightedMove) << "at 5 s";
  // Showing a hint winds the timer back to 2 rather than 0: the due time stays at 5, and 2 + 3
  // gives the shorter wait before the repeat.
  EXPECT_FLOAT_EQ(f->moveHelpTimer, 2);
  CellData* origin = f->highlightedMove->originCell;
  ChipHelpDeformation* help = ChipHelp(origin);
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->animate);

  // Cleared by hand, so that a repeat shows as a change back to true.
  help->animate = false;
  f->UpdateHints(3 - kTick);
  EXPECT_FALSE(help->animate) << "not before another 3 s";
  f->UpdateHints(kTick);
  EXPECT_TRUE(help->animate) << "shown again after 3 s";
  EXPECT_EQ(f->highlightedMove->originCell, origin) << "the same move, not a new search";

  // The player moves: the hint goes and the timer starts over.
  f->SwipeCell(*Cell(f, 1, 2), SwipeDirection::SWIPE_RIGHT);
  EXPECT_FALSE(f->highlightedMove);
  EXPECT_EQ(f->moveHelpTimer, 0);
  EXPECT_FALSE(help->animate);
}

TEST_F(HintsTest, AFieldThatIsNotCalmAtTheDueTimeRestartsTheFiveSeconds) {
  GameField* f = BuildMoveless(6, 7, OneMove());
  f->BreakMoveHelp();
  ItemView* busy = Cell(f, 5, 5)->itemData->itemView.Get();
  // One view with this flag is enough to make the whole field count as not calm.
  busy->damageReceived = true;
  f->UpdateHints(4);
  EXPECT_EQ(f->moveHelpTimer, 4) << "the calm test is made only at the due time";
  // The timer reaches 5 and the calm test fails, so it goes back to 0: the next try comes a full 5
  // s later, not as soon as the field calms.
  f->UpdateHints(1);
  EXPECT_FALSE(f->highlightedMove);
  EXPECT_EQ(f->moveHelpTimer, 0);

  busy->damageReceived = false;
  f->UpdateHints(5 - kTick);
  EXPECT_FALSE(f->highlightedMove);
  f->UpdateHints(kTick);
  EXPECT_TRUE(f->highlightedMove);
}

TEST_F(HintsTest, NoHintWhileABoosterIsChosenTheLevelIsNotRunningOrAReshuffleRuns) {
  GameField* f = BuildMoveless(6, 7, OneMove());
  struct Case {
    const char* name;
    // True brings the blocking condition on and false lifts it. The level and appearance cases
    // invert the value because their flags describe the state in which hints are allowed.
    std::function<void(bool)> set;
  };
  const Case cases[] = {
      {"booster chosen", [&](bool on) { flow.booster = on; }},
      {"level not running", [&](bool on) { flow.running = !on; }},
      {"appearance incomplete", [&](bool on) { ItemView::SetFieldAppearanceComplete(!on); }},
      {"reshuffle running", [&](bool on) { f->Shuffler().shuffleInProcess = on; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f->BreakMoveHelp();
    // Puts 4 s on the timer first, so the 0 expected below proves that the condition clears it and
    // does not merely pause it.
    f->UpdateHints(4);
    c.set(true);
    f->UpdateHints(10);
    EXPECT_FALSE(f->highlightedMove);
    EXPECT_EQ(f->moveHelpTimer, 0);
    // Each condition is lifted before the next case, so they are tested one at a time. The
    // appearance flag is set on the class, not on this board, and would otherwise stay changed.
    c.set(false);
    f->UpdateHints(5);
    EXPECT_TRUE(f->highlightedMove) << "hints come back with the condition gone";
  }
}

TEST_F(HintsTest, TheHintPrefersABonusMoveThenAPlainSwapThenABonusTap) {
  // Yellow: (3, 5) down makes four in a row at y = 6. Orange: (6, 2) down makes three at y = 3.
  GameField* f = BuildMoveless(7, 7,
                               {{1, 6, ItemColor::Yellow}, {2, 6, ItemColor::Yellow}, {4, 6, ItemColor::Yellow},
                                {3, 5, ItemColor::Yellow}, {4, 3, ItemColor::Orange}, {5, 3, ItemColor::Orange},
                                {6, 2, ItemColor::Orange}});
  // The chip at (1, 1) is turned into a bomb in place. Without a colour it joins no match, so it
  // adds just a tap to the moves on the board.
  ItemData* bomb = Cell(f, 1, 1)->itemData;
  bomb->gameItem = GameItem::Bomb;
  bomb->itemColor = ItemColor::None;

  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  // A reference into the shown hint, good only until the next BreakMoveHelp.
  const Move& first = *f->highlightedMove;
  EXPECT_NE(first.bonus, GameItem::EmptyCell) << first.ToString();
  // Only the column is tested, so the move may be named from its upper or its lower cell.
  EXPECT_TRUE(first.originCell->x == 3 && first.replacingCell && first.replacingCell->x == 3) << first.ToString();

  f->BreakMoveHelp();
  // Yellow is left at (2, 6) and (4, 6) only, and two chips cannot make a row of three.
  Paint(f, {{1, 6, Background(1, 6)}, {3, 5, Background(3, 5)}});  // no yellow move left
  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  EXPECT_EQ(f->highlightedMove->bonus, GameItem::EmptyCell);
  EXPECT_TRUE(f->highlightedMove->replacingCell) << "a plain swap before the bonus tap";

  f->BreakMoveHelp();
  Paint(f, {{4, 3, Background(4, 3)}});  // the orange row is gone
  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  EXPECT_EQ(f->highlightedMove->originCell, bomb->cellData) << f->highlightedMove->ToString();
  // A tap has an origin cell but nothing to swap with, which is how it differs from a swap.
  EXPECT_FALSE(f->highlightedMove->replacingCell);

  f->BreakMoveHelp();
  // Back to a chip in its background colour, which removes the last possible move.
  bomb->gameItem = GameItem::ColorChip;
  bomb->itemColor = Background(1, 1);
  f->ShowMoveHelp();
  EXPECT_FALSE(f->highlightedMove) << "no move, no hint";
}

TEST_F(HintsTest, ASwapHintGlowsTheMatchSwipesTheMoverAndWobblesTheRestUntilStopped) {
  GameField* f = BuildMoveless(6, 7, OneMove());
  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  // Copied, because BreakMoveHelp clears the shown hint while its cells are still needed for the
  // checks after it.
  Move move = *f->highlightedMove;
  ASSERT_TRUE(move.replacingCell);
  ASSERT_FALSE(move.combinationCells.empty());
  Step(10);  // past the glow's start delay
  for (CellData* c : move.combinationCells) EXPECT_TRUE(Glows(c)) << c->ToString();

  ChipHelpDeformation* mover = ChipHelp(move.originCell);
  EXPECT_TRUE(mover->animate);
  // The swipe direction is the full offset in world space from the mover's cell to the cell it
  // would enter, not a unit vector.
  ExpectNear(mover->direction, CellWorld(f, move.replacingCell->x, move.replacingCell->y) -
                                   CellWorld(f, move.originCell->x, move.originCell->y));
  int wobbling = 0;
  for (CellData* c : move.combinationCells) {
    // The mover swipes instead of wobbling, and the piece now in the target cell is not part of
    // the match, so both are left out. Of a row of three that leaves two.
    if (c == move.originCell || c == move.replacingCell) continue;
    EXPECT_TRUE(ChipHelp(c)->animate);
    EXPECT_EQ(ChipHelp(c)->angle, 5);
    ++wobbling;
  }
  EXPECT_EQ(wobbling, 2);

  f->BreakMoveHelp();
  EXPECT_FALSE(f->highlightedMove);
  EXPECT_FALSE(mover->animate);
  for (CellData* c : move.combinationCells) {
    EXPECT_FALSE(Glows(c));
    EXPECT_FALSE(ChipHelp(c)->animate);
  }
  // Long enough for a glow to start, so a delayed call that survived the stop would show here.
  Step(6);
  for (CellData* c : move.combinationCells) EXPECT_FALSE(Glows(c)) << "stays off";
}

TEST_F(HintsTest, AHintStoppedWhileItsGlowIsStartingStaysDark) {
  GameField* f = BuildMoveless(6, 7, OneMove());
  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  std::vector<CellData*> cells = f->highlightedMove->combinationCells;
  // One frame is shorter than the start delay, so the stop below has to cancel a queued glow, not
  // switch off a lit one.
  Step(1);  // the glow has been asked for and waits out its start delay
  f->BreakMoveHelp();
  Step(10);
  for (CellData* c : cells) EXPECT_FALSE(Glows(c)) << c->ToString();
}

TEST_F(HintsTest, ATapHintGlowsTheBonusCellAndPlaysItsHintUntilStopped) {
  GameField* f = BuildMoveless(5, 5);
  CellData* cell = Cell(f, 3, 3);
  cell->itemData->gameItem = GameItem::Bomb;
  cell->itemData->itemColor = ItemColor::None;
  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  EXPECT_EQ(f->highlightedMove->originCell, cell);
  Step(6);
  EXPECT_TRUE(Glows(cell));
  // A bonus plays its hint through HelpDeformation, while the chips above use ChipHelpDeformation.
  HelpDeformation* help = cell->itemData->itemView->GetComponent<HelpDeformation>();
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->animate);

  f->BreakMoveHelp();
  EXPECT_FALSE(Glows(cell));
  EXPECT_FALSE(help->animate);
}

TEST_F(HintsTest, DuringATutorialOnlyTheStepsOwnMoveIsHinted) {
  GameField* f = BuildMoveless(7, 7,
                               {{1, 6, ItemColor::Yellow}, {2, 6, ItemColor::Yellow}, {4, 6, ItemColor::Yellow},
                                {3, 5, ItemColor::Yellow}, {4, 3, ItemColor::Orange}, {5, 3, ItemColor::Orange},
                                {6, 2, ItemColor::Orange}});
  CellData* bomb = Cell(f, 1, 1);
  bomb->itemData->gameItem = GameItem::Bomb;
  bomb->itemData->itemColor = ItemColor::None;
  flow.tutorial = true;
  struct Case {
    // The cells named by the tutorial step: two for a swap, one for a tap, none when the step
    // names no move.
    std::vector<std::pair<int, int>> swipe;
    CellData* origin;  // null: nothing shown
    CellData* replacing;
  };
  // The first case lists (6, 3) before (6, 2) and still expects (6, 2) as the origin: the listed
  // pair selects a move found on the board, and that move decides which piece is the mover.
  const Case cases[] = {
      {{{6, 3}, {6, 2}}, Cell(f, 6, 2), Cell(f, 6, 3)},  // the rows in either order
      {{{1, 1}}, bomb, nullptr},
      {{}, nullptr, nullptr},
      {{{2, 2}, {2, 3}}, nullptr, nullptr},  // no such move
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.swipe.size());
    flow.swipeCells = c.swipe;
    // Clears the hint of the case before, so an empty result belongs to this case.
    f->BreakMoveHelp();
    f->ShowMoveHelp();
    if (!c.origin) {
      EXPECT_FALSE(f->highlightedMove);
      continue;
    }
    ASSERT_TRUE(f->highlightedMove);
    EXPECT_EQ(f->highlightedMove->originCell, c.origin);
    EXPECT_EQ(f->highlightedMove->replacingCell, c.replacing);
  }
}

// The game installs no level flow for hints, only the board's tutorial gate: a running tutorial
// seen there holds back every hint but its step's move, and the start-bonus check.
TEST_F(HintsTest, ATutorialSeenByTheBoardGateAloneHoldsBackOtherHints) {
  struct Gate : IBoardTutorial {
    std::vector<std::pair<int, int>> cells;
    bool TutorialIsActive() const override { return true; }
    bool TutorialIsShow() const override { return true; }
    std::vector<std::pair<int, int>> StepCells() const override { return cells; }
    void NextTutorialStep() override {}
  } gate;
  GameField* f = BuildMoveless(7, 7, {{1, 6, ItemColor::Yellow}, {2, 6, ItemColor::Yellow}, {3, 5, ItemColor::Yellow},
                                      {4, 3, ItemColor::Orange}, {5, 3, ItemColor::Orange}, {6, 2, ItemColor::Orange}});
  BoardTutorial::tutorial = &gate;
  // The global pointer refers to a local object. This guard is declared after the gate, so it is
  // destroyed first, and it clears the pointer even when a failed ASSERT leaves the test early.
  struct Reset {
    ~Reset() { BoardTutorial::tutorial = nullptr; }
  } reset;

  f->ShowMoveHelp();  // a step without cells: nothing, though two moves exist
  EXPECT_FALSE(f->highlightedMove);
  gate.cells = {{6, 3}, {6, 2}};
  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  EXPECT_EQ(f->highlightedMove->originCell, Cell(f, 6, 2));

  f->startBonuses = {GameItem::Bomb};
  f->CheckForStartBonuses();
  EXPECT_FALSE(f->startBonusesInProcess);
  // With the gate gone the same call starts the bonuses, so the gate alone was holding them back.
  BoardTutorial::tutorial = nullptr;
  f->CheckForStartBonuses();
  EXPECT_TRUE(f->startBonusesInProcess);
}

TEST_F(HintsTest, TheHandHintGlowsTheNeighboursItMaySwapWithAndRepeatsEveryTwoSeconds) {
  auto rows = Rows(5, 5);
  rows[3][2] = "stone=\"1\"";  // data (3, 4), below the selected cell
  // The row indices and the wall count from 0, while Cell counts from 1: the wall from (2, 2) to
  // (3, 2) stands between cells (3, 3) and (4, 3).
  GameField* f = BuildMoveless(5, 5, {}, rows, "<Wall fieldPart=\"0\" x1=\"2\" y1=\"2\" x2=\"3\" y2=\"2\" />");
  CellData* selected = Cell(f, 3, 3);
  CellData* up = Cell(f, 3, 2);
  CellData* left = Cell(f, 2, 3);
  CellData* right = Cell(f, 4, 3);  // behind the wall
  CellData* down = Cell(f, 3, 4);   // the stone
  std::vector<CellView*> cross = f->GetCrossCells(*selected->cellView);
  // The order is up, right, down, left, and the blocked neighbours are included: walls and stones
  // are sorted out only when the hint is shown.
  EXPECT_EQ(cross, (std::vector<CellView*>{up->cellView.Get(), right->cellView.Get(), down->cellView.Get(),
                                           left->cellView.Get()}));

  flow.booster = true;
  f->ShowBoosterHandHelp(selected->cellView.Get());
  Step(6);
  EXPECT_TRUE(Glows(up));
  EXPECT_TRUE(Glows(left));
  EXPECT_FALSE(Glows(right));
  EXPECT_FALSE(Glows(down));

  // Set to 0 so the 2 s count from here, whatever the frames stepped above have added.
  f->handHelpTimer = 0;
  f->UpdateHints(2 - kTick);
  // The cell may still be lit from the first showing, so the queued call, not the light, tells
  // whether the hint was repeated.
  EXPECT_FALSE(GlowPending(up));
  f->UpdateHints(kTick);
  EXPECT_TRUE(GlowPending(up)) << "shown again at 2 s";
  EXPECT_EQ(f->handHelpTimer, 0);
  EXPECT_FALSE(f->highlightedMove) << "no move hint while the booster is chosen";

  f->BreakBoosterHandHelp();
  EXPECT_FALSE(f->highlightedHandCell);
  EXPECT_FALSE(GlowPending(up));
  EXPECT_FALSE(Glows(up));
  EXPECT_FALSE(Glows(left));
  f->UpdateHints(5);
  EXPECT_EQ(f->handHelpTimer, 0) << "no cell, no hand timer";
}

TEST_F(HintsTest, TheGlowIsDrawnAboutTheSizeOfItsCellThroughoutBothCurves) {
  GameField* f = BuildMoveless(6, 7);
  CellData* cell = f->GetCellByCoord(2, 3);
  ASSERT_TRUE(cell && cell->cellView);
  // The distance between the centres of two neighbouring cells serves as the cell size, so the
  // limits below hold at whatever scale the board is drawn.
  const float cellSize = (CellWorld(f, 3, 3) - CellWorld(f, 2, 3)).Magnitude();
  ASSERT_GT(cellSize, 0);
  engine::SpriteRenderer* glow = cell->cellView->cellHighlight->highlightSprite.Get();
  ASSERT_TRUE(glow);
  for (bool help : {false, true}) {
    cell->cellView->cellHighlight->Highlight(help);
    float widest = 0;
    int lit = 0;
    for (int i = 0; i < 200; ++i) {
      Step(1);
      engine::Vector2 min, max;
      glow->WorldBounds(min, max);
      widest = std::max({widest, max.x - min.x, max.y - min.y});
      // Bounds are measured on invisible frames too, so this count makes sure that the glow was
      // really seen during the run.
      if (glow->color.a > 0) ++lit;
    }
    EXPECT_GT(lit, 0) << "help " << help;
    // The art fills its cell; the glow swells by highlightScale (1.1) at most.
    EXPECT_GE(widest, 0.9f * cellSize) << "help " << help;
    // The extra 1% is slack for rounding: the glow may reach 1.111 cell sizes in all.
    EXPECT_LE(widest, 1.1f * cellSize * 1.01f) << "help " << help;
  }
}
