// Whether a level is hard, from the moves configuration.
#pragma once

#include <string_view>

#include "protocol/ConfigRecords.h"

class LevelsUtils {
 public:
  // The first main-level entry with exactly that id decides (hard only for the value 1); only
  // without one the first chest-level entry does. An id in neither list is not hard.
  static bool LevelIsHard(std::string_view levelId, const ::MovesData& movesData);
};
