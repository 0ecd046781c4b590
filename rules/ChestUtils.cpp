#include "rules/ChestUtils.h"

#include "protocol/XMLUtil.h"

std::optional<ChestData> ChestUtils::GetChest(std::string_view chestId) {
  return GetChest(XMLUtil::LoadXmlData<ChestsData>("chestsData"), chestId);
}

std::optional<ChestData> ChestUtils::GetChest(const ChestsData& chests, std::string_view chestId) {
  for (const auto& c : chests.chests)
    if (c.chestId == chestId) return c;
  return std::nullopt;
}
