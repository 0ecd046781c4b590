// Fitting a group of same-coloured cells against the match patterns, and choosing the cell
// that receives the bonus a match makes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "field/CombinationMatrix.h"
#include "field/CombinationPattern.h"

class CellData;
class IItemViewState;

// Which patterns of a list of at most 64 could fit a group of a given bounding box and size, as
// a bit set over the list: a search fitting many groups skips the rest without reading them.
// Made for a list that does not change while the filter is in use.
class PatternFilter {
 public:
  PatternFilter() = default;  // for no list: the fitting tries every pattern
  explicit PatternFilter(const CombinationPatterns& patterns);
  // Every pattern when the list is longer than 64.
  uint64_t Candidates(int rows, int cols, size_t cells) const {
    if (!usable_) return ~uint64_t{0};
    return byRows_[std::clamp(rows, 0, kSpan)] & byCols_[std::clamp(cols, 0, kSpan)] &
           byCells_[std::min(cells, static_cast<size_t>(kSpan))];
  }
  bool Usable() const { return usable_; }

 private:
  static constexpr int kSpan = 16;  // bounds and sizes from here on leave every pattern in
  bool usable_ = false;
  uint64_t byRows_[kSpan + 1] = {};
  uint64_t byCols_[kSpan + 1] = {};
  uint64_t byCells_[kSpan + 1] = {};
};

class ChipsCombinationUtil {
 public:
  // The group's matrix, cells added in list order.
  static ChipsCombination CellsListToCombination(const std::vector<CellData*>& cells);

  // Patterns are tried in list order; each is placed row offset first, then column offset, and
  // its first fitting placement counts. The last fitting pattern wins. matchedCells gets the
  // cells under the pattern's 1s (row-major); bonusCell the pattern's bonus cell, or a random
  // matched cell within 1.5 units of the match's centre. Null when no pattern fits.
  // Without views every cell counts as shown at (x, -y).
  static const CombinationPattern* FindMatchedPattern(const CombinationMatrix& chipsMatrix,
                                                      const CombinationPatterns& allPatterns,
                                                      std::vector<CellData*>& matchedCells, CellData*& bonusCell,
                                                      const IItemViewState* views = nullptr);
  // The same for a group given as its cell list, without building the matrix (hot loops).
  static const CombinationPattern* FindMatchedPattern(const std::vector<CellData*>& groupCells,
                                                      const CombinationPatterns& allPatterns,
                                                      std::vector<CellData*>& matchedCells, CellData*& bonusCell,
                                                      const IItemViewState* views = nullptr);

  // The same without choosing a bonus cell (predictions need only the cells).
  static const CombinationPattern* FindMatchedPatternCells(const std::vector<CellData*>& groupCells,
                                                           const CombinationPatterns& allPatterns,
                                                           std::vector<CellData*>& matchedCells);
  // The same with a filter made from allPatterns.
  static const CombinationPattern* FindMatchedPatternCells(const std::vector<CellData*>& groupCells,
                                                           const CombinationPatterns& allPatterns,
                                                           const PatternFilter& filter,
                                                           std::vector<CellData*>& matchedCells);

  // The last swiped cell among the removed ones, else the pattern's cell; when that one is
  // blocked, the unblocked removed cell nearest to it (the earlier one on a tie). Null when all
  // removed cells are blocked.
  static CellData* GetBonusSpawnCell(CellData* patternCell, const std::vector<CellData*>& cellsForRemove,
                                     const std::vector<CellData*>* swipeCells, const IItemViewState* views = nullptr);

 private:
  static const CombinationPattern* FitGroup(const std::vector<CellData*>& groupCells,
                                            const CombinationPatterns& allPatterns,
                                            std::vector<CellData*>& matchedCells, CellData** bonusCell,
                                            const IItemViewState* views, const PatternFilter* filter);
};
