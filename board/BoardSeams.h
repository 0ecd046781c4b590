// What the board's data rules ask of their neighbours: the state of item and cell views, and
// whether the running level is over. The live board answers from its views and the level flow;
// without them (field construction, the reshuffle's trials, tests) every answer is the one of a
// board at rest: items without a view join matches like resting ones.
#pragma once

#include "engine/core/Math.h"

class CellData;
class ItemData;

class IItemViewState {
 public:
  virtual ~IItemViewState() = default;
  virtual bool HasView(const ItemData& item) const = 0;
  // Rested long enough after falling or moving.
  virtual bool LongIdle(const ItemData& item) const = 0;
  virtual bool IsCalm(const ItemData& item) const = 0;
  // The view waits for its record to be removed.
  virtual bool WillRemoved(const ItemData& item) const = 0;
  virtual bool IsFall(const ItemData& item) const = 0;
  virtual bool CellHasView(const CellData& cell) const = 0;
  virtual engine::Vector2 CellWorldPosition(const CellData& cell) const = 0;
};

// The slice of the level flow that board data reads.
class ILevelState {
 public:
  virtual ~ILevelState() = default;
  virtual bool GameOver() const = 0;
};

// The neighbours of one field's data; null members mean "not there" (a board at rest).
struct BoardSeams {
  const IItemViewState* views = nullptr;
  const ILevelState* level = nullptr;
};
