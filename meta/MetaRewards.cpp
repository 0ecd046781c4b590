#include "meta/MetaRewards.h"

#include <algorithm>
#include <climits>

MetaRewards& MetaRewards::Queue() {
  static MetaRewards queue;
  return queue;
}

void MetaRewards::Add(RewardType type, int amount, int buildingIndex) { rewards_.push_back({type, amount, buildingIndex}); }

void MetaRewards::ShowBuildingRewards(int buildingIndex) {
  std::vector<QueuedReward> shown;
  std::erase_if(rewards_, [&](const QueuedReward& r) {
    if (r.buildingIndex != buildingIndex) return false;
    shown.push_back(r);
    return true;
  });
  // The listener may queue more; it sees a queue that no longer holds these.
  for (const QueuedReward& r : shown)
    if (onShown) onShown(r);
}

void MetaRewards::ShowRewards() { ShowBuildingRewards(-1); }

void MetaRewards::RemoveFirst(RewardType type) {
  for (auto it = rewards_.begin(); it != rewards_.end(); ++it)
    if (it->rewardType == type) {
      rewards_.erase(it);
      return;
    }
}

int MetaRewards::PendingAmount(RewardType type) const {
  long long sum = 0;
  for (const QueuedReward& r : rewards_)
    if (r.rewardType == type) sum += r.amount;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}
