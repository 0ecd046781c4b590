/*
 * Implements the board's record keeping, its wall and cell queries and the search for groups of
 * one colour. FindAdjacentCells scans the field and starts FindAdjacent at cells not yet visited;
 * that method asks GroupStepAt about a cell and, if it joins, spreads to its four neighbours.
 * Visits are recorded in a CheckedCells, which must be Reset to the cell count first, since an
 * unsized one records nothing.
 */
#include "field/FieldData.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "field/ItemUtils.h"

// Raising the stamp makes old marks stale without touching them: cells marked 7 no longer count
// once the stamp is 8.
void CheckedCells::Reset(size_t cellCount) {
  if (stamps_.size() != cellCount) {
    stamps_.assign(cellCount, 0);
    stamp_ = 1;
    return;
  }
  // When the 32-bit stamp wraps to 0 it would equal the value of cells never visited, so the marks
  // are wiped and counting restarts at 1.
  if (++stamp_ == 0) {
    std::fill(stamps_.begin(), stamps_.end(), 0);
    stamp_ = 1;
  }
}

FieldData::FieldData(int width) : fieldWidth(width) {}

ItemData* FieldData::Adopt(std::unique_ptr<ItemData> item) {
  if (!item) return nullptr;
  ItemData* raw = item.get();
  // The arena holds pointers, so the record keeps its address when the vector grows.
  arena_.push_back(std::move(item));
  return raw;
}

// A deque does not move its elements when it grows at the end, so earlier wall pointers stay
// valid. The caller still has to add the wall to wallsData.
WallData* FieldData::MakeWall() { return &walls_.emplace_back(); }

void FieldData::RemoveItem(const ItemData* item) {
  auto it = std::find(itemsData.begin(), itemsData.end(), item);
  if (it != itemsData.end()) itemsData.erase(it);
}

WallData* FieldData::GetWall(const CellData* cell1, const CellData* cell2) const {
  if (cell1 == nullptr || cell2 == nullptr) return nullptr;
  for (WallData* wall : wallsData) {
    if (wall->cell1xIndex == cell1->x && wall->cell1yIndex == cell1->y && wall->cell2xIndex == cell2->x &&
        wall->cell2yIndex == cell2->y)
      return wall;
    if (wall->cell1xIndex == cell2->x && wall->cell1yIndex == cell2->y && wall->cell2xIndex == cell1->x &&
        wall->cell2yIndex == cell1->y)
      return wall;
  }
  return nullptr;
}

WallData* FieldData::GetTopWall(const CellData* cell) const {
  if (cell == nullptr || wallsData.empty()) return nullptr;
  // A neighbour outside the field comes back as null, which GetWall answers with no wall.
  return GetWall(cell, GetCellByCoords(cell->x, cell->y - 1));
}

WallData* FieldData::GetBottomWall(const CellData* cell) const {
  if (cell == nullptr || wallsData.empty()) return nullptr;
  return GetWall(cell, GetCellByCoords(cell->x, cell->y + 1));
}

WallData* FieldData::GetSideWall(const CellData* cell, int side) const {
  if (cell == nullptr || wallsData.empty()) return nullptr;
  return GetWall(cell, GetCellByCoords(cell->x + side, cell->y));
}

ItemColor FieldData::GetRandomColor() const {
  if (availableColors.colors.empty()) return ItemColor::None;
  return availableColors.colors[engine::Random::Range(0, static_cast<int>(availableColors.colors.size()))].color;
}

FieldData::GroupStep FieldData::GroupStepAt(const CellData& cell, const ItemData* item, ItemColor itemColor,
                                            bool waitForMatch, bool ignoreJelly) const {
  // The colour test first: it turns most neighbours away.
  if (item == nullptr || item->itemColor == ItemColor::None || item->itemColor != itemColor || pauseMatch ||
      !cell.exist || (seams.level && seams.level->GameOver()))
    return GroupStep::Skip;
  if (item->killed || item->activated || (item->IsBonus() && item->activateOnMatchFind)) return GroupStep::Skip;
  if (cell.shutter || (cell.jelly && !ignoreJelly) || cell.cloud || cell.plaid) return GroupStep::Skip;
  // Blocking is tested for bonuses alone; a colour chip in a blocked cell passes this line.
  if (item->IsBonus() && cell.Blocked()) return GroupStep::Skip;
  if (cell.IsCellBlockedBySnail()) return GroupStep::Skip;
  // Without views, as during construction, items count as resting. With views, an item that is
  // calm but not yet long idle joins a search that does not wait, and yields Wait in one that
  // does.
  if (seams.views && seams.views->HasView(*item)) {
    bool longIdle = seams.views->LongIdle(*item);
    if (waitForMatch && !longIdle) return GroupStep::Wait;
    if (!waitForMatch && !longIdle && !seams.views->IsCalm(*item)) return GroupStep::Skip;
  }
  return GroupStep::Join;
}

ItemData* FieldData::FindAdjacent(CellData* cell, GameItem gameItem, ItemColor itemColor, CheckedCells& checkedCells,
                                  CellGroup& matchedCells, bool waitForMatch, bool ignoreJelly) {
  if (cell == nullptr || checkedCells.Contains(*cell)) return nullptr;
  ItemData* item = cell->itemData;
  const GroupStep step = GroupStepAt(*cell, item, itemColor, waitForMatch, ignoreJelly);
  if (step == GroupStep::Wait) return item;
  // A refused cell is left unmarked, because it may still belong to a group of another colour.
  if (step == GroupStep::Skip) return nullptr;
  // Marking comes before the recursion; otherwise two neighbours would visit each other without
  // end.
  checkedCells.Add(*cell);
  matchedCells.push_back(cell);
  const int x = cell->x, y = cell->y;
  const int neighbours[4][2] = {{x, y - 1}, {x, y + 1}, {x - 1, y}, {x + 1, y}};
  ItemData* waitItem = nullptr;
  for (const auto& n : neighbours) {
    ItemData* found = FindAdjacent(GetCellByCoords(n[0], n[1]), gameItem, itemColor, checkedCells, matchedCells,
                                   waitForMatch, ignoreJelly);
    // The search goes on after finding an item to wait for, so the group is still collected; the
    // last such item is the one returned.
    if (found) waitItem = found;
  }
  return waitForMatch ? waitItem : nullptr;
}

std::vector<CellGroup> FieldData::FindAdjacentCells(bool waitForMatch, ItemData*& waitItem, bool ignoreJelly) {
  waitItem = nullptr;
  std::vector<CellGroup> groups;
  CheckedCells checkedCells;
  checkedCells.Reset(cellsData.size());
  CellGroup matched;
  for (CellData& cell : cellsData) {
    // A cell whose item is not long idle cannot start a group, though one started elsewhere may
    // still take it in.
    if (seams.views && seams.views->CellHasView(cell) && cell.exist && cell.itemData &&
        seams.views->HasView(*cell.itemData) && !seams.views->LongIdle(*cell.itemData))
      continue;
    // The scan also clears the diagonal fall marks, except in the cells skipped just above.
    cell.diagonalInFallWasStarted = false;
    cell.diagonalOutFallWasStarted = false;
    if (!cell.exist || cell.itemData == nullptr || checkedCells.Contains(cell)) continue;
    matched.clear();
    waitItem = FindAdjacent(&cell, cell.itemData->gameItem, cell.itemData->itemColor, checkedCells, matched,
                            waitForMatch, ignoreJelly);
    // A cell alone is no group, yet it stays marked. The list is copied because matched is reused
    // for the next search.
    if (matched.size() >= 2) groups.push_back(matched);
  }
  return groups;
}

std::vector<CellData*> FieldData::GetItemCells(CellData* itemCell) {
  std::vector<CellData*> result;
  if (itemCell == nullptr) return result;
  int width = 1, height = 1;
  // A shutter decides the size even when the cell also holds an item. Its height equals its lives,
  // while a column is one cell taller: 3 lives give 3 cells for a shutter and 4 for a column.
  if (itemCell->shutter) {
    height = itemCell->shutter->lives;
  } else if (itemCell->itemData && itemCell->itemData->IsColumn()) {
    // No taller than the field, whatever the lives.
    height =
        static_cast<int>(std::min<long long>(static_cast<long long>(itemCell->itemData->lives) + 1, FieldHeight()));
  } else if (itemCell->itemData) {
    ItemUtils::GetItemSize(itemCell->itemData->gameItem, width, height);
  }
  // Sizes below 1 are raised so that the origin cell is covered.
  width = std::max(width, 1);
  height = std::max(height, 1);
  for (int i = 0; i < width; ++i) {
    for (int j = 0; j < height; ++j) {
      CellData* cell = GetCellByCoords(itemCell->x + i, itemCell->y + j);
      if (cell == nullptr) break;  // the rest of this column lies outside the field
      result.push_back(cell);
    }
  }
  return result;
}

// Writes one text row per board row, border included. Colour chips show their colour number; other
// items and empty cells show X.
std::string FieldData::ToString() const {
  std::string text = "Field:\n";
  const int height = FieldHeight();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < fieldWidth; ++x) {
      const CellData& cell = cellsData[static_cast<size_t>(x + y * fieldWidth)];
      if (cell.itemData && cell.itemData->gameItem == GameItem::ColorChip)
        text += std::to_string(static_cast<int>(cell.itemData->itemColor));
      else text += "X";
    }
    text += "\n";
  }
  return text;
}
