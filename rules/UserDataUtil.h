// Inventory and progression rules on a profile: granting every reward kind, boosters and timed
// boosts, lives and their refill, location progress, the next level to play, the fortune-wheel
// draw and the made-up opponents of attack and steal. All static; the profile changes in place.
#pragma once

#include <string>
#include <vector>

#include "protocol/ConfigRecords.h"
#include "protocol/RewardData.h"
#include "protocol/ServerEnums.h"
#include "protocol/UserData.h"

class UserDataUtil {
 public:
  static constexpr int kMaxLives = 5;
  static constexpr int kMaxLivesWithSeasonPass = 8;
  static constexpr int64_t kLifeRefillMs = 1800000;  // one life every 30 minutes

  // ---- rewards ----
  // Adds one reward by its kind; kinds without an effect here (AttackPoints, ChestKey, ...)
  // change nothing.
  static void GiveReward(UserData& userData, const RewardData& reward);
  // Every reward of a bank item except Star and SpinPoint, then moves running money events
  // past the step that sells the item.
  static void GiveBankDataItem(const MoneyEventsData& moneyEvents, UserData& userData,
                               const BankDataItem& bankDataItem);

  // ---- boosters ----
  // Counts never go below 0. Unknown types and indexes are ignored.
  static void AddBooster(UserData& userData, BoosterType boosterType, int amount);
  // Using a start bonus (negative amount) is free while its timed boost runs.
  static void AddStartBonusesAmount(UserData& userData, int index, int amount);
  // Timed boosts run from the later of their stored end and now. The minutes are turned into
  // milliseconds in 32-bit arithmetic that wraps, so one grant stays below 35,792 minutes.
  static void AddEndlessStartBooster(UserData& userData, int index, int minutes);
  static void AddEndlessMultiplierX2(UserData& userData, int minutes);
  // Also fills the lives and stops the refill timer.
  static void AddEndlessLives(UserData& userData, int minutes);
  // minutes x 60,000 wrapped to a signed 32-bit value.
  static int32_t MinutesToMilliseconds(int minutes);

  // ---- lives ----
  // 8 while a bought season pass runs, else 5.
  static int GetMaxLives(const UserData& user);
  // The same test: the player's leaderboard row shows a gold avatar.
  static bool HasGoldAvatar(const UserData& user);
  // Starts the 30-minute timer when none runs and lives are below the maximum.
  static void StartLifeTimerIfNeeded(UserData& userData);
  // The lives refill of "update_live_timer": ends endless lives once they are set, otherwise
  // adds every life that fell due (one per 30 minutes, at most the maximum) and keeps the time
  // already spent in the running half-hour. False when the lives were full and nothing
  // changed, so nothing needs storing.
  static bool UpdateLiveTimer(UserData& userData);

  // ---- locations ----
  // Every building of the location at its maximum level; an attacked one is not.
  static bool AllBuildingsComplete(const UserData& userData);
  static bool NextMetaLevelAvailable(const UserData& userData, const MaxMetaLevelData& maxMetaLevel);
  static bool LevelIsComplete(const UserData& userData) { return AllBuildingsComplete(userData); }
  // After a build: false unless every building is complete; then moves to the next location
  // when there is one (MetaLevel + 1, buildings 0) and answers true.
  static bool LevelComplete(UserData& userData, const MaxMetaLevelData& maxMetaLevel);
  // Repairs every attacked building.
  static void FixBuildings(UserData& user);
  // The one-time conversion of old crystals: the coin balance becomes crystals x 100.
  static bool ConvertCrystals(UserData& user);

  // ---- next level and win streak ----
  static bool StackBonusesAvailable(const UserData& userData, bool cheatOverride);
  // "Chest_GG_LL" while chest levels run, else the game level in decimal.
  static std::string GetLevelIdToRun(const UserData& userData);

  // ---- fortune wheel ----
  // The sector whose pack the spin pays: sector 0 until the first attack, sector 4 until the
  // first raid (when the wheel has that many sectors), then a draw from the pool bag, which
  // refills when empty; a uniform sector when every pool amount is 0. Only sectors the wheel
  // file has are ever answered; -1 when it has none.
  static int GetSpinRewardIndex(UserData& userData, const FortuneWheelsRewardsData& wheel);
  static void FillSpinsRewardsPool(UserData& userData, const FortuneWheelsRewardsData& wheel);
  static std::vector<int> GetSpinsRewardsPool(const std::string& rewardsPoolString);
  static std::vector<int> GetAvailableIndexes(const std::vector<int>& spinRewardsPool);
  static void SetSpinsRewardsPool(UserData& userData, const std::vector<int>& pool);

  // ---- attack and steal ----
  static int GetStealSum(const UserData& userData, int stealingPercent);
  static UserData GetFakeAttackData(bool firstAttack);
  static UserData GetFakeStealingData(bool firstStealing);
  static std::string GetRandomUsername();
};
