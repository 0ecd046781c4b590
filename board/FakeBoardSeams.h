// Scriptable stand-ins for the board's neighbours, for tests and tools that run the data rules
// without views or a level flow.
#pragma once

#include <map>

#include "board/BoardSeams.h"
#include "board/CellData.h"
#include "board/ItemData.h"

// Every item has a view at rest unless a test marks it; cells sit at (x, -y) in world units.
class FakeItemViewState : public IItemViewState {
 public:
  struct State {
    bool hasView = true;
    bool longIdle = true;
    bool calm = true;
    bool willRemoved = false;
    bool falling = false;
  };
  std::map<const ItemData*, State> items;
  bool cellsHaveViews = true;

  State& Of(const ItemData* item) { return items[item]; }

  bool HasView(const ItemData& item) const override { return Get(item).hasView; }
  bool LongIdle(const ItemData& item) const override { return Get(item).longIdle; }
  bool IsCalm(const ItemData& item) const override { return Get(item).calm; }
  bool WillRemoved(const ItemData& item) const override { return Get(item).willRemoved; }
  bool IsFall(const ItemData& item) const override { return Get(item).falling; }
  bool CellHasView(const CellData&) const override { return cellsHaveViews; }
  engine::Vector2 CellWorldPosition(const CellData& cell) const override {
    return {static_cast<float>(cell.x), -static_cast<float>(cell.y)};
  }

 private:
  State Get(const ItemData& item) const {
    auto it = items.find(&item);
    return it == items.end() ? State{} : it->second;
  }
};

class FakeLevelState : public ILevelState {
 public:
  bool gameOver = false;
  bool GameOver() const override { return gameOver; }
};
