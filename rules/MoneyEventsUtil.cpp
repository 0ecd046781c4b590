/*
 * Runs weekly money events, whose reward steps are either sold or free. UpdateMoneyEvents drops
 * expired records and then opens the events available now. A purchase moves the player's index
 * past the sold step through UpdateMoneyEventIndex, and TakeMoneyEventReward then hands out the
 * free steps that follow, one per call. CurrentRewardIndex in the stored record is what links the
 * two.
 */
#include "rules/MoneyEventsUtil.h"

#include <algorithm>
#include <limits>

#include "engine/io/Log.h"
#include "protocol/CountMath.h"
#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"

namespace {
constexpr int64_t kUtcStartHour = 12;
// Exactly seven days, so a window closes at the moment the next Monday's begins.
constexpr int64_t kDurationHours = 168;

}  // namespace

// Returns the first match as a pointer into eventsData, so it must not outlive that configuration.
const MoneyEventData* MoneyEventsUtil::GetMoneyEvent(const MoneyEventsData& eventsData, std::string_view eventId) {
  for (const auto& e : eventsData.events)
    if (e.id == eventId) return &e;
  return nullptr;
}

void MoneyEventsUtil::GetMoneyEventEndTime(const MoneyEventSchedule& eventSchedule, const UserData& userData,
                                           int64_t& startTime, int64_t& endTime) {
  GetMoneyEventEndTime(TimeUtil::TimeNowFormat(userData), eventSchedule, startTime, endTime);
}

// The schedule is not read: start and length are the same for every money event. On a Wednesday
// (3), (3 + 6) % 7 goes back 2 days; on a Sunday (0) it goes back 6.
void MoneyEventsUtil::GetMoneyEventEndTime(const DateTime& dateTimeNow, const MoneyEventSchedule&, int64_t& startTime,
                                           int64_t& endTime) {
  // Days back to Monday: Monday 0 .. Sunday 6.
  int back = (static_cast<int>(dateTimeNow.GetDayOfWeek()) + 6) % 7;
  DateTime midnight = dateTimeNow;
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  midnight.utc = true;
  int64_t day = TimeUtil::FloorDay(TimeUtil::TimeToMilliseconds(midnight));
  // On a Monday before noon this lies later the same day, and MoneyEventAvailable then reports the
  // event as closed.
  startTime = day - back * TimeUtil::kDayMs + kUtcStartHour * TimeUtil::kHourMs;
  endTime = startTime + kDurationHours * TimeUtil::kHourMs;
}

bool MoneyEventsUtil::MoneyEventAvailable(const MoneyEventData& eventData, const UserData&, int userLevel, int64_t now,
                                          int64_t& eventEndTime) {
  eventEndTime = 0;
  if (userLevel < eventData.unlockLevel) return false;
  if (eventData.schedule.empty()) {
    engine::Log("Money event " + eventData.id + " has no schedule; skipped");
    return false;
  }
  DateTime nowTime = TimeUtil::TimeFromMillisecond(now);
  // Only the first schedule entry counts, and its parity is compared with the current week.
  if (eventData.schedule.front().evenWeek != TimeUtil::IsWeekEven(nowTime)) return false;
  int64_t start = 0, end = 0;
  GetMoneyEventEndTime(nowTime, eventData.schedule.front(), start, end);
  // The window is open strictly between start and end; both edge moments are outside.
  if (start >= now || now >= end) return false;
  eventEndTime = end;
  return true;
}

void MoneyEventsUtil::StartMoneyEvent(UserData& userData, const std::string& eventId, int64_t eventEndTime) {
  UserMoneyEventData record;
  record.Id = eventId;
  record.EndTime = eventEndTime;
  userData.SetUserMoneyEvent(record);
}

void MoneyEventsUtil::RemoveCompleteEvents(UserData& userData) {
  int64_t now = TimeUtil::TimeNow(userData);
  auto list = userData.GetUserMoneyEvents();
  // A record whose end equals now is kept for this call.
  std::erase_if(list, [now](const UserMoneyEventData& e) { return e.EndTime < now; });
  userData.SetUserMoneyEvents(list);
}

void MoneyEventsUtil::UpdateMoneyEvents(const MoneyEventsData& eventsData, UserData& userData) {
  if (!userData.UserMoneyEvents) userData.UserMoneyEvents.emplace();
  // Expired records have to go first: the loop below skips an event that has a record, so an old
  // one would keep the new week from starting.
  RemoveCompleteEvents(userData);
  int64_t now = TimeUtil::TimeNow(userData);
  for (const auto& event : eventsData.events) {
    if (userData.GetUserMoneyEvent(event.id)) continue;
    int64_t end = 0;
    if (MoneyEventAvailable(event, userData, userData.GameLevel, now, end)) StartMoneyEvent(userData, event.id, end);
  }
}

void MoneyEventsUtil::UpdateMoneyEventIndex(const MoneyEventsData& eventsData, UserData& userData,
                                            std::string_view itemId) {
  int64_t now = TimeUtil::TimeNow(userData);
  for (auto record : userData.GetUserMoneyEvents()) {
    // A purchase after the end no longer moves the event forward.
    if (record.EndTime < now) continue;
    const MoneyEventData* event = GetMoneyEvent(eventsData, record.Id.value_or(""));
    if (!event) {
      // A bought item must still be granted when a running event left the configuration.
      engine::Log("Money event " + record.Id.value_or("") + " is not in the money events configuration; skipped");
      continue;
    }
    // Only steps not yet passed: buying an earlier step's item again must not reopen the
    // free steps after it.
    for (size_t i = static_cast<size_t>(std::max(0, record.CurrentRewardIndex)); i < event->eventRewards.size(); ++i) {
      const std::string& sold = event->eventRewards[i].purchaseItemId;
      // An empty item id marks a free step, so it is skipped even when itemId is empty too.
      if (!sold.empty() && sold == itemId) {
        // Points to the step after the sold one. With steps A (sold), free, free and index 0,
        // buying A gives index 1 and opens both free steps. Buying A again searches from 1 and
        // finds nothing.
        record.CurrentRewardIndex = static_cast<int>(i) + 1;
        userData.SetUserMoneyEvent(record);
        break;
      }
    }
  }
}

APITakeMoneyEventRewardMessage MoneyEventsUtil::TakeMoneyEventReward(const MoneyEventsData& eventsData,
                                                                     UserData& userData, const std::string& eventId) {
  APITakeMoneyEventRewardMessage answer;
  auto record = userData.GetUserMoneyEvent(eventId);
  const MoneyEventData* event = GetMoneyEvent(eventsData, eventId);
  if (!record || !event) {
    if (record) engine::Log("Money event " + eventId + " is not in the money events configuration");
    answer.Code = APIMessageCodes::USER_EVENT_ISNT_EXIST;
    return answer;
  }
  int index = record->CurrentRewardIndex;
  bool inRange = index >= 0 && static_cast<size_t>(index) < event->eventRewards.size();
  // A sold step cannot be claimed here; it is passed only by its purchase. The answer has the same
  // code as a missing event.
  if (inRange && !event->eventRewards[static_cast<size_t>(index)].purchaseItemId.empty()) {
    answer.Code = APIMessageCodes::USER_EVENT_ISNT_EXIST;
    return answer;
  }
  // A free step has no bank item, so its own rewards are the step's rewards.
  answer.Rewards =
      inRange ? event->eventRewards[static_cast<size_t>(index)].GetRewards(BankData{}) : std::vector<RewardData>{};
  // Past the last step the list is empty: nothing is granted, yet the index still advances and the
  // code is OK.
  for (const auto& r : *answer.Rewards) UserDataUtil::GiveReward(userData, r);
  record->CurrentRewardIndex = counts::SaturatingAdd(record->CurrentRewardIndex, 1);
  // Saved before the answer takes its event data, so the client sees the advanced index.
  userData.SetUserMoneyEvent(*record);
  answer.Code = APIMessageCodes::OK;
  answer.Live = userData.Live;
  answer.Boosters = userData.Boosters;
  answer.UserWallet = userData.Wallet;
  answer.UserMoneyEvents = userData.UserMoneyEvents;
  return answer;
}
