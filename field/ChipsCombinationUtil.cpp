/*
 * Finds the match pattern a group of cells forms and picks the cell for its bonus. The pattern
 * searches all end in Fit, which works on either of two grid layouts: a cell list goes through
 * FitGroup, which builds row bitmasks or, for very wide groups, a matrix, while a ready matrix
 * goes straight in. A PatternFilter built beforehand from the same pattern list narrows what Fit
 * tries without changing its result. GetBonusSpawnCell is a later step that takes the pattern's
 * cell and may move the bonus to a swiped or an unblocked one.
 */
#include "field/ChipsCombinationUtil.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>

#include "engine/core/Random.h"
#include "field/BoardSeams.h"
#include "field/CellData.h"

namespace {

// Without views y is negated, because rows count downwards while world height grows upwards.
// Neighbouring cells are then one unit apart.
engine::Vector2 PositionOf(const CellData& cell, const IItemViewState* views) {
  if (views) return views->CellWorldPosition(cell);
  return {static_cast<float>(cell.x), -static_cast<float>(cell.y)};
}

bool HasView(const CellData& cell, const IItemViewState* views) { return views == nullptr || views->CellHasView(cell); }

// A group as row bitmasks over its bounding box (at most 64 columns) with the cell at each bit.
struct BitGrid {
  // The arrays are borrowed from the caller and must outlive the grid.
  int rows = 0;
  int cols = 0;
  const uint64_t* bits = nullptr;
  CellData* const* cells = nullptr;

  // Shifts each group row so that column co lands on bit 0, then asks for all bits of the pattern
  // row. With pattern row 111 and co = 2, group row 11100 becomes 111 and fits, while 01100
  // becomes 011 and does not. Extra group cells are ignored. The caller keeps ro and co inside the
  // box, since nothing is checked here.
  bool Fits(const CombinationPattern& p, const uint64_t* masks, int ro, int co) const {
    for (int i = 0; i < p.combination.rowCount; ++i) {
      uint64_t m = masks[i];
      if (((bits[ro + i] >> co) & m) != m) return false;
    }
    return true;
  }
  // Only the cells of the group are written.
  CellData* Cell(int r, int c) const { return (bits[r] >> c) & 1 ? cells[r * cols + c] : nullptr; }
};

// A group as a CombinationMatrix of any size.
struct MatrixGrid {
  // Held by reference, so the matrix must stay alive for the whole search.
  const CombinationMatrix& m;
  int rows;
  int cols;

  // The row masks go unused: the cells are compared one by one, which has no limit of 64 columns.
  // A 0 in the pattern accepts anything, just as in BitGrid.
  bool Fits(const CombinationPattern& p, const uint64_t*, int ro, int co) const {
    const auto& list = p.combination.list;
    for (int r = 0; r < p.combination.rowCount; ++r)
      for (int c = 0; c < p.combination.columnCount; ++c)
        if (list[r][c] == 1 && m.list[ro + r][co + c] != 1) return false;
    return true;
  }
  CellData* Cell(int r, int c) const { return m.cellsList[r][c]; }
};

CellData* RandomCellNearCentre(const std::vector<CellData*>& collected, const IItemViewState* views) {
  if (collected.empty()) return nullptr;
  engine::Vector2 sum;
  for (CellData* cell : collected)
    if (cell && HasView(*cell, views)) sum += PositionOf(*cell, views);
  engine::Vector2 centre = sum / static_cast<float>(collected.size());
  // The first 64 candidates stay on the stack and later ones go to the vector, while count runs
  // over both. A pick of 70 therefore reads more[6].
  CellData* candidates[64];
  std::vector<CellData*> more;
  int count = 0;
  for (CellData* cell : collected) {
    if (!cell || !HasView(*cell, views)) continue;
    // With all cells shown, a straight line of five has its centre on the third cell, at distances
    // 2, 1, 0, 1, 2, so the middle three qualify. In a line of three all do.
    if ((PositionOf(*cell, views) - centre).Magnitude() < 1.5f) {
      if (count < 64) candidates[count] = cell;
      else more.push_back(cell);
      ++count;
    }
  }
  if (count == 0) return nullptr;
  // A single candidate is returned without using up a random number.
  if (count == 1) return candidates[0];
  int pick = engine::Random::Range(0, count);
  return pick < 64 ? candidates[pick] : more[static_cast<size_t>(pick - 64)];
}

// The search shared by both layouts. A grid must offer rows, cols, Fits and Cell. The bonusCell
// pointer may be null, and then no bonus cell is chosen and no random number is drawn.
template <class Grid>
const CombinationPattern* Fit(const Grid& grid, size_t groupSize, const CombinationPatterns& patterns,
                              const PatternFilter* filter, std::vector<CellData*>& matchedCells, CellData** bonusCell,
                              const IItemViewState* views) {
  // Outputs are reset first, so a failed search leaves no cells from an earlier one.
  matchedCells.clear();
  if (bonusCell) *bonusCell = nullptr;
  // The last fitting pattern wins: the list is tried from its end and the first fit decides.
  const CombinationPattern* result = nullptr;
  int resultRow = 0, resultColumn = 0;
  const std::vector<CombinationPattern>& list = patterns.patternsList;
  auto place = [&](const CombinationPattern& p) {
    const int pr = p.combination.rowCount, pc = p.combination.columnCount;
    // Ensures that the offset loops below have at least one position and that Fits never reads
    // past the box.
    if (pr <= 0 || pc <= 0 || pc > grid.cols || pr > grid.rows) return false;
    if (static_cast<size_t>(p.CellCount()) > groupSize) return false;  // more 1s than the group has cells
    const uint64_t* masks = p.RowMasks().data();
    for (int ro = 0; ro + pr <= grid.rows; ++ro) {
      // The last offset still keeps the pattern inside: 5 columns and a pattern 3 wide give
      // offsets 0, 1 and 2.
      for (int co = 0; co + pc <= grid.cols; ++co) {
        if (!grid.Fits(p, masks, ro, co)) continue;
        result = &p;
        resultRow = ro;
        resultColumn = co;
        return true;
      }
    }
    return false;
  };
  if (filter && filter->Usable()) {
    for (uint64_t left = filter->Candidates(grid.rows, grid.cols, groupSize); left != 0;) {
      // Takes the highest set bit, which keeps the order from the end of the list. For left = 1010
      // in binary there are 60 leading zeros, so i is 3, and the next round gives 1.
      const int i = 63 - std::countl_zero(left);
      left &= ~(uint64_t{1} << i);
      if (place(list[static_cast<size_t>(i)])) break;
    }
  } else {
    // The index is tested before it is decreased, so the unsigned counter runs from size - 1 down
    // to 0 and an empty list is skipped.
    for (size_t i = list.size(); i-- > 0;)
      if (place(list[i])) break;
  }
  if (result == nullptr) return nullptr;
  const CombinationPattern& p = *result;
  for (int r = 0; r < p.combination.rowCount; ++r)
    for (int c = 0; c < p.combination.columnCount; ++c)
      if (p.combination.list[r][c] == 1) matchedCells.push_back(grid.Cell(resultRow + r, resultColumn + c));
  if (bonusCell == nullptr) return result;
  // bonusX is a column and bonusY a row, both counted from the pattern's corner; -1 in either
  // means no fixed cell. A position in the box but outside the group gives null in a BitGrid, and
  // the random choice below takes over.
  if (p.bonusX != -1 && p.bonusY != -1) {
    int r = resultRow + p.bonusY, c = resultColumn + p.bonusX;
    if (r >= 0 && r < grid.rows && c >= 0 && c < grid.cols) *bonusCell = grid.Cell(r, c);
  }
  // A pattern that makes no bonus and names no cell leaves bonusCell null.
  if (*bonusCell == nullptr && p.bonus != GameItem::None) *bonusCell = RandomCellNearCentre(matchedCells, views);
  return result;
}

}  // namespace

ChipsCombination ChipsCombinationUtil::CellsListToCombination(const std::vector<CellData*>& cells) {
  ChipsCombination combination;
  for (CellData* cell : cells)
    if (cell) combination.combination.Add(cell);
  return combination;
}

const CombinationPattern* ChipsCombinationUtil::FindMatchedPattern(const CombinationMatrix& chipsMatrix,
                                                                   const CombinationPatterns& allPatterns,
                                                                   std::vector<CellData*>& matchedCells,
                                                                   CellData*& bonusCell, const IItemViewState* views) {
  MatrixGrid grid{chipsMatrix, chipsMatrix.rowCount, chipsMatrix.columnCount};
  // The number of 1s lets Fit reject patterns with more cells than the group before trying any
  // placement.
  size_t cells = 0;
  for (const auto& row : chipsMatrix.list) cells += static_cast<size_t>(std::count(row.begin(), row.end(), 1));
  return Fit(grid, cells, allPatterns, nullptr, matchedCells, &bonusCell, views);
}

const CombinationPattern* ChipsCombinationUtil::FindMatchedPattern(const std::vector<CellData*>& groupCells,
                                                                   const CombinationPatterns& allPatterns,
                                                                   std::vector<CellData*>& matchedCells,
                                                                   CellData*& bonusCell, const IItemViewState* views) {
  return FitGroup(groupCells, allPatterns, matchedCells, &bonusCell, views, nullptr);
}

const CombinationPattern* ChipsCombinationUtil::FindMatchedPatternCells(const std::vector<CellData*>& groupCells,
                                                                        const CombinationPatterns& allPatterns,
                                                                        std::vector<CellData*>& matchedCells) {
  return FitGroup(groupCells, allPatterns, matchedCells, nullptr, nullptr, nullptr);
}

const CombinationPattern* ChipsCombinationUtil::FindMatchedPatternCells(const std::vector<CellData*>& groupCells,
                                                                        const CombinationPatterns& allPatterns,
                                                                        const PatternFilter& filter,
                                                                        std::vector<CellData*>& matchedCells) {
  return FitGroup(groupCells, allPatterns, matchedCells, nullptr, nullptr, &filter);
}

PatternFilter::PatternFilter(const CombinationPatterns& patterns) {
  const std::vector<CombinationPattern>& list = patterns.patternsList;
  // Each pattern owns one bit of a 64-bit word; a longer list turns the filter off and Fit tries
  // the whole list.
  usable_ = list.size() <= 64;
  if (!usable_) return;
  for (size_t i = 0; i < list.size(); ++i) {
    const CombinationPattern& p = list[i];
    const int rows = p.combination.rowCount, cols = p.combination.columnCount, cells = p.CellCount();
    if (rows <= 0 || cols <= 0) continue;  // fits nothing
    // Each at its own bound first; the bounds above take it in below.
    const uint64_t bit = uint64_t{1} << i;
    // Sizes above kSpan share the last entry, so the filter may let through a pattern that is too
    // big but never drops one that could fit. A pattern of 20 rows is a candidate for a group of
    // 16, and Fit then rejects it by its real size.
    byRows_[std::min(rows, kSpan)] |= bit;
    byCols_[std::min(cols, kSpan)] |= bit;
    byCells_[std::clamp(cells, 0, kSpan)] |= bit;
  }
  // Runs upwards so that each entry takes in all smaller ones. A pattern of 3 rows ends up in
  // entries 3 to 16: a group of 5 rows sees it, a group of 2 does not.
  for (int n = 1; n <= kSpan; ++n) {
    byRows_[n] |= byRows_[n - 1];
    byCols_[n] |= byCols_[n - 1];
    byCells_[n] |= byCells_[n - 1];
  }
}

// Lays the group out over its bounding box and runs Fit on it. The list must not contain null
// cells, as each one is dereferenced for its coordinates.
const CombinationPattern* ChipsCombinationUtil::FitGroup(const std::vector<CellData*>& groupCells,
                                                         const CombinationPatterns& allPatterns,
                                                         std::vector<CellData*>& matchedCells, CellData** bonusCell,
                                                         const IItemViewState* views, const PatternFilter* filter) {
  matchedCells.clear();
  if (bonusCell) *bonusCell = nullptr;
  if (groupCells.empty()) return nullptr;
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
  for (const CellData* cell : groupCells) {
    minX = std::min(minX, cell->x);
    maxX = std::max(maxX, cell->x);
    minY = std::min(minY, cell->y);
    maxY = std::max(maxY, cell->y);
  }
  const int cols = maxX - minX + 1, rows = maxY - minY + 1;
  // A row mask has 64 bits, and shifting by 64 or more is undefined, so wider groups take the
  // matrix route.
  if (cols > 64) {
    ChipsCombination combination = CellsListToCombination(groupCells);
    MatrixGrid grid{combination.combination, combination.combination.rowCount, combination.combination.columnCount};
    return Fit(grid, groupCells.size(), allPatterns, filter, matchedCells, bonusCell, views);
  }
  // Small groups (nearly all of them) are laid out on the stack.
  constexpr int kLocalRows = 16, kLocalCells = 128;
  uint64_t localBits[kLocalRows];
  CellData* localCells[kLocalCells];
  // Kept per thread so that larger groups reuse the memory of earlier calls. Their contents belong
  // to the current call only.
  thread_local std::vector<uint64_t> bigBits;
  thread_local std::vector<CellData*> bigCells;
  uint64_t* bits = localBits;
  CellData** cells = localCells;
  const size_t area = static_cast<size_t>(rows) * static_cast<size_t>(cols);
  // A 9 x 9 box needs 81 cells and stays on the stack; 12 x 12 needs 144 and goes to the vectors.
  if (rows > kLocalRows || area > static_cast<size_t>(kLocalCells)) {
    bigBits.assign(static_cast<size_t>(rows), 0);
    // Old or unset entries may remain here and in the stack array. They are not read, because Cell
    // looks at the bit first; the bits must therefore start at zero.
    bigCells.resize(area);
    bits = bigBits.data();
    cells = bigCells.data();
  } else {
    std::fill(bits, bits + rows, uint64_t{0});
  }
  for (CellData* cell : groupCells) {
    int r = cell->y - minY, c = cell->x - minX;
    // In a group whose smallest x is 3 and smallest y is 6, the cell (5, 7) sets bit 2 of row 1
    // and goes to index cols + 2.
    bits[r] |= uint64_t{1} << c;
    cells[r * cols + c] = cell;
  }
  BitGrid grid{rows, cols, bits, cells};
  return Fit(grid, groupCells.size(), allPatterns, filter, matchedCells, bonusCell, views);
}

CellData* ChipsCombinationUtil::GetBonusSpawnCell(CellData* patternCell, const std::vector<CellData*>& cellsForRemove,
                                                  const std::vector<CellData*>* swipeCells,
                                                  const IItemViewState* views) {
  CellData* candidate = nullptr;
  if (swipeCells) {
    for (CellData* cell : *swipeCells)
      if (std::find(cellsForRemove.begin(), cellsForRemove.end(), cell) != cellsForRemove.end()) candidate = cell;
  }
  // A swiped cell comes before the pattern's own, so the bonus appears where the player moved.
  CellData* chosen = candidate ? candidate : patternCell;
  if (chosen == nullptr) return nullptr;
  if (!chosen->Blocked()) return chosen;
  CellData* nearest = nullptr;
  float best = 0;
  // Distances are only compared with each other, so the scale of the views' positions does not
  // matter here, unlike the fixed radius in RandomCellNearCentre.
  const engine::Vector2 from = PositionOf(*chosen, views);
  for (CellData* cell : cellsForRemove) {
    if (cell == nullptr || cell->Blocked()) continue;
    float d = (PositionOf(*cell, views) - from).Magnitude();
    if (nearest == nullptr || d < best) {
      nearest = cell;
      best = d;
    }
  }
  return nearest;
}
