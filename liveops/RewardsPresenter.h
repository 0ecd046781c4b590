// The scene's presentation of the reward queue (RewardQueue): placed once in each scene that
// shows rewards (the meta scene), found by type. Plain rewards fly out `rewardShowDelay`
// apart, then the last level's event gains `eventsShowDelay` apart; a building's rewards fly at
// once on ShowBuildingReward, an event step's on ShowEventRewards.
//
// Each element flies reward_plans::IconCount icons of its type's template (RewardsResources)
// from its start point to its counter (GetRewardTargetRect); the first to land settles it.
// The loop runs in this component's delayed calls and ends with its scene; the queue keeps
// the rest.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "liveops/RewardPlans.h"
#include "shell/RewardItemsAnimationController.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class RewardsPresenter : public engine::Component {
 public:
  float rewardShowDelay = 0.25f;
  float eventsShowDelay = 0.25f;
  engine::Ref<engine::RectTransform> screenCenter;  // default start point and event target
  engine::Ref<engine::Transform> screensRoot;       // parent of icons whose target has no screen
  std::string levelCompleteStarTemplate;            // every icon while the level-complete screen shows
  bool showRewardsOnStart = false;

  template <class V>
  void Fields(V& v) {
    v("rewardShowDelay", rewardShowDelay);
    v("eventsShowDelay", eventsShowDelay);
    v("screenCenter", screenCenter);
    v("screensRoot", screensRoot);
    v("levelCompleteStarTemplate", levelCompleteStarTemplate);
    v("showRewardsOnStart", showRewardsOnStart);
  }

  // The first active presenter of the loaded scenes.
  static RewardsPresenter* Find();

  // Starts (or continues) the loop after `delay` seconds: a plain element first, else a gain.
  void ShowReward(float delay);
  void ShowBuildingReward(int buildingIndex);
  void ShowEventRewards(const std::string& eventId, int eventRewardIndex);

  // Presents one element (it stays pending until an icon lands) or one event gain.
  void ShowReward(const RewardElement& element);
  void ShowEventEntity(const EventEntitiesData& eventEntity);

  engine::Vector3 GetRewardInitPosition(const RewardElement& element) const;
  engine::RectTransform* GetRewardTargetRect(RewardType type) const;

  void Awake() override;
  void Start() override;

 private:
  void ShowNextReward();
  void ShowEventsEntities();
  engine::Vector3 Center() const;
  engine::Transform* ScreensRoot() const;
  engine::Task FlyToRect(std::string templateName, engine::Ref<engine::RectTransform> target, engine::Vector3 start,
                         RewardElement reward, float itemDelay, bool startBonus);
  engine::Task FlyToPosition(std::string templateName, engine::Vector3 target, engine::Vector3 start,
                             RewardElement reward, float itemDelay);
  engine::Task FlyEventGain(std::string templateName, std::string markerTemplate,
                            engine::Ref<engine::RectTransform> target, engine::Vector3 start, EventEntitiesData gain);
  engine::Task ShowStepLater(float delay, RewardElement element);
};
