#include <gtest/gtest.h>

#include <climits>

#include "level/FinalBlast.h"

namespace {

TEST(FinalBlastSkip, CountsCoinsCreationsAndDestroyedCells) {
  struct Case {
    int bonuses, moves, cells;
    int coins, creations, destroyed;
  };
  const Case cases[] = {
      {3, 5, 40, 8, 5, 40},   // 48 cells wanted, the field has 40
      {0, 1, 40, 1, 1, 6},    // six cells per move
      {1, 5, 36, 6, 5, 36},   // exactly the whole field
      {1, 5, 37, 6, 5, 36},   // one cell more than wanted
      {0, 0, 40, 0, 0, 0},
      {2, 0, 40, 2, 0, 12},   // bonuses only
      {0, 50, 10, 50, 10, 10},  // more moves than cells
      {3, 5, 0, 8, 0, 0},     // nothing movable
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX},
      {-4, -1, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    FinalBlastSkip s = CountFinalBlastSkip(c.bonuses, c.moves, c.cells);
    EXPECT_EQ(s.skipBonusAmount, c.coins) << c.bonuses << " " << c.moves << " " << c.cells;
    EXPECT_EQ(s.bonusCreations, c.creations) << c.bonuses << " " << c.moves << " " << c.cells;
    EXPECT_EQ(s.destroyedItems, c.destroyed) << c.bonuses << " " << c.moves << " " << c.cells;
  }
}

}  // namespace
