/*
 * Grows two parallel grids, one of 0/1 values and one of cell pointers, around board cells that
 * arrive one at a time in any order. Add stretches the grids until the new cell fits, moves the
 * origin when they grew to the left or upward, and then marks the cell. Both grids must keep the
 * same shape, and InsertCell does no growing of its own.
 */
#include "field/CombinationMatrix.h"

#include "field/CellData.h"

void CombinationMatrix::Add(CellData* cell) {
  if (rowCount == 0) {
    startX = cell->x;
    startY = cell->y;
    columnCount = 1;
    AddRow(1);
  } else {
    int dx = cell->x - startX;
    if (dx >= columnCount) {
      AddColumn(dx - columnCount + 1);
    } else if (dx < 0) {
      // With startX 3 and a cell at x 1, dx is -2: two columns go in front and startX becomes 1,
      // so older cells keep their board position.
      InsertColumn(-dx);
      startX = cell->x;
    }
    int dy = cell->y - startY;
    if (dy >= rowCount) {
      AddRow(dy - rowCount + 1);
    } else if (dy < 0) {
      InsertRow(-dy);
      startY = cell->y;
    }
  }
  InsertCell(cell);
}

void CombinationMatrix::AddRow(int count) {
  for (int i = 0; i < count; ++i) {
    list.emplace_back(columnCount, 0);
    cellsList.emplace_back(columnCount, nullptr);
  }
  rowCount = static_cast<int>(list.size());
}

void CombinationMatrix::InsertRow(int count) {
  for (int i = 0; i < count; ++i) {
    list.insert(list.begin(), std::vector<int>(columnCount, 0));
    cellsList.insert(cellsList.begin(), std::vector<CellData*>(columnCount, nullptr));
  }
  rowCount = static_cast<int>(list.size());
}

void CombinationMatrix::AddColumn(int count) {
  for (auto& row : list) row.insert(row.end(), count, 0);
  for (auto& row : cellsList) row.insert(row.end(), count, nullptr);
  columnCount += count;
}

void CombinationMatrix::InsertColumn(int count) {
  for (auto& row : list) row.insert(row.begin(), count, 0);
  for (auto& row : cellsList) row.insert(row.begin(), count, nullptr);
  columnCount += count;
}

void CombinationMatrix::InsertCell(CellData* cell) {
  list[cell->y - startY][cell->x - startX] = 1;
  cellsList[cell->y - startY][cell->x - startX] = cell;
}

std::string CombinationMatrix::ToString() const {
  std::string text;
  for (const auto& row : list) {
    for (int v : row) text += std::to_string(v) + " ";
    text += "\n";
  }
  return text;
}
