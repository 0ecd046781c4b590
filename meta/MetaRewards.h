// The meta scene's queue of rewards still to be presented: each reward with the building it
// belongs to (-1 for none). Showing a building's rewards takes them off the queue; the
// progress bar subtracts the building points still queued. One queue for the run.
#pragma once

#include <functional>
#include <vector>

#include "server/RewardData.h"

struct QueuedReward {
  RewardType rewardType = RewardType::Gold;
  int amount = 0;
  int buildingIndex = -1;
};

class MetaRewards {
 public:
  static MetaRewards& Queue();

  void Add(RewardType type, int amount, int buildingIndex);
  // Shows (removes) every reward of the building; the listener hears each one.
  void ShowBuildingRewards(int buildingIndex);
  // Shows every reward with no building.
  void ShowRewards();
  // Drops the first reward of that type (the star a won level queued for the meta scene).
  void RemoveFirst(RewardType type);
  int PendingAmount(RewardType type) const;
  const std::vector<QueuedReward>& Rewards() const { return rewards_; }
  void Clear() { rewards_.clear(); }

  // Hears every reward as it is shown (the views' animations and the tests).
  std::function<void(const QueuedReward&)> onShown;

 private:
  std::vector<QueuedReward> rewards_;
};
