// Money events: week-long chains of reward steps, some free and some sold as bank items, run
// from Monday 12:00 UTC for 168 hours in every other week.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/APIMessages.h"
#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"
#include "rules/TimeUtil.h"

class MoneyEventsUtil {
 public:
  static const MoneyEventData* GetMoneyEvent(const MoneyEventsData& eventsData, std::string_view eventId);

  // Removes ended records, then starts every configured money event the player may have now.
  static void UpdateMoneyEvents(const MoneyEventsData& eventsData, UserData& userData);
  static void RemoveCompleteEvents(UserData& userData);
  // Runs this week from Monday 12:00 UTC when the week's parity matches the first schedule
  // entry. A money event without a schedule entry is never available (logged).
  static bool MoneyEventAvailable(const MoneyEventData& eventData, const UserData& userData, int userLevel, int64_t now,
                                  int64_t& eventEndTime);
  static void StartMoneyEvent(UserData& userData, const std::string& eventId, int64_t eventEndTime);

  // The current week's occurrence: the latest Monday (today when it is Monday) at 12:00 UTC,
  // and 168 hours after it.
  static void GetMoneyEventEndTime(const MoneyEventSchedule& eventSchedule, const UserData& userData,
                                   int64_t& startTime, int64_t& endTime);
  static void GetMoneyEventEndTime(const DateTime& dateTimeNow, const MoneyEventSchedule& eventSchedule,
                                   int64_t& startTime, int64_t& endTime);

  // After a bank item was granted: running money events that sell it at a step not yet
  // passed move past that step (never back). Records whose id is no longer configured are
  // skipped (logged).
  static void UpdateMoneyEventIndex(const MoneyEventsData& eventsData, UserData& userData, std::string_view itemId);

  // Takes the current free step: 510 without a record (or for an id no longer configured) and
  // for a sold step; past the last step nothing is granted and the answer is still 200.
  static APITakeMoneyEventRewardMessage TakeMoneyEventReward(const MoneyEventsData& eventsData, UserData& userData,
                                                             const std::string& eventId);
};
