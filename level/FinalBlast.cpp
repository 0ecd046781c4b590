#include "level/FinalBlast.h"

#include <algorithm>
#include <climits>

FinalBlastSkip CountFinalBlastSkip(int bonuses, int movesLeft, int movableCells) {
  long long b = std::max(bonuses, 0), m = std::max(movesLeft, 0), cells = std::max(movableCells, 0);
  FinalBlastSkip skip;
  skip.skipBonusAmount = static_cast<int>(std::min<long long>(b + m, INT_MAX));
  skip.bonusCreations = static_cast<int>(std::min(m, cells));
  if (b + m > 0 && cells > 0) skip.destroyedItems = static_cast<int>(std::min(6 * (b + m), cells));
  return skip;
}
