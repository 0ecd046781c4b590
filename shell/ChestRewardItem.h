// One reward in a reward list: its icon and the amount under it. Kinds that show more than a
// count (a start pack's picture, a duration) derive and extend Init.
//
//   item->Init(RewardData{RewardType::Gold, 250}, 1, 1);   // text "250"
//   item->Init(RewardData{RewardType::BoosterHammer, 3}, 1, 1);   // text "x3"
//   item->ShowImmediately();                                // or Show(place, delay, sound)
//
// Show flies the icon from where it is to a place rectangle along the board configuration's
// chest-reward curves, fading in and growing; Hide snaps it to its place and shrinks it over
// twice the configured time.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "protocol/RewardData.h"

#include "engine/anim/Particles.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

class ChestRewardItem : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Text> shadow;  // a dark copy under the amount, same text
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::ParticleSystem> particles;
  bool alwaysShowAmount = false;  // "x1" as well
  std::optional<RewardData> rewardData;
  std::string showSoundName, hideSoundName;
  bool hideOnAwake = true;
  float forceScaleX = 1, forceScaleY = 1;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("shadow", shadow);
    v("canvasGroup", canvasGroup);
    v("particles", particles);
    v("alwaysShowAmount", alwaysShowAmount);
    v("showSoundName", showSoundName);
    v("hideSoundName", hideSoundName);
    v("hideOnAwake", hideOnAwake);
    v("forceScaleX", forceScaleX);
    v("forceScaleY", forceScaleY);
  }

  // Stores the reward and the scale; the amount text follows the reward's type. Without a
  // reward nothing else changes.
  virtual void Init(const std::optional<RewardData>& reward, float scaleX, float scaleY);
  // The amount text of a reward: gold as a number, "MAX" for the energy cap, "xN" otherwise
  // (empty for one unless `alwaysShowAmount`).
  static std::string AmountText(const RewardData& reward, bool alwaysShowAmount);

  void ShowImmediately();
  // After `delay` s flies to `placeholder`, playing the sound (volume 1.4) when named.
  void Show(engine::RectTransform* placeholder, float delay, const std::string& soundName);
  // After `delay` s snaps to its place and shrinks away.
  void Hide(float delay, const std::string& soundName);
  bool Animated() const { return animated; }
  bool Hiding() const { return hide; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 protected:
  void SetText(const std::string& value);

 private:
  void ShowNow();
  void HideNow();
  void SetAlpha(float a);

  engine::Vector3 startPosition{};
  float timer = 0;
  engine::Ref<engine::RectTransform> placeholder;
  bool animated = false;
  bool hide = false;
};

// Endless lives: the amount read as minutes, in the long time form.
class ChestRewardEndlessLivesItem : public ChestRewardItem {
 public:
  template <class V>
  void Fields(V& v) {
    ChestRewardItem::Fields(v);
  }
  void Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) override;
};
