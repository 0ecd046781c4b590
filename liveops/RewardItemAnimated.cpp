/*
 * Finishes a reward icon's flight: FlyDone settles the reward by its type, then plays the landing
 * effect and the sound and removes the icon. Settling means either handing the amount and the
 * reward id to a counter that counts up, or taking the id out of RewardQueue at once and
 * refreshing a view. An id left in the queue would still be summed by GetRewardAmount, so the
 * branches without a counter remove it themselves.
 */
#include "liveops/RewardItemAnimated.h"

#include "client/UserDataManager.h"
#include "engine/anim/Particles.h"
#include "engine/core/Template.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "level/Boosters.h"
#include "liveops/RewardQueue.h"
#include "meta/MetaScreens.h"
#include "shell/ProfileWidgets.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/SoundsUtils.h"
#include "shell/Utils.h"

ENGINE_COMPONENT(RewardItemAnimated, "RewardItemAnimated");
ENGINE_COMPONENT(RewardItemAnimatedWithRotation, "RewardItemAnimatedWithRotation");

namespace {

ScreenType Current() {
  Screens* s = Screens::Instance();
  return s ? s->CurrentScreen() : ScreenType::None;
}

// Picks the instance that sits under an In, passing over widgets of the same type on other
// screens; null when there is none.
template <class T, class In>
T* FirstInside() {
  for (T* t : engine::SceneManager::FindObjectsOfType<T>())
    if (t->template GetComponentInParent<In>()) return t;
  return nullptr;
}

BoosterType BoosterOf(RewardType t) {
  switch (t) {
    case RewardType::BoosterHand: return BoosterType::Hand;
    case RewardType::BoosterHammer: return BoosterType::Hammer;
    case RewardType::BoosterHorizontalLine: return BoosterType::HorizontalLine;
    case RewardType::BoosterVerticalLine: return BoosterType::VerticalLine;
    default: return BoosterType::None;
  }
}

const UserData* Profile() {
  UserDataManager* m = UserDataManager::Instance();
  return m ? m->CurrentUserData() : nullptr;
}

// The nearest animator at or above the object.
engine::Animator* AnimatorAbove(engine::Transform* t) {
  for (; t; t = t->parent())
    if (auto* a = t->gameObject()->GetComponent<engine::Animator>()) return a;
  return nullptr;
}

}  // namespace

void RewardItemAnimated::SetTarget(engine::RectTransform* target) { landing = target; }

void RewardItemAnimated::FlyDone() {
  // A second call must do nothing, or the same amount would be counted up twice.
  if (landed) return;
  landed = true;
  switch (type) {
    case RewardType::Gold:
      if (auto* coins = engine::SceneManager::FindObjectOfType<CurrentPlayerCoinsText>())
        coins->AnimateCount(rewardAmount, rewardId);
      else RewardQueue::Instance().RemoveReward(rewardId);
      break;
    case RewardType::BuildingPoint:
      // Removed before the bar is refreshed, so the queue no longer holds these points when the
      // bar updates.
      RewardQueue::Instance().RemoveReward(rewardId);
      if (Current() != ScreenType::BuildingsScreen)
        if (auto* bar = FirstInside<BuildingsProgressbar, MainMetaScreen>())
          if (const UserData* p = Profile()) bar->UserDataUpdated(*p);
      break;
    case RewardType::BoosterHand:
    case RewardType::BoosterHammer:
    case RewardType::BoosterHorizontalLine:
    case RewardType::BoosterVerticalLine:
      RewardQueue::Instance().RemoveReward(rewardId);
      // Only the first listener of the matching booster type is refreshed.
      for (auto* l : engine::SceneManager::FindObjectsOfType<GameBoosterUpdateListener>())
        if (l->Type() == BoosterOf(type)) {
          l->UpdateBoostersCount(0);
          break;
        }
      break;
    case RewardType::Star: {
      auto* stars = FirstInside<CurrentPlayerStarsText, MainMetaScreen>();
      // An amount of 0 or less has nothing to count up, so it is removed just as when the main
      // screen has no star counter.
      if (stars && rewardAmount > 0) stars->AnimateCount(rewardAmount, rewardId);
      else RewardQueue::Instance().RemoveReward(rewardId);
      break;
    }
    case RewardType::SpinPoint: {
      // One counter counts up, the first on the same side as the player: inside the wheel popup if
      // that is the current screen, outside it otherwise. The remaining ones jump straight to the
      // profile's value, so with the popup open the count runs there while a counter on another
      // screen changes at once.
      const bool wheel = Current() == ScreenType::FortuneWheelPopup;
      CurrentPlayerSpinsText* counting = nullptr;
      std::vector<CurrentPlayerSpinsText*> others;
      for (auto* s : engine::SceneManager::FindObjectsOfType<CurrentPlayerSpinsText>()) {
        ScreenBase* screen = s->GetComponentInParent<ScreenBase>();
        bool inWheel = screen && screen->screenType == ScreenType::FortuneWheelPopup;
        if (inWheel == wheel && !counting) counting = s;
        else others.push_back(s);
      }
      if (counting) counting->AnimateCount(rewardAmount, rewardId);
      else RewardQueue::Instance().RemoveReward(rewardId);
      if (const UserData* p = Profile())
        for (auto* s : others) s->SetText(p->FortuneWheel ? p->FortuneWheel->SpinsAmount : 0);
      break;
    }
    default:
      // No counter counts it up: landed, it is no longer in the air.
      RewardQueue::Instance().RemoveReward(rewardId);
      break;
  }
  // The target may have gone during the flight; then the effect is left out, but the sound and the
  // removal still follow.
  if (engine::RectTransform* target = landing.Get()) {
    if (engine::Animator* a = AnimatorAbove(target)) a->SetTrigger("Pick");
    Utils::CreateRewardFlyDoneEffect(target, 100, 100);
  }
  SoundsUtils::PlayCoinsSound();
  RemoveEffect();
}

void RewardItemAnimatedWithRotation::Update() {
  RewardItemAnimated::Update();
  // Outside the flight the angle stays as it was last set.
  if (Flying()) transform()->SetLocalEulerAngles({0, 0, flyRotationCurve.Evaluate(FlyProgress())});
}
