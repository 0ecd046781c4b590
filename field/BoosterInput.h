// What the board input and the swap ask of the in-level boosters. The level's booster
// controller answers; without one no booster is ever selected.
#pragma once

#include "protocol/ServerEnums.h"

class CellData;
class GameField;
class ItemView;

class IBoosterInput {
 public:
  virtual ~IBoosterInput() = default;
  virtual BoosterType SelectedBooster() const = 0;
  // A hammer strike is between launch and impact: no other booster action is taken.
  virtual bool BoosterActivated() const = 0;
  // A press on the interface or outside the usable cells drops a booster not yet applied.
  virtual void BoosterCancel() = 0;
  // The hammer strikes `cell` (the input has checked it may): it flies in and hits at impact.
  virtual void StrikeHammer(GameField& field, CellData& cell) = 0;
  // The selected line booster sweeps the row or column of `cell`.
  virtual void SweepLine(GameField& field, CellData& cell) = 0;
  // The hand moved `moved` by a free swap: the hand shows over it and the booster is spent.
  virtual void HandSwapped(GameField& field, ItemView& moved) = 0;
};
