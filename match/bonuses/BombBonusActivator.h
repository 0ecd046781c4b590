// The bomb blast: every cell within a radius of the centre, hit as a wave that leaves the
// centre at a fixed speed, a shake a little beyond, and the walls within reach. A radius above
// 900 is the whole field.
#pragma once

#include <vector>

#include "engine/core/Math.h"

class BonusesActivator;
class CellData;
class FieldData;

class BombBonusActivator {
 public:
  explicit BombBonusActivator(BonusesActivator& hub) : hub_(hub) {}
  // The cells gathered for a rainbow match (0 without isRainbowMatch).
  int ActivateBomb(CellData* bonusCell, float explosionRadius, float wallExplosionRadiusOffset,
                   const std::vector<CellData*>* ignoredCells, bool isRainbowMatch);

  // The radius of a whole-field blast from `centre`: just beyond the farthest cell.
  static float WholeFieldRadius(engine::Vector3 centre, const std::vector<CellData>& cells);

  // One wave over the field from `centre`, shared by bombs and the dish.
  struct Wave {
    engine::Vector3 centre;
    float radius = 0;
    bool blockGenerators = false;
    const CellData* centreCell = nullptr;                  // not shaken
    const std::vector<CellData*>* ignoredCells = nullptr;  // not hit, still shaken
    const std::vector<CellData*>* ownCells = nullptr;      // neither hit nor shaken
    float wallReach = 0;
    bool wallAxisBonus = false;  // 0.2 more straight along the axes
    bool everyWall = false;
    bool isRainbowMatch = false;
    bool onCarpet = false;  // carpet is laid in every cell hit, at its hit time
  };
  int Explode(FieldData& data, const Wave& wave);

 private:
  BonusesActivator& hub_;
};
