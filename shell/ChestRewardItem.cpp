/*
 * Fills a reward's amount text and plays its show and hide animations. Show and Hide only store
 * their arguments and schedule ShowNow or HideNow by name; those reset the timer, set the
 * direction flag and enable the component, and Update then drives alpha, position and scale until
 * it disables the component again. Both directions share the timer and the flags, so the one that
 * starts last takes over. The endless lives variant replaces just the text.
 */
#include "shell/ChestRewardItem.h"

#include <algorithm>
#include <exception>

#include "engine/anim/Particles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(ChestRewardItem, "ChestRewardItem");
ENGINE_COMPONENT(ChestRewardEndlessLivesItem, "ChestRewardEndlessLivesItem");

std::string ChestRewardItem::AmountText(const RewardData& reward, bool alwaysShowAmount) {
  switch (reward.reward) {
    case RewardType::Gold: return StringExtend::FormatThousands(reward.rewardAmount);
    case RewardType::MaxLiveEnergy: return "MAX";
    default: return reward.rewardAmount > 1 || alwaysShowAmount ? "x" + std::to_string(reward.rewardAmount) : "";
  }
}

void ChestRewardItem::Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) {
  rewardData = reward;
  forceScaleX = scaleX;
  forceScaleY = scaleY;
  if (!reward) return;
  // AmountText is static, so a derived kind changes the text by calling SetText after this Init.
  SetText(AmountText(*reward, alwaysShowAmount));
}

void ChestRewardItem::SetText(const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
  if (engine::Text* t = shadow.Get()) t->SetText(value);
}

void ChestRewardItem::Awake() {
  // These names must match the strings that Show and Hide pass to Invoke.
  RegisterMethod("Show", &ChestRewardItem::ShowNow);
  RegisterMethod("Hide", &ChestRewardItem::HideNow);
  if (hideOnAwake) SetAlpha(0);
}

void ChestRewardItem::SetAlpha(float a) {
  if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = a;
}

void ChestRewardItem::ShowImmediately() {
  // Cleared so that an Awake running after this call does not make the item transparent again.
  hideOnAwake = false;
  SetAlpha(1);
  transform()->localScale = {forceScaleX, forceScaleY, 1};
}

void ChestRewardItem::Show(engine::RectTransform* place, float delay, const std::string& soundName) {
  // Keeps the item invisible during the delay; the first animated frame raises the alpha.
  SetAlpha(0);
  placeholder = place;
  showSoundName = soundName;
  Invoke("Show", delay);
}

void ChestRewardItem::ShowNow() {
  // Taken after the delay, so the flight starts from wherever the item is by then.
  startPosition = transform()->position();
  timer = 0;
  animated = true;
  hide = false;
  // Update disables the component when an animation ends, so each new one has to enable it again.
  SetEnabled(true);
  if (engine::ParticleSystem* p = particles.Get()) p->Play();
  if (!showSoundName.empty())
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(showSoundName, 1.4f);
}

void ChestRewardItem::Hide(float delay, const std::string& soundName) {
  hideSoundName = soundName;
  Invoke("Hide", delay);
}

void ChestRewardItem::HideNow() {
  // The flag stays set after hiding has finished, so further hides are ignored until ShowNow
  // clears it.
  if (hide) return;
  SetAlpha(1);
  // A hide can interrupt the flight; the snap makes the item shrink at its destination. Without a
  // place it shrinks where it is.
  if (engine::RectTransform* p = placeholder.Get()) transform()->SetPosition(p->position());
  timer = 0;
  animated = true;
  hide = true;
  SetEnabled(true);
  if (!hideSoundName.empty())
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(hideSoundName, 1);
}

void ChestRewardItem::Update() {
  if (!animated) return;
  std::shared_ptr<GameConfiguration> config;
  try {
    config = GameConfiguration::Get();
  } catch (const std::exception& e) {
    engine::Log(std::string("ChestRewardItem: no board configuration: ") + e.what());
  }
  // Without a configuration, or with a time of zero or less, 0.5 s is used, which also keeps the
  // division below valid.
  const float length = config && config->chestRewardAnimationTime > 0 ? config->chestRewardAnimationTime : 0.5f;
  timer += engine::Time::DeltaTime();
  float t = timer / length;
  float s = 1;
  if (!hide) {
    // Fading in starts at a quarter and is complete at t = 0.75, before the flight ends.
    SetAlpha(std::clamp(t + 0.25f, 0.0f, 1.0f));
    float k = config && config->chestRewardAnimationCurve.length() > 0
                  ? std::clamp(config->chestRewardAnimationCurve.Evaluate(t), 0.0f, 1.0f)
                  : std::min(t, 1.0f);
    // The place is read every frame, so a destination that moves is followed. Without one the item
    // only fades and scales.
    if (engine::RectTransform* p = placeholder.Get()) {
      engine::Vector3 to = p->position();
      // The offset shifts the destination, so it is weighted by k: an offset of 40 at k = 0.5
      // moves the item by 20. A curve that does not end at 0 leaves it beside its place.
      if (config) to.x += config->chestRewardXOffsetCurve.Evaluate(t);
      transform()->SetPosition(startPosition + (to - startPosition) * k);
    }
    if (config && config->chestRewardShowScaleCurve.length() > 0) s = config->chestRewardShowScaleCurve.Evaluate(t);
  } else {
    t *= 0.5f;  // hiding takes twice as long
    // Without a curve the scale falls linearly: at a length of 0.5 s, 0.5 s after the start t is
    // 0.5 and the scale 0.5, reaching 0 after 1 s.
    s = config && config->chestRewardHideScaleCurve.length() > 0 ? config->chestRewardHideScaleCurve.Evaluate(t)
                                                                  : std::max(0.0f, 1 - t);
  }
  transform()->localScale = {forceScaleX * s, forceScaleY * s, s};
  // Tested after the scale is applied, so the last frame still sets the end scale. Alpha stays 1
  // after a hide; the scale alone makes the item vanish.
  if (t >= 1) {
    animated = false;
    SetEnabled(false);
  }
}

void ChestRewardItem::OnDisable() {
  if (engine::ParticleSystem* p = particles.Get()) p->Stop();
}

void ChestRewardEndlessLivesItem::Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) {
  ChestRewardItem::Init(reward, scaleX, scaleY);
  if (!reward) return;
  // Replaces the "xN" text the base has just written; blanks at the end of the time string are cut
  // first.
  std::string duration = StringExtend::GetTimeString(reward->rewardAmount, false, false);
  while (!duration.empty() && duration.back() == ' ') duration.pop_back();
  SetText(duration);
}
