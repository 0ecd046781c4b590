/*
 * Draws the start pack buttons and the win streak from the user profile, and turns taps into
 * presses of a pack. A profile change, a tap and the end of an unlock delay all lead to
 * UpdateBoostersCount, which reads amount, unlocked and endless for one pack index and hands them
 * to UpdateButton. That method takes a display state and switches texts, icons and colours to it.
 * The countdown closes the loop: at its end it sends the profile event that redraws the buttons.
 * The streak parts read the profile when they are enabled or shown.
 */
#include "meta/PlayScreenStartPacks.h"

#include <algorithm>
#include <any>
#include <limits>

#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level/GameController.h"
#include "meta/MetaScreens.h"
#include "protocol/CountMath.h"
#include "rules/TimeUtil.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(EndlessStartBoosterTimer, "EndlessStartBoosterTimer");
ENGINE_COMPONENT(StartBonusesUpdateListener, "StartBonusesUpdateListener");
ENGINE_COMPONENT(StartBonusesUnlockAnimationController, "StartBonusesUnlockAnimationController");
ENGINE_COMPONENT(StartBoosterButtonClick, "StartBoosterButtonClick");
ENGINE_COMPONENT(PlayMetaScreenStackBonusContainer, "PlayMetaScreenStackBonusContainer");
ENGINE_COMPONENT(StackBonusScreen, "StackBonusScreen");
ENGINE_COMPONENT(ShowStackBonusScreenButton, "ShowStackBonusScreenButton");

namespace {

// Null also while the manager exists without a profile, so one test by the caller covers both
// cases before UserData() is read.
UserDataManager* Users() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? users : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& r, bool v) {
  if (engine::GameObject* g = r.Get()) g->SetActive(v);
}

}  // namespace

// ---- endless countdown ----

void EndlessStartBoosterTimer::SetEndTime(int64_t endTime) { eventEndTime = endTime; }

// The text and the event use different limits. With 90500 ms left the text gets 90 seconds; with
// 999 ms left it already gets 0, but the event waits until the full difference is 0 or less.
void EndlessStartBoosterTimer::Update() {
  UserDataManager* users = Users();
  if (!users) return;
  const int64_t remaining = counts::SaturatingSub64(eventEndTime, TimeUtil::TimeNow(users->UserData()));
  if (engine::Text* t = timerText.Get()) {
    // Seconds held to int: an end decades away must not wrap round to no time left.
    const int64_t seconds = std::clamp<int64_t>(remaining / 1000, 0, std::numeric_limits<int>::max());
    std::string s = StringExtend::GetTimerString(static_cast<int>(seconds));
    // Runs every frame, while the string changes far less often, so the label is set again only
    // for a new string.
    if (t->text != s) t->SetText(s);
  }
  // At the end time the pack is no longer endless: the buttons redraw.
  if (remaining <= 0) users->SendDataUpdatedEvent();
}

// ---- pack buttons ----

void StartBonusesUpdateListener::UserDataUpdated(const UserData&) { UpdateBoostersCount(); }

void StartBonusesUpdateListener::UpdateBoostersCount() {
  UserDataManager* users = Users();
  if (!users) return;
  const int i = bonusesPackIndex;
  UpdateButton(users->GetStartBonusesAmount(i), UserDataManager::StartBonusesUnlocked(i),
               users->StartBonusIsEndless(i));
}

// The pack index goes to the button before anything else, because OnClick later reads it from
// there to know which pack was pressed. Without a button the same three values still give a state,
// so the icons and the count are drawn either way.
void StartBonusesUpdateListener::UpdateButton(int packAmount, bool bonusesUnlocked, bool endlessBonus) {
  StartBoosterButton* button = startBoosterButton.Get();
  if (button) button->index = bonusesPackIndex;
  shown = button ? button->Refresh(packAmount, bonusesUnlocked, endlessBonus)
                 : StartPackButtonState::Of(packAmount, bonusesUnlocked, endlessBonus);
  if (engine::Text* t = bonusesAmount.Get()) {
    t->SetText(std::to_string(packAmount));
    // The count and its parent have separate flags, so the parent can stay visible while the
    // number is hidden.
    if (engine::Transform* parent = t->transform()->parent()) parent->gameObject()->SetActive(shown.showCountParent);
    t->gameObject()->SetActive(shown.showCount);
  }
  SetActive(lockIcon, shown.showLock);
  SetActive(plusIcon, shown.showPlus);
  SetActive(countdown, shown.showCountdown);
  // The check mark is not part of the state: it needs a button that is selected and not endless,
  // and stays off when there is no button.
  SetActive(checkmark, button && button->selected && !button->endless);
  if (endlessBonus)
    if (EndlessStartBoosterTimer* timer = endlessStartBoosterTimer.Get())
      if (UserDataManager* users = Users()) timer->SetEndTime(users->GetStartBoosterEndlessTimeEnd(bonusesPackIndex));
  Colored(shown.colored);
}

// Both tints start from the colours kept on the first call, before anything is changed. Taking
// them from the image each time would grey an already grey picture and lose the way back to the
// scene's colours.
void StartBonusesUpdateListener::Colored(bool value) {
  engine::Image* bg = buttonBg.Get();
  engine::Image* icon = bonusesIcon.Get();
  if (!coloursKept_) {
    coloursKept_ = true;
    if (bg) bgColour_ = bg->color;
    if (icon) iconColour_ = icon->color;
  }
  // Weighted brightness, darkened to 70 percent with alpha kept: white gives 0.7 in each channel,
  // pure red 0.3 * 0.7 = 0.21.
  auto grey = [](engine::Color c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return engine::Color(l * 0.7f, l * 0.7f, l * 0.7f, c.a);
  };
  if (bg) bg->color = value ? bgColour_ : grey(bgColour_);
  if (icon) icon->color = value ? iconColour_ : grey(iconColour_);
}

void StartBonusesUnlockAnimationController::AnimateUnlock(float delay) {
  if (auto* look = GetComponent<StartBonusesUpdateListener>()) {
    look->UpdateButton(0, false, false);
    // Must follow UpdateButton, which ends by setting the colours from its own state and would
    // undo this.
    look->Colored(true);
  }
  // A second call restarts the delay; otherwise both runs would redraw the button and play the
  // sound.
  StopAllCoroutines();
  StartCoroutine(Unlock(delay));
}

engine::Task StartBonusesUnlockAnimationController::Unlock(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (auto* look = GetComponent<StartBonusesUpdateListener>()) look->UpdateBoostersCount();
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound("map_reward_appear_02_snd", 1);
}

void StartBonusesUnlockAnimationController::AnimateAll(engine::GameObject& screen) {
  for (StartBonusesUpdateListener* look : screen.GetComponentsInChildren<StartBonusesUpdateListener>()) {
    auto* unlock = look->GetComponent<StartBonusesUnlockAnimationController>();
    // The controller is added on first use and found again later, so a repeated call can stop the
    // run it started before.
    if (!unlock) unlock = look->gameObject()->AddComponent<StartBonusesUnlockAnimationController>();
    unlock->AnimateUnlock(1 + 0.25f * static_cast<float>(look->bonusesPackIndex));
  }
}

// The button decides what a press means and answers through these callbacks, so they are set
// before Pressed is called. The look is redrawn afterwards because a changed selection has to show
// at once, without waiting for a profile event.
void StartBoosterButtonClick::OnClick() {
  UserDataManager* users = Users();
  StartBoosterButton* button = GetComponent<StartBoosterButton>();
  if (!users || !button) return;
  PlayMetaScreen* screen = GetComponentInParent<PlayMetaScreen>();
  button->showEndlessHint = [screen](int) {
    if (screen) screen->ShowBoosterEndlessHint();
  };
  button->showUnavailableHint = [screen](int openLevel) {
    if (screen) screen->ShowBoosterUnavailableHint(openLevel);
  };
  button->showBuyPopup = [](int index) {
    if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::BuyStartBonus, std::any(index), true);
  };
  button->playSound = [](const char* name, float volume) {
    if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
  };
  const int i = button->index;
  last = button->Pressed(users->GetStartBonusesAmount(i), UserDataManager::StartBonusesUnlocked(i),
                         users->StartBonusIsEndless(i));
  if (auto* look = GetComponent<StartBonusesUpdateListener>()) look->UpdateBoostersCount();
}

// ---- win streak ----

void PlayMetaScreenStackBonusContainer::OnEnable() {
  UserDataManager* users = Users();
  if (!users) return;
  const UserData& profile = users->UserData();
  // A profile without Boosters counts as a streak of 0.
  const int stack = !profile.Boosters ? 0
                    : useLastWinStack ? profile.Boosters->LastWinStack
                                      : profile.Boosters->WinStack;
  shown = StreakDisplay::ShowBar(stack);
  // Drawing the streak is not a user's move of the slider, so its listeners are not told.
  if (engine::Slider* s = winStackSlider.Get()) s->SetValueWithoutNotify(shown.slider);
  SetActive(particles, shown.particles);
  // At most one icon is on; a step outside the list turns them all off.
  for (size_t i = 0; i < icons.size(); ++i) SetActive(icons[i], static_cast<int>(i) == shown.step);
}

void StackBonusScreen::Show() {
  ScreenBase::Show();
  UserDataManager* users = Users();
  const bool inLevel = engine::SceneManager::FindObjectOfType<GameController>() != nullptr;
  // Without a profile the flag is -1, which matches no index, so the popup opens with every flag
  // off.
  const int flag = users ? StreakDisplay::PopupFlag(users->UserData(), inLevel) : -1;
  for (size_t i = 0; i < flags.size(); ++i) SetActive(flags[i], static_cast<int>(i) == flag);
}

void ShowStackBonusScreenButton::OnClick() {
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::StackBonusScreen, true);
}
