// The rewards presentation (its queue of rewards to animate) as the profile manager uses it.
#pragma once

#include "protocol/ServerEnums.h"

class IRewardsPresentation {
 public:
  virtual ~IRewardsPresentation() = default;
  // Queues one reward; buildingIndex -1 for none.
  virtual void AddReward(RewardType rewardType, int amount, int buildingIndex) = 0;
  // Starts showing the queue after `delay` seconds.
  virtual void ShowReward(float delay) = 0;
  // Drops the queue and refreshes the profile views of the scene.
  virtual void ResetRewardsAndUpdateUserData() = 0;
};
