// Fitting a group of same-coloured cells against the match patterns, and choosing the cell
// that receives the bonus a match makes.
#pragma once

#include <vector>

#include "board/CombinationMatrix.h"
#include "board/CombinationPattern.h"

class CellData;
class IItemViewState;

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

  // The last swiped cell among the removed ones, else the pattern's cell; when that one is
  // blocked, the unblocked removed cell nearest to it (the earlier one on a tie). Null when all
  // removed cells are blocked.
  static CellData* GetBonusSpawnCell(CellData* patternCell, const std::vector<CellData*>& cellsForRemove,
                                     const std::vector<CellData*>* swipeCells, const IItemViewState* views = nullptr);

 private:
  static const CombinationPattern* FitGroup(const std::vector<CellData*>& groupCells,
                                            const CombinationPatterns& allPatterns,
                                            std::vector<CellData*>& matchedCells, CellData** bonusCell,
                                            const IItemViewState* views);
};
