// The run-time board of one field part: cells in row-major order inside a ring of border cells
// that never exist, the live items, walls and plaids, and the queries the rules share.
//
// The field owns every record made for it (items, walls) in an arena: a record keeps its address
// until the field goes, even after it has left `itemsData`, because cells, views and pending
// rules may still point at it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "field/BoardSeams.h"
#include "field/CellData.h"
#include "field/GameFieldSaveData.h"
#include "field/ItemData.h"
#include "field/WallData.h"

// The cells a group search has visited; cleared in constant time between searches.
class CheckedCells {
 public:
  void Reset(size_t cellCount);
  bool Contains(const CellData& cell) const {
    return static_cast<size_t>(cell.index) < stamps_.size() && stamps_[cell.index] == stamp_;
  }
  void Add(const CellData& cell) {
    if (static_cast<size_t>(cell.index) < stamps_.size()) stamps_[cell.index] = stamp_;
  }

 private:
  std::vector<uint32_t> stamps_;
  uint32_t stamp_ = 1;
};

using CellGroup = std::vector<CellData*>;

class FieldData {
 public:
  explicit FieldData(int width);
  FieldData(const FieldData&) = delete;
  FieldData& operator=(const FieldData&) = delete;

  AvailableColors availableColors;
  std::vector<CellData> cellsData;
  std::vector<ItemData*> itemsData;
  std::vector<WallData*> wallsData;
  std::vector<PlaidData*> plaidsData;
  int fieldWidth = 0;
  bool pauseMatch = false;
  BoardSeams seams;  // views and level state; empty for a board at rest

  // A new record owned by this field; not yet in `itemsData`.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    arena_.push_back(std::move(owned));
    return raw;
  }
  // Takes ownership of a record made elsewhere (a generator's item); null stays null.
  ItemData* Adopt(std::unique_ptr<ItemData> item);
  WallData* MakeWall();
  void AddItem(ItemData* item) { itemsData.push_back(item); }
  // Drops the record from `itemsData`; it stays alive in the arena.
  void RemoveItem(const ItemData* item);
  size_t ArenaSize() const { return arena_.size(); }

  // None outside the list; x is not checked against the width (x = -1 reads the row above's
  // last cell, a border cell whenever the caller starts from a playing cell).
  CellData* GetCellByCoords(int x, int y) {
    long long index = static_cast<long long>(x) + static_cast<long long>(y) * fieldWidth;
    if (index < 0 || index >= static_cast<long long>(cellsData.size())) return nullptr;
    return &cellsData[static_cast<size_t>(index)];
  }
  const CellData* GetCellByCoords(int x, int y) const { return const_cast<FieldData*>(this)->GetCellByCoords(x, y); }
  int FieldHeight() const { return fieldWidth > 0 ? static_cast<int>(cellsData.size()) / fieldWidth : 0; }

  // The wall between two cells in either order; killed walls still in the list count.
  WallData* GetWall(const CellData* cell1, const CellData* cell2) const;
  WallData* GetTopWall(const CellData* cell) const;
  WallData* GetBottomWall(const CellData* cell) const;
  // side: -1 left, 1 right.
  WallData* GetSideWall(const CellData* cell, int side) const;

  // A uniformly random entry of the colours (weights unused); None when there is none.
  ItemColor GetRandomColor() const;

  // Groups of two or more same-coloured cells over the whole field, in cell order.
  std::vector<CellGroup> FindAdjacentCells(bool waitForMatch, ItemData*& waitItem, bool ignoreJelly);
  // Depth-first group from one cell (up, down, left, right). With waitForMatch, a moving
  // neighbour of the colour is returned as the item to wait for.
  ItemData* FindAdjacent(CellData* cell, GameItem gameItem, ItemColor itemColor, CheckedCells& checkedCells,
                         CellGroup& matchedCells, bool waitForMatch, bool ignoreJelly);
  // What a group search of colour itemColor does at a cell holding item (the cell's own main
  // item, or one a trial swap puts there): leave it out, take it, or (with waitForMatch) wait
  // for it. The visited-cells test is the caller's.
  enum class GroupStep { Skip, Join, Wait };
  GroupStep GroupStepAt(const CellData& cell, const ItemData* item, ItemColor itemColor, bool waitForMatch,
                        bool ignoreJelly) const;
  // Any two main items of one colour count as the same (the kind is not consulted).
  bool SameItem(GameItem, ItemColor itemColor, const CellData* cell) const {
    if (cell == nullptr || cell->itemData == nullptr) return false;
    ItemColor color = cell->itemData->itemColor;
    if (color == ItemColor::None || color != itemColor || pauseMatch) return false;
    return !(seams.level && seams.level->GameOver());
  }
  // The cells an item covers from its origin cell.
  std::vector<CellData*> GetItemCells(CellData* itemCell);
  std::string ToString() const;

  // Scratch of the group searches, kept to spare allocations in hot loops.
  CheckedCells& Scratch() { return scratch_; }

 private:
  std::vector<std::unique_ptr<ItemData>> arena_;
  std::deque<WallData> walls_;
  CheckedCells scratch_;
};
