/*
 * Shows the time left in the bonus day and asks the server to move the day on when it runs out.
 * Update works out the remaining time each frame and, once it is negative or longer than a day,
 * calls UpdateTimer, which decides whether a request may go out. UpdateResponse stores the new
 * bonus in the profile, which resets the countdown, and redraws the popup.
 */
#include "liveops/daily/DailyBonusTimer.h"

#include <algorithm>

#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "liveops/daily/DailyBonusPopup.h"
#include "protocol/APIMessageCodes.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "protocol/CountMath.h"
#include "rules/TimeUtil.h"
#include "shell/Screens.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(DailyBonusTimer, "DailyBonusTimer");

// A day started 1 hour ago leaves 23 hours. Without bonus data the start reads as 0, so the result
// is far below zero and counts as run out. The saturating math keeps extreme server times from
// overflowing.
int64_t DailyBonusTimer::Remaining(const UserData& profile) {
  const int64_t enter = profile.DailyBonus ? profile.DailyBonus->DailyBonusEnterTime : 0;
  return counts::SaturatingSub64(counts::SaturatingAdd64(enter, TimeUtil::kDayMs), TimeUtil::TimeNow(profile));
}

void DailyBonusTimer::Start() {
  UserDataManager* users = UserDataManager::Instance();
  if (users && users->HasProfile() && UserDataManager::UserData().GameLevel <= 21) SetEnabled(false);
}

void DailyBonusTimer::Update() {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  const int64_t remaining = Remaining(profile);
  // A present before the day's start: the clock went back.
  const bool clockBack = remaining > TimeUtil::kDayMs;
  if (engine::Text* text = timerText.Get()) {
    // Clamped before the cast, so the seconds fit an int and the label stays between zero and one
    // full day even when the clock is off.
    const std::string shown =
        StringExtend::GetTimerString(static_cast<int>(std::clamp<int64_t>(remaining, 0, TimeUtil::kDayMs) / 1000));
    if (text->text != shown) text->SetText(shown);
    engine::Transform* parent = text->transform()->parent();
    if (remaining >= 0) {
      // The parent and the content position are touched only when visibility has to change, not
      // every frame.
      if (!text->gameObject()->activeInHierarchy()) {
        if (parent) parent->gameObject()->SetActive(true);
        if (engine::RectTransform* c = content.Get()) c->SetAnchoredPosition({0, 0});
      }
      // With the clock set back the label still shows, but control goes on to the request below.
      if (!clockBack) return;
    } else {
      if (text->gameObject()->activeInHierarchy()) {
        if (parent) parent->gameObject()->SetActive(false);
        if (engine::RectTransform* c = content.Get()) c->SetAnchoredPosition({0, -15});
      }
    }
  } else if (remaining >= 0 && !clockBack) {
    return;
  }
  // Only a timer with this flag asks the server; others just count down.
  if (sendUpdateEvent) UpdateTimer();
}

void DailyBonusTimer::UpdateTimer() {
  if (updateInProcess) return;
  // The wait runs from the last answer, good or bad. The field's hugely negative start value lets
  // the first request through at once.
  if (engine::Time::UnscaledTime() - lastAnswerAt_ < retrySeconds) return;
  NetworkHelper* net = NetworkHelper::Instance();
  UserDataManager* users = UserDataManager::Instance();
  if (!net || !users || !users->HasProfile()) return;
  const UserData& profile = UserDataManager::UserData();
  const int64_t enter = profile.DailyBonus ? profile.DailyBonus->DailyBonusEnterTime : 0;
  // The last answer left this same start in place, so asking again would change nothing. A
  // different start, for example after a take, lifts the block.
  if (stalled_ && enter == askedAt_) return;
  stalled_ = false;
  askedAt_ = enter;
  updateInProcess = true;
  ++requestsSent;
  engine::Ref<DailyBonusTimer> self(this);
  net->Post<APIMessage>(std::string(APIPaths::UPDATE_DAILY_REWARD_TIMER), FormData{},
                        [self](const APIMessage& answer) {
                          if (DailyBonusTimer* t = self.Get()) t->UpdateResponse(answer);
                        });
}

void DailyBonusTimer::UpdateResponse(const APIMessage& answer) {
  updateInProcess = false;
  lastAnswerAt_ = engine::Time::UnscaledTime();
  UserDataManager* users = UserDataManager::Instance();
  if (answer.Code != APIMessageCodes::OK) {
    engine::Log("Daily bonus timer: " + APIMessageCodes::GetCodeMessage(answer.Code));
    // Later failures in a row are only logged, so retries do not reopen the window every few
    // seconds.
    if (errorShown_) return;
    errorShown_ = true;
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), APIMessageCodes::GetCodeMessage(answer.Code),
                                      "", nullptr);
    return;
  }
  errorShown_ = false;
  if (!users || !users->HasProfile()) return;
  UserDailyBonus bonus;
  if (!answer.ReadContent(bonus)) {
    engine::Log("Daily bonus timer: the answer holds no daily bonus");
    return;
  }
  // Compared with the start sent out, before the profile is overwritten. An unreadable answer
  // returns earlier and leaves this false, so it is retried after the wait.
  stalled_ = bonus.DailyBonusEnterTime == askedAt_;
  UserDataManager::UserData().DailyBonus = bonus;
  users->SendDataUpdatedEvent();
  if (Screens* s = Screens::Instance())
    if (auto* popup = dynamic_cast<DailyBonusPopup*>(s->GetScreen(ScreenType::DailyBonusPopup))) popup->InitRewards();
}
