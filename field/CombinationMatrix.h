// The 0/1 grid of one group of cells (with the cell at each 1) or of one match pattern.
#pragma once

#include <string>
#include <vector>

class CellData;

class CombinationMatrix {
 public:
  std::vector<std::vector<int>> list;             // row-major, row 0 on top
  std::vector<std::vector<CellData*>> cellsList;  // the cell at each 1; only for groups
  int startX = -1;                                // board x of column 0
  int startY = -1;                                // board y of row 0
  int rowCount = 0;
  int columnCount = 0;

  // Grows the grid as needed (columns and rows on either side) and marks the cell.
  void Add(CellData* cell);
  void AddRow(int count);
  void AddColumn(int count);
  void InsertRow(int count);
  void InsertColumn(int count);
  void InsertCell(CellData* cell);
  int Get(int x, int y) const { return list[y][x]; }
  CellData* GetCell(int x, int y) const { return cellsList[y][x]; }
  std::string ToString() const;
};

// A holder of one group's matrix.
struct ChipsCombination {
  CombinationMatrix combination;
};
