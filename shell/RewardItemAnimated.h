// The reward fly-in of coins and stars: icons that appear, scatter and fly to the counter the
// reward feeds, and count it up on landing.
//
// RewardFlights, placed once in a scene that shows rewards, becomes the reward queue's
// presenter while it is enabled: a Gold or a positive Star element flies up to six icons (0.1 s
// apart) to the coins counter marked as the reward target or to the first stars counter; any
// other element, or one with no counter or icon template in the scene, lands at once as before.
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "protocol/ServerEnums.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/UIFlyItem.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

// One flying icon; `type` says what it does when it lands.
class RewardItemAnimated : public UIFLyItem {
 public:
  RewardType type = RewardType::None;
  template <class V>
  void Fields(V& v) {
    UIFLyItem::Fields(v);
    v("rewardType", type);  // "type" names the component in a template
  }
  // Gold: the coins counter counts up; Star (positive): the stars counter; without a counter the
  // element is settled directly. Then the icon goes.
  void FlyDone() override;
};

class RewardFlights : public engine::Component {
 public:
  static constexpr int kMaxIcons = 6;
  static constexpr float kItemDelay = 0.1f;
  engine::Ref<engine::RectTransform> screenCenter;  // where coins start
  engine::Ref<engine::Transform> screensRoot;       // parent of icons whose target has no screen
  std::string coinTemplate, starTemplate;
  template <class V>
  void Fields(V& v) {
    v("screenCenter", screenCenter);
    v("screensRoot", screensRoot);
    v("coinTemplate", coinTemplate);
    v("starTemplate", starTemplate);
  }
  void OnEnable() override;
  void OnDisable() override;
  // Flies the element's icons; false when this scene has no way to fly it.
  bool Present(const RewardElement& element);

 private:
  engine::Task Spawn(std::string templateName, engine::Ref<engine::RectTransform> target, engine::Vector3 start,
                     RewardElement element);
};
