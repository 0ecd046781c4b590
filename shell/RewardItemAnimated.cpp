/*
 * Presents queued rewards as icons that fly to the coins or stars counter. Enabling RewardFlights
 * installs a callback in the reward controller; for each element it receives, Present picks the
 * counter and the icon, and Spawn then makes the icons one after another. Each icon settles the
 * reward by its id when it lands. Where no flight is possible the reward is removed by that id
 * instead, so it does not stay pending.
 */
#include "shell/RewardItemAnimated.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "engine/anim/Particles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "shell/ProfileWidgets.h"
#include "shell/ScreenBase.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(RewardItemAnimated, "RewardItemAnimated");
ENGINE_COMPONENT(RewardFlights, "RewardFlights");

namespace {
// Of several coins counters the first one flagged RewardTarget is taken; with none flagged, gold
// has nowhere to fly.
CurrentPlayerCoinsText* CoinsTarget() {
  for (CurrentPlayerCoinsText* c : engine::SceneManager::FindObjectsOfType<CurrentPlayerCoinsText>())
    if (c->RewardTarget) return c;
  return nullptr;
}
CurrentPlayerStarsText* StarsTarget() { return engine::SceneManager::FindObjectOfType<CurrentPlayerStarsText>(); }

// The counter a flying element lands on, or nullptr when it does not fly.
UserStatAnimated* CounterOf(const RewardElement& e) {
  if (e.rewardType == RewardType::Gold) return CoinsTarget();
  if (e.rewardType == RewardType::Star && e.rewardAmount > 0) return StarsTarget();
  return nullptr;
}

// The RewardFlights enabled last. The callback looks it up here on every call instead of capturing
// a pointer that could go stale.
engine::Ref<RewardFlights>& Presenter() {
  static engine::Ref<RewardFlights> presenter;
  return presenter;
}
}  // namespace

// The counter is looked up again on landing, since the one chosen at take-off may be gone by then.
// Every icon of an element carries its full amount and the same id, so this can run several times
// for one reward.
void RewardItemAnimated::FlyDone() {
  UserStatAnimated* counter = nullptr;
  if (type == RewardType::Gold) counter = CoinsTarget();
  else if (type == RewardType::Star && rewardAmount > 0) counter = StarsTarget();
  if (counter) counter->AnimateCount(rewardAmount, rewardId);
  else RewardItemsAnimationController::RemoveReward(rewardId);
  RemoveEffect();
}

void RewardFlights::OnEnable() {
  Presenter() = engine::Ref<RewardFlights>(this);
  RewardItemsAnimationController::presentReward = [](const RewardElement& e) {
    RewardFlights* flights = Presenter().Get();
    if (!flights || !flights->Present(e)) RewardItemsAnimationController::RemoveReward(e.rewardId);
  };
}

void RewardFlights::OnDisable() {
  // Another instance enabled later has taken over the callback; disabling this one must not remove
  // it.
  if (Presenter().Get() != this) return;
  Presenter() = {};
  RewardItemsAnimationController::presentReward = nullptr;
}

bool RewardFlights::Present(const RewardElement& element) {
  UserStatAnimated* counter = CounterOf(element);
  const std::string& icon = element.rewardType == RewardType::Gold ? coinTemplate : starTemplate;
  engine::RectTransform* target = counter ? counter->FlyTarget() : nullptr;
  // Returning false makes the callback installed by OnEnable remove the reward at once.
  if (!target || icon.empty()) return false;
  if (SoundSheduler* s = SoundSheduler::Instance())
    s->PlayOneShotSound("map_reward_appear_0" + std::to_string(engine::Random::EffectRange(1, 4)) + "_snd", 1);
  // Coins start in the middle of the screen; stars at the stars counter itself.
  engine::Vector3 start = element.rewardType == RewardType::Star ? target->position()
                          : screenCenter.Get()                   ? screenCenter.Get()->position()
                                                                 : target->position();
  StartCoroutine(Spawn(icon, engine::Ref<engine::RectTransform>(target), start, element));
  return true;
}

// Parameters are copied because the coroutine goes on after Present has returned; the target is a
// Ref so that its loss can be noticed between icons.
engine::Task RewardFlights::Spawn(std::string templateName, engine::Ref<engine::RectTransform> target,
                                  engine::Vector3 start, RewardElement element) {
  // 50 gold gives 6 icons and 3 stars give 3. An amount of 0 gold gives 0 here, which the loop
  // raises to 1 so that an icon still lands and settles the reward.
  const int icons = std::min(kMaxIcons, std::abs(element.rewardAmount));
  for (int i = 0; i < std::max(icons, 1); ++i) {
    // Read again on each round, because the counter can disappear during the wait between two
    // icons.
    engine::RectTransform* rect = target.Get();
    if (!rect) {
      RewardItemsAnimationController::RemoveReward(element.rewardId);
      co_return;
    }
    ScreenBase* screen = rect->GetComponentInParent<ScreenBase>();
    engine::Transform* parent = screen ? screen->transform() : screensRoot.Get();
    engine::GameObject* made = nullptr;
    try {
      made = engine::Instantiate(templateName, parent);
    } catch (const std::exception& e) {
      engine::Log("Reward icon " + templateName + ": " + e.what());
    }
    RewardItemAnimated* item = made ? made->GetComponent<RewardItemAnimated>() : nullptr;
    if (!item) {
      // An object without the RewardItemAnimated component would never fly or settle the reward,
      // so it is destroyed and the reward removed here.
      if (made) engine::Destroy(made);
      RewardItemsAnimationController::RemoveReward(element.rewardId);
      co_return;
    }
    if (!screen) made->transform()->SetAsFirstSibling();
    item->Init(rect, start, element.rewardId, element.rewardAmount);
    co_await engine::WaitForSeconds{kItemDelay};
  }
}
