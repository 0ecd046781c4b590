// In-process handlers of the daily and monthly bonus and of the fortune wheel.
#include <algorithm>

#include "client/DataLoaders.h"
#include "localserver/LocalServerHandlers.h"
#include "protocol/CountMath.h"
#include "rules/DailyBonusUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// Pays every daily and monthly reward marked ready, clears the marks and saves once at the end, so
// the payout and the cleared marks reach the store in the same save.
std::string TakeDailyBonus(const LocalRequest& r) {
  UserData p = r.Load();
  // Both timers are brought up to date before the ready lists are read, so the loops below work
  // from the refreshed state.
  DailyBonusUtil::UpdateDailyRewardTimer(p, true);
  DailyBonusUtil::UpdateMonthlyRewardTimer(p, true);
  const DailyBonusData& config = DailyBonusDataLoader::DailyBonusData();

  std::vector<RewardData> rewards;
  const auto daily = DailyBonusUtil::GetReadyRewards(p);
  for (int d = 0; d < DailyBonusUtil::kDays; ++d) {
    if (daily[static_cast<size_t>(d)] != 1) continue;
    // The size check covers only the payout: a ready day beyond the configured items gives
    // nothing, but its mark is still cleared below.
    if (static_cast<size_t>(d) < config.items.size())
      for (const DailyBonusItemContent& c : config.items[static_cast<size_t>(d)].content) {
        RewardData reward{c.type, c.amount};
        UserDataUtil::GiveReward(p, reward);
        rewards.push_back(reward);
      }
    // Clearing the mark is what keeps the next request from paying this day again.
    DailyBonusUtil::SetReadyReward(p, d, 0);
  }

  std::vector<RewardData> monthly;
  const auto monthlyReady = DailyBonusUtil::GetReadyMonthlyRewards(p);
  for (int m = 0; m < DailyBonusUtil::kMonthlyRewards; ++m) {
    if (monthlyReady[static_cast<size_t>(m)] != 1) continue;
    if (static_cast<size_t>(m) < config.monthlyItems.size())
      for (const DailyBonusItemContent& c : config.monthlyItems[static_cast<size_t>(m)].content) {
        RewardData reward{c.type, c.amount};
        UserDataUtil::GiveReward(p, reward);
        // Rewards of one kind are merged for the answer only, as each was already given in full
        // above: 50 and 100 of the same kind are listed as a single 150. The daily list keeps its
        // entries separate.
        auto same = std::find_if(monthly.begin(), monthly.end(),
                                 [&](const RewardData& x) { return x.reward == reward.reward; });
        if (same != monthly.end()) same->rewardAmount = counts::SaturatingAdd(same->rewardAmount, reward.rewardAmount);
        else monthly.push_back(reward);
      }
    DailyBonusUtil::SetMonthlyReadyReward(p, m, 0);
  }

  r.Save(p);
  APITakeDailyBonusMessage a;
  a.Code = APIMessageCodes::OK;
  a.Rewards = std::move(rewards);
  a.MonthlyRewards = std::move(monthly);
  // The parts are copied after both loops, so the client receives them with the rewards already
  // included.
  a.UserWallet = p.Wallet;
  a.Live = p.Live;
  a.Boosters = p.Boosters;
  a.UserFortuneWheel = p.FortuneWheel;
  a.DailyBonus = p.DailyBonus;
  return AnswerText(std::move(a));
}

// The refreshed timers reach the client only: the next "login" or "take_daily_bonus" works
// them out again from the stored part.
std::string UpdateDailyRewardTimer(const LocalRequest& r) {
  UserData p = r.Load();
  DailyBonusUtil::UpdateDailyRewardTimer(p, false);
  DailyBonusUtil::UpdateMonthlyRewardTimer(p, false);
  return ContentAnswer(APIMessageCodes::OK, Converter::ToJson(PartOf(p.DailyBonus)));
}

// Takes one spin, picks a sector and gives all its items. All changes are made to the loaded
// profile, and the refusals return before Save, so a refused roll leaves the stored profile
// untouched.
std::string RollFortuneWheel(const LocalRequest& r) {
  UserData p = r.Load();
  APIRollFortuneWheelMessage a;
  UserFortuneWheel& wheel = PartOf(p.FortuneWheel);
  if (wheel.SpinsAmount < 1) {
    a.Code = APIMessageCodes::NOT_ENOUGH_SPIN_POINTS;
    return AnswerText(std::move(a));
  }
  const FortuneWheelsRewardsData& config = FortuneWheelDataLoader::FortuneWheelData();
  // The check above guarantees at least one spin, so the count cannot go below zero. The spin is
  // taken before the rewards are given, so what they change comes on top of the reduced count.
  wheel.SpinsAmount -= 1;
  const int index = UserDataUtil::GetSpinRewardIndex(p, config);
  // The test for a negative index has to come first: converted to size_t, -1 would be a huge
  // number. The spin was taken only from the local profile, which is dropped here.
  if (index < 0 || static_cast<size_t>(index) >= config.packs.size()) {
    engine::Log("roll_fortune_wheel: the wheel file has no sectors; the spin is kept");
    a.Code = APIMessageCodes::BAD_REQUEST;
    return AnswerText(std::move(a));
  }
  std::vector<RewardData> rewards;
  for (const FortuneWheelsRewardPackItem& item : config.packs[static_cast<size_t>(index)].items) {
    RewardData reward{item.reward, item.amount};
    UserDataUtil::GiveReward(p, reward);
    rewards.push_back(reward);
  }
  r.Save(p);
  a.Code = APIMessageCodes::OK;
  a.RewardIndex = index;
  a.Rewards = std::move(rewards);
  a.UserWallet = p.Wallet;
  a.Live = p.Live;
  a.Boosters = p.Boosters;
  // Read after the payout, so the count of spins shows the one just used and anything the reward
  // changed.
  a.UserFortuneWheel = p.FortuneWheel;
  a.DailyBonus = p.DailyBonus;
  return AnswerText(std::move(a));
}

}  // namespace

void AddDailyBonusHandlers(LocalHandlerTable& t) {
  t["take_daily_bonus"] = TakeDailyBonus;
  t["update_daily_reward_timer"] = UpdateDailyRewardTimer;
  t["roll_fortune_wheel"] = RollFortuneWheel;
}
