// What a blast does to the board besides firing bonuses: the cell-hit rule, plates, covers,
// items, walls and the side hits, all the live board's. Every blast goes through one
// BonusHits, so the board is met in this one place.
#pragma once

#include "field/BoardEnums.h"

class BonusView;
class CellData;
class GameField;
class ItemData;
class WallData;

class BonusHits {
 public:
  virtual ~BonusHits() = default;
  // One blast of kind `bonus` on one cell (the board's rule); returns hitDelay.
  virtual float HitCell(GameField& field, GameItem bonus, CellData& cell, float hitDelay, float dataRemoveDelay);
  virtual void HitPlate(GameField& field, CellData& cell, float delay);
  virtual void HitBlock(GameField& field, CellData& cell, float delay);
  virtual void KillItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay, bool checkGoals);
  virtual void HitWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay);
  virtual void Highlight(GameField& field, CellData& cell, float delay);
  // Told as a piece fires (recorders).
  virtual void BonusFired(GameField&, BonusView&) {}

  // The hits every field uses unless a test puts another in front.
  static BonusHits& Board();
};
