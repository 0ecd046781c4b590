/*
 * Turns a profile and the bonus config into plain values to draw. For matches the ready flags to
 * the week's days and the configured gifts by position, then feeds the next gift's index into
 * ProgressBarValue. AnythingReady reads the same flags, so a take is offered on the same grounds
 * as the ready marks.
 */
#include "liveops/daily/DailyBonusLayout.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "rules/DailyBonusUtil.h"

namespace {

// A zero span gives the end value once num reaches 0 and the start value before that, which avoids
// dividing by zero.
float Lerp(float a, float b, float num, float den) {
  float t = den != 0 ? num / den : (num >= 0 ? 1.0f : 0.0f);
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Each gift owns one stretch of the bar, with a jump over the gift's point between stretches. With
// gift days 7 and 14 and c = 10, k is 1 and the value is 0.33 + 0.148 * 3/7, about 0.39. From k =
// 4 on the bar is full.
float DailyBonusLayout::ProgressBarValue(int k, int c, const std::vector<int>& d) {
  auto day = [&](size_t i) { return static_cast<float>(i < d.size() ? d[i] : 0); };
  const float cf = static_cast<float>(c);
  switch (k) {
    case 0: return Lerp(0, 0.237f, cf, day(0));
    case 1: return Lerp(0.33f, 0.478f, cf - day(0), day(1) - day(0));
    case 2: return Lerp(0.55f, 0.72f, cf - day(1), day(2) - day(1));
    case 3: return Lerp(0.8f, 1.0f, cf - day(2), day(3) - day(2));
    default: return 1;
  }
}

DailyBonusLayout DailyBonusLayout::For(const UserData& profile, const DailyBonusData& config) {
  DailyBonusLayout out;
  const auto ready = DailyBonusUtil::GetReadyRewards(profile);
  const int current = profile.DailyBonus ? profile.DailyBonus->DailyBonusCurrentDay : 0;
  for (int i = 0; i < 7; ++i) {
    DailyBonusDayState& d = out.days[static_cast<size_t>(i)];
    d.day = i + 1;
    d.availableForTake = ready[static_cast<size_t>(i)] == 1;
    // A past day whose flag is still 1 stays available and does not count as taken.
    d.taken = i < current && ready[static_cast<size_t>(i)] == 0;
  }
  const auto readyM = DailyBonusUtil::GetReadyMonthlyRewards(profile);
  const int c = profile.DailyBonus ? profile.DailyBonus->MonthlyBonusCurrentDay : 0;
  std::vector<int> giftDays;
  for (size_t j = 0; j < config.monthlyItems.size(); ++j) {
    const MonthlyBonusItem& item = config.monthlyItems[j];
    DailyBonusGiftState g;
    g.rewardDay = item.rewardDay;
    for (const DailyBonusItemContent& content : item.content) g.rewards.push_back({content.type, content.amount});
    const bool readyNow = j < readyM.size() && readyM[j] == 1;
    g.taken = item.rewardDay < c && !readyNow;
    g.pointAvailable = readyNow;
    g.pointTaken = item.rewardDay < c;
    // The last passed entry wins, so this relies on config entries in ascending day order. The
    // comparison is strict: on the gift's own day the bar still fills the stretch before it.
    if (item.rewardDay < c) out.nextRewardIndex = static_cast<int>(j) + 1;
    giftDays.push_back(item.rewardDay);
    out.gifts.push_back(std::move(g));
  }
  out.progress = ProgressBarValue(out.nextRewardIndex, c, giftDays);
  // The last gift whose flag reads 1 is the one that opens as a chest.
  if (profile.DailyBonus && !profile.DailyBonus->MonthlyBonusReadyRewards.empty()) {
    std::stringstream text(profile.DailyBonus->MonthlyBonusReadyRewards);
    std::string part;
    int i = 0;
    while (std::getline(text, part, ',')) {
      ++i;
      // Flags are counted from 1, zeros included: "0,1,0" gives 2. A flag beyond the configured
      // gifts is ignored.
      if (part == "1" && static_cast<size_t>(i) <= config.monthlyItems.size()) out.giftId = i;
    }
  }
  return out;
}

bool DailyBonusLayout::AnythingReady(const UserData& profile) {
  const auto d = DailyBonusUtil::GetReadyRewards(profile);
  const auto m = DailyBonusUtil::GetReadyMonthlyRewards(profile);
  return std::find(d.begin(), d.end(), 1) != d.end() || std::find(m.begin(), m.end(), 1) != m.end();
}
