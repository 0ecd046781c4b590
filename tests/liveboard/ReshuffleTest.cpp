// The reshuffle of a field without moves: its timing, what stays, the planted move, the break-up
// of ready matches, the slide of every view, the near-match shapes, and the replay of a seed.
#include <set>

#include "HintsFixture.h"
#include "field/ItemData.h"
#include "match/views/ShadowView.h"
#include "match/views/ViewDeformationController.h"

namespace {
using Layout = std::vector<std::pair<int, ItemColor>>;  // per cell: where its item came from, its colour

// Notes for each item the index of the cell it stands in now, to be taken before a mix. Empty
// cells add no entry.
std::map<const ItemData*, int> Origins(GameField* f) {
  std::map<const ItemData*, int> at;
  for (CellData& c : f->fieldData->cellsData)
    if (c.itemData) at[c.itemData] = c.index;
  return at;
}

// Describes the field as one pair per cell: a red item that began in cell 9 gives {9, Red}
// wherever it stands now, an empty cell gives {-1, None}. The colour is kept too, so a recoloured
// item shows even if it did not move. An item missing from origins makes at() throw, so a newly
// made one cannot slip through.
Layout LayoutOf(GameField* f, const std::map<const ItemData*, int>& origins) {
  Layout out;
  for (CellData& c : f->fieldData->cellsData)
    out.emplace_back(c.itemData ? origins.at(c.itemData) : -1, c.itemData ? c.itemData->itemColor : ItemColor::None);
  return out;
}

// Sets of indices compare groups of cells without regard to their order.
std::set<int> Indices(const std::vector<CellData*>& cells) {
  std::set<int> out;
  for (CellData* c : cells) out.insert(c->index);
  return out;
}
}  // namespace

// Follows one reshuffle through its three stages on the clock: the wait, the mix with its slide,
// and the end. Items are sorted into fixed and movable beforehand, so that the final field can be
// held against both.
TEST_F(HintsTest, AReshuffleMixesOnlyMovableItemsPlantsAMoveLeavesNoMatchAndSlidesEveryViewHome) {
  auto rows = Rows(7, 8);
  rows[3][2] = "stone=\"1\"";          // data (3, 4)
  rows[4][4] = "ice=\"1\"";            // data (5, 5): the chip under the ice stays
  rows[6][1] = "blockerStatic=\"1\"";  // data (2, 7)
  GameField* f = BuildMoveless(7, 8, {}, rows);
  ASSERT_TRUE(Moves(f).empty());
  std::map<const ItemData*, int> origins = Origins(f);
  std::map<int, ItemData*> fixed;
  // A multiset keeps repeats, so an item left in two cells would make the later comparison fail.
  std::multiset<const ItemData*> movable;
  for (CellData& c : f->fieldData->cellsData) {
    // The same rule the shuffle uses splits the cells. Fixed ones include cells without an item,
    // whose null must also stay null.
    if (CellData::CellIsValidForShuffle(&c)) movable.insert(c.itemData);
    else fixed[c.index] = c.itemData;
  }
  ASSERT_EQ(fixed.count(Cell(f, 5, 5)->index), 1u);
  Layout before = LayoutOf(f, origins);

  engine::Random::Seed(2024);
  f->Reshuffle();
  EXPECT_TRUE(f->ShuffleInProcess());
  EXPECT_EQ(flow.noMovesHints, 1);
  f->Reshuffle();
  EXPECT_EQ(flow.noMovesHints, 1) << "a second reshuffle while one runs is ignored";

  // At 60 frames a second the wait of 1.6666666 s ends at frame 100. Frame 96 lies before it and
  // frame 104, after the next step, behind it.
  Step(96);  // 1.6 s
  EXPECT_EQ(LayoutOf(f, origins), before) << "the mixing waits 1.6666666 s";
  Step(8);  // 1.73 s
  EXPECT_NE(LayoutOf(f, origins), before);
  EXPECT_FALSE(Moves(f).empty()) << "a move is planted";
  EXPECT_EQ(ReadyMatches(f), 0);
  int sliding = 0;
  // A view that slides has its own component switched off, which is how the sliding ones are
  // counted. At the end each must be switched on again.
  for (CellData& c : f->fieldData->cellsData)
    if (CellData::CellIsValidForShuffle(&c) && !c.itemData->itemView->enabled()) ++sliding;
  EXPECT_GT(sliding, 0) << "views slide to their new cells";

  // Frames 176 and 182 in all enclose the end of the reshuffle at about 3 s. Until then a second
  // call would be ignored.
  Step(72);  // 2.93 s
  EXPECT_TRUE(f->ShuffleInProcess());
  Step(6);  // 3.03 s
  EXPECT_FALSE(f->ShuffleInProcess());
  Step(90);

  std::multiset<const ItemData*> after;
  for (CellData& c : f->fieldData->cellsData) {
    auto it = fixed.find(c.index);
    if (it != fixed.end()) {
      EXPECT_EQ(c.itemData, it->second) << c.ToString() << " keeps its item";
      continue;
    }
    after.insert(c.itemData);
    ItemView* view = c.itemData->itemView.Get();
    ExpectAt(f, c.itemData, c.x, c.y);
    EXPECT_TRUE(view->enabled());
    EXPECT_TRUE(view->deformation->enabled());
    EXPECT_FLOAT_EQ(view->Alpha(), 1);
    // The shadow's offset from its view must be back at zero, or it would stay displaced after the
    // slide.
    if (ShadowView* s = view->shadowView.Get()) ExpectNear(s->transform()->localPosition, {});
  }
  EXPECT_EQ(after, movable) << "the same items, nothing made or lost";
  for (int kills : board.chipKills) EXPECT_EQ(kills, 0) << "nothing matched by itself";
  EXPECT_FALSE(Moves(f).empty());
  EXPECT_GE(board.checksRun, 1) << "the field checks itself again";
}

TEST_F(HintsTest, TheSameSeedMixesTheSameWay) {
  // Mixes a fresh board without the clock: the first call hands over the field's data, the one
  // without arguments mixes at once, and Cancel drops what is still pending. Layouts hold cell
  // indices and colours, not addresses, so results from different boards can be compared.
  auto mix = [this](uint64_t seed) {
    GameField* f = BuildMoveless(6, 7);
    std::map<const ItemData*, int> origins = Origins(f);
    engine::Random::Seed(seed);
    ShuffleController& s = f->Shuffler();
    s.Shuffle(*f->fieldData);
    s.Shuffle();
    s.Cancel();
    Layout out = LayoutOf(f, origins);
    engine::Destroy(f->gameObject());
    Step();
    return out;
  };
  Layout first = mix(7);
  EXPECT_EQ(mix(7), first);
  EXPECT_NE(mix(8), first);
}

// Five cells allow two exchanges of two, and 5 - 2 * 2 = 1 item is left in place.
TEST_F(HintsTest, FiveCellsMakeTwoExchangedPairsAndOneCellKeepsItsItem) {
  GameField* f = BuildMoveless(6, 6);
  ShuffleController& s = f->Shuffler();
  std::vector<CellData*> cells = {Cell(f, 1, 1), Cell(f, 2, 3), Cell(f, 4, 2), Cell(f, 5, 5), Cell(f, 6, 1)};
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    // The map is rebuilt for each seed because the cells keep the arrangement of the round before.
    std::map<ItemData*, CellData*> was;
    for (CellData* c : cells) was[c->itemData] = c;
    s.ShuffleCells(cells);
    int kept = 0;
    for (CellData* c : cells) {
      ASSERT_EQ(c->itemData->cellData, c);
      CellData* from = was.at(c->itemData);
      if (from == c) {
        ++kept;
        continue;
      }
      // If an item came from cell A to cell B, the item now in A must have come from B. A ring of
      // three cells would move items too, but fails here.
      EXPECT_EQ(was.at(from->itemData), c) << "a pair trades places";
    }
    EXPECT_EQ(kept, 1);
  }
}

// Each shape is planted in the middle of the board in one colour, then the move search is asked
// whether its single swap really matches. A wrong offset in the table shows up as a missing match
// or a wrong line.
TEST_F(HintsTest, EveryNearMatchShapeMakesThreeInALineWithOneSwap) {
  GameField* f = BuildMoveless(9, 9);
  ShuffleController& s = f->Shuffler();
  // Candidates, CellsOf and At are called here without a Shuffle that hands over the data, so the
  // field's data is set by hand.
  s.fieldData = f->fieldData.get();
  CellData* c = Cell(f, 5, 5);
  for (int row = 0; row < ShuffleController::kPatternCount; ++row) {
    SCOPED_TRACE(row + 1);
    const ShuffleController::Pattern& p = ShuffleController::cellsPatterns[static_cast<size_t>(row)];
    std::vector<CellData*> planted = s.CellsOf({c, row});
    CellData* gap = s.At(c, p.gap);
    CellData* mover = s.At(c, p.mover);
    ASSERT_EQ(std::count(planted.begin(), planted.end(), mover), 1) << "the mover is one of the three";
    EXPECT_EQ(std::abs(gap->x - mover->x) + std::abs(gap->y - mover->y), 1) << "the gap is beside the mover";
    bool listed = false;
    for (const auto& k : s.Candidates()) listed = listed || (k.cell == c && k.row == row);
    EXPECT_TRUE(listed);

    std::map<CellData*, ItemColor> saved;
    for (CellData* cell : planted) {
      saved[cell] = cell->itemData->itemColor;
      cell->itemData->itemColor = ItemColor::Yellow;
    }
    std::vector<CellData*> removed;
    GameItem bonus = GameItem::None;
    EXPECT_TRUE(MoveSearch::CheckMoveForMatch(*f->fieldData, f->patterns, mover->itemData, gap, removed, bonus));
    // The swap takes the mover out of its cell and into the gap: cells {a, b, mover} become the
    // line {a, b, gap}.
    std::set<int> line = Indices(planted);
    line.erase(mover->index);
    line.insert(gap->index);
    EXPECT_EQ(Indices(removed), line) << "the three stand in a line";
    // The old colours return before the next shape, or the yellow left behind could complete a
    // match for it.
    for (auto& [cell, color] : saved) cell->itemData->itemColor = color;
  }
}

TEST_F(HintsTest, AWallBetweenGapAndMoverRulesAShapeOutAndOtherWallsDoNot) {
  // Row 3 at c = (3, 2): gap (3, 3), mover (4, 3). Level walls are one less than field cells.
  struct Case {
    const char* name;
    std::string wall;
    bool listed;
  };
  // The second wall stands between field cells (3, 3) and (4, 3), right across the swap. The third
  // stands between (3, 2) and (3, 3), which the mover does not cross, so the shape stays.
  const Case cases[] = {
      {"no wall", "", true},
      {"gap | mover", "<Wall fieldPart=\"0\" x1=\"2\" y1=\"2\" x2=\"3\" y2=\"2\" />", false},
      {"c | gap", "<Wall fieldPart=\"0\" x1=\"2\" y1=\"1\" x2=\"2\" y2=\"2\" />", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    GameField* f = BuildMoveless(7, 7, {}, {}, k.wall);
    ShuffleController& s = f->Shuffler();
    s.fieldData = f->fieldData.get();
    // The fifth shape at (2, 2) touches neither wall and must be listed in each case. It shows
    // that a wall removes one shape and not the whole search.
    bool rowThree = false, rowFive = false;
    for (const auto& cand : s.Candidates()) {
      rowThree = rowThree || (cand.cell == Cell(f, 3, 2) && cand.row == 2);
      if (cand.cell == Cell(f, 2, 2) && cand.row == 4) {
        rowFive = true;
        EXPECT_EQ(Indices(s.CellsOf(cand)), Indices({Cell(f, 2, 2), Cell(f, 2, 4), Cell(f, 2, 5)}));
      }
    }
    EXPECT_EQ(rowThree, k.listed);
    EXPECT_TRUE(rowFive);
    engine::Destroy(f->gameObject());
    Step();
  }
}

TEST_F(HintsTest, ShapesNeverWrapAroundTheFieldsEdge) {
  GameField* f = BuildMoveless(6, 6);
  ShuffleController& s = f->Shuffler();
  s.fieldData = f->fieldData.get();
  for (const auto& cand : s.Candidates())
    for (CellData* cell : s.CellsOf(cand)) {
      ASSERT_TRUE(cell);
      // The shapes reach at most 3 columns from their cell. One that wrapped from the right edge,
      // say from x = 6 to x = 1, would be 5 away.
      EXPECT_LE(std::abs(cell->x - cand.cell->x), 3) << cand.cell->ToString() << " row " << cand.row + 1;
    }
  // In cells stored row by row, x = 8 of one row would be x = 0 of the next, so x has to be
  // checked before an index is made from it.
  EXPECT_EQ(s.At(Cell(f, 5, 3), {3, 0}), nullptr) << "x = 8 lies outside a field 8 wide";
}

// The field check's rule for a moveless board, played with the field's own calls: reshuffle
// while the counter is below 3, then the level is lost.
TEST_F(HintsTest, ABoardTooSmallToPlantAMoveReshufflesThreeTimesThenLoses) {
  // Two cells in each direction leave no room for three in a line, so no mix can help.
  GameField* f = BuildMoveless(2, 2);
  f->Shuffler().fieldData = f->fieldData.get();
  ASSERT_TRUE(f->Shuffler().Candidates().empty());
  int reshuffles = 0;
  bool lost = false;
  for (int check = 0; check < 5 && !lost; ++check) {
    ASSERT_TRUE(Moves(f).empty());
    ASSERT_FALSE(MoveSearch::MatchExist(*f->fieldData));
    // The counter is read before a reshuffle: the checks at 0, 1 and 2 reshuffle, the fourth finds
    // 3 and loses.
    if (f->shuffleCounter >= 3) {
      lost = true;
      break;
    }
    f->Reshuffle();
    ++f->shuffleCounter;
    ++reshuffles;
    // 200 frames are 3.33 s, longer than a whole reshuffle. With a shorter wait the next call
    // would be ignored while the counter still rose.
    Step(200);
    ASSERT_FALSE(f->ShuffleInProcess());
  }
  EXPECT_EQ(reshuffles, 3);
  EXPECT_TRUE(lost);
  EXPECT_EQ(flow.noMovesHints, 3) << "every reshuffle ran, none was ignored";
}

TEST_F(HintsTest, ClearingTheFieldDropsARunningReshuffleAndTheHint) {
  GameField* f = BuildMoveless(6, 7, OneMove());
  f->ShowMoveHelp();
  ASSERT_TRUE(f->highlightedMove);
  f->Reshuffle();
  EXPECT_FALSE(f->highlightedMove) << "the reshuffle stops the hint";
  ASSERT_TRUE(f->ShuffleInProcess());
  // The hint is asked for again while the reshuffle runs, so that Clear meets both at once.
  f->ShowMoveHelp();
  f->Clear();
  EXPECT_FALSE(f->highlightedMove);
  EXPECT_FALSE(f->ShuffleInProcess());
  Step(200);  // no mixing or end runs on the cleared field
  EXPECT_FALSE(f->fieldData);
}

TEST_F(HintsTest, ALevelWithoutColoursMixesButPlantsNothing) {
  GameField* f = BuildMoveless(6, 7);
  // With no colours to choose from there is none to plant a move with; the chips must keep the
  // colours they had and not end up with None.
  f->fieldData->availableColors.colors.clear();
  ShuffleController& s = f->Shuffler();
  s.Shuffle(*f->fieldData);
  s.Shuffle();
  s.Cancel();
  for (CellData& c : f->fieldData->cellsData) {
    if (!c.itemData || c.itemData->gameItem != GameItem::ColorChip) continue;
    EXPECT_NE(c.itemData->itemColor, ItemColor::None) << c.ToString() << " keeps a colour";
  }
}

TEST_F(HintsTest, ANoMovesHintThatThrowsOrClearsTheFieldLeavesNoReshuffleHanging) {
  {
    SCOPED_TRACE("throws");
    GameField* f = BuildMoveless(6, 7);
    // The exception leaves through Reshuffle itself, so the timed mixing and end must not depend
    // on the code after the hint call.
    flow.onNoMovesHint = [] { throw std::runtime_error("screen gone"); };
    EXPECT_THROW(f->Reshuffle(), std::runtime_error);
    Step(200);
    EXPECT_FALSE(f->ShuffleInProcess()) << "the reshuffle still ends";
    EXPECT_FALSE(Moves(f).empty()) << "and plants its move";
    engine::Destroy(f->gameObject());
    Step();
  }
  {
    SCOPED_TRACE("clears the field");
    GameField* f = BuildMoveless(6, 7);
    // The field's data goes away in the middle of Reshuffle, which must then neither use it nor
    // leave a reshuffle running. The state is read at once and again after 200 frames, when a late
    // step would have shown itself.
    flow.onNoMovesHint = [f] { f->Clear(); };
    f->Reshuffle();
    EXPECT_FALSE(f->ShuffleInProcess());
    Step(200);
    EXPECT_FALSE(f->ShuffleInProcess());
    EXPECT_FALSE(f->fieldData);
  }
}
