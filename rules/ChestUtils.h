// Chest lookup in the "chestsData" configuration.
#pragma once

#include <optional>
#include <string_view>

#include "protocol/ConfigRecords.h"

class ChestUtils {
 public:
  static std::optional<ChestData> GetChest(const ChestsData& chests, std::string_view chestId);
};
