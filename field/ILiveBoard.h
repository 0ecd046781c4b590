// What the field's views ask of the live board (swaps, bonus taps, kills, the field check,
// generation in play): the match engine implements it. Without one the board is a picture: the
// requests are logged and nothing moves.
#pragma once

#include "engine/core/Math.h"
#include "field/BoardEnums.h"

class CellData;
class GameField;
class ItemData;
class ItemView;

enum class SwipeDirection { SWIPE_UP = 0, SWIPE_RIGHT = 1, SWIPE_DOWN = 2, SWIPE_LEFT = 3 };

class ILiveBoard {
 public:
  virtual ~ILiveBoard() = default;
  // The level flow's part of the input gate: the level is not over, no field-part change, no
  // shuffle, the appearance is complete, no start bonuses being placed, no colour bomb running.
  virtual bool InputAvailable(const GameField& field) const = 0;
  // The player swipes the piece of `cell` toward `direction`.
  virtual void SwipeCell(GameField& field, CellData& cell, SwipeDirection direction) = 0;
  // The player taps the bonus of `cell` (it fires and costs a move).
  virtual void ActivateBonus(GameField& field, CellData& cell) = 0;
  virtual void KillItem(GameField& field, ItemData* item, float hitDelay, float removeDelay, bool checkGoals) = 0;
  virtual void CheckWithDelay(GameField& field) = 0;
  virtual void ActivateDish(GameField& field, ItemView& dish) = 0;
  // A touch over the interface or off the board cancels a selected booster not yet applied.
  virtual void BoosterCancel(GameField& field) { (void)field; }
  // The developer build's right click: whatever lies in `cell` is hit or removed.
  virtual void DestroyItemByRightClick(GameField& field, CellData& cell) {
    (void)field;
    (void)cell;
  }
  // A piece of `kind` was made in play at `position` (for the level's event counts).
  virtual void ItemCreated(GameItem kind, engine::Vector3 position) {
    (void)kind;
    (void)position;
  }
  // A generator of `cell` makes an item that falls in from above.
  virtual void GenerateItem(GameField& field, CellData& cell, bool setPositionOverGenerator, float fallingDistance) = 0;
};
