// The chest screen's and the daily bonus's art, from the reward resources: the chest template of
// a chest id (ChestsResources) and the icon of a reward (RewardsResources).
#pragma once

#include <string>

#include "protocol/RewardData.h"

namespace engine {
class Transform;
}
class ChestRewardItem;

namespace ChestArt {
// The chest's template in ChestsResources, else "RewardChest_Default" (logged).
std::string ChestTemplate(const std::string& chestId);
// The reward's icon made under the parent and set to its amount (the count shown for one as
// well); nullptr, logged, for a type with no icon.
ChestRewardItem* RewardIcon(const RewardData& reward, engine::Transform* parent, float scale = 1);
}  // namespace ChestArt
