// Daily bonus (one reward a day on a 7-day cycle) and monthly bonus (rewards on the 8th, 15th,
// 22nd and 30th visit day): the day counters, their timers and the ready flags of the profile.
#pragma once

#include <array>

#include "protocol/UserData.h"

class DailyBonusUtil {
 public:
  static constexpr int kDays = 7;
  static constexpr int kMonthlyRewards = 4;
  static constexpr std::array<int, kMonthlyRewards> monthlyRewardsDays = {8, 15, 22, 30};

  // The flags as stored; a text holding no "1" reads as all zeros. Entries past the table's
  // length are ignored, so a long text never writes past it.
  static std::array<int, kDays> GetReadyRewards(const UserData& user);
  static std::array<int, kMonthlyRewards> GetReadyMonthlyRewards(const UserData& user);
  // Writes the whole list back ("0,0,1,0,0,0,0"). An index outside the table changes nothing.
  static void SetReadyReward(UserData& user, int dayIndex, int ready);
  static void SetMonthlyReadyReward(UserData& user, int dayIndex, int ready);

  // One step per visit after more than 24 hours: marks the current day ready and moves on;
  // the last day waits, ready, until a forced update (the taking) moves the counter to 0.
  static void UpdateDailyRewardTimer(UserData& user, bool force);
  // One step per visit after more than 24 hours up to 30; the reward days set their flag, and
  // a forced update at 30 starts the month again.
  static void UpdateMonthlyRewardTimer(UserData& user, bool force);
};
