// Prices in coins of what the player buys inside the game (continues, in-level boosters, start
// bonus packs) and what a continue gives. The popups check the wallet against these and the
// in-process server charges them, so both read this one table.
#pragma once

#include <vector>

#include "field/BoardEnums.h"
#include "protocol/ServerEnums.h"

class PriceUtils {
 public:
  // Boosters and start bonus packs come three to a purchase.
  static constexpr int kBoughtPerPurchase = 3;
  static constexpr int kBoosterPrice = 1900;
  static constexpr int kLineBoosterPrice = 3900;

  // `continueCounter`: continues already bought in this try. A negative counter prices and
  // gives like the last row.
  static int GetContinuePrice(int continueCounter);
  static int GetContinueMoves(int continueCounter);
  // The pieces a continue puts on the board, in placing order; `random` (uniform 0..1, drawn
  // once per call) picks the line: vertical above 0.5, else horizontal.
  static std::vector<GameItem> GetStartBoosters(int continueCounter, float random);
  static std::vector<GameItem> GetStartBoosters(int continueCounter);

  // Hammer and hand 1900, the two lines 3900.
  static int BoosterPrice(BoosterType type);
  // Packs 1 and 2 cost 1500 and 1900; every other index 900.
  static int StartBonusPrice(int index);
};
