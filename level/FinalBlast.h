// What a skipped final blast still counts: one coin per bonus piece that may go off and per
// move left, a bonus creation per move that had a cell to land on, and the items of six cells
// per bonus or move (at most every movable cell) as destroyed.
#pragma once

struct FinalBlastSkip {
  int skipBonusAmount = 0;
  int bonusCreations = 0;
  int destroyedItems = 0;  // the first cells of the movable cells, in field order
};

FinalBlastSkip CountFinalBlastSkip(int bonuses, int movesLeft, int movableCells);
