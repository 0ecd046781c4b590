/*
 * Checks the rules that change a player's record: granting rewards, counting boosters and timed
 * boosts, refilling lives, completing locations, choosing the next level, spinning the fortune
 * wheel and stealing from opponents. Each test builds a UserData, calls static UserDataUtil
 * functions on it and compares the fields, or the whole record as JSON where nothing else may
 * change. Time comes from the fixture's clock, which tests move by hand, so a timer takes effect
 * only when an update function is called after the move. Wheel draws and fake opponents are
 * random, so those tests repeat the call and check ranges or the set of results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "engine/io/Log.h"
#include "rules/RulesFixture.h"
#include "rules/BuildingsUtil.h"
#include "rules/UserDataUtil.h"

using namespace rules_test;

namespace {

class UserDataUtilTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    SetNow(Utc(2024, 3, 4, 15));
  }
  // Only purchase and end time are set, with no call to start a pass, so a test can place the end
  // exactly on the current millisecond or just before it.
  UserData WithSeasonPass(bool purchased, int64_t endTime) {
    UserData u;
    u.UserSeasonPass.emplace();
    u.UserSeasonPass->Purchased = purchased;
    u.UserSeasonPass->EndTime = endTime;
    return u;
  }
};

// ---- rewards ----

TEST_F(UserDataUtilTest, GiveRewardChangesExactlyWhatEachRewardTypeGrants) {
  const int64_t now = Now();
  UserData base;
  // Few lives and a pending refill make the side effects of endless lives visible: that reward
  // must also fill the lives to 5 and stop the timer.
  base.Live->EnergyAmount = 2;
  base.Live->AddEnergyTime = now + 10 * kMinute;
  base.Boosters->EndlessStartBooster2EndTime = now + 10 * kMinute;  // a boost still running

  struct Case {
    int amount;
    std::function<void(UserData&)> expect;  // the change on top of `base`; none: nothing changes
  };
  // The expected values build on a new player's defaults, which are 3000 coins and 3 of each
  // booster: 50 gold gives 3050, and 2 hand boosters give 5. The second start boost already has 10
  // minutes left, so 60 more make 70.
  const std::map<RewardType, Case> cases = {
      {RewardType::Gold, {50, [](UserData& u) { u.Wallet->MoneyAmount = 3050; }}},
      {RewardType::BoosterHand, {2, [](UserData& u) { u.Boosters->HandBooster = 5; }}},
      {RewardType::BoosterHammer, {2, [](UserData& u) { u.Boosters->HammerBooster = 5; }}},
      {RewardType::Star, {7, [](UserData& u) { u.Wallet->StarsAmount = 7; }}},
      {RewardType::StartBonuses1, {2, [](UserData& u) { u.Boosters->StartBonuses1Amount = 5; }}},
      {RewardType::StartBonuses2, {2, [](UserData& u) { u.Boosters->StartBonuses2Amount = 5; }}},
      {RewardType::StartBonuses3, {2, [](UserData& u) { u.Boosters->StartBonuses3Amount = 5; }}},
      {RewardType::EndlessLives,
       {60,
        [now](UserData& u) {
          u.Live->EndlessLiveEndTime = now + 60 * kMinute;
          u.Live->EnergyAmount = 5;
          u.Live->AddEnergyTime = 0;
        }}},
      {RewardType::SpinPoint, {3, [](UserData& u) { u.FortuneWheel->SpinsAmount = 3; }}},
      {RewardType::BoosterHorizontalLine, {2, [](UserData& u) { u.Boosters->HorizontalLineBooster = 5; }}},
      {RewardType::BoosterVerticalLine, {2, [](UserData& u) { u.Boosters->VerticalLineBooster = 5; }}},
      {RewardType::StartBonuses1Endless,
       {60, [now](UserData& u) { u.Boosters->EndlessStartBooster1EndTime = now + 60 * kMinute; }}},
      {RewardType::StartBonuses2Endless,
       {60, [now](UserData& u) { u.Boosters->EndlessStartBooster2EndTime = now + 70 * kMinute; }}},
      {RewardType::StartBonuses3Endless,
       {60, [now](UserData& u) { u.Boosters->EndlessStartBooster3EndTime = now + 60 * kMinute; }}},
      {RewardType::MultiplierX2, {60, [now](UserData& u) { u.Boosters->EndlessMultiplierX2 = now + 60 * kMinute; }}},
  };

  // The loop runs over the enum's own name table rather than the map, so a reward type without an
  // entry above is tested too and must change nothing. A new type that grants something therefore
  // needs its own case here.
  for (const auto& [type, name] : engine::EnumNames<RewardType>::table) {
    SCOPED_TRACE(std::string(name));
    UserData granted = base;
    UserData expected = base;
    auto c = cases.find(type);
    UserDataUtil::GiveReward(granted, RewardData{type, c != cases.end() ? c->second.amount : 5});
    if (c != cases.end()) c->second.expect(expected);
    // Comparing the whole record also catches a grant that touches a field it should leave alone.
    EXPECT_EQ(Json(granted), Json(expected));
  }
}

TEST_F(UserDataUtilTest, BankItemGrantsEverythingButStarsAndSpins) {
  BankDataItem item;
  item.itemId = "moneypack1";
  // Gold and the hand booster arrive, while the 5 stars and 2 spins are skipped. The same two
  // types are granted when they go through GiveReward.
  item.rewards = {{RewardType::Gold, 100}, {RewardType::Star, 5}, {RewardType::SpinPoint, 2}, {RewardType::BoosterHand, 1}};
  UserData u;
  // No money event runs, so no money event is configured.
  UserDataUtil::GiveBankDataItem(MoneyEventsData{}, u, item);
  EXPECT_EQ(u.Wallet->MoneyAmount, 3100);
  EXPECT_EQ(u.Wallet->StarsAmount, 0);
  EXPECT_EQ(u.FortuneWheel->SpinsAmount, 0);
  EXPECT_EQ(u.Boosters->HandBooster, 4);
}

// ---- boosters ----

TEST_F(UserDataUtilTest, BoosterCountsNeverGoBelowZeroAndUnknownTypesAreIgnored) {
  UserData u;
  // Starting from 3, taking 5 stops at 0 instead of reaching -2.
  UserDataUtil::AddBooster(u, BoosterType::Hammer, -5);
  EXPECT_EQ(u.Boosters->HammerBooster, 0);
  UserDataUtil::AddBooster(u, BoosterType::VerticalLine, -1);
  EXPECT_EQ(u.Boosters->VerticalLineBooster, 2);
  const std::string before = Json(u);
  UserDataUtil::AddBooster(u, BoosterType::None, 4);
  UserDataUtil::AddBooster(u, static_cast<BoosterType>(7), 4);
  // Start bonuses are numbered 0 to 2, so 3 and -1 are both out of range and are ignored.
  UserDataUtil::AddStartBonusesAmount(u, 3, 4);
  UserDataUtil::AddStartBonusesAmount(u, -1, 4);
  UserDataUtil::AddEndlessStartBooster(u, 3, 60);
  EXPECT_EQ(Json(u), before);
}

TEST_F(UserDataUtilTest, UsingAStartBonusIsFreeWhileItsTimedBoostRuns) {
  UserData u;
  u.Boosters->StartBonuses2Amount = 1;
  // Index 1 is the second start bonus, the one stored in StartBonuses2Amount.
  UserDataUtil::AddEndlessStartBooster(u, 1, 30);
  // While the boost runs a negative change is dropped, so the count stays at 1. Only spending is
  // free; the grant of 2 below is still added.
  UserDataUtil::AddStartBonusesAmount(u, 1, -1);
  EXPECT_EQ(u.Boosters->StartBonuses2Amount, 1);
  UserDataUtil::AddStartBonusesAmount(u, 1, 2);  // grants still count
  EXPECT_EQ(u.Boosters->StartBonuses2Amount, 3);

  Advance(30 * kMinute);  // now == end: the boost is over
  UserDataUtil::AddStartBonusesAmount(u, 1, -1);
  EXPECT_EQ(u.Boosters->StartBonuses2Amount, 2);
  // Spending more than is left stops at 0: 2 - 5 does not go negative.
  UserDataUtil::AddStartBonusesAmount(u, 1, -5);
  EXPECT_EQ(u.Boosters->StartBonuses2Amount, 0);
}

TEST_F(UserDataUtilTest, TimedBoostsExtendFromTheLaterOfTheirEndAndNow) {
  UserData u;
  u.Boosters->EndlessMultiplierX2 = Now() + 10 * kMinute;
  UserDataUtil::AddEndlessMultiplierX2(u, 60);
  EXPECT_EQ(u.Boosters->EndlessMultiplierX2, Now() + 70 * kMinute);

  // An end in the past must not count as a base. Adding to it would leave the player only 55 of
  // the 60 minutes.
  u.Boosters->EndlessStartBooster3EndTime = Now() - 5 * kMinute;  // expired
  UserDataUtil::AddEndlessStartBooster(u, 2, 60);
  EXPECT_EQ(u.Boosters->EndlessStartBooster3EndTime, Now() + 60 * kMinute);
}

TEST_F(UserDataUtilTest, MinutesTurnIntoMillisecondsWithA32BitWrap) {
  EXPECT_EQ(UserDataUtil::MinutesToMilliseconds(60), 3600000);
  // This is the largest number of minutes whose product still fits: the signed 32-bit limit is
  // 2,147,483,647.
  EXPECT_EQ(UserDataUtil::MinutesToMilliseconds(35791), 2147460000);
  // 35792 x 60,000 = 2,147,520,000 passes the signed 32-bit range and wraps.
  EXPECT_EQ(UserDataUtil::MinutesToMilliseconds(35792), -2147447296);
  EXPECT_EQ(UserDataUtil::MinutesToMilliseconds(-1), -60000);
  UserData u;
  // The wrapped value is added as it is, so the boost's end lands about 24.9 days before now.
  UserDataUtil::AddEndlessMultiplierX2(u, 35792);
  EXPECT_EQ(u.Boosters->EndlessMultiplierX2, Now() - 2147447296LL);
}

// ---- lives ----

TEST_F(UserDataUtilTest, MaxLivesAreEightOnlyWhileABoughtSeasonPassRuns) {
  EXPECT_EQ(UserDataUtil::GetMaxLives(UserData{}), 5);
  // A pass whose end equals the current time still counts as running, and one millisecond later it
  // does not. Purchase and running time are both needed for the maximum of 8.
  EXPECT_EQ(UserDataUtil::GetMaxLives(WithSeasonPass(true, Now())), 8);
  EXPECT_TRUE(UserDataUtil::HasGoldAvatar(WithSeasonPass(true, Now())));
  EXPECT_EQ(UserDataUtil::GetMaxLives(WithSeasonPass(true, Now() - 1)), 5);
  EXPECT_EQ(UserDataUtil::GetMaxLives(WithSeasonPass(false, Now() + kDay)), 5);
  EXPECT_FALSE(UserDataUtil::HasGoldAvatar(WithSeasonPass(false, Now() + kDay)));
}

TEST_F(UserDataUtilTest, LifeTimerStartsOnlyBelowTheMaximumWithoutARunningTimer) {
  UserData u;
  UserDataUtil::StartLifeTimerIfNeeded(u);
  EXPECT_EQ(u.Live->AddEnergyTime, 0);  // 5 of 5
  u.Live->EnergyAmount = 4;
  UserDataUtil::StartLifeTimerIfNeeded(u);
  EXPECT_EQ(u.Live->AddEnergyTime, Now() + 30 * kMinute);
  Advance(kMinute);
  UserDataUtil::StartLifeTimerIfNeeded(u);
  // The clock has moved on by one minute, so subtracting it gives the due time set by the first
  // call. If each call restarted the timer, frequent calls would keep pushing the next life away.
  EXPECT_EQ(u.Live->AddEnergyTime, Now() - kMinute + 30 * kMinute);  // kept
}

TEST_F(UserDataUtilTest, LiveTimerAddsTheLivesThatFellDue) {
  // One life falls due at AddEnergyTime and another for each full 30 minutes after it. Due 95
  // minutes ago means 1 + 3 = 4 lives, so 2 become 6, and the next is due at -95 + 120 = 25
  // minutes from now. Reaching the maximum stops the timer, whatever time is left over.
  struct Case {
    const char* name;
    bool pass;
    int lives;
    int64_t dueIn;  // AddEnergyTime - now; 0 = not running when `running` is false
    bool running;
    bool endless;
    int expectedLives;
    int64_t expectedDueIn;  // -1: timer stopped (0)
    // This is the expected return value. It does not mean that something changed: a timer that is
    // not yet due gives true as well, and only full lives with nothing running give false.
    bool stored;
  } cases[] = {
      {"due 10 min ago", false, 3, -10 * kMinute, true, false, 4, 20 * kMinute, true},
      {"due 65 min ago, capped", false, 3, -65 * kMinute, true, false, 5, -1, true},
      {"due just now", false, 3, 0, true, false, 4, 30 * kMinute, true},
      {"not yet due", false, 3, 10 * kMinute, true, false, 3, 10 * kMinute, true},
      {"full", false, 5, 0, false, false, 5, -1, false},
      {"pass: due 95 min ago", true, 2, -95 * kMinute, true, false, 6, 25 * kMinute, true},
      {"pass: due 5 h ago, capped at 8", true, 6, -5 * kHour, true, false, 8, -1, true},
      {"pass: 5 of 8 starts the timer", true, 5, 0, false, false, 5, 30 * kMinute, true},
      {"endless ends, refill starts", false, 3, 0, false, true, 3, 30 * kMinute, true},
      {"endless ends at full lives", false, 5, 0, false, true, 5, -1, true},
      {"endless ends, nothing added", false, 3, -65 * kMinute, true, true, 3, -65 * kMinute, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserData u = c.pass ? WithSeasonPass(true, Now() + kDay) : UserData{};
    u.Live->EnergyAmount = c.lives;
    u.Live->AddEnergyTime = c.running ? Now() + c.dueIn : 0;
    // Endless lives that ended a minute ago are cleared by the update. In the last row that call
    // does nothing more: the overdue refill stays as it was and no life is added.
    u.Live->EndlessLiveEndTime = c.endless ? Now() - kMinute : 0;
    EXPECT_EQ(UserDataUtil::UpdateLiveTimer(u), c.stored);
    EXPECT_EQ(u.Live->EnergyAmount, c.expectedLives);
    EXPECT_EQ(u.Live->AddEnergyTime, c.expectedDueIn == -1 ? 0 : Now() + c.expectedDueIn);
    EXPECT_EQ(u.Live->EndlessLiveEndTime, 0);
  }
}

TEST_F(UserDataUtilTest, LivesRefillOnePerHalfHourUpToTheMaximum) {
  for (bool pass : {false, true}) {
    SCOPED_TRACE(pass ? "with a bought season pass" : "without");
    // The pass outlasts the whole run of eight half hours and the three hours after it, so the
    // maximum cannot drop to 5 midway.
    UserData u = pass ? WithSeasonPass(true, Now() + 30 * kDay) : UserData{};
    const int max = pass ? 8 : 5;
    u.Live->EnergyAmount = 0;
    UserDataUtil::StartLifeTimerIfNeeded(u);
    for (int expected = 1; expected <= max; ++expected) {
      // At 29 minutes nothing may arrive, and the next minute completes the half hour. Testing
      // both sides pins the interval exactly.
      Advance(29 * kMinute);
      UserDataUtil::UpdateLiveTimer(u);
      EXPECT_EQ(u.Live->EnergyAmount, expected - 1);
      Advance(kMinute);
      UserDataUtil::UpdateLiveTimer(u);
      EXPECT_EQ(u.Live->EnergyAmount, expected);
    }
    EXPECT_EQ(u.Live->AddEnergyTime, 0);
    // Once full, waiting earns nothing: no timer runs, so the update has nothing to add and
    // returns false.
    Advance(3 * kHour);
    EXPECT_FALSE(UserDataUtil::UpdateLiveTimer(u));
    EXPECT_EQ(u.Live->EnergyAmount, max);
  }
}

TEST_F(UserDataUtilTest, EndlessLivesFillTheLivesAndStopTheTimerUntilTheyEnd) {
  UserData u;
  u.Live->EnergyAmount = 1;
  u.Live->AddEnergyTime = Now() + 5 * kMinute;
  // Filling the lives makes the pending refill pointless, so its timer is cleared in the same
  // call.
  UserDataUtil::AddEndlessLives(u, 120);
  EXPECT_EQ(u.Live->EnergyAmount, 5);
  EXPECT_EQ(u.Live->AddEnergyTime, 0);
  EXPECT_EQ(u.Live->EndlessLiveEndTime, Now() + 2 * kHour);
  UserDataUtil::AddEndlessLives(u, 60);  // stacks on the running end
  EXPECT_EQ(u.Live->EndlessLiveEndTime, Now() + 3 * kHour);

  // The clock now equals the end time, which already counts as over, so the next update clears it.
  // With 4 of 5 lives a fresh refill timer starts from this moment.
  Advance(3 * kHour);
  u.Live->EnergyAmount = 4;  // a level was lost meanwhile in another mode
  EXPECT_TRUE(UserDataUtil::UpdateLiveTimer(u));
  EXPECT_EQ(u.Live->EndlessLiveEndTime, 0);
  EXPECT_EQ(u.Live->AddEnergyTime, Now() + 30 * kMinute);
}

// ---- locations ----

TEST_F(UserDataUtilTest, LocationCompletesWhenEveryBuildingReachesItsMaximum) {
  UserData u;
  BuildingsUtil::SetBuildingsData(u, 2, 2, 2, 2, 0);  // location 1: four buildings, level 2
  EXPECT_TRUE(UserDataUtil::AllBuildingsComplete(u));
  EXPECT_TRUE(UserDataUtil::LevelIsComplete(u));
  // Index 3 is Building4. Its negative level makes the location incomplete until the repair brings
  // it back to 2.
  BuildingsUtil::SetBuildingLevel(u, 3, -2);  // attacked
  EXPECT_FALSE(UserDataUtil::AllBuildingsComplete(u));
  UserDataUtil::FixBuildings(u);
  EXPECT_EQ(u.Buildings->Building4, 2);

  // Location 2 has five buildings with a maximum of 3, so the levels that completed location 1 are
  // not enough here.
  u.MetaLevel = 2;
  EXPECT_FALSE(UserDataUtil::AllBuildingsComplete(u));
  BuildingsUtil::SetBuildingsData(u, 3, 3, 3, 3, 3);
  EXPECT_TRUE(UserDataUtil::AllBuildingsComplete(u));
}

TEST_F(UserDataUtilTest, LevelCompleteMovesToTheNextLocationWhenThereIsOne) {
  MaxMetaLevelData maxMeta{3};
  UserData u;
  u.MetaLevel = 2;
  BuildingsUtil::SetBuildingsData(u, 3, 3, 3, 3, 2);
  // The fifth building stands at 2 of 3, and one unfinished building is enough to refuse the move.
  EXPECT_FALSE(UserDataUtil::LevelComplete(u, maxMeta));
  EXPECT_EQ(u.MetaLevel, 2);

  BuildingsUtil::SetBuildingLevel(u, 4, 3);
  EXPECT_TRUE(UserDataUtil::NextMetaLevelAvailable(u, maxMeta));
  EXPECT_TRUE(UserDataUtil::LevelComplete(u, maxMeta));
  EXPECT_EQ(u.MetaLevel, 3);
  // The new location starts with default buildings; the levels of the old one are not carried
  // along.
  EXPECT_EQ(Converter::Write(*u.Buildings), Converter::Write(UserBuildings{}));

  BuildingsUtil::SetBuildingsData(u, 3, 3, 3, 3, 3);  // the last location
  EXPECT_FALSE(UserDataUtil::NextMetaLevelAvailable(u, maxMeta));
  // The result says that the location is complete, not that the player moved. At the last location
  // it is true while MetaLevel and the buildings stay the same.
  EXPECT_TRUE(UserDataUtil::LevelComplete(u, maxMeta));
  EXPECT_EQ(u.MetaLevel, 3);
  EXPECT_EQ(u.Buildings->Building5, 3);
}

TEST_F(UserDataUtilTest, LevelCompleteReadsTheMaxMetaLevelFile) {
  InstallXml("maxMetaLevel", R"(<MaxMetaLevelData MaxMetaLevel="2"/>)");
  UserData u;
  // These levels complete location 1, and the installed maximum of 2 leaves exactly one location
  // to move to.
  BuildingsUtil::SetBuildingsData(u, 2, 2, 2, 2, 0);
  EXPECT_TRUE(UserDataUtil::LevelComplete(u, XMLUtil::LoadXmlData<MaxMetaLevelData>("maxMetaLevel")));
  EXPECT_EQ(u.MetaLevel, 2);
}

TEST_F(UserDataUtilTest, CrystalsConvertOnceReplacingTheCoins) {
  UserData u;
  u.Wallet->MoneyAmount = 500;
  u.Wallet->CrystalsAmount = 7;
  EXPECT_TRUE(UserDataUtil::ConvertCrystals(u));
  // The 7 crystals become 700 coins, which replace the old 500 instead of being added to them. The
  // crystal count of -1 then marks the conversion as done, so a second call returns false and
  // cannot overwrite coins earned later.
  EXPECT_EQ(u.Wallet->MoneyAmount, 700);
  EXPECT_EQ(u.Wallet->CrystalsAmount, -1);
  EXPECT_FALSE(UserDataUtil::ConvertCrystals(u));
  EXPECT_EQ(u.Wallet->MoneyAmount, 700);

  UserData none;
  EXPECT_FALSE(UserDataUtil::ConvertCrystals(none));
  EXPECT_EQ(none.Wallet->MoneyAmount, 3000);
  // A player without crystals keeps the coins but is marked as converted as well.
  EXPECT_EQ(none.Wallet->CrystalsAmount, -1);
}

// ---- next level and streak ----

TEST_F(UserDataUtilTest, LevelIdToRunIsTheChestLevelWhileChestLevelsRun) {
  struct Case {
    bool chest;
    ChestsState state;
    int group, level;
    const char* expected;
  } cases[] = {
      {false, ChestsState::Active, 0, 0, "301"},         {true, ChestsState::Active, 3, 7, "Chest_03_07"},
      {true, ChestsState::Available, 12, 15, "Chest_12_15"}, {true, ChestsState::Active, 3, 16, "301"},
      {true, ChestsState::Complete, 3, 7, "301"},
  };
  // Group and level are padded to two digits, so 3 and 7 give Chest_03_07. The chest id is used in
  // the Available and Active states and up to level 15; level 16 or a completed event falls back
  // to the normal game level.
  for (const auto& c : cases) {
    UserData u;
    u.GameLevel = 301;
    if (c.chest) {
      u.UserChestLevels.emplace();
      u.UserChestLevels->State = static_cast<int>(c.state);
      u.UserChestLevels->LevelGroup = c.group;
      u.UserChestLevels->Level = c.level;
    }
    EXPECT_EQ(UserDataUtil::GetLevelIdToRun(u), c.expected);
  }
}

TEST_F(UserDataUtilTest, WinStreakNeedsLevel15OrTheCheatAndNoRunningChestLevels) {
  UserData u;
  u.GameLevel = 14;
  EXPECT_FALSE(UserDataUtil::StackBonusesAvailable(u, false));
  EXPECT_TRUE(UserDataUtil::StackBonusesAvailable(u, true));
  u.GameLevel = 15;
  EXPECT_TRUE(UserDataUtil::StackBonusesAvailable(u, false));
  // A chest record in its default state already counts as running and blocks the streak even with
  // the cheat. Once it is complete, the level rule decides again.
  u.UserChestLevels.emplace();
  EXPECT_FALSE(UserDataUtil::StackBonusesAvailable(u, true));
  u.UserChestLevels->State = static_cast<int>(ChestsState::Complete);
  EXPECT_TRUE(UserDataUtil::StackBonusesAvailable(u, false));
}

// ---- fortune wheel ----

FortuneWheelsRewardsData Wheel(std::initializer_list<int> poolAmounts) {
  FortuneWheelsRewardsData w;
  for (int amount : poolAmounts) {
    FortuneWheelsRewardPack pack;
    pack.poolAmount = amount;
    w.packs.push_back(pack);
  }
  return w;
}

TEST_F(UserDataUtilTest, NewPlayerSpinsAttackThenStealThenDrawsFromThePoolBag) {
  const auto wheel = Wheel({1, 0, 2, 0, 0, 0, 0, 1});
  UserData u;
  // The first spins are fixed: sector 0 while the player has no attack, then sector 4 while there
  // is no raid. The counters are set by hand here because a draw only returns an index.
  EXPECT_EQ(UserDataUtil::GetSpinRewardIndex(u, wheel), 0);
  u.UserStat->AttackAmount = 1;
  EXPECT_EQ(UserDataUtil::GetSpinRewardIndex(u, wheel), 4);
  u.UserStat->RaidAmount = 1;
  EXPECT_EQ(u.FortuneWheel->SpinsRewardsPool, "");

  std::multiset<int> bag;
  // The pool holds 1 + 2 + 1 = 4 entries, so four draws use up the bag exactly. Their order is
  // random, hence the multiset: sector 2 must come twice and sectors 0 and 7 once each.
  for (int i = 0; i < 4; ++i) bag.insert(UserDataUtil::GetSpinRewardIndex(u, wheel));
  EXPECT_EQ(bag, (std::multiset<int>{0, 2, 2, 7}));
  EXPECT_EQ(u.FortuneWheel->SpinsRewardsPool, "0,0,0,0,0,0,0,0");
  // The empty bag refills.
  int next = UserDataUtil::GetSpinRewardIndex(u, wheel);
  EXPECT_TRUE(next == 0 || next == 2 || next == 7);
  EXPECT_EQ(UserDataUtil::GetSpinsRewardsPool(u.FortuneWheel->SpinsRewardsPool).size(), 8u);
}

TEST_F(UserDataUtilTest, WheelWithoutPoolAmountsDrawsAnySectorAndLeavesThePool) {
  UserData u;
  // Both counters must be set, or the fixed first spins would be returned and the pool would never
  // be consulted.
  u.UserStat->AttackAmount = u.UserStat->RaidAmount = 1;
  std::set<int> seen;
  // With even odds, the chance that 300 draws miss one of the eight sectors is about 3 in 10^17,
  // so the test does not fail by bad luck.
  for (int i = 0; i < 300; ++i) seen.insert(UserDataUtil::GetSpinRewardIndex(u, Wheel({0, 0, 0, 0, 0, 0, 0, 0})));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(u.FortuneWheel->SpinsRewardsPool, "0,0,0,0,0,0,0,0");
}

TEST_F(UserDataUtilTest, WheelDrawStaysWithinTheSectorsTheFileHas) {
  // A wheel of three sectors has no sector 4 for the first steal.
  UserData u;
  u.UserStat->AttackAmount = 1;
  const auto three = Wheel({0, 0, 0});
  for (int i = 0; i < 200; ++i) {
    int index = UserDataUtil::GetSpinRewardIndex(u, three);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
  }
  // A pool filled from an older, longer file never points past the wheel.
  u.FortuneWheel->SpinsRewardsPool = "0,0,0,0,0,5,5,5";
  const auto wheel = Wheel({1, 1, 1});
  for (int i = 0; i < 30; ++i) {
    int index = UserDataUtil::GetSpinRewardIndex(u, wheel);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 3);
  }
  engine::LogCapture log(false);
  // An empty wheel has no valid index, so the result is -1 and a message is logged. A caller must
  // check for it before indexing the packs.
  EXPECT_EQ(UserDataUtil::GetSpinRewardIndex(u, FortuneWheelsRewardsData{}), -1);
  EXPECT_TRUE(log.Contains("no sectors"));
}

TEST_F(UserDataUtilTest, SpinPoolTextParsesUnreadableEntriesAsZero) {
  // Bad and missing entries become 0 instead of being dropped, because the position in the list is
  // the sector number. Without that, the final 2 would move from sector 3 to another sector.
  EXPECT_EQ(UserDataUtil::GetSpinsRewardsPool("3,x,,2"), (std::vector<int>{3, 0, 0, 2}));
  // Only positive amounts make a sector drawable, so 0 and -1 are both left out.
  EXPECT_EQ(UserDataUtil::GetAvailableIndexes({3, 0, -1, 2}), (std::vector<int>{0, 3}));
  UserData u;
  UserDataUtil::FillSpinsRewardsPool(u, Wheel({2, 0, 7}));
  EXPECT_EQ(u.FortuneWheel->SpinsRewardsPool, "2,0,7");
}

TEST_F(UserDataUtilTest, SpinDrawReadsTheWheelFile) {
  InstallXml("fortuneWheelRewardsData", R"(<WheelRewards>
      <Pack><Item><RewardType>AttackPoints</RewardType><Amount>1</Amount></Item><PoolAmount>0</PoolAmount></Pack>
      <Pack><Item><RewardType>Gold</RewardType><Amount>50</Amount></Item><PoolAmount>3</PoolAmount></Pack>
    </WheelRewards>)");
  UserData u;
  // With the fixed spins out of the way and a pool amount of 0 in the first pack, sector 1 is the
  // only possible draw. It lowers that amount from 3 to 2.
  u.UserStat->AttackAmount = u.UserStat->RaidAmount = 1;
  EXPECT_EQ(UserDataUtil::GetSpinRewardIndex(u, FortuneWheelDataLoader::FortuneWheelData()), 1);
  EXPECT_EQ(u.FortuneWheel->SpinsRewardsPool, "0,2");
}

// ---- attack and steal ----

TEST_F(UserDataUtilTest, StealSumIsAShareOfTheLocationBase) {
  UserData u;
  // The base at the first location is 400 coins, so 20 percent gives 80 and 60 percent gives 240.
  EXPECT_EQ(UserDataUtil::GetStealSum(u, 20), 80);
  EXPECT_EQ(UserDataUtil::GetStealSum(u, 60), 240);
  EXPECT_EQ(UserDataUtil::GetStealSum(u, 0), 0);
  // Single precision: 0.53f x 400 falls just short of 212 (double would give 212).
  struct Case {
    int percent, sum;
  } shares[] = {{52, 208}, {53, 211}, {54, 216}};
  for (const auto& c : shares) EXPECT_EQ(UserDataUtil::GetStealSum(u, c.percent), c.sum) << c.percent;
  u.MetaLevel = 3;
  // At location 3 the base is 800, so 60 percent gives 480 and 33 percent gives 264.
  EXPECT_EQ(UserDataUtil::GetStealSum(u, 60), 480);
  EXPECT_EQ(UserDataUtil::GetStealSum(u, 20), 160);
  EXPECT_EQ(UserDataUtil::GetStealSum(u, 33), 264);
}

TEST_F(UserDataUtilTest, FakeOpponentsAlwaysOfferSomethingToAttackOrSteal) {
  // The opponents are random, so 400 rounds are made, half of them with the first-opponent flag,
  // each covering both attack and steal.
  for (int i = 0; i < 400; ++i) {
    const bool first = i % 2 == 0;
    for (bool attack : {true, false}) {
      UserData u = attack ? UserDataUtil::GetFakeAttackData(first) : UserDataUtil::GetFakeStealingData(first);
      // The length is checked first so that the parts taken below exist: four letters and a
      // six-digit number.
      ASSERT_EQ(u.UserName.size(), 10u);
      ASSERT_EQ(u.UserName.substr(0, 4), "User");
      const int number = std::stoi(u.UserName.substr(4));
      ASSERT_TRUE(number >= 100000 && number <= 999999);
      // With the flag set, the opponent comes from location 2 or higher.
      ASSERT_GE(u.MetaLevel, first ? 2 : 1);
      ASSERT_LE(u.MetaLevel, 4);
      const int count = BuildingsUtil::GetBuildingsAmount(u.MetaLevel);
      const int max = BuildingsUtil::GetBuildingMaxLevel(u.MetaLevel);
      int standing = 0, atMax = 0;
      for (int b = 0; b < 5; ++b) {
        const int level = BuildingsUtil::GetBuildingLevel(u, b);
        // Slots beyond the location's building count must stay 0 and are left out of both tallies.
        if (b >= count) {
          ASSERT_EQ(level, 0);
          continue;
        }
        // A fake opponent has no damaged building, so negative levels are ruled out.
        ASSERT_GE(level, 0);
        ASSERT_LE(level, max);
        standing += level > 0;
        atMax += level == max;
      }
      // A target for attack needs at least two buildings above level 0, while one for stealing
      // needs at least one building still below its maximum.
      if (attack)
        ASSERT_GE(standing, 2);
      else
        ASSERT_LT(atMax, count);
    }
  }
}

}  // namespace
