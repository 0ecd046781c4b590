// The level's statistics of bonus creation.
#pragma once

#include "field/BoardEnums.h"

// The bonus pieces made by matches in one level.
struct MatchCounters {
  int matchHorizontal = 0;  // LineHorizontal
  int matchVertical = 0;    // LineVertical
  int match5 = 0;           // Bomb
  int match6 = 0;           // BigBomb
  int match7 = 0;           // MegaBomb

  void CountBonus(GameItem kind) {
    switch (kind) {
      case GameItem::LineHorizontal: ++matchHorizontal; break;
      case GameItem::LineVertical: ++matchVertical; break;
      case GameItem::Bomb: ++match5; break;
      case GameItem::BigBomb: ++match6; break;
      case GameItem::MegaBomb: ++match7; break;
      default: break;
    }
  }
};
