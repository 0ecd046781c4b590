/*
 * Turns a level's path text into cell offsets and decides which cells a snail occupies and which
 * it may crawl over; the cell test builds on the item test.
 */
#include "field/SnailData.h"

#include <string>

#include "field/CellData.h"
#include "field/PackedCellTexts.h"

SnailData::SnailData() { gameItem = GameItem::Snail; }

SnailData::SnailData(std::string_view pathText) : SnailData() {
  std::vector<std::pair<int, int>> offsets;
  std::string error;
  if (!PackedCellTexts::ParseSnailPath(pathText, offsets, error)) return;
  for (auto [dx, dy] : offsets) cellsCoords.push_back({static_cast<float>(dx), static_cast<float>(dy), 0.0f});
}

bool SnailData::BlockedBySnail(const CellData* cell) const {
  if (killed || cell == nullptr) return false;
  // Both indices are checked against `cells`, so a snail whose path cells are not filled in yet
  // blocks nothing.
  if (pointer >= 0 && pointer < static_cast<int>(cells.size()) && cells[pointer] == cell) return true;
  // The resting value -1 fails this test, so a second cell counts only while a step runs.
  return additivePointer > 0 && additivePointer < static_cast<int>(cells.size()) && cells[additivePointer] == cell;
}

bool SnailUtils::IsItemAvailableForSnail(const ItemData* item) {
  // A cell without an item is free to crawl over.
  if (item == nullptr) return true;
  if (item->killed) return false;
  switch (item->gameItem) {
    case GameItem::ColorChip:
    case GameItem::Snail:
    case GameItem::EmptyCell:
    case GameItem::Coin:
    case GameItem::Flask:
    case GameItem::Artefact: return true;
    default: return item->IsBonus();
  }
}

bool SnailUtils::IsCellAvailableForSnail(const CellData* cell) {
  return cell != nullptr && IsItemAvailableForSnail(cell->itemData) && !cell->Blocked();
}
