// One flying reward icon; `type` (set per template) says what it does when it lands: the coins,
// stars and spins counters count up, building points and boosters refresh their views; then
// the target picks it up with the landing effect and the coin sound.
#pragma once

#include "engine/core/Curve.h"
#include "protocol/ServerEnums.h"
#include "shell/UIFlyItem.h"

class RewardItemAnimated : public UIFLyItem {
 public:
  RewardType type = RewardType::None;
  template <class V>
  void Fields(V& v) {
    UIFLyItem::Fields(v);
    v("rewardType", type);  // "type" names the component in a template
  }
  void FlyDone() override;
  // Where it was sent: the landing effect plays there.
  void SetTarget(engine::RectTransform* target);

 private:
  engine::Ref<engine::RectTransform> landing;
  bool landed = false;
};

// Turns while it flies, by its curve over the flight's progress.
class RewardItemAnimatedWithRotation : public RewardItemAnimated {
 public:
  engine::AnimationCurve flyRotationCurve = engine::AnimationCurve::Constant(0, 1, 0);
  template <class V>
  void Fields(V& v) {
    RewardItemAnimated::Fields(v);
    v("flyRotationCurve", flyRotationCurve);
  }
  void Update() override;
};
