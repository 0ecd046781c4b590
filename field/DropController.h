// Where a piece may move next: straight down, through a portal, or diagonally past an obstacle
// into a cell nothing above will fill; and the settling of a new board in data (DropChips).
#pragma once

#include <cstddef>

class CellData;
class FieldData;

enum class DropStep { None, Down, Portal, Diagonal };

class DropController {
 public:
  static bool NextCellAvailable(FieldData& fieldData, CellData* currentCell, CellData*& nextCell);
  // The same, telling how the piece gets there.
  static bool NextCellAvailable(FieldData& fieldData, CellData* currentCell, CellData*& nextCell, DropStep& step);
  // The cell below holds a piece that is falling and will keep falling.
  static bool NextCellWillFall(FieldData& fieldData, CellData* currentCell, CellData*& nextCell);
  static bool SideCellAvailable(FieldData& fieldData, CellData* currentCell, CellData* sideBottomCell);
  static bool CellClosedRight(FieldData& fieldData, const CellData* cell);
  static bool CellClosedLeft(FieldData& fieldData, const CellData* cell);
  // A piece will come out of a portal into this cell.
  static bool ChipFromTeleportWillDropped(FieldData& fieldData, const CellData* cell);
  // Walls allow the diagonal step from cell toward x + delta.
  static bool CanFallThrowWall(FieldData& fieldData, const CellData* cell, int delta);
  // Settles the data until a pass moves nothing. Returns false when it gave up because pieces
  // kept moving (a portal that feeds itself): on a board with portals as soon as the cells
  // taken come back to a pattern they had, else at a pass cap. The board is then left as the
  // last pass left it. `passes`, when given, receives the number of passes made.
  static bool DropChips(FieldData& fieldData, size_t* passes = nullptr);
  // The traces on both cells of a diagonal step from `from` into `to`.
  static void RecordDiagonalFall(FieldData& fieldData, CellData* from, CellData* to);
};
