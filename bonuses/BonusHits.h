// What a blast does to the board besides firing bonuses: plates, covers, items, walls, bulbs
// and the side hits. Every blast goes through one BonusHits, so the board's hit rules are met
// in this one place; tests put a recorder in front of it.
#pragma once

#include "board/BoardEnums.h"

class BonusView;
class CellData;
class GameField;
class ItemData;
class WallData;

class BonusHits {
 public:
  virtual ~BonusHits() = default;
  virtual void HitPlate(GameField& field, CellData& cell, float delay);
  virtual void HitBlock(GameField& field, CellData& cell, float delay);
  virtual void HitItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay);
  virtual void KillItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay, bool checkGoals);
  // One life off the wall; at none it leaves the field after `dataRemoveDelay`.
  virtual void HitWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay);
  // A bulbs block: one bulb of `color` (any for None), or the airplane's rule.
  virtual void HitBulbs(GameField& field, CellData& cell, float delay, ItemColor color, bool byAirplane);
  // The side hits of the cell's neighbours after `delay`.
  virtual void HitAroundWithDelay(GameField& field, CellData& cell, float delay);
  virtual void Highlight(GameField& field, CellData& cell, float delay);
  // Notices for recorders: a blast reached a cell; a piece fired.
  virtual void CellHit(GameField&, CellData&, GameItem, float, float) {}
  virtual void BonusFired(GameField&, BonusView&) {}

  // The hits every field uses unless a test puts another in front.
  static BonusHits& Board();
};
