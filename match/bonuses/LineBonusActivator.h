// The line blast: the row or column of a cell, outward both ways, each cell later by its
// distance, stopping after the first box on each side, with a side wave on three rows.
#pragma once

#include <vector>

class BonusesActivator;
class CellData;
class FieldData;

class LineBonusActivator {
 public:
  explicit LineBonusActivator(BonusesActivator& hub) : hub_(hub) {}
  void ActivateLine(CellData* bonusCell, bool horizontal, const std::vector<CellData*>* ignoredCells, bool crossEffect,
                    bool activateOnCarpet);
  // The sideways push of the items on the three rows (columns) on each side of `cell`.
  void LineWave(CellData& cell, bool horizontal, FieldData& fieldData, float delay);

 private:
  BonusesActivator& hub_;
};
