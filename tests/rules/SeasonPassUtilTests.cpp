/*
 * Checks the season pass rules against a small track held in memory: which steps are reached, when
 * a pass ends, how sticks are earned, how surplus sticks become coins in the safe, and what each
 * claim pays or refuses. Every test drives static SeasonPassUtil functions on a UserData it owns,
 * under a clock the fixture sets, so end times can be tested to the millisecond. Starting a pass
 * wipes purchase and sticks, so the fixture's helper starts it first and sets those two
 * afterwards. Claims answer with a code, where 200 is success, and the tests then compare wallet,
 * safe and taken lists.
 */
#include <gtest/gtest.h>

#include "rules/RulesFixture.h"
#include "rules/SeasonPassUtil.h"
#include "rules/UserDataUtil.h"

using namespace rules_test;

namespace {

SeasonPassReward R(RewardType type, int amount) {
  SeasonPassReward r;
  r.reward = type;
  r.rewardAmount = amount;
  return r;
}

// Steps of 10, 20 and 30 sticks.
SeasonPassData Track() {
  // Each step holds only its own stick count, so the totals needed are 10, 30 and 60. The
  // expression 60 + n in later tests means a full track plus n surplus sticks.
  SeasonPassData d;
  d.rewards = {
      {10, {R(RewardType::Gold, 100)}, {R(RewardType::Gold, 50), R(RewardType::BoosterHand, 1)}},
      {20, {R(RewardType::EndlessLives, 30)}, {R(RewardType::StartBonuses1, 2)}},
      {30, {R(RewardType::Gold, 200)}, {R(RewardType::EndlessLives, 60)}},
  };
  return d;
}

class SeasonPassUtilTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    // A pass started at this time ends on 1 April 2024 at 12:00 UTC.
    SetNow(Utc(2024, 3, 6, 13));
  }
  UserData Running(bool purchased, int sticks = 0) {
    UserData u;
    u.GameLevel = 30;
    // This must come before the two assignments below, because starting a pass resets Purchased
    // and MagicSticks.
    SeasonPassUtil::StartSeasonPass(u);
    u.UserSeasonPass->Purchased = purchased;
    u.UserSeasonPass->MagicSticks = sticks;
    return u;
  }
};

TEST_F(SeasonPassUtilTest, StepsAreReachedByTheRunningSumOfSticks) {
  const auto track = Track();
  struct Case {
    // The index equals the number of steps already filled. With 29 sticks the first step (10) is
    // filled and the second (30 in total) is not, giving 1. A full track gives 3, one past the
    // last step, however many sticks there are.
    int sticks, index;
  } cases[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {500, 3}};
  for (const auto& c : cases) EXPECT_EQ(SeasonPassUtil::GetNextRewardIndex(track, c.sticks), c.index) << c.sticks;
  EXPECT_EQ(SeasonPassUtil::GetNextRewardIndex(SeasonPassData{}, 5), 0);
  // Step 2 begins where steps 0 and 1 end, at 10 + 20 = 30. An index past the track, such as 9,
  // yields the whole sum of 60.
  EXPECT_EQ(SeasonPassUtil::GetSeasonPassProgressBegin(2, track), 30);
  EXPECT_EQ(SeasonPassUtil::GetSeasonPassProgressBegin(9, track), 60);
  // A full track's next index is 3, and looking that up gives null, so a caller has to test the
  // pointer before reading the step.
  EXPECT_EQ(SeasonPassUtil::GetReward(track, 3), nullptr);
  EXPECT_EQ(SeasonPassUtil::GetReward(track, -1), nullptr);
  EXPECT_EQ(SeasonPassUtil::GetReward(track, 1)->magicSticksCount, 20);
}

TEST_F(SeasonPassUtilTest, APassEndsAtNoonUtcOnTheFirstOfNextMonth) {
  // The month of the start decides the end, not the nearest noon: 1 March at 11:00 runs to 1
  // April, although noon on 1 March is an hour away. December starts roll over into January of the
  // next year.
  struct Case {
    int64_t now, end;
    const char* id;
  } cases[] = {
      {Utc(2024, 12, 15, 9), Utc(2025, 1, 1, 12), "NewYearPass"},
      {Utc(2024, 1, 31, 23), Utc(2024, 2, 1, 12), ""},
      {Utc(2024, 2, 29, 23, 59), Utc(2024, 3, 1, 12), ""},
      {Utc(2024, 3, 1, 11), Utc(2024, 4, 1, 12), ""},  // not today's noon
      {Utc(2024, 11, 30, 13), Utc(2024, 12, 1, 12), ""},
      {Utc(2024, 12, 31, 23, 59), Utc(2025, 1, 1, 12), "NewYearPass"},
  };
  for (const auto& c : cases) {
    SetNow(c.now);
    UserData u;
    // The old pass gets non-default values in all these fields, so the checks below can tell a
    // field that was reset from one that was carried over.
    u.UserSeasonPass.emplace();
    u.UserSeasonPass->Coins = 120;
    u.UserSeasonPass->TutorialWatched = true;
    u.UserSeasonPass->MagicSticks = 40;
    u.UserSeasonPass->Purchased = true;
    u.UserSeasonPass->TakenFreeRewards = "[0]";
    SeasonPassUtil::StartSeasonPass(u);
    const auto& p = *u.UserSeasonPass;
    SCOPED_TRACE(TimeUtil::TimeToString(c.now));
    EXPECT_EQ(p.EndTime, c.end);
    EXPECT_EQ(p.SeasonPassId, c.id);
    EXPECT_EQ(p.State, static_cast<int>(SeasonPassState::Available));
    EXPECT_EQ(p.MagicSticks, 0);
    EXPECT_FALSE(p.Purchased);
    EXPECT_TRUE(p.GetTakenFreeRewardsList().empty());
    EXPECT_EQ(p.Coins, 120);  // the safe carries over
    EXPECT_TRUE(p.TutorialWatched);
  }
  UserData u;
  // The fraction of the duration is dropped: 90000.7 adds exactly 90000 to the current time.
  SeasonPassUtil::StartSeasonPassWithDuration(u, 90000.7);
  EXPECT_EQ(u.UserSeasonPass->EndTime, Now() + 90000);
}

TEST_F(SeasonPassUtilTest, UpdateStartsAPassFromLevel25WhenNoneRunsOrTheLastIsComplete) {
  UserData u;
  u.GameLevel = 24;
  SeasonPassUtil::UpdateSeasonPass(u);
  // Below level 25 the update still creates the pass record, but its EndTime of 0 means that no
  // pass runs. The assertion is fatal because the next line dereferences the optional.
  ASSERT_TRUE(u.UserSeasonPass);
  EXPECT_EQ(u.UserSeasonPass->EndTime, 0);
  u.GameLevel = 25;
  SeasonPassUtil::UpdateSeasonPass(u);
  EXPECT_EQ(u.UserSeasonPass->EndTime, Utc(2024, 4, 1, 12));

  // Past its end but not completed: left for the completion request.
  SetNow(Utc(2024, 4, 2));
  // Seven is a marker: a restart would set it to 0, so its survival shows that the expired pass
  // was left alone.
  u.UserSeasonPass->MagicSticks = 7;
  SeasonPassUtil::UpdateSeasonPass(u);
  EXPECT_EQ(u.UserSeasonPass->MagicSticks, 7);
  // Completion is what permits the restart. The clock stands at 2 April, so the new pass ends on 1
  // May.
  u.UserSeasonPass->State = static_cast<int>(SeasonPassState::Complete);
  SeasonPassUtil::UpdateSeasonPass(u);
  EXPECT_EQ(u.UserSeasonPass->MagicSticks, 0);
  EXPECT_EQ(u.UserSeasonPass->EndTime, Utc(2024, 5, 1, 12));
}

TEST_F(SeasonPassUtilTest, TutorialCountsAsWatchedOnceBoughtOrStepZeroTaken) {
  for (int variant = 0; variant < 3; ++variant) {
    UserData u;
    u.UserSeasonPass.emplace();
    if (variant == 1) u.UserSeasonPass->FirstPurchased = true;
    // Step 0 is deliberately not first in the list, so the check has to search the whole list.
    if (variant == 2) u.UserSeasonPass->SetTakenFreeRewardsList({1, 0});
    SeasonPassUtil::UpdateSeasonPass(u);
    EXPECT_EQ(u.UserSeasonPass->TutorialWatched, variant != 0) << variant;
  }
}

TEST_F(SeasonPassUtilTest, LevelsEarnSticksWhileThePassHasNotEnded) {
  UserData u = Running(false);
  std::vector<EventEntitiesData> entities;
  SeasonPassUtil::AddMagicSticksOnLevelComplete(u, entities, false);
  SeasonPassUtil::AddMagicSticksOnLevelComplete(u, entities, true);
  // The first win earns 1 stick and the one with the flag set earns 2. Each win also appends one
  // entry, which carries the amount earned.
  EXPECT_EQ(u.UserSeasonPass->MagicSticks, 3);
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_EQ(entities[1].EventId, "SeasonPass");
  EXPECT_EQ(entities[1].Amount, 2);

  // Three ways to earn nothing follow: the pass is over, its EndTime is 0, or the player has no
  // pass at all. Neither the stick count nor the event list may change in these cases.
  SetNow(u.UserSeasonPass->EndTime + 1);
  SeasonPassUtil::AddMagicSticksOnLevelComplete(u, entities, false);
  u.UserSeasonPass->EndTime = 0;
  SeasonPassUtil::AddMagicSticksOnLevelComplete(u, entities, false);
  UserData none;
  SeasonPassUtil::AddMagicSticksOnLevelComplete(none, entities, false);
  EXPECT_EQ(u.UserSeasonPass->MagicSticks, 3);
  EXPECT_EQ(entities.size(), 2u);

  // A pass ending this very ms still earns; 1 ms later it does not.
  struct Case {
    int64_t endFromNow;
    int sticks;
  } ends[] = {{1, 1}, {0, 1}, {-1, 0}};
  for (const auto& c : ends) {
    UserData one = Running(false);
    // Each round starts a new pass from wherever the clock then stands, so the time has to be
    // derived from that pass's own end.
    SetNow(one.UserSeasonPass->EndTime - c.endFromNow);
    std::vector<EventEntitiesData> earned;
    SeasonPassUtil::AddMagicSticksOnLevelComplete(one, earned, false);
    EXPECT_EQ(one.UserSeasonPass->MagicSticks, c.sticks) << c.endFromNow;
    EXPECT_EQ(earned.size(), static_cast<size_t>(c.sticks)) << c.endFromNow;
  }
}

TEST_F(SeasonPassUtilTest, SurplusSticksFillTheSafeWhichIsCappedUnlessBought) {
  const auto track = Track();
  // The track uses 60 of the 85 sticks. The surplus of 25 holds two full tens, which become 200
  // coins, and 65 sticks remain.
  UserData u = Running(false, 85);
  SeasonPassUtil::MagicSticksToGold(track, u);
  EXPECT_EQ(u.UserSeasonPass->Coins, 200);
  EXPECT_EQ(u.UserSeasonPass->MagicSticks, 65);
  u.UserSeasonPass->MagicSticks = 69;
  SeasonPassUtil::MagicSticksToGold(track, u);
  EXPECT_EQ(u.UserSeasonPass->Coins, 200);

  // The 600 surplus sticks are worth 6000 coins, and with the 200 already there the cap cuts the
  // total to 5000. The sticks are spent all the same, down to 60.
  u.UserSeasonPass->MagicSticks = 60 + 10 * 60;
  SeasonPassUtil::MagicSticksToGold(track, u);
  EXPECT_EQ(u.UserSeasonPass->Coins, 5000);
  EXPECT_EQ(u.UserSeasonPass->MagicSticks, 60);
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeSafe(u).Code, 510);  // not bought

  UserData bought = Running(true, 60 + 10 * 60);
  SeasonPassUtil::MagicSticksToGold(track, bought);
  EXPECT_EQ(bought.UserSeasonPass->Coins, 6000);
  auto safe = SeasonPassUtil::SeasonPassTakeSafe(bought);
  EXPECT_EQ(safe.Code, 200);
  // The safe pays out 5000 at a time: the wallet goes from 3000 to 8000 and the other 1000 coins
  // stay in the safe.
  EXPECT_EQ(bought.Wallet->MoneyAmount, 8000);
  EXPECT_EQ(bought.UserSeasonPass->Coins, 1000);
  EXPECT_EQ(safe.UserWallet->MoneyAmount, 8000);
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeSafe(bought).Code, 510);  // below 5000 again

  // The boundaries: 10 surplus sticks make the first 100 coins; a bought safe opens at 5000.
  struct Surplus {
    int sticks, coins, left;
  } surplus[] = {{60 + 9, 0, 69}, {60 + 10, 100, 60}, {60 + 11, 100, 61}};
  for (const auto& c : surplus) {
    UserData one = Running(false, c.sticks);
    SeasonPassUtil::MagicSticksToGold(track, one);
    EXPECT_EQ(one.UserSeasonPass->Coins, c.coins) << c.sticks;
    EXPECT_EQ(one.UserSeasonPass->MagicSticks, c.left) << c.sticks;
  }
  // The cap of an unbought safe, and none on a bought one.
  struct Cap {
    bool bought;
    int coins, kept;
  } caps[] = {{false, 4999, 4999}, {false, 5000, 5000}, {false, 5001, 5000}, {true, 5001, 5001}};
  for (const auto& c : caps) {
    // Exactly 60 sticks leave no surplus, so only the cap can change the coins. It trims 5001 to
    // 5000 even when nothing is converted.
    UserData one = Running(c.bought, 60);
    one.UserSeasonPass->Coins = c.coins;
    SeasonPassUtil::MagicSticksToGold(track, one);
    EXPECT_EQ(one.UserSeasonPass->Coins, c.kept) << c.coins << (c.bought ? " bought" : "");
  }
  struct Safe {
    int coins, code, left;
  } safes[] = {{4999, 510, 4999}, {5000, 200, 0}, {5001, 200, 1}};
  for (const auto& c : safes) {
    UserData one = Running(true, 60);
    one.UserSeasonPass->Coins = c.coins;
    EXPECT_EQ(SeasonPassUtil::SeasonPassTakeSafe(one).Code, c.code) << c.coins;
    EXPECT_EQ(one.UserSeasonPass->Coins, c.left) << c.coins;
  }
}

TEST_F(SeasonPassUtilTest, TakingOneStepGrantsItOnceAndRefusesWithTheRightCodes) {
  const auto track = Track();
  UserData none;
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeReward(track, none, 0, true).Code, 510);

  UserData u = Running(false, 10);
  auto free0 = SeasonPassUtil::SeasonPassTakeReward(track, u, 0, true);
  ASSERT_EQ(free0.Code, 200);
  EXPECT_EQ(free0.Rewards, (std::vector<RewardData>{{RewardType::Gold, 100}}));
  EXPECT_EQ(u.Wallet->MoneyAmount, 3100);
  EXPECT_EQ(u.UserSeasonPass->GetTakenFreeRewardsList(), (std::vector<int>{0}));

  // A refused claim must leave the player untouched, so the whole record is compared as text after
  // the three refusals.
  const std::string before = Json(u);
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeReward(track, u, 0, true).Code, 513);
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeReward(track, u, 0, false).Code, 510);  // not bought
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeReward(track, u, 3, true).Code, 511);
  EXPECT_EQ(Json(u), before);

  // Free and paid claims are tracked in separate lists, so the free claim of step 0 does not block
  // the paid one after a later purchase.
  u.UserSeasonPass->Purchased = true;
  auto paid0 = SeasonPassUtil::SeasonPassTakeReward(track, u, 0, false);
  EXPECT_EQ(paid0.Code, 200);
  EXPECT_EQ(u.Wallet->MoneyAmount, 3150);
  EXPECT_EQ(u.Boosters->HandBooster, 4);
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeReward(track, u, 0, false).Code, 513);

  SetNow(u.UserSeasonPass->EndTime + 1);
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeReward(track, u, 1, true).Code, 510);  // ended
}

TEST_F(SeasonPassUtilTest, TakeAllAfterTheEndMergesByKindGoldFirstThenEndlessLives) {
  const auto track = Track();
  UserData u = Running(true, 60);
  u.UserSeasonPass->Coins = 300;
  // With free step 2 marked as taken, its 200 gold must be missing from the merged total.
  u.UserSeasonPass->SetTakenFreeRewardsList({2});
  EXPECT_EQ(SeasonPassUtil::SeasonPassTakeAllRewards(track, u).Code, 510);  // still running

  // Taking everything opens at the exact end time, a millisecond at which a won level still earns
  // sticks.
  SetNow(u.UserSeasonPass->EndTime);
  auto all = SeasonPassUtil::SeasonPassTakeAllRewards(track, u);
  ASSERT_EQ(all.Code, 200);
  // Free 100 + paid 50 + safe 300 gold; lives 30 + 60 minutes; the rest in order of first appearance.
  EXPECT_EQ(all.Rewards, (std::vector<RewardData>{{RewardType::Gold, 450},
                                                  {RewardType::EndlessLives, 90},
                                                  {RewardType::BoosterHand, 1},
                                                  {RewardType::StartBonuses1, 2}}));
  EXPECT_EQ(u.Wallet->MoneyAmount, 3450);
  EXPECT_EQ(u.UserSeasonPass->Coins, 0);
  EXPECT_EQ(u.Live->EndlessLiveEndTime, Now() + 90 * kMinute);
  // Newly taken steps are appended behind the earlier entry instead of being sorted in.
  EXPECT_EQ(u.UserSeasonPass->GetTakenFreeRewardsList(), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(u.UserSeasonPass->GetTakenPaidRewardsList(), (std::vector<int>{0, 1, 2}));

  auto again = SeasonPassUtil::SeasonPassTakeAllRewards(track, u);  // nothing twice
  EXPECT_EQ(again.Code, 200);
  EXPECT_TRUE(again.Rewards->empty());
  EXPECT_EQ(u.Wallet->MoneyAmount, 3450);
}

TEST_F(SeasonPassUtilTest, AnUnboughtPassKeepsItsSafeAndOnlyFreeRewardsAreTaken) {
  const auto track = Track();
  // Fifteen sticks reach step 0 but not step 1, which needs 30, so the free 100 gold is the only
  // thing to hand out.
  UserData u = Running(false, 15);
  u.UserSeasonPass->Coins = 300;
  SetNow(u.UserSeasonPass->EndTime + kHour);
  auto all = SeasonPassUtil::SeasonPassTakeAllRewards(track, u);
  EXPECT_EQ(all.Rewards, (std::vector<RewardData>{{RewardType::Gold, 100}}));
  EXPECT_EQ(u.UserSeasonPass->Coins, 300);
  EXPECT_TRUE(u.UserSeasonPass->GetTakenPaidRewardsList().empty());
}

TEST_F(SeasonPassUtilTest, RewardsToTakeAreTheReachedStepsNotYetTaken) {
  const auto track = Track();
  UserData u = Running(false, 10);
  EXPECT_TRUE(SeasonPassUtil::TakeRewardAvailable(track, *u.UserSeasonPass));
  u.UserSeasonPass->SetTakenFreeRewardsList({0});
  EXPECT_FALSE(SeasonPassUtil::TakeRewardAvailable(track, *u.UserSeasonPass));
  // Buying the pass makes the paid side of step 0 claimable, although its free side is already
  // taken.
  u.UserSeasonPass->Purchased = true;
  EXPECT_TRUE(SeasonPassUtil::TakeRewardAvailable(track, *u.UserSeasonPass));
  u.UserSeasonPass->SetTakenPaidRewardsList({0});
  EXPECT_FALSE(SeasonPassUtil::TakeRewardAvailable(track, *u.UserSeasonPass));
}

TEST_F(SeasonPassUtilTest, BuyingThePassFillsTheLivesToEight) {
  UserData u = Running(false);
  u.Live->EnergyAmount = 3;
  // A refill is left pending so that the purchase can be seen to cancel it once the lives are
  // full.
  u.Live->AddEnergyTime = Now() + kMinute;
  SeasonPassUtil::SeasonPassPurchased(u);
  EXPECT_TRUE(u.UserSeasonPass->Purchased);
  EXPECT_TRUE(u.UserSeasonPass->FirstPurchased);
  EXPECT_EQ(u.Live->EnergyAmount, 8);
  EXPECT_EQ(u.Live->AddEnergyTime, 0);
  EXPECT_EQ(UserDataUtil::GetMaxLives(u), 8);
}

TEST_F(SeasonPassUtilTest, TakingAStepReadsTheSeasonPassFile) {
  InstallXml("seasonPassData", R"(<SeasonPass><SeasonPassReward MagicSticksCount="5">
      <FreeReward Reward="Star" Amount="2" ChestId="1"/><PaidReward Reward="Gold" Amount="10"/></SeasonPassReward></SeasonPass>)");
  // Five sticks just fill the only step of the installed file, so its free reward of 2 stars can
  // be claimed.
  UserData u = Running(false, 5);
  auto answer = SeasonPassUtil::SeasonPassTakeReward(SeasonPassDataLoader::SeasonPassData(), u, 0, true);
  EXPECT_EQ(answer.Code, 200);
  EXPECT_EQ(u.Wallet->StarsAmount, 2);
}

}  // namespace
