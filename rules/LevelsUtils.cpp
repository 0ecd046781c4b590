/*
 * Searches the main moves first, then the chest moves, and stops at the first match.
 */
#include "rules/LevelsUtils.h"

bool LevelsUtils::LevelIsHard(std::string_view levelId, const ::MovesData& movesData) {
  for (const auto& m : movesData.moves)
    if (m.levelId == levelId) return m.IsHard();
  for (const auto& m : movesData.chestMoves)
    if (m.levelId == levelId) return m.IsHard();
  return false;
}
