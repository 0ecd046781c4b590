// The pictures and templates of the chest screen: the chest template of a chest id and the
// icon picture of a reward type.
#pragma once

#include <string>

#include "protocol/ServerEnums.h"

namespace ChestArt {
// "RewardChest_<id>" when there is one; else the id without its trailing number ("Gift3" ->
// "RewardChest_Gift"); else "RewardChest_Default" (logged).
std::string ChestTemplate(const std::string& chestId);
// The board configuration's reward picture of the type, else the drawn one; "" for a type no
// picture shows.
std::string RewardSprite(RewardType type);
}  // namespace ChestArt
