// The play screen's start packs and win streak: the three pack buttons (a press chooses an
// owned pack for the coming level, or opens the pack purchase popup when none is left; an
// endless pack counts down to its end), the streak bar, and the streak popup with its button.
// The rules and what each display shows come from level/StartBonuses.
//
//   {"type": "StartBonusesUpdateListener", "bonusesPackIndex": 0, "startBoosterButton": "...", ...}
#pragma once

#include <cstdint>
#include <vector>

#include "client/UserDataUpdateListener.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "level/StartBonuses.h"
#include "shell/ButtonComponent.h"
#include "shell/ScreenBase.h"

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

// The countdown of an endless pack: the time left until `eventEndTime` (Unix ms). Once it is
// reached the profile listeners are told every frame, so the button leaves the endless look.
class EndlessStartBoosterTimer : public engine::Component {
 public:
  engine::Ref<engine::Text> timerText;
  int64_t eventEndTime = 0;
  template <class V>
  void Fields(V& v) {
    v("timerText", timerText);
  }
  void SetEndTime(int64_t endTime);
  void Update() override;
};

// One pack button's look, redrawn from the profile.
class StartBonusesUpdateListener : public UserDataUpdateListener {
 public:
  int bonusesPackIndex = 0;
  engine::Ref<engine::Text> bonusesAmount;
  engine::Ref<engine::GameObject> plusIcon, lockIcon, countdown, checkmark;
  engine::Ref<EndlessStartBoosterTimer> endlessStartBoosterTimer;
  engine::Ref<StartBoosterButton> startBoosterButton;
  engine::Ref<engine::Image> bonusesIcon, buttonBg;
  template <class V>
  void Fields(V& v) {
    v("bonusesPackIndex", bonusesPackIndex);
    v("bonusesAmount", bonusesAmount);
    v("plusIcon", plusIcon);
    v("lockIcon", lockIcon);
    v("countdown", countdown);
    v("checkmark", checkmark);
    v("endlessStartBoosterTimer", endlessStartBoosterTimer);
    v("startBoosterButton", startBoosterButton);
    v("bonusesIcon", bonusesIcon);
    v("buttonBg", buttonBg);
  }
  void UserDataUpdated(const UserData& profile) override;
  void UpdateBoostersCount();
  void UpdateButton(int packAmount, bool bonusesUnlocked, bool endlessBonus);
  // The colours of the scene when unlocked; grey when locked.
  void Colored(bool value);
  StartPackButtonState shown;

 private:
  bool coloursKept_ = false;
  engine::Color bgColour_, iconColour_;
};

// The unlock of a pack button when the start-bonus tutorial opens the play screen: drawn locked
// in colour, then after `delay` seconds redrawn from the profile with the unlock sound.
class StartBonusesUnlockAnimationController : public engine::Component {
 public:
  void AnimateUnlock(float delay);
  // Every pack button under `screen`, one a quarter second after the other from 1 s on.
  static void AnimateAll(engine::GameObject& screen);

 private:
  engine::Task Unlock(float delay);
};

// The tap on a pack button: the press rules of its StartBoosterButton, with the play screen's
// hints and the pack purchase popup as their answers.
class StartBoosterButtonClick : public ButtonComponent {
 public:
  void OnClick() override;
  StartBoosterButton::Press last = StartBoosterButton::Press::Toggled;
};

// The streak bar: the streak reached (or, with useLastWinStack, the one the level started
// with) as a slider, its particles and the icon of its step.
class PlayMetaScreenStackBonusContainer : public engine::Component {
 public:
  bool useLastWinStack = false;
  engine::Ref<engine::Slider> winStackSlider;
  engine::Ref<engine::GameObject> particles;
  std::vector<engine::Ref<engine::GameObject>> icons;
  template <class V>
  void Fields(V& v) {
    v("useLastWinStack", useLastWinStack);
    v("winStackSlider", winStackSlider);
    v("particles", particles);
    v("icons", icons);
  }
  void OnEnable() override;
  StreakDisplay::Bar shown;
};

// The streak popup: flag i is on when the streak is i + 1.
class StackBonusScreen : public ScreenBase {
 public:
  std::vector<engine::Ref<engine::GameObject>> flags;
  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("flags", flags);
  }
  using ScreenBase::Show;
  void Show() override;
};

class ShowStackBonusScreenButton : public ButtonComponent {
 public:
  void OnClick() override;
};
