// What bonus creation asks of the level flow: the goals panel with the plaid goals, and the
// level's match statistics. Null seams mean a board without a level (tests, the editor).
#pragma once

#include "board/BoardEnums.h"

class IBonusGoals {
 public:
  virtual ~IBonusGoals() = default;
  // Gives up to `count` pieces of the colour to plaid goals still waiting for it; true when
  // one took it.
  virtual bool UpdatePlaidsData(ItemColor color, int count, float delay) = 0;
  virtual bool ContainsGoal(GameItem kind, ItemColor color) const = 0;
  // Counts the goal down by `count`; the panel shows it after `delay`.
  virtual void UpdateGoal(GameItem kind, ItemColor color, int count, float delay) = 0;
};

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
