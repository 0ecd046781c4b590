// The meta scene's view of the run's one reward queue (RewardItemsAnimationController): each
// reward with the building it belongs to (-1 for none). Showing a building's rewards presents
// them; the progress bar subtracts the building points still pending.
#pragma once

#include "shell/RewardItemsAnimationController.h"

class MetaRewards {
 public:
  static MetaRewards& Queue();

  void Add(RewardType type, int amount, int buildingIndex);
  // Presents every reward of the building.
  void ShowBuildingRewards(int buildingIndex);
  // Presents every reward with no building.
  void ShowRewards();
  // Drops the first reward of that type (the star a won level queued for the meta scene).
  void RemoveFirst(RewardType type);
  int PendingAmount(RewardType type) const;
  void Clear();
};
