// The bomb blast: every cell within a radius of the centre, hit as a wave that leaves the
// centre at a fixed speed, a shake a little beyond, and the walls within reach. A radius above
// 900 is the whole field.
#pragma once

#include <vector>

class BonusesActivator;
class CellData;

class BombBonusActivator {
 public:
  explicit BombBonusActivator(BonusesActivator& hub) : hub_(hub) {}
  // The cells gathered for a rainbow match (0 without isRainbowMatch).
  int ActivateBomb(CellData* bonusCell, float explosionRadius, float wallExplosionRadiusOffset,
                   const std::vector<CellData*>* ignoredCells, bool isRainbowMatch);

  // The radius a whole-field blast from `bonusCell` takes: just beyond the farthest cell.
  static float WholeFieldRadius(const CellData& bonusCell, const std::vector<CellData>& cells);

 private:
  BonusesActivator& hub_;
};
