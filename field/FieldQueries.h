// Cell queries of one field part over its data: side neighbours a hit reaches, whole lines and
// lines that stop at cookies, cells by colour, random cells, and the 8-neighbour border code.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "field/BoardEnums.h"

class CellData;
class FieldData;
class WallData;

class FieldQueries {
 public:
  // Side neighbours up, right, down, left that exist and no wall separates.
  static std::vector<CellData*> GetHitCells(FieldData& fieldData, CellData* cellData);

  // The whole row: each cell and the wall on its right (null entries where there is none).
  static void GetHorizontalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                                std::vector<WallData*>& walls);
  // From the cell outward, each side stopping at (and including) a cookie not under a shutter,
  // cloud or plaid; the block cells are null when no cookie was met.
  static void GetHorizontalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                                std::vector<WallData*>& walls, CellData*& leftBlockCell, CellData*& rightBlockCell);
  // The whole column from the bottom row up: each cell and the wall under it.
  static void GetVerticalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                              std::vector<WallData*>& walls);
  static void GetVerticalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                              std::vector<WallData*>& walls, CellData*& topBlockCell, CellData*& bottomBlockCell);

  static std::vector<CellData*> GetAllColorCells(FieldData& fieldData);
  static std::vector<CellData*> GetCellsByColor(FieldData& fieldData, ItemColor color);
  // A random unblocked cell holding an item that is no blocker, stone, flower or bonus.
  static CellData* GetRandomCell(FieldData& fieldData);
  // A random existing cell outside plaids and outside the row and column of flyBonusCell. When
  // every such cell shares that row or column (a one-row or one-column field), any existing
  // cell outside plaids other than flyBonusCell itself; null only when there is none.
  static CellData* GetRandomCellForFlyBonus(FieldData& fieldData, const CellData* flyBonusCell);

  // Eight "1"/"0" characters, clockwise from the top-left: "1" where the neighbour exists.
  static std::vector<std::string> GetAroundCellsCode(FieldData& fieldData, const CellData* cell);
  static std::string AroundCellsCode(FieldData& fieldData, const CellData* cell);
  // The same order with "1" where `present` holds for the neighbour (null outside the field).
  static std::string AroundCellsCode(FieldData& fieldData, const CellData* cell,
                                     const std::function<bool(const CellData*)>& present);
};
