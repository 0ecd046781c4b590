/*
 * Runs the player's season pass: starting a season, collecting sticks, turning surplus sticks into
 * coins and paying out rewards. Progress is one stick total measured against the running sum of
 * the step costs, and GetNextRewardIndex turns it into a count of reached steps. Single rewards
 * and the safe are taken before EndTime, and SeasonPassTakeAllRewards collects the rest after it.
 * Taken steps are kept in one list per track, free and paid, which stops a step from being paid
 * twice.
 */
#include "rules/SeasonPassUtil.h"

#include "protocol/CountMath.h"

#include <algorithm>
#include <limits>

#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// Ten surplus sticks turn into 100 coins.
constexpr int kSticksPerCoins = 10;
constexpr int kCoinsPerSticks = 100;

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Coins, FirstPurchased and TutorialWatched are left alone, so they carry over into the next
// season.
void ResetTrack(UserSeasonPass& pass) {
  pass.MagicSticks = 0;
  pass.LastShowedMagicSticks = 0;
  pass.Purchased = false;
  pass.TakenFreeRewards.clear();
  pass.TakenPaidRewards.clear();
  pass.State = static_cast<int>(SeasonPassState::Available);
}

APITakeSeasonPassRewardMessage Answer(int code) {
  APITakeSeasonPassRewardMessage a;
  a.Code = code;
  return a;
}

// Copies the profile as it stands, so call it after rewards are given and steps are marked.
void FillParts(APITakeSeasonPassRewardMessage& a, const UserData& user) {
  a.Code = APIMessageCodes::OK;
  a.Live = user.Live;
  a.Boosters = user.Boosters;
  a.UserWallet = user.Wallet;
  a.UserSeasonPass = user.UserSeasonPass;
}

std::vector<RewardData> Plain(const std::vector<SeasonPassReward>& rewards) {
  std::vector<RewardData> out;
  for (const auto& r : rewards) out.push_back(RewardData{r.reward, r.rewardAmount});
  return out;
}

}  // namespace

// The index of the step in progress is also the number of steps reached. With costs 5 and 10, 4
// sticks give 0, 5 give 1, and 15 give 2, the list size.
int SeasonPassUtil::GetNextRewardIndex(const ::SeasonPassData& data, int magicSticks) {
  int64_t sum = 0;
  for (size_t i = 0; i < data.rewards.size(); ++i) {
    sum += data.rewards[i].magicSticksCount;
    if (magicSticks < sum) return static_cast<int>(i);
  }
  return static_cast<int>(data.rewards.size());
}

const SeasonPassRewards* SeasonPassUtil::GetReward(const ::SeasonPassData& data, int index) {
  if (index < 0 || static_cast<size_t>(index) >= data.rewards.size()) return nullptr;
  return &data.rewards[static_cast<size_t>(index)];
}

// Sticks needed to reach the start of a step: costs 5 and 10 give 0, 5 and 15 for indexes 0, 1 and
// 2. An index past the end gives the whole track's cost, which MagicSticksToGold uses.
int SeasonPassUtil::GetSeasonPassProgressBegin(int currentRewardIndex, const ::SeasonPassData& data) {
  int sum = 0;
  for (size_t i = 0; i < data.rewards.size() && static_cast<int64_t>(i) < currentRewardIndex; ++i)
    sum += data.rewards[i].magicSticksCount;
  return sum;
}

bool SeasonPassUtil::TakeRewardAvailable(const ::SeasonPassData& data, const UserSeasonPass& pass) {
  const int reached = GetNextRewardIndex(data, pass.MagicSticks);
  const std::vector<int> free = pass.GetTakenFreeRewardsList();
  const std::vector<int> paid = pass.GetTakenPaidRewardsList();
  // Unclaimed paid steps count only once the pass is purchased.
  for (int i = 0; i < reached; ++i)
    if (!Contains(free, i) || (pass.Purchased && !Contains(paid, i))) return true;
  return false;
}

void SeasonPassUtil::UpdateSeasonPass(UserData& userData) {
  if (!userData.UserSeasonPass) userData.UserSeasonPass.emplace();
  UserSeasonPass& pass = *userData.UserSeasonPass;
  // A player who has bought a pass or taken the reward of step 0 is treated as having seen the
  // tutorial. This runs before the level check, so it applies below the start level too.
  if (!pass.TutorialWatched) {
    if (pass.FirstPurchased) pass.TutorialWatched = true;
    else if (Contains(pass.GetTakenFreeRewardsList(), 0)) pass.TutorialWatched = true;
  }
  if (userData.GameLevel < kStartLevel) return;
  // Passing EndTime does not start a new season by itself; the state must be Complete. That leaves
  // the old progress in place for SeasonPassTakeAllRewards. An EndTime of 0 means no season was
  // started yet.
  if (pass.State == static_cast<int>(SeasonPassState::Complete) || pass.EndTime == 0) StartSeasonPass(userData);
}

void SeasonPassUtil::StartSeasonPass(UserData& userData) {
  if (!userData.UserSeasonPass) userData.UserSeasonPass.emplace();
  UserSeasonPass& pass = *userData.UserSeasonPass;
  const DateTime now = TimeUtil::TimeNowFormat(userData);
  pass.SeasonPassId = now.month == NEW_YEAR_PASS_MONTH ? NEW_YEAR_PASS_ID : "";
  ResetTrack(pass);
  DateTime end;
  // The season ends on the 1st of the next month at 12:00 UTC, so a start in December 2024 ends on
  // 1 January 2025.
  end.year = now.month == 12 ? now.year + 1 : now.year;
  end.month = now.month == 12 ? 1 : now.month + 1;
  end.day = 1;
  end.hour = 12;
  end.utc = true;
  pass.EndTime = TimeUtil::TimeToMilliseconds(end);
}

void SeasonPassUtil::StartSeasonPassWithDuration(UserData& userData, double durationMs) {
  if (!userData.UserSeasonPass) userData.UserSeasonPass.emplace();
  UserSeasonPass& pass = *userData.UserSeasonPass;
  ResetTrack(pass);
  // Converting a double outside the 64-bit range is undefined, so it is clamped first. A negative
  // duration gives a pass that has already ended.
  const double clamped = std::clamp(durationMs, -9.0e15, 9.0e15);
  pass.EndTime = counts::SaturatingAdd64(TimeUtil::TimeNow(userData), static_cast<int64_t>(clamped));
}

void SeasonPassUtil::AddMagicSticksOnLevelComplete(UserData& userData, std::vector<EventEntitiesData>& entitiesData,
                                                   bool x2) {
  if (!userData.UserSeasonPass) return;
  UserSeasonPass& pass = *userData.UserSeasonPass;
  // A pass that ends exactly now still collects sticks.
  if (pass.EndTime <= 0 || pass.EndTime < TimeUtil::TimeNow(userData)) return;
  const int sticks = x2 ? 2 : 1;
  pass.MagicSticks = counts::SaturatingAdd(pass.MagicSticks, sticks);
  EventEntitiesData entity;
  entity.EventId = "SeasonPass";
  // Reports the sticks earned by this level, not the new total.
  entity.Amount = sticks;
  entitiesData.push_back(entity);
}

void SeasonPassUtil::MagicSticksToGold(const ::SeasonPassData& data, UserData& userData) {
  if (!userData.UserSeasonPass) return;
  UserSeasonPass& pass = *userData.UserSeasonPass;
  const int64_t total = GetSeasonPassProgressBegin(static_cast<int>(data.rewards.size()), data);
  // Only sticks beyond the whole track are converted. With a track of 100 and 137 sticks, the
  // surplus of 37 makes 3 steps: 300 coins are added and 107 sticks remain. The total never drops
  // below the track's cost, so reached steps stay reached.
  const int64_t surplus = static_cast<int64_t>(pass.MagicSticks) - total;
  if (surplus >= kSticksPerCoins) {
    const int64_t steps = surplus / kSticksPerCoins;
    pass.Coins = counts::SaturatingAdd(pass.Coins, counts::SaturatingMul64(steps, kCoinsPerSticks));
    pass.MagicSticks = static_cast<int>(pass.MagicSticks - steps * kSticksPerCoins);
  }
  // Without a purchase the safe stops at its limit, and anything above it is lost. The cap applies
  // even when nothing was converted in this call.
  if (!pass.Purchased && pass.Coins > kSafeLimit) pass.Coins = kSafeLimit;
}

APITakeSeasonPassRewardMessage SeasonPassUtil::SeasonPassTakeReward(const ::SeasonPassData& data, UserData& userData,
                                                                    int rewardIndex, bool takeFreeReward) {
  if (!userData.UserSeasonPass || userData.UserSeasonPass->EndTime < TimeUtil::TimeNow(userData))
    return Answer(APIMessageCodes::USER_EVENT_ISNT_EXIST);
  UserSeasonPass& pass = *userData.UserSeasonPass;
  std::vector<int> taken = takeFreeReward ? pass.GetTakenFreeRewardsList() : pass.GetTakenPaidRewardsList();
  // The order of the checks decides the code: a paid step already taken answers
  // REWARD_ALREADY_TAKEN before the purchase is looked at.
  if (Contains(taken, rewardIndex)) return Answer(APIMessageCodes::REWARD_ALREADY_TAKEN);
  if (!takeFreeReward && !pass.Purchased) return Answer(APIMessageCodes::USER_EVENT_ISNT_EXIST);
  const SeasonPassRewards* step = GetReward(data, rewardIndex);
  if (!step) return Answer(APIMessageCodes::USER_EVENT_REWARD_IS_EMPTY);

  APITakeSeasonPassRewardMessage answer;
  answer.Rewards = Plain(takeFreeReward ? step->freeRewards : step->paidRewards);
  for (const auto& r : *answer.Rewards) UserDataUtil::GiveReward(userData, r);
  // The list is a copy, so the mark lasts only once it is written back. A step with no rewards on
  // this track is marked too and answers OK with an empty list.
  taken.push_back(rewardIndex);
  if (takeFreeReward) pass.SetTakenFreeRewardsList(taken);
  else pass.SetTakenPaidRewardsList(taken);
  FillParts(answer, userData);
  return answer;
}

APITakeSeasonPassRewardMessage SeasonPassUtil::SeasonPassTakeSafe(UserData& userData) {
  auto& pass = userData.UserSeasonPass;
  // The safe opens only for a purchased pass holding at least the full limit.
  if (!pass || pass->EndTime < TimeUtil::TimeNow(userData) || !pass->Purchased || pass->Coins < kSafeLimit)
    return Answer(APIMessageCodes::USER_EVENT_ISNT_EXIST);
  UserDataUtil::GiveReward(userData, RewardData{RewardType::Gold, kSafeLimit});
  // One limit is paid per call, and any coins above it stay for the next one.
  pass->Coins -= kSafeLimit;
  APITakeSeasonPassRewardMessage answer;
  answer.Code = APIMessageCodes::OK;
  answer.UserSeasonPass = userData.UserSeasonPass;
  answer.UserWallet = userData.Wallet;
  return answer;
}

APITakeSeasonPassRewardMessage SeasonPassUtil::SeasonPassTakeAllRewards(const ::SeasonPassData& data,
                                                                        UserData& userData) {
  // The reverse of the test in SeasonPassTakeReward: nothing is collected while the season still
  // runs.
  if (!userData.UserSeasonPass || TimeUtil::TimeNow(userData) < userData.UserSeasonPass->EndTime)
    return Answer(APIMessageCodes::USER_EVENT_ISNT_EXIST);
  UserSeasonPass& pass = *userData.UserSeasonPass;

  std::vector<RewardData> collected;
  std::vector<int> free = pass.GetTakenFreeRewardsList();
  std::vector<int> paid = pass.GetTakenPaidRewardsList();
  const int reached = GetNextRewardIndex(data, pass.MagicSticks);
  for (int i = 0; i < reached; ++i) {
    const SeasonPassRewards& step = data.rewards[static_cast<size_t>(i)];
    if (!Contains(free, i)) {
      for (const auto& r : Plain(step.freeRewards)) collected.push_back(r);
      // Marking each collected step makes a repeated call find nothing new on the same progress.
      free.push_back(i);
    }
    if (pass.Purchased && !Contains(paid, i)) {
      for (const auto& r : Plain(step.paidRewards)) collected.push_back(r);
      paid.push_back(i);
    }
  }
  pass.SetTakenFreeRewardsList(free);
  pass.SetTakenPaidRewardsList(paid);
  // Any amount is paid out here, unlike in SeasonPassTakeSafe, which needs a full safe. Coins of a
  // pass that was not purchased stay where they are.
  if (pass.Purchased && pass.Coins > 0) {
    collected.push_back({RewardType::Gold, pass.Coins});
    pass.Coins = 0;
  }

  std::vector<RewardData> merged;
  for (const auto& r : collected) {
    // Leaves one entry per reward type: gold 100, endless lives 5 and gold 50 become gold 150 and
    // endless lives 5.
    auto it = std::find_if(merged.begin(), merged.end(), [&](const RewardData& m) { return m.reward == r.reward; });
    if (it == merged.end()) merged.push_back(r);
    else it->rewardAmount = counts::SaturatingAdd(it->rewardAmount, r.rewardAmount);
  }
  auto moveToFront = [&merged](RewardType type) {
    auto it = std::find_if(merged.begin(), merged.end(), [type](const RewardData& m) { return m.reward == type; });
    // Rotating moves the entry to the front and keeps the order of the others.
    if (it != merged.end()) std::rotate(merged.begin(), it, it + 1);
  };
  // The later call ends up in front, so gold comes first and endless lives second. Swapping the
  // calls would swap them.
  moveToFront(RewardType::EndlessLives);
  moveToFront(RewardType::Gold);

  for (const auto& r : merged) UserDataUtil::GiveReward(userData, r);
  APITakeSeasonPassRewardMessage answer;
  answer.Rewards = merged;
  FillParts(answer, userData);
  return answer;
}

// Purchased is cleared when a season starts, while FirstPurchased stays set and later settles the
// tutorial in UpdateSeasonPass.
void SeasonPassUtil::SeasonPassPurchased(UserData& user) {
  if (!user.UserSeasonPass) user.UserSeasonPass.emplace();
  user.UserSeasonPass->Purchased = true;
  user.UserSeasonPass->FirstPurchased = true;
  if (!user.Live) user.Live.emplace();
  // The purchase also refills lives. The flags are set first, so GetMaxLives is asked about a
  // profile that already has the pass.
  user.Live->EnergyAmount = UserDataUtil::GetMaxLives(user);
  user.Live->AddEnergyTime = 0;
}
