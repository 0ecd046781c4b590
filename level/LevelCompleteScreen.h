// The screen after a won level's final blast: the big star (a key in a chest level), the
// level's coins and the event items collected. It asks the server for the rest of the level's
// coins ("level_bonus"); a tap (once that answer is in and 1 s has passed) flies the star and
// the coins to the counters at the top, which count up 1 s later, and 1.7 s after the tap the
// game returns to the meta scene.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "protocol/APIMessages.h"
#include "shell/ButtonComponent.h"
#include "shell/ScreenBase.h"

class LevelCompleteController;
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// One amount with its icon, popping in and out.
class LevelCompleteScreenRewardItem : public engine::Component {
 public:
  static constexpr float kShowSeconds = 0.25f;
  static constexpr float kHideSeconds = 0.15f;

  engine::Ref<engine::Text> textMeshProUGUI;

  template <class V>
  void Fields(V& v) {
    v("textMeshProUGUI", textMeshProUGUI);
  }

  void SetText(const std::string& text);
  // `icon` (may be null) goes under the item as its first child; the item grows from 0.
  void Show(engine::GameObject* icon, float delay);
  void Hide(float delay);
};

// Flies its object from where it is to a target rectangle in `flyTime` seconds, eased, its
// scale going to `targetScale`; on arrival `componentForDisable` is switched off.
class LevelCompleteScreenFlyItem : public engine::Component {
 public:
  float flyTime = 1;
  float targetScale = 0.5f;
  engine::Ref<engine::GameObject> componentForDisable;

  template <class V>
  void Fields(V& v) {
    v("flyTime", flyTime);
    v("targetScale", targetScale);
    v("componentForDisable", componentForDisable);
  }

  void StartFly(engine::RectTransform* target);
  void FlyDone();
  bool Flying() const { return fly_; }
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> targetRect_;
  engine::Vector3 startPosition_{};
  float startScale_ = 1;
  float flyTimer_ = 0;
  bool fly_ = false;
};

class LevelCompleteScreen : public ScreenBase {
 public:
  static constexpr float kInteractableDelay = 1;
  static constexpr float kShowStarsDelay = 1;
  static constexpr float kCountDelay = 1;
  static constexpr float kLoadMetaDelay = 1.7f;
  static constexpr float kItemStep = 0.1f;

  engine::Ref<engine::GameObject> starSpine;
  engine::Ref<engine::GameObject> tapToContinue;
  engine::Ref<engine::RectTransform> starTargetRect;
  engine::Ref<engine::RectTransform> coinTargetRect;
  engine::Ref<engine::GameObject> starParticles;
  engine::Ref<engine::GameObject> coinParticles;
  engine::Ref<LevelCompleteScreenFlyItem> starFly;
  engine::Ref<LevelCompleteScreenFlyItem> coinFly;
  engine::Ref<LevelCompleteScreenRewardItem> coinItem;
  engine::Ref<engine::GameObject> itemPrefab;
  engine::Ref<engine::RectTransform> itemsLayout;
  engine::Ref<engine::GameObject> starsText;
  // The event item picture of the items row (a template; the event's own picture in time).
  engine::Ref<engine::GameObject> eventEntityIcon;
  bool addBonusInProcess = false;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("starSpine", starSpine);
    v("tapToContinue", tapToContinue);
    v("starTargetRect", starTargetRect);
    v("coinTargetRect", coinTargetRect);
    v("starParticles", starParticles);
    v("coinParticles", coinParticles);
    v("starFly", starFly);
    v("coinFly", coinFly);
    v("coinItem", coinItem);
    v("itemPrefab", itemPrefab);
    v("itemsLayout", itemsLayout);
    v("starsText", starsText);
    v("eventEntityIcon", eventEntityIcon);
  }

  // The event items of the level as shown: the "level_complete" gains, then what the level
  // bonus will count, each halved (integer division) when x2 was on; in first-seen order.
  static std::vector<std::pair<std::string, int>> EventItemAmounts(const std::vector<EventEntitiesData>& completeGains,
                                                                   const std::vector<EventEntitiesData>& bonusGains,
                                                                   bool x2WasActive);
  // The picture of what an event counts (its target), for its reward item; "" for an event the
  // configuration does not hold or one that counts nothing.
  static std::string EventEntitySprite(const std::string& eventId);

  using ScreenBase::Show;
  void Show() override;
  void Hide() override;
  void CreateLevelRewards();
  void AddBonusRequest();
  void LevelBonusResponse(const APILevelCompleteMessage& apiMessage);
  // The tap to continue.
  void HideScreen();
  void EnableInteractable();
  void DisableInteractable();
  void ShowStars();
  void HideStars();
  void AnimateCount();
  void LoadMeta();
  void HideEventsEntities();
  bool TapAvailable() const { return interactable_ && !addBonusInProcess && !tapped_; }
  bool Tapped() const { return tapped_; }
  bool ChestLevel() const;
  // The event reward items made for this pass.
  const std::vector<engine::Ref<LevelCompleteScreenRewardItem>>& EventItems() const { return items_; }

 private:
  LevelCompleteController* LevelEnd() const;
  void MoveForEventEntities();

  std::vector<engine::Ref<LevelCompleteScreenRewardItem>> items_;
  bool interactable_ = false;
  bool tapped_ = false;
  bool starsShown_ = false;
};

// The tap-to-continue control over the whole screen.
class LevelCompleteTapButton : public ButtonComponent {
 public:
  void OnClick() override;
};
