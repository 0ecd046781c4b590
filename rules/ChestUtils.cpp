/*
 * Finds a chest by exact id and returns a copy.
 */
#include "rules/ChestUtils.h"

std::optional<ChestData> ChestUtils::GetChest(const ChestsData& chests, std::string_view chestId) {
  for (const auto& c : chests.chests)
    if (c.chestId == chestId) return c;
  return std::nullopt;
}
