// The pieces and tilts of the three start packs as a pack's picture shows them: pack 0 two
// rockets, pack 1 a big and a plain bomb, pack 2 a mega bomb. Nothing in play reads it; it is
// the table a pack's picture can be laid out from.
#pragma once

#include <array>
#include <vector>

#include "field/BoardEnums.h"

class StartBonusesService {
 public:
  // The pack's pieces in picture order; empty for an index out of 0..2.
  static std::vector<GameItem> GetStartBonuses(int index);
  // The z tilts in degrees of the pack's two pieces; two zeros for any other index.
  static void GetStartBonusesRotation(int index, std::array<float, 2>& eulers);
};
