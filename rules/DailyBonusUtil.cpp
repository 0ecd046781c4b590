/*
 * Keeps two independent visit counters in the optional DailyBonus part of the profile, each with
 * its own start time and its own ready flags stored as comma-separated text. The update methods
 * move a counter at most one step per call, however long the player was away, and raise flags
 * through the same setters that callers use. The getters work on a profile without the part and
 * leave it so; setters and updates create it.
 */
#include "rules/DailyBonusUtil.h"

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/CountMath.h"
#include "rules/TimeUtil.h"

namespace {

UserDailyBonus& Part(UserData& user) {
  if (!user.DailyBonus) user.DailyBonus.emplace();
  return *user.DailyBonus;
}

template <size_t N>
std::array<int, N> ReadFlags(const std::string& text) {
  std::array<int, N> flags{};
  if (text.empty() || text.find('1') == std::string::npos) return flags;
  // The copy below has no bound of its own: it relies on the parser returning at most N values. A
  // shorter text leaves the remaining flags at 0.
  std::vector<int> values = ParseCommaSeparatedInts(text, N);
  std::copy(values.begin(), values.end(), flags.begin());
  return flags;
}

// Rebuilds the whole text from the parsed flags, so the other entries are kept: setting index 0 in
// "0,0,1,0,0,0,0" gives "1,0,1,0,0,0,0". An empty text becomes a full list.
template <size_t N>
void WriteFlag(std::string& text, int index, int ready) {
  if (index < 0 || static_cast<size_t>(index) >= N) return;
  std::array<int, N> flags = ReadFlags<N>(text);
  flags[static_cast<size_t>(index)] = ready;
  text = JoinCommaSeparatedInts(std::vector<int>(flags.begin(), flags.end()));
}

// Exactly 24 hours is not enough; the time must be exceeded.
bool DayPassed(int64_t enterTime, int64_t now) { return enterTime < counts::SaturatingSub64(now, TimeUtil::kDayMs); }

}  // namespace

std::array<int, DailyBonusUtil::kDays> DailyBonusUtil::GetReadyRewards(const UserData& user) {
  return ReadFlags<kDays>(user.DailyBonus ? user.DailyBonus->DailyBonusReadyRewards : std::string());
}

std::array<int, DailyBonusUtil::kMonthlyRewards> DailyBonusUtil::GetReadyMonthlyRewards(const UserData& user) {
  return ReadFlags<kMonthlyRewards>(user.DailyBonus ? user.DailyBonus->MonthlyBonusReadyRewards : std::string());
}

void DailyBonusUtil::SetReadyReward(UserData& user, int dayIndex, int ready) {
  WriteFlag<kDays>(Part(user).DailyBonusReadyRewards, dayIndex, ready);
}

void DailyBonusUtil::SetMonthlyReadyReward(UserData& user, int dayIndex, int ready) {
  WriteFlag<kMonthlyRewards>(Part(user).MonthlyBonusReadyRewards, dayIndex, ready);
}

void DailyBonusUtil::UpdateDailyRewardTimer(UserData& user, bool force) {
  UserDailyBonus& bonus = Part(user);
  const int64_t now = TimeUtil::TimeNow(user);
  // A clock moved back behind the day's start would hold every reward until it catches up
  // (years, for a clock that was far ahead): the day starts again now.
  if (bonus.DailyBonusEnterTime > now) bonus.DailyBonusEnterTime = now;
  if (!DayPassed(bonus.DailyBonusEnterTime, now)) return;
  // The flag is set for the day being left, before the counter moves: on day index 2, flag 2
  // becomes ready and the counter goes to 3.
  SetReadyReward(user, bonus.DailyBonusCurrentDay, 1);
  // Day index 6 without force keeps its start time, so a later forced update passes the time check
  // at once. Force does not skip that check; it only allows the step from 6 to 0.
  if (bonus.DailyBonusCurrentDay >= kDays - 1 && !force) return;
  bonus.DailyBonusEnterTime = now;
  bonus.DailyBonusCurrentDay = bonus.DailyBonusCurrentDay >= kDays - 1 ? 0 : bonus.DailyBonusCurrentDay + 1;
}

void DailyBonusUtil::UpdateMonthlyRewardTimer(UserData& user, bool force) {
  UserDailyBonus& bonus = Part(user);
  const int64_t now = TimeUtil::TimeNow(user);
  const int lastDay = monthlyRewardsDays.back();
  if (bonus.MonthlyBonusEnterTime > now) bonus.MonthlyBonusEnterTime = now;
  if (DayPassed(bonus.MonthlyBonusEnterTime, now) && bonus.MonthlyBonusCurrentDay < lastDay) {
    bonus.MonthlyBonusEnterTime = now;
    // Unlike the daily bonus, the counter moves first and the flag belongs to the day just
    // reached: going from 14 to 15 finds position 1 in the table and sets flag 1.
    bonus.MonthlyBonusCurrentDay = counts::SaturatingAdd(bonus.MonthlyBonusCurrentDay, 1);
    auto it = std::find(monthlyRewardsDays.begin(), monthlyRewardsDays.end(), bonus.MonthlyBonusCurrentDay);
    if (it != monthlyRewardsDays.end())
      SetMonthlyReadyReward(user, static_cast<int>(it - monthlyRewardsDays.begin()), 1);
    else if (bonus.MonthlyBonusReadyRewards.empty()) bonus.MonthlyBonusReadyRewards = "0,0,0,0";
  }
  // Stands outside the time check, so a forced update restarts the month without waiting another
  // day, even in the call that reached day 30. The start time is kept, so day 1 follows once 24
  // hours have passed since day 30 was reached.
  if (bonus.MonthlyBonusCurrentDay == lastDay && force) bonus.MonthlyBonusCurrentDay = 0;
}
