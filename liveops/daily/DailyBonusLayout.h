// What the daily bonus popup shows for a profile: each day of the week (ready, taken or to
// come), each monthly gift and its point on the bar, the bar's value and the gift that opens
// as a chest. Pure: the popup's views only draw it.
#pragma once

#include <array>
#include <vector>

#include "protocol/ConfigRecords.h"
#include "protocol/RewardData.h"
#include "protocol/UserData.h"

struct DailyBonusDayState {
  int day = 1;  // 1-based
  bool availableForTake = false;
  bool taken = false;
};

struct DailyBonusGiftState {
  int rewardDay = 0;
  std::vector<RewardData> rewards;
  bool taken = false;           // the gift's look
  bool pointAvailable = false;  // its point on the bar
  bool pointTaken = false;
};

struct DailyBonusLayout {
  std::array<DailyBonusDayState, 7> days{};
  std::vector<DailyBonusGiftState> gifts;
  int nextRewardIndex = 0;
  float progress = 0;
  // 1-based index of the last ready gift; 0 when none is ready.
  int giftId = 0;

  static DailyBonusLayout For(const UserData& profile, const DailyBonusData& config);
  // The bar between the gift days: k the next gift's index, c the month's day count, d the gift
  // days (missing ones read as 0).
  static float ProgressBarValue(int k, int c, const std::vector<int>& d);
  // Whether any daily or monthly reward waits to be taken.
  static bool AnythingReady(const UserData& profile);
};
