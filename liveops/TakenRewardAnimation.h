// Rewards taken in place (a season-pass step, a money-event pack) pop up over it as a small grid
// of icons, rise a little and fade out. Added for one showing; removes itself after the last
// icon is gone.
//
//   added to the step's object, then: animation->ShowRewards(rewards, parent, start, {});
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "protocol/RewardData.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class TakenRewardAnimation : public engine::Component {
 public:
  static constexpr float kScale = 0.5f;
  static constexpr float kAppear = 0.25f, kStep = 0.1f, kRise = 1, kRiseBy = 50, kFadeAfter = 0.8f;

  // `additionalItems` (views the caller made) go first.
  void ShowRewards(const std::vector<RewardData>& rewards, engine::Transform* parent, engine::Vector3 startPosition,
                   const std::vector<engine::RectTransform*>& additionalItems);
  void MoveItems(const std::vector<engine::RectTransform*>& items, engine::Vector3 startPosition);
  int ItemsLeft() const { return left; }

 private:
  int left = 0;
};
