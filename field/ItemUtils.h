// Sizes of items that cover several cells, their origin cells, and the per-kind delay after
// which a killed item's record leaves its cell.
#pragma once

#include "field/BoardEnums.h"

class CellData;
class FieldData;

class ItemUtils {
 public:
  // Dish, IdolBig and Bulbs 2 x 2; IdolHorizontal 2 x 1; IdolVertical 1 x 2; others 1 x 1.
  static void GetItemSize(GameItem gameItem, int& width, int& height);
};

class MultiCellsItemsUtil {
 public:
  static bool IsMultiCellItem(const CellData* cell);
  // The cell holds a multi-cell item and every cell it covers from here holds that same record.
  static bool IsMultiCellsItemOriginCell(CellData* itemCell, FieldData& fieldData);
};

class ItemData;

// Where carpet may lie.
class CarpetUtils {
 public:
  // No item (a swap's placeholder counts as none), a chip, a bonus, a coin, a flask or an artefact.
  static bool IsItemAvailableForCarpet(const ItemData* item);
  // An existing, unblocked cell whose item accepts carpet.
  static bool IsCellAvailableForCarpet(const CellData* cell);
};

// Small board helpers. A namespace, so other subsystems can add their own helpers to Utils.
namespace Utils {
// Seconds a killed item's record stays in its cell, by kind.
float GetRemoveItemDataDelay(GameItem gameItem);
// x is tested first: a diagonal neighbour down-left is Left.
Side GetCellSide(const CellData* fromCell, const CellData* toCell);
}  // namespace Utils
