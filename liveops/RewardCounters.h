// The meta's lives and chest keys counts, where lives and keys rewards land. Neither subtracts
// what is still flying: the profile's value stands from the moment it is granted.
#pragma once

#include "engine/core/Object.h"
#include "shell/ProfileWidgets.h"

class CurrentPlayerLivesText : public UserStatAnimated {
 public:
  engine::Ref<engine::RectTransform> RewardRect;
  template <class V>
  void Fields(V& v) {
    v("RewardRect", RewardRect);
  }
  int GetCurrentUserStat() const override;
  engine::RectTransform* FlyTarget() const override { return RewardRect.Get(); }
};

class CurrentPlayerKeysText : public UserStatAnimated {
 public:
  engine::Ref<engine::RectTransform> rewardTargetRect;
  template <class V>
  void Fields(V& v) {
    v("rewardTargetRect", rewardTargetRect);
  }
  int GetCurrentUserStat() const override;
  engine::RectTransform* FlyTarget() const override { return rewardTargetRect.Get(); }
};
