/*
 * Answers read-only questions about the cells of one field: what lies beside a cell, along its row
 * or column, or anywhere on the board that fits a filter. The methods keep no state; each reads
 * FieldData by coordinates or by walking cellsData, and hands back pointers to the field's own
 * cells, so a change made through a result changes the field. Row 0 is the top, so a smaller y is
 * further up. The random queries first gather every cell that fits and then let Pick draw one,
 * while the border code methods all end in the one overload that takes a predicate.
 */
#include "field/FieldQueries.h"

#include "engine/core/Random.h"
#include "field/FieldData.h"

namespace {

// A cookie stops a line unless a shutter, cloud or plaid covers it.
bool StopsLine(const CellData* cell) {
  // A null cell or one without an item never stops a line, so callers can pass lookup results
  // unchecked.
  return cell && cell->exist && cell->itemData && cell->itemData->gameItem == GameItem::BlockerDynamic &&
         !cell->shutter && !cell->cloud && !cell->plaid;
}

// Returns null for an empty list. The draw relies on Range leaving out its upper bound: with 3
// cells the index must be 0, 1 or 2.
CellData* Pick(std::vector<CellData*>& cells) {
  if (cells.empty()) return nullptr;
  return cells[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(cells.size())))];
}

}  // namespace

std::vector<CellData*> FieldQueries::GetHitCells(FieldData& fieldData, CellData* cellData) {
  std::vector<CellData*> result;
  if (cellData == nullptr) return result;
  const int x = cellData->x, y = cellData->y;
  const int around[4][2] = {{x, y - 1}, {x + 1, y}, {x, y + 1}, {x - 1, y}};
  for (const auto& a : around) {
    CellData* cell = fieldData.GetCellByCoords(a[0], a[1]);
    // The wall lookup comes last because it needs a neighbour that is there; at the field's edge
    // the null test ends the check first.
    if (cell && cell->exist && fieldData.GetWall(cellData, cell) == nullptr) result.push_back(cell);
  }
  return result;
}

void FieldQueries::GetHorizontalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                                     std::vector<WallData*>& walls) {
  cells.clear();
  walls.clear();
  if (cellData == nullptr) return;
  for (int x = 0; x < fieldData.fieldWidth; ++x) {
    CellData* cell = fieldData.GetCellByCoords(x, cellData->y);
    cells.push_back(cell);
    walls.push_back(fieldData.GetSideWall(cell, 1));
  }
}

// The start cell comes first, then the left side outward, then the right side. With width 5, a
// start at x = 2 and a cookie at x = 0, cells holds x = 2, 1, 0, 3, 4. The two lists do not run in
// parallel: walls begins with both sides of the start cell.
void FieldQueries::GetHorizontalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                                     std::vector<WallData*>& walls, CellData*& leftBlockCell,
                                     CellData*& rightBlockCell) {
  cells.clear();
  walls.clear();
  leftBlockCell = rightBlockCell = nullptr;
  if (cellData == nullptr) return;
  // The start cell is added without the cookie test, so a line that starts on a cookie still runs
  // both ways.
  walls.push_back(fieldData.GetSideWall(cellData, -1));
  walls.push_back(fieldData.GetSideWall(cellData, 1));
  cells.push_back(cellData);
  for (int x = cellData->x - 1; x >= 0; --x) {
    CellData* cell = fieldData.GetCellByCoords(x, cellData->y);
    cells.push_back(cell);
    // The break comes before the wall is added, so the wall on the far side of the cookie stays
    // out, while the one on its near side was already added with the previous cell.
    if (StopsLine(cell)) {
      leftBlockCell = cell;
      break;
    }
    walls.push_back(fieldData.GetSideWall(cell, -1));
  }
  for (int x = cellData->x + 1; x <= fieldData.fieldWidth - 1; ++x) {
    CellData* cell = fieldData.GetCellByCoords(x, cellData->y);
    cells.push_back(cell);
    if (StopsLine(cell)) {
      rightBlockCell = cell;
      break;
    }
    walls.push_back(fieldData.GetSideWall(cell, 1));
  }
}

void FieldQueries::GetVerticalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                                   std::vector<WallData*>& walls) {
  cells.clear();
  walls.clear();
  if (cellData == nullptr) return;
  for (int y = fieldData.FieldHeight() - 1; y >= 0; --y) {
    CellData* cell = fieldData.GetCellByCoords(cellData->x, y);
    cells.push_back(cell);
    walls.push_back(fieldData.GetBottomWall(cell));
  }
}

// The same walk as the row version, turned upright: the start cell, then upward to y = 0, then
// down to the last row. Each step adds the wall on the side facing away from the start.
void FieldQueries::GetVerticalLine(FieldData& fieldData, CellData* cellData, std::vector<CellData*>& cells,
                                   std::vector<WallData*>& walls, CellData*& topBlockCell, CellData*& bottomBlockCell) {
  cells.clear();
  walls.clear();
  topBlockCell = bottomBlockCell = nullptr;
  if (cellData == nullptr) return;
  walls.push_back(fieldData.GetTopWall(cellData));
  walls.push_back(fieldData.GetBottomWall(cellData));
  cells.push_back(cellData);
  for (int y = cellData->y - 1; y >= 0; --y) {
    CellData* cell = fieldData.GetCellByCoords(cellData->x, y);
    cells.push_back(cell);
    if (StopsLine(cell)) {
      topBlockCell = cell;
      break;
    }
    walls.push_back(fieldData.GetTopWall(cell));
  }
  for (int y = cellData->y + 1; y <= fieldData.FieldHeight() - 1; ++y) {
    CellData* cell = fieldData.GetCellByCoords(cellData->x, y);
    cells.push_back(cell);
    if (StopsLine(cell)) {
      bottomBlockCell = cell;
      break;
    }
    walls.push_back(fieldData.GetBottomWall(cell));
  }
}

// Only the item's colour counts here; exist, covers and blockers are not looked at.
std::vector<CellData*> FieldQueries::GetAllColorCells(FieldData& fieldData) {
  std::vector<CellData*> result;
  for (CellData& cell : fieldData.cellsData)
    if (cell.itemData && cell.itemData->itemColor != ItemColor::None) result.push_back(&cell);
  return result;
}

std::vector<CellData*> FieldQueries::GetCellsByColor(FieldData& fieldData, ItemColor color) {
  std::vector<CellData*> result;
  for (CellData& cell : fieldData.cellsData)
    if (cell.itemData && cell.itemData->itemColor == color) result.push_back(&cell);
  return result;
}

CellData* FieldQueries::GetRandomCell(FieldData& fieldData) {
  std::vector<CellData*> candidates;
  for (CellData& cell : fieldData.cellsData) {
    // Blocked and empty cells go first, so the item reference below is never taken from a null
    // pointer.
    if (!cell.exist || cell.Blocked() || cell.itemData == nullptr) continue;
    const ItemData& item = *cell.itemData;
    if (item.IsDynamicBlocker() || item.IsStaticBlocker() || item.IsStone() || item.IsFlower() || item.IsBonus())
      continue;
    candidates.push_back(&cell);
  }
  return Pick(candidates);
}

// With the bonus at (2, 3), the cell (4, 4) is a candidate, (2, 0) goes to the fallback and the
// bonus cell to neither. A null flyBonusCell makes every existing cell outside plaids a candidate.
// Cells are not required to hold an item.
CellData* FieldQueries::GetRandomCellForFlyBonus(FieldData& fieldData, const CellData* flyBonusCell) {
  std::vector<CellData*> candidates;
  std::vector<CellData*> fallback;
  for (CellData& cell : fieldData.cellsData) {
    if (!cell.exist || cell.plaid) continue;
    if (flyBonusCell && (cell.x == flyBonusCell->x || cell.y == flyBonusCell->y)) {
      // The bonus cell is told apart by address, so flyBonusCell must point into this field's
      // cellsData; a copy would let the cell itself into the fallback.
      if (&cell != flyBonusCell) fallback.push_back(&cell);
      continue;
    }
    candidates.push_back(&cell);
  }
  return candidates.empty() ? Pick(fallback) : Pick(candidates);
}

std::vector<std::string> FieldQueries::GetAroundCellsCode(FieldData& fieldData, const CellData* cell) {
  std::vector<std::string> code;
  for (char c : AroundCellsCode(fieldData, cell)) code.emplace_back(1, c);
  return code;
}

std::string FieldQueries::AroundCellsCode(FieldData& fieldData, const CellData* cell) {
  return AroundCellsCode(fieldData, cell, [](const CellData* n) { return n && n->exist; });
}

// A null cell gives an empty string, not eight zeros. For the corner cell (0, 0) whose three
// neighbours inside the field are present, the code is "00011100": right, bottom-right and bottom.
// The predicate is called for all eight places and must accept null.
std::string FieldQueries::AroundCellsCode(FieldData& fieldData, const CellData* cell,
                                          const std::function<bool(const CellData*)>& present) {
  std::string code;
  if (cell == nullptr) return code;
  const int x = cell->x, y = cell->y;
  const int around[8][2] = {{x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1}, {x + 1, y},
                            {x + 1, y + 1}, {x, y + 1}, {x - 1, y + 1}, {x - 1, y}};
  for (const auto& a : around) code.push_back(present(fieldData.GetCellByCoords(a[0], a[1])) ? '1' : '0');
  return code;
}
