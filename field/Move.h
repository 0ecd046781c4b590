// One possible player move: a swap of two neighbours, or a tap on a bonus.
#pragma once

#include <string>
#include <vector>

#include "field/BoardEnums.h"

class CellData;

struct Move {
  CellData* originCell = nullptr;
  CellData* replacingCell = nullptr;        // none for a tap on a bonus
  std::vector<CellData*> combinationCells;  // what the swap's match would remove; empty for a tap
  // What the swap creates: the pattern's bonus; EmptyCell for a plain match, a chip swapped
  // with a bonus and a tap; None for two bonuses swapped.
  GameItem bonus = GameItem::EmptyCell;

  std::string ToString() const;
};
