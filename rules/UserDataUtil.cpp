/*
 * Applies rewards, lives, location progress and wheel spins to a profile in place, creating an
 * optional part of it when a rule first needs one. GiveReward routes each kind either to a
 * saturating count or to a timed end, and the timed rules read the clock through
 * TimeUtil::TimeNow, so the profile's TimeLapse shifts them all. The season pass decides the
 * maximum that the lives rules fill up to. The wheel keeps its remaining draws as text in the
 * profile between spins. Made-up opponents are separate profiles built from random rolls.
 */
#include "rules/UserDataUtil.h"

#include "protocol/CountMath.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/Random.h"
#include "engine/io/Log.h"
#include "rules/BuildingsUtil.h"
#include "rules/ChestLevelsUtil.h"
#include "rules/MoneyEventsUtil.h"
#include "rules/TimeUtil.h"

namespace {

// Gives a reference into the profile, creating a default part when it is missing, so callers can
// write without a check. The part stays behind even if the caller then changes nothing.
template <class T>
T& Part(std::optional<T>& part) {
  if (!part) part.emplace();
  return *part;
}

// With 10 minutes left, a 30-minute grant ends 40 minutes from now; with an expired end it lasts
// 30. Without the max, a long-expired end would swallow the grant.
int64_t ExtendEnd(int64_t storedEnd, int64_t now, int minutes) {
  return counts::SaturatingAdd64(std::max(storedEnd, now), UserDataUtil::MinutesToMilliseconds(minutes));
}

}  // namespace

// ---- rewards ----

void UserDataUtil::GiveReward(UserData& userData, const RewardData& reward) {
  // A count for most kinds, but minutes for EndlessLives, the StartBonuses Endless kinds and
  // MultiplierX2.
  const int amount = reward.rewardAmount;
  switch (reward.reward) {
    case RewardType::Gold:
      Part(userData.Wallet).MoneyAmount = counts::AddToCount(Part(userData.Wallet).MoneyAmount, amount);
      break;
    case RewardType::BoosterHand: AddBooster(userData, BoosterType::Hand, amount); break;
    case RewardType::BoosterHammer: AddBooster(userData, BoosterType::Hammer, amount); break;
    case RewardType::Star:
      Part(userData.Wallet).StarsAmount = counts::AddToCount(Part(userData.Wallet).StarsAmount, amount);
      break;
    case RewardType::StartBonuses1: AddStartBonusesAmount(userData, 0, amount); break;
    case RewardType::StartBonuses2: AddStartBonusesAmount(userData, 1, amount); break;
    case RewardType::StartBonuses3: AddStartBonusesAmount(userData, 2, amount); break;
    case RewardType::EndlessLives: AddEndlessLives(userData, amount); break;
    case RewardType::SpinPoint:
      Part(userData.FortuneWheel).SpinsAmount = counts::AddToCount(Part(userData.FortuneWheel).SpinsAmount, amount);
      break;
    case RewardType::BoosterHorizontalLine: AddBooster(userData, BoosterType::HorizontalLine, amount); break;
    case RewardType::BoosterVerticalLine: AddBooster(userData, BoosterType::VerticalLine, amount); break;
    case RewardType::StartBonuses1Endless: AddEndlessStartBooster(userData, 0, amount); break;
    case RewardType::StartBonuses2Endless: AddEndlessStartBooster(userData, 1, amount); break;
    case RewardType::StartBonuses3Endless: AddEndlessStartBooster(userData, 2, amount); break;
    case RewardType::MultiplierX2: AddEndlessMultiplierX2(userData, amount); break;
    default: break;
  }
}

void UserDataUtil::GiveBankDataItem(const MoneyEventsData& moneyEvents, UserData& userData, const BankDataItem& item) {
  for (const auto& r : item.rewards)
    if (r.reward != RewardType::Star && r.reward != RewardType::SpinPoint) GiveReward(userData, r);
  MoneyEventsUtil::UpdateMoneyEventIndex(moneyEvents, userData, item.itemId);
}

// ---- boosters ----

void UserDataUtil::AddBooster(UserData& userData, BoosterType boosterType, int amount) {
  UserBoosters& b = Part(userData.Boosters);
  int* count = nullptr;
  switch (boosterType) {
    case BoosterType::Hammer: count = &b.HammerBooster; break;
    case BoosterType::Hand: count = &b.HandBooster; break;
    case BoosterType::HorizontalLine: count = &b.HorizontalLineBooster; break;
    case BoosterType::VerticalLine: count = &b.VerticalLineBooster; break;
    // Leaving here keeps the null pointer from reaching the write below.
    default: return;
  }
  *count = counts::AddToCount(*count, amount);
}

void UserDataUtil::AddStartBonusesAmount(UserData& userData, int index, int amount) {
  UserBoosters& b = Part(userData.Boosters);
  int* count = nullptr;
  int64_t end = 0;
  switch (index) {
    case 0: count = &b.StartBonuses1Amount, end = b.EndlessStartBooster1EndTime; break;
    case 1: count = &b.StartBonuses2Amount, end = b.EndlessStartBooster2EndTime; break;
    case 2: count = &b.StartBonuses3Amount, end = b.EndlessStartBooster3EndTime; break;
    default: return;
  }
  // Only spending is skipped; a grant during the boost still adds to the count. At the exact end
  // time a use costs again.
  if (amount < 0 && TimeUtil::TimeNow(userData) < end) return;
  *count = counts::AddToCount(*count, amount);
}

int32_t UserDataUtil::MinutesToMilliseconds(int minutes) {
  // The product is meant to wrap like a 32-bit int; unsigned arithmetic keeps that defined.
  return static_cast<int32_t>(static_cast<uint32_t>(minutes) * 60000u);
}

void UserDataUtil::AddEndlessStartBooster(UserData& userData, int index, int minutes) {
  UserBoosters& b = Part(userData.Boosters);
  int64_t now = TimeUtil::TimeNow(userData);
  switch (index) {
    case 0: b.EndlessStartBooster1EndTime = ExtendEnd(b.EndlessStartBooster1EndTime, now, minutes); break;
    case 1: b.EndlessStartBooster2EndTime = ExtendEnd(b.EndlessStartBooster2EndTime, now, minutes); break;
    case 2: b.EndlessStartBooster3EndTime = ExtendEnd(b.EndlessStartBooster3EndTime, now, minutes); break;
    default: break;
  }
}

void UserDataUtil::AddEndlessMultiplierX2(UserData& userData, int minutes) {
  UserBoosters& b = Part(userData.Boosters);
  b.EndlessMultiplierX2 = ExtendEnd(b.EndlessMultiplierX2, TimeUtil::TimeNow(userData), minutes);
}

void UserDataUtil::AddEndlessLives(UserData& userData, int minutes) {
  UserLive& live = Part(userData.Live);
  live.EndlessLiveEndTime = ExtendEnd(live.EndlessLiveEndTime, TimeUtil::TimeNow(userData), minutes);
  // Filled to 5 or 8, whichever maximum applies now. The timer is then cleared, because 0 in
  // AddEnergyTime marks that no refill is running.
  live.EnergyAmount = GetMaxLives(userData);
  live.AddEnergyTime = 0;
}

// ---- lives ----

int UserDataUtil::GetMaxLives(const UserData& user) {
  return HasGoldAvatar(user) ? kMaxLivesWithSeasonPass : kMaxLives;
}

bool UserDataUtil::HasGoldAvatar(const UserData& user) {
  // The checks run in this order so that a missing pass is never read. The exact end moment still
  // counts as running.
  return user.UserSeasonPass && user.UserSeasonPass->Purchased &&
         user.UserSeasonPass->EndTime >= TimeUtil::TimeNow(user);
}

// A timer already running is left alone, so repeated calls do not push the next life back.
void UserDataUtil::StartLifeTimerIfNeeded(UserData& userData) {
  UserLive& live = Part(userData.Live);
  if (live.AddEnergyTime == 0 && live.EnergyAmount < GetMaxLives(userData))
    live.AddEnergyTime = counts::SaturatingAdd64(TimeUtil::TimeNow(userData), kLifeRefillMs);
}

bool UserDataUtil::UpdateLiveTimer(UserData& userData) {
  UserLive& live = Part(userData.Live);
  const int max = GetMaxLives(userData);
  if (live.EnergyAmount >= max && live.EndlessLiveEndTime == 0) return false;
  const int64_t now = TimeUtil::TimeNow(userData);
  StartLifeTimerIfNeeded(userData);
  if (live.EndlessLiveEndTime != 0) {
    live.EndlessLiveEndTime = 0;
    return true;
  }
  // Reaching this point means lives are below the maximum, so the call above has made sure a timer
  // is set. Zero or a negative value means the life is due.
  const int64_t untilDue = live.AddEnergyTime - now;
  if (untilDue < 1) {
    // Whole seconds since the life fell due, in single precision as the server counts them.
    const float s = static_cast<float>(std::llabs(untilDue) / 1000);
    // Full half-hours passed since the due time. A life due 45 minutes ago gives s = 2,700 and n =
    // 1.
    const int n = static_cast<int>(s) / 1800;
    // The extra 1 is the life that fell due itself; n counts those after it. In the 45-minute
    // example two lives are added, capped at the maximum.
    live.EnergyAmount = std::min(counts::SaturatingAdd(live.EnergyAmount, static_cast<int64_t>(n) + 1), max);
    if (live.EnergyAmount < max) {
      // The part of the current half-hour already used is taken off the new timer: 2,700 - 1,800 =
      // 900 seconds, so the next life comes in 15 minutes.
      const float spentMs = (s - static_cast<float>(n) * 1800.0f) * 1000.0f;
      live.AddEnergyTime = counts::SaturatingAdd64(now, kLifeRefillMs - static_cast<int64_t>(spentMs));
    } else {
      // Full lives need no timer; 0 lets StartLifeTimerIfNeeded begin a fresh half-hour once a
      // life is spent.
      live.AddEnergyTime = 0;
    }
  }
  return true;
}

// ---- locations ----

bool UserDataUtil::AllBuildingsComplete(const UserData& userData) {
  const int count = BuildingsUtil::GetBuildingsAmount(userData.MetaLevel);
  const int max = BuildingsUtil::GetBuildingMaxLevel(userData.MetaLevel);
  // At most five building slots are checked. An attacked building holds a negated level, so it
  // falls below the maximum and fails here.
  for (int i = 0; i < 5 && i < count; ++i)
    if (BuildingsUtil::GetBuildingLevel(userData, i) < max) return false;
  return true;
}

bool UserDataUtil::NextMetaLevelAvailable(const UserData& userData, const MaxMetaLevelData& maxMetaLevel) {
  // Widened to 64 bits so that adding 1 cannot overflow. With a maximum of 10, location 9 can move
  // on and location 10 cannot.
  return static_cast<int64_t>(maxMetaLevel.MaxMetaLevel) >= static_cast<int64_t>(userData.MetaLevel) + 1;
}

bool UserDataUtil::LevelComplete(UserData& userData, const MaxMetaLevelData& maxMetaLevel) {
  if (!AllBuildingsComplete(userData)) return false;
  if (NextMetaLevelAvailable(userData, maxMetaLevel)) {
    userData.MetaLevel = counts::SaturatingAdd(userData.MetaLevel, 1);
    // The new location starts from empty buildings; keeping the old levels could make it count as
    // complete at once.
    BuildingsUtil::SetBuildingsData(userData, 0, 0, 0, 0, 0);
  }
  // Also reached on the last location, where nothing changes, so a repeated call there answers
  // true again.
  return true;
}

void UserDataUtil::FixBuildings(UserData& user) {
  if (!user.Buildings) return;
  for (int i = 0; i < 5; ++i) {
    int level = BuildingsUtil::GetBuildingLevel(user, i);
    // An attack is stored as a negated level, so -3 returns to 3. The smallest int has no positive
    // counterpart and becomes 0 instead.
    if (level < 0) BuildingsUtil::SetBuildingLevel(user, i, level == std::numeric_limits<int>::min() ? 0 : -level);
  }
}

bool UserDataUtil::ConvertCrystals(UserData& user) {
  UserWallet& wallet = Part(user.Wallet);
  if (wallet.CrystalsAmount == -1) return false;
  const int old = wallet.CrystalsAmount;
  // The value -1 marks the conversion as done. It is written before the balance is tested, so a
  // profile with no crystals is marked too and later calls stop early.
  wallet.CrystalsAmount = -1;
  if (old <= 0) return false;
  // Starts from 0, not from the current coins: 25 crystals leave exactly 2,500. The product is
  // formed in 64 bits before AddToCount takes it.
  wallet.MoneyAmount = counts::AddToCount(0, static_cast<int64_t>(old) * 100);
  return true;
}

// ---- next level and win streak ----

bool UserDataUtil::StackBonusesAvailable(const UserData& userData, bool cheatOverride) {
  // The cheat lifts only the level requirement; active chest levels still block the bonuses below.
  if (userData.GameLevel <= 14 && !cheatOverride) return false;
  return !(userData.UserChestLevels && userData.UserChestLevels->ChestLevelsIsActive());
}

std::string UserDataUtil::GetLevelIdToRun(const UserData& userData) {
  const auto& chest = userData.UserChestLevels;
  // From chest level 16 on, the main game level is used even while the run is active.
  if (chest && chest->ChestLevelsIsActive() && chest->Level < 16)
    return ChestLevelsUtil::LevelId(chest->LevelGroup, chest->Level);
  return std::to_string(userData.GameLevel);
}

// ---- fortune wheel ----

int UserDataUtil::GetSpinRewardIndex(UserData& userData, const FortuneWheelsRewardsData& wheel) {
  const int sectors = static_cast<int>(wheel.packs.size());
  if (sectors == 0) {
    engine::Log("Fortune wheel has no sectors");
    return -1;
  }
  const ::UserStat& stat = Part(userData.UserStat);
  // The fixed sectors are answered before the pool is touched, so these spins use up none of its
  // draws.
  if (stat.AttackAmount == 0) return 0;
  // The first steal is sector 4 only on a wheel that has it.
  if (stat.RaidAmount == 0 && sectors > 4) return 4;

  UserFortuneWheel& fw = Part(userData.FortuneWheel);
  if (fw.SpinsRewardsPool.empty()) FillSpinsRewardsPool(userData, wheel);
  // Only sectors the wheel has: a pool filled from an older, longer file must not point past it.
  auto availableOnWheel = [sectors](const std::vector<int>& pool) {
    auto available = GetAvailableIndexes(pool);
    std::erase_if(available, [sectors](int i) { return i >= sectors; });
    return available;
  };
  // Entry i holds how many draws sector i has left in this bag.
  std::vector<int> pool = GetSpinsRewardsPool(fw.SpinsRewardsPool);
  std::vector<int> available = availableOnWheel(pool);
  // Either the bag is used up or what remains lies past the wheel's last sector. The local copies
  // must be read again after the refill, since only the stored text changes.
  if (available.empty()) {
    FillSpinsRewardsPool(userData, wheel);
    pool = GetSpinsRewardsPool(fw.SpinsRewardsPool);
    available = availableOnWheel(pool);
  }
  // All the wheel's own amounts are zero or less, so nothing is taken from the bag.
  if (available.empty()) return engine::Random::Range(0, sectors);
  // Picks among the open sectors by position, so a sector with many draws left is no likelier than
  // one with a single draw.
  const int index = available[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(available.size())))];
  // From 2,0,1 the open sectors are 0 and 2; drawing 2 leaves 2,0,0, and the next spin can only
  // give 0.
  pool[static_cast<size_t>(index)] -= 1;
  SetSpinsRewardsPool(userData, pool);
  return index;
}

void UserDataUtil::FillSpinsRewardsPool(UserData& userData, const FortuneWheelsRewardsData& wheel) {
  std::vector<int> pool;
  pool.reserve(wheel.packs.size());
  for (const auto& pack : wheel.packs) pool.push_back(pack.poolAmount);
  SetSpinsRewardsPool(userData, pool);
}

std::vector<int> UserDataUtil::GetSpinsRewardsPool(const std::string& rewardsPoolString) {
  return ParseCommaSeparatedInts(rewardsPoolString);
}

std::vector<int> UserDataUtil::GetAvailableIndexes(const std::vector<int>& spinRewardsPool) {
  std::vector<int> available;
  for (size_t i = 0; i < spinRewardsPool.size(); ++i)
    if (spinRewardsPool[i] > 0) available.push_back(static_cast<int>(i));
  return available;
}

void UserDataUtil::SetSpinsRewardsPool(UserData& userData, const std::vector<int>& pool) {
  Part(userData.FortuneWheel).SpinsRewardsPool = JoinCommaSeparatedInts(pool);
}

// ---- attack and steal ----

int UserDataUtil::GetStealSum(const UserData& userData, int stealingPercent) {
  // Location 3 gives a base of 800, so 25 percent steals 200.
  const float base = static_cast<float>(static_cast<int64_t>(userData.MetaLevel) * 200 + 200);
  const float sum = static_cast<float>(stealingPercent) / 100.0f * base;
  // The upper bound is the largest float below 2^31. The int maximum itself would round up to 2^31
  // as a float, which the cast to int cannot hold.
  return static_cast<int>(std::clamp(sum, static_cast<float>(std::numeric_limits<int>::min()),
                                     static_cast<float>(std::numeric_limits<int>::max() - 127)));
}

std::string UserDataUtil::GetRandomUsername() {
  return "User" + std::to_string(engine::Random::RangeInclusive(100000, 999999));
}

namespace {

// A made-up location: a random name, a location and a random level for each building.
UserData FakeLocation(bool first) {
  UserData user;
  user.UserName = UserDataUtil::GetRandomUsername();
  user.MetaLevel = first ? engine::Random::RangeInclusive(2, 4) : engine::Random::RangeInclusive(1, 4);
  const int count = BuildingsUtil::GetBuildingsAmount(user.MetaLevel);
  const int max = BuildingsUtil::GetBuildingMaxLevel(user.MetaLevel);
  // Levels are rolled independently, from empty to complete; each caller then adjusts them to its
  // own needs.
  for (int i = 0; i < count; ++i) BuildingsUtil::SetBuildingLevel(user, i, engine::Random::RangeInclusive(0, max));
  return user;
}

}  // namespace

UserData UserDataUtil::GetFakeAttackData(bool firstAttack) {
  UserData user = FakeLocation(firstAttack);
  const int count = BuildingsUtil::GetBuildingsAmount(user.MetaLevel);
  const bool firstLocation = user.MetaLevel == 1;
  // Two different buildings stand, so at least two can be attacked.
  const int a = engine::Random::Range(0, count);
  // Drawing from one value fewer and stepping over a keeps the two different: with 5 buildings and
  // a = 2, rolls 0..3 become 0, 1, 3, 4. This needs at least two buildings.
  int b = engine::Random::Range(0, count - 1);
  if (b >= a) ++b;
  // These two lose their rolled levels; the others keep theirs and may be 0.
  for (int i : {a, b})
    BuildingsUtil::SetBuildingLevel(user, i, firstLocation ? 1 : engine::Random::RangeInclusive(1, 2));
  return user;
}

UserData UserDataUtil::GetFakeStealingData(bool firstStealing) {
  UserData user = FakeLocation(firstStealing);
  const int count = BuildingsUtil::GetBuildingsAmount(user.MetaLevel);
  const int max = BuildingsUtil::GetBuildingMaxLevel(user.MetaLevel);
  bool allAtMax = true;
  // One building below the maximum is enough to keep all rolled levels. Otherwise a single random
  // building drops to 1, so 3,3,3,3,3 may become 3,1,3,3,3.
  for (int i = 0; i < count; ++i) allAtMax = allAtMax && BuildingsUtil::GetBuildingLevel(user, i) == max;
  // A complete location has nothing left to dig for.
  if (allAtMax) BuildingsUtil::SetBuildingLevel(user, engine::Random::Range(0, count), 1);
  return user;
}

// ---- configuration ----
