/*
 * Forwards each call to the static functions of RewardItemsAnimationController; the shared object
 * returned by Queue holds no state of its own.
 */
#include "meta/MetaRewards.h"

MetaRewards& MetaRewards::Queue() {
  static MetaRewards view;
  return view;
}

void MetaRewards::Add(RewardType type, int amount, int buildingIndex) {
  RewardItemsAnimationController::AddReward(type, amount, buildingIndex);
}
void MetaRewards::ShowBuildingRewards(int buildingIndex) {
  RewardItemsAnimationController::ShowBuildingRewards(buildingIndex);
}
// Building index -1 stands for rewards without a building, so Add must use the same value for
// them.
void MetaRewards::ShowRewards() { RewardItemsAnimationController::ShowBuildingRewards(-1); }
void MetaRewards::RemoveFirst(RewardType type) { RewardItemsAnimationController::RemoveRewardWithType(type); }
int MetaRewards::PendingAmount(RewardType type) const { return RewardItemsAnimationController::GetRewardAmount(type); }
void MetaRewards::Clear() { RewardItemsAnimationController::ResetRewards(); }
