/*
 * Draws the player's profile into counters, texts, crowns, a countdown and star rows. Counters
 * reach SetText by two paths: a profile update writes the current stat at once, while a landing
 * reward runs AnimateCount, whose tween writes the steps in between. Both take their value from
 * the virtual GetCurrentUserStat, which subtracts what is still in flight, so a landed reward has
 * to leave the flight before the stat is read. The countdown polls the profile on every Update,
 * and StarsUI prepares stars in UpdateStars that OnEnable later starts.
 */
#include "shell/ProfileWidgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "client/UserDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "rules/TimeUtil.h"
#include "shell/ShellServices.h"
#include "shell/StringExtend.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(CurrentPlayerCoinsText, "CurrentPlayerCoinsText");
ENGINE_COMPONENT(CurrentPlayerStarsText, "CurrentPlayerStarsText");
ENGINE_COMPONENT(CurrentPlayerSpinsText, "CurrentPlayerSpinsText");
ENGINE_COMPONENT(CurrentGameLevelText, "CurrentGameLevelText");
ENGINE_COMPONENT(CurrentMetaLevelText, "CurrentMetaLevelText");
ENGINE_COMPONENT(CurrentLevelIdText, "CurrentLevelIdText");
ENGINE_COMPONENT(PlayButtonCrownUpdateListener, "PlayButtonCrownUpdateListener");
ENGINE_COMPONENT(PlayButtonX2Timer, "PlayButtonX2Timer");
ENGINE_COMPONENT(PlayMetaLevelTypeImageChanger, "PlayMetaLevelTypeImageChanger");
ENGINE_COMPONENT(StarsUI, "StarsUI");

namespace {
// Null both without a manager and without a loaded profile, so callers need one test.
const UserData* Profile() {
  UserDataManager* m = UserDataManager::Instance();
  return m ? m->CurrentUserData() : nullptr;
}

// Skips equal values, which matters for callers that run every frame, such as PlayButtonX2Timer.
void WriteText(engine::Text* text, const std::string& value) {
  if (text && text->text != value) text->text = value;
}
}  // namespace

// ---- counters ----

float UserStatAnimated::CountDuration(int delta) {
  // |INT_MIN| does not fit an int: work in floating point.
  float d = std::min(kSecondsPerUnit * std::fabs(static_cast<float>(delta)), kMaxCountSeconds);
  // A delta of 3 counts for 0.3 s and 250 is capped at 0.6 s; 0 still gets 0.1 s.
  return d == 0 ? kMinCountSeconds : d;
}

engine::Text* UserStatAnimated::text() const {
  // Looked up on first use and cached; while nothing is found, each call searches again.
  if (!_text.Get()) _text = GetComponent<engine::Text>();
  return _text.Get();
}

void UserStatAnimated::UserDataUpdated(const UserData&) { SetText(GetCurrentUserStat()); }

void UserStatAnimated::SetText(int statAmount) {
  WriteText(text(), StringExtend::FormatThousands(std::max(statAmount, 0)));
}

int UserStatAnimated::StatMinusInFlight(int profileValue, RewardType type) {
  // Subtracts in 64 bits so that extreme values are clamped instead of overflowing an int.
  int64_t v = static_cast<int64_t>(profileValue) - ShellServices::RewardAmountInFlight(type);
  return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void UserStatAnimated::AnimateCount(int rewardAmount, int rewardId) {
  // Must precede GetCurrentUserStat, so that the landed amount is no longer subtracted: with 1000
  // in the profile and 250 landing, end is 1000 and start is 750.
  ShellServices::RemoveReward(rewardId);
  // A repeated id stops here, after the removal above, and leaves a running count alone.
  if (std::find(animatedRewards.begin(), animatedRewards.end(), rewardId) != animatedRewards.end()) return;
  animatedRewards.push_back(rewardId);
  // Two live tweens would write different numbers into the same text.
  lastTween.Kill();
  int end = GetCurrentUserStat();
  int64_t start64 = static_cast<int64_t>(end) - rewardAmount;
  int start = static_cast<int>(std::clamp<int64_t>(start64, INT32_MIN, INT32_MAX));
  SetContentFitter(false);
  float duration = CountDuration(static_cast<int>(std::clamp<int64_t>(int64_t(end) - start, INT32_MIN, INT32_MAX)));
  lastTween = TweenUtil::CreateTween(
      gameObject(), duration, 0,
      [this, start, end](float t) {
        // Computed in double because a float cannot hold every large int exactly; 750 to 1000 at t
        // 0.5 gives 875.
        double v = start + (static_cast<double>(end) - start) * t;
        SetText(static_cast<int>(std::trunc(v)));
      },
      [this] {
        SetContentFitter(true);
        // Reads the stat again, since the profile or the amounts in flight may have changed during
        // the count.
        SetText(GetCurrentUserStat());
      },
      nullptr, engine::Ease::Linear);
}

void UserStatAnimated::SetContentFitter(bool enabled) {
  if (engine::Text* t = text())
    t->horizontalOverflow = enabled ? engine::HorizontalWrapMode::Wrap : engine::HorizontalWrapMode::Overflow;
  if (auto* f = GetComponent<engine::ContentSizeFitter>()) f->SetEnabled(enabled);
  // The fitters and the row are optional, so the counter also works under a plain parent or none.
  if (engine::Transform* parent = transform()->parent()) {
    if (auto* f = parent->gameObject()->GetComponent<engine::ContentSizeFitter>()) f->SetEnabled(enabled);
    if (auto* l = parent->gameObject()->GetComponent<engine::HorizontalLayoutGroup>()) l->SetEnabled(enabled);
  }
}

// The tween's callbacks hold a bare this, so the tween must not outlive the component.
void UserStatAnimated::OnDestroy() { lastTween.Kill(); }

int CurrentPlayerCoinsText::GetCurrentUserStat() const {
  const UserData* p = Profile();
  if (!p || !p->Wallet) return 0;
  return StatMinusInFlight(p->Wallet->MoneyAmount, RewardType::Gold);
}

int CurrentPlayerStarsText::GetCurrentUserStat() const {
  const UserData* p = Profile();
  if (!p || !p->Wallet) return 0;
  return StatMinusInFlight(p->Wallet->StarsAmount, RewardType::Star);
}

int CurrentPlayerSpinsText::GetCurrentUserStat() const {
  const UserData* p = Profile();
  if (!p || !p->FortuneWheel) return 0;
  return StatMinusInFlight(p->FortuneWheel->SpinsAmount, RewardType::SpinPoint);
}

void CurrentPlayerSpinsText::SetText(int statAmount) {
  engine::Image* back = notificationBack.Get();
  if (!back) {
    UserStatAnimated::SetText(statAmount);
    return;
  }
  // AnimateCount writes through this override too, so the image follows each counted step.
  back->SetEnabled(statAmount > 0);
  WriteText(text(), statAmount > 0 ? std::to_string(statAmount) : std::string());
}

// ---- small widgets ----

void CurrentGameLevelText::UserDataUpdated(const UserData& userData) {
  WriteText(GetComponent<engine::Text>(), std::to_string(userData.GameLevel));
}

void CurrentMetaLevelText::UserDataUpdated(const UserData& userData) {
  WriteText(GetComponent<engine::Text>(), std::to_string(userData.MetaLevel));
}

void CurrentLevelIdText::SetText(const std::string& value) { WriteText(GetComponent<engine::Text>(), value); }

void PlayButtonCrownUpdateListener::UserDataUpdated(const UserData& userData) {
  int winStack = userData.Boosters ? userData.Boosters->WinStack : 0;
  // A streak of 2 shows crowns[1] alone; 0, or a streak longer than the list, hides them all.
  for (size_t i = 0; i < crowns.size(); ++i)
    if (engine::GameObject* c = crowns[i].Get()) c->SetActive(static_cast<int64_t>(i) + 1 == winStack);
}

void PlayButtonX2Timer::Update() {
  const UserData* p = Profile();
  engine::GameObject* tag = x2Tag.Get();
  engine::Text* timer = timerText.Get();
  engine::GameObject* timerParent =
      timer && timer->transform()->parent() ? timer->transform()->parent()->gameObject() : nullptr;
  int64_t end = p && p->Boosters ? p->Boosters->EndlessMultiplierX2 : 0;
  int64_t now = p ? TimeUtil::TimeNow(*p) : 0;
  if (p && now < end) {
    // The tag's own active flag serves as the remembered state, so tag and timer parent are
    // switched only when it changes.
    if (tag && !tag->activeSelf()) {
      tag->SetActive(true);
      if (timerParent) timerParent->SetActive(true);
    }
    // The times are in milliseconds and the division rounds down: 61999 left shows as 61 seconds.
    // The cap comes before the narrowing to int.
    int64_t seconds = std::min<int64_t>((end - now) / 1000, INT32_MAX);
    WriteText(timer, StringExtend::GetTimerString(static_cast<int>(seconds)));
  } else if (tag && tag->activeSelf()) {
    tag->SetActive(false);
    if (timerParent) timerParent->SetActive(false);
  }
}

void PlayMetaLevelTypeImageChanger::ChangeImages(bool hard) {
  if (engine::Image* i = mainPanel.Get()) i->sprite = hard ? mainPanelHard : mainPanelDefault;
  if (engine::Image* i = header.Get()) i->sprite = hard ? headerHard : headerDefault;
  if (engine::Image* i = closeButton.Get()) i->sprite = hard ? closeHard : closeDefault;
  if (engine::GameObject* g = topDefault.Get()) g->SetActive(!hard);
  if (engine::GameObject* g = topHard.Get()) g->SetActive(hard);
  if (engine::GameObject* g = hardLabel.Get()) g->SetActive(hard);
}

void StarsUI::UpdateStars(int level, int maxLevel) {
  for (size_t i = 0; i < starsImages.size(); ++i) {
    engine::Image* image = starsImages[i].Get();
    if (!image) continue;
    int64_t index = static_cast<int64_t>(i);
    // With level 2, maxLevel 3 and five images, the first two are lit, the third is unlit and the
    // last two are hidden.
    if (index >= maxLevel) {
      image->gameObject()->SetActive(false);
      continue;
    }
    if (animatedStars) {
      // The star stays invisible with its animator stopped until OnEnable starts it, so
      // UpdateStars has to run before the row is enabled.
      image->transform()->localScale = {0, 0, 0};
      if (auto* a = image->GetComponent<engine::Animator>()) a->SetEnabled(false);
      starsToShow.emplace_back(image->gameObject());
    }
    image->gameObject()->SetActive(true);
    image->sprite = index < level ? starOn : starOff;
    // The text belongs to unlit stars; starsText may be shorter than starsImages.
    if (i < starsText.size())
      if (engine::GameObject* t = starsText[i].Get()) t->SetActive(index >= level);
  }
}

std::vector<engine::GameObject*> StarsUI::GetActiveStars() const {
  std::vector<engine::GameObject*> out;
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::GameObject* g = transform()->GetChild(i)->gameObject();
    // Tests the child's own flag, so the result does not depend on whether the row itself is
    // active.
    if (g->activeSelf()) out.push_back(g);
  }
  return out;
}

void StarsUI::OnEnable() {
  for (size_t i = 0; i < starsToShow.size(); ++i) {
    engine::Ref<engine::GameObject> star = starsToShow[i];
    float wait = kStagger * static_cast<float>(i);
    // The star and the delay are passed as parameters because a coroutine copies those into its
    // frame; captures would die with this temporary lambda at the first wait.
    StartCoroutine([](engine::Ref<engine::GameObject> s, float w) -> engine::Task {
      co_await engine::WaitForSeconds(w);
      if (engine::GameObject* g = s.Get())
        if (auto* a = g->GetComponent<engine::Animator>()) a->SetEnabled(true);
    }(star, wait));
  }
  // Scheduled: they no longer wait.
  starsToShow.clear();
}
