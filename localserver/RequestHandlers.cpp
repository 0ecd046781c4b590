/*
 * Changes the chest-level part, the wallet and the rewards of a loaded profile in place, then
 * fills an answer record with a result code and the touched parts. Refusals return early with only
 * the code set. On success the profile is changed first and the answer filled last, so the client
 * gets the new amounts.
 */
#include "localserver/RequestHandlers.h"
#include "client/DataLoaders.h"

#include "rules/ChestLevelsUtil.h"
#include "rules/UserDataUtil.h"

void RequestHandlers::ChestLevelsActivate(UserData& userData) {
  if (userData.UserChestLevels && userData.UserChestLevels->State == static_cast<int>(ChestsState::Available))
    userData.UserChestLevels->State = static_cast<int>(ChestsState::Active);
}

APIChestLevelsUnlockMessage RequestHandlers::ChestLevelsUpdate(UserData& userData) {
  ChestLevelsUtil::UpdateChestLevels(MovesDataLoader::MovesData(), userData, true);
  APIChestLevelsUnlockMessage a;
  a.Code = APIMessageCodes::OK;
  a.UserWallet = userData.Wallet;
  a.ChestLevels = userData.UserChestLevels;
  return a;
}

APIChestLevelsUnlockMessage RequestHandlers::ChestLevelsUnlock(UserData& userData) {
  APIChestLevelsUnlockMessage a;
  // A profile without a wallet is refused like a poor one. Exactly 700 coins are enough and leave
  // 0; 699 are refused before anything has changed.
  if (!userData.Wallet || userData.Wallet->MoneyAmount < kUnlockPrice) {
    a.Code = APIMessageCodes::NOT_ENOUGH_MONEY;
    return a;
  }
  userData.Wallet->MoneyAmount -= kUnlockPrice;
  // The state must be Complete before the update below runs, because the update works from the
  // state it finds in the profile.
  if (userData.UserChestLevels) userData.UserChestLevels->State = static_cast<int>(ChestsState::Complete);
  ChestLevelsUtil::UpdateChestLevels(MovesDataLoader::MovesData(), userData, true);
  a.Code = APIMessageCodes::OK;
  a.UserWallet = userData.Wallet;
  a.ChestLevels = userData.UserChestLevels;
  return a;
}

APITakeSeasonPassRewardMessage RequestHandlers::ChestLevelsGetReward(UserData& userData) {
  APITakeSeasonPassRewardMessage a;
  // An empty result covers both a profile without chest levels and one with no reward waiting. The
  // list is a value of its own, so clearing the profile's field further down does not touch the
  // rewards sent back.
  std::optional<std::vector<RewardData>> waiting =
      userData.UserChestLevels ? userData.UserChestLevels->GetRewardForGiven() : std::nullopt;
  if (!waiting) {
    a.Code = APIMessageCodes::BAD_REQUEST;
    return a;
  }
  for (const RewardData& reward : *waiting) UserDataUtil::GiveReward(userData, reward);
  userData.UserChestLevels->RewardForGiven = std::string();
  a.Code = APIMessageCodes::OK;
  a.Rewards = std::move(waiting);
  // Read after the grants, so lives, wallet and boosters already include the rewards.
  a.Live = userData.Live;
  a.UserWallet = userData.Wallet;
  a.Boosters = userData.Boosters;
  return a;
}
