/*
 * Answers small questions about board cells and items: how many cells an item covers, whether a
 * cell is the one a multi-cell item starts from, which way one cell lies from another, and whether
 * carpet can lie somewhere. The origin test combines the multi-cell check and the size lookup with
 * the field's list of item cells. The functions keep no state; their input comes from the
 * arguments or, for removal delays, from the shared GameParameters.
 */
#include "field/ItemUtils.h"

#include "field/FieldData.h"
#include "field/GameParameters.h"

void ItemUtils::GetItemSize(GameItem gameItem, int& width, int& height) {
  switch (gameItem) {
    case GameItem::Dish:
    case GameItem::IdolBig:
    case GameItem::Bulbs:
      width = 2;
      height = 2;
      break;
    case GameItem::IdolHorizontal:
      width = 2;
      height = 1;
      break;
    case GameItem::IdolVertical:
      width = 1;
      height = 2;
      break;
    default:
      width = 1;
      height = 1;
      break;
  }
}

bool MultiCellsItemsUtil::IsMultiCellItem(const CellData* cell) {
  return cell != nullptr &&
         (cell->IsDish() || cell->IsIdol() || cell->IsShutter() || cell->IsBulbs() || cell->IsColumn());
}

bool MultiCellsItemsUtil::IsMultiCellsItemOriginCell(CellData* itemCell, FieldData& fieldData) {
  if (!IsMultiCellItem(itemCell)) return false;
  int width = 1, height = 1;
  // The shutter is tested first, so a cell that has one is judged by it and not by its item. A
  // shutter's lives are its height, while a column with 2 lives is 3 cells high.
  if (itemCell->shutter) height = itemCell->shutter->lives;
  else if (itemCell->IsColumn()) height = itemCell->itemData->lives + 1;
  else ItemUtils::GetItemSize(itemCell->itemData->gameItem, width, height);
  auto cells = fieldData.GetItemCells(itemCell);
  if (static_cast<int>(cells.size()) != width * height) return false;  // part of it lies outside the field
  for (CellData* cell : cells) {
    if (itemCell->shutter) {
      // Comparing the records, not their kinds, keeps two neighbouring items of one kind from
      // passing as a single item.
      if (cell->shutter != itemCell->shutter) return false;
    } else if (cell->itemData != itemCell->itemData) {
      return false;
    }
  }
  return true;
}

float Utils::GetRemoveItemDataDelay(GameItem gameItem) {
  const GameParameters& p = GameParameters::Instance();
  switch (gameItem) {
    case GameItem::BlockerStatic: return p.boxDataRemoveDelay;
    case GameItem::BlockerDynamic:
    case GameItem::Coin: return p.cookieDataRemoveDelay;
    case GameItem::Chain: return p.chainDataRemoveDelay;
    case GameItem::Ice: return p.iceDataRemoveDelay;
    case GameItem::Ground: return p.groundDataRemoveDelay;
    case GameItem::Stone: return p.stoneDataRemoveDelay;
    case GameItem::Flower: return p.flowerDataRemoveDelay;
    case GameItem::Wall: return p.wallDataRemoveDelay;
    case GameItem::LogHorizontal:
    case GameItem::LogVertical: return p.logDataRemoveDelay;
    case GameItem::Shutter: return p.shutterDataRemoveDelay;
    case GameItem::Jelly: return p.jellyDataRemoveDelay;
    case GameItem::Bulbs: return p.bulbsDataRemoveDelay;
    case GameItem::Column: return p.columnDataRemoveDelay;
    case GameItem::Cloud: return p.cloudDataRemoveDelay;
    case GameItem::Snail: return p.snailDataRemoveDelay;
    case GameItem::Compass: return p.compassDataRemoveDelay;
    // Kinds without a case, the dish and the idols among them, share the delay of plain chips.
    default: return p.chipDataRemoveDelay;
  }
}

Side Utils::GetCellSide(const CellData* fromCell, const CellData* toCell) {
  if (fromCell == nullptr || toCell == nullptr) return Side::None;
  // Rows count downward, so a smaller y means Up. Equal coordinates fall through to None.
  if (toCell->x < fromCell->x) return Side::Left;
  if (toCell->y < fromCell->y) return Side::Up;
  if (toCell->x > fromCell->x) return Side::Right;
  if (toCell->y > fromCell->y) return Side::Down;
  return Side::None;
}

bool CarpetUtils::IsItemAvailableForCarpet(const ItemData* item) {
  // The null test has to come first, because the placeholder flag is read through the pointer.
  if (!item || item->placeholder) return true;
  return item->gameItem == GameItem::EmptyCell || item->IsJustPiece() || item->IsBonus() || item->IsCoin() ||
         item->IsFlask() || item->IsArtefact();
}

bool CarpetUtils::IsCellAvailableForCarpet(const CellData* cell) {
  return cell && cell->exist && IsItemAvailableForCarpet(cell->itemData) && !cell->Blocked();
}
