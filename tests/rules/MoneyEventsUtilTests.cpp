/*
 * Drives MoneyEventsUtil with a small hand-built configuration, a clock set by each test and a
 * profile held in UserData. The first tests check the pure week arithmetic and the availability
 * decision; the later ones follow a player's event record. UpdateMoneyEvents creates that record
 * when an event is available, and TakeMoneyEventReward and UpdateMoneyEventIndex then move its
 * CurrentRewardIndex, so a test either updates first or stores a record by hand. EndTime in the
 * same record decides when a later update drops it.
 */
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "rules/RulesFixture.h"
#include "rules/MoneyEventsUtil.h"
#include "rules/UserDataUtil.h"

using namespace rules_test;

namespace {

// 2024: week 10 (4-10 March) is even, week 11 (11-17 March) odd.
MoneyEventsData Config() {
  MoneyEventsData d;
  MoneyEventData even;
  even.id = "GreatTreasure";
  even.unlockLevel = 10;
  even.schedule = {{true}};
  // An empty first field makes a step free, while a product id makes it a sold step. The second
  // field counts from 1 but CurrentRewardIndex counts from 0, so the sold step with number 3 sits
  // at index 2.
  even.eventRewards = {
      {"", 1, {{RewardType::Gold, 100}}},
      {"", 2, {{RewardType::BoosterHand, 1}}},
      {"moneyeventpack1", 3, {{RewardType::Gold, 999}}},
      {"", 4, {{RewardType::Star, 2}}},
  };
  MoneyEventData odd;
  odd.id = "EpicTreasure";
  // No unlock level is set here, and the availability table relies on that by using this event
  // with a level 1 player.
  odd.schedule = {{false}};
  odd.eventRewards = {{"", 1, {{RewardType::Gold, 50}}}};
  d.events = {even, odd};
  return d;
}

class MoneyEventsUtilTest : public RulesTest {
 protected:
  UserData Player(int level = 20) {
    UserData u;
    u.GameLevel = level;
    return u;
  }
};

// The week is chosen by calendar Monday and not by the noon boundary. Monday 4 March 11:00
// therefore already yields 4 March 12:00 as the start, one hour ahead of the clock, instead of the
// week that began on 26 February.
TEST_F(MoneyEventsUtilTest, WeeksRunFromMonday1200UtcFor168Hours) {
  // One even-week schedule serves all rows, including 11 March in an odd week, so the rows also
  // show that parity does not shift the computed times.
  const MoneyEventSchedule any{true};
  struct Case {
    int64_t now, start;
  } cases[] = {
      {Utc(2024, 3, 4, 12), Utc(2024, 3, 4, 12)},      // Monday noon
      {Utc(2024, 3, 4, 11), Utc(2024, 3, 4, 12)},      // Monday morning: this week's, still ahead
      {Utc(2024, 3, 6, 8), Utc(2024, 3, 4, 12)},       // Wednesday
      {Utc(2024, 3, 10, 23), Utc(2024, 3, 4, 12)},     // Sunday: six days back
      {Utc(2024, 3, 11, 0, 30), Utc(2024, 3, 11, 12)}, // the next Monday
  };
  for (const auto& c : cases) {
    int64_t start = 0, end = 0;
    MoneyEventsUtil::GetMoneyEventEndTime(TimeUtil::TimeFromMillisecond(c.now), any, start, end);
    EXPECT_EQ(start, c.start) << TimeUtil::TimeToString(c.now);
    EXPECT_EQ(end, c.start + 168 * kHour);
  }
}

// The start is exclusive: at Monday 12:00:00 the event is refused and at 12:00:01 it is open. The
// unlock level is inclusive, so level 10 passes where 9 fails. A refusal has to report 0 as the
// end time as well as returning false.
TEST_F(MoneyEventsUtilTest, AvailabilityByWeekParityUnlockLevelAndTheMondayNoonStart) {
  const auto config = Config();
  const MoneyEventData& even = config.events[0];
  const MoneyEventData& odd = config.events[1];
  struct Case {
    const char* name;
    const MoneyEventData& event;
    int level;
    int64_t now;
    int64_t end;  // 0: not available
  } cases[] = {
      {"Sunday 23:00 of an even week", even, 20, Utc(2024, 3, 10, 23), Utc(2024, 3, 11, 12)},
      {"Monday 11:00 of an even week", even, 20, Utc(2024, 3, 4, 11), 0},
      {"Monday 12:00 exactly", even, 20, Utc(2024, 3, 4, 12), 0},
      {"Monday 12:00:01", even, 20, Utc(2024, 3, 4, 12, 0, 1), Utc(2024, 3, 11, 12)},
      {"odd week", even, 20, Utc(2024, 3, 13, 12), 0},
      {"odd event in an odd week", odd, 1, Utc(2024, 3, 13, 12), Utc(2024, 3, 18, 12)},
      {"Monday 11:00 of an odd week", odd, 1, Utc(2024, 3, 11, 11), 0},
      {"below the unlock level", even, 9, Utc(2024, 3, 6, 12), 0},
      {"at the unlock level", even, 10, Utc(2024, 3, 6, 12), Utc(2024, 3, 11, 12)},
      {"past the unlock level", even, 11, Utc(2024, 3, 6, 12), Utc(2024, 3, 11, 12)},
  };
  for (const auto& c : cases) {
    SetNow(c.now);
    UserData u = Player(c.level);
    // Starts at -1 so that a refused row proves the call wrote 0 rather than left the variable
    // alone.
    int64_t end = -1;
    EXPECT_EQ(MoneyEventsUtil::MoneyEventAvailable(c.event, u, c.level, Now(), end), c.end != 0) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
}

// Walks one profile through two weeks, so the steps depend on each other: the record made on 6
// March is the one that must survive the next day and vanish on 11 March after noon.
TEST_F(MoneyEventsUtilTest, UpdateStartsAvailableEventsOnceAndRemovesEndedOnes) {
  const auto config = Config();
  SetNow(Utc(2024, 3, 6, 9));
  UserData u = Player();
  MoneyEventsUtil::UpdateMoneyEvents(config, u);
  // One record only, since the other configured event belongs to odd weeks.
  ASSERT_EQ(u.GetUserMoneyEvents().size(), 1u);
  auto record = u.GetUserMoneyEvent("GreatTreasure");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->EndTime, Utc(2024, 3, 11, 12));
  EXPECT_EQ(record->CurrentRewardIndex, 0);

  // A restarted event would begin again at index 0, so a stored 2 makes an unwanted restart
  // visible.
  record->CurrentRewardIndex = 2;
  u.SetUserMoneyEvent(*record);
  Advance(kDay);
  MoneyEventsUtil::UpdateMoneyEvents(config, u);
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 2);  // not restarted

  // The previous week's record runs until Monday 12:00, then the odd week's event starts.
  SetNow(Utc(2024, 3, 11, 11));
  MoneyEventsUtil::UpdateMoneyEvents(config, u);
  EXPECT_TRUE(u.GetUserMoneyEvent("GreatTreasure"));
  // An hour past the old record's EndTime, a single update both removes the ended record and
  // starts the event of the new week.
  SetNow(Utc(2024, 3, 11, 13));
  MoneyEventsUtil::UpdateMoneyEvents(config, u);
  EXPECT_FALSE(u.GetUserMoneyEvent("GreatTreasure"));
  EXPECT_TRUE(u.GetUserMoneyEvent("EpicTreasure"));
}

// The index moves from 0 to 2 through the two free steps and then stops at the sold one. Code 510
// covers both refusals seen here, a missing record and a step that has to be bought.
TEST_F(MoneyEventsUtilTest, TakingFreeStepsPaysInOrderAndRefusesSoldSteps) {
  const auto config = Config();
  SetNow(Utc(2024, 3, 6, 9));
  UserData u = Player();
  EXPECT_EQ(MoneyEventsUtil::TakeMoneyEventReward(config, u, "GreatTreasure").Code, 510);  // no record
  MoneyEventsUtil::UpdateMoneyEvents(config, u);

  auto first = MoneyEventsUtil::TakeMoneyEventReward(config, u, "GreatTreasure");
  EXPECT_EQ(first.Code, 200);
  EXPECT_EQ(first.Rewards, (std::vector<RewardData>{{RewardType::Gold, 100}}));
  // The profile starts with 3000, so the 100 gold of the first step gives 3100.
  EXPECT_EQ(first.UserWallet->MoneyAmount, 3100);
  ASSERT_TRUE(first.UserMoneyEvents);
  EXPECT_EQ(MoneyEventsUtil::TakeMoneyEventReward(config, u, "GreatTreasure").Code, 200);
  EXPECT_EQ(u.Boosters->HandBooster, 4);

  // Comparing the whole serialised profile catches a change in any serialised field, not just in
  // the wallet or the index.
  const std::string before = Json(u);
  EXPECT_EQ(MoneyEventsUtil::TakeMoneyEventReward(config, u, "GreatTreasure").Code, 510);  // sold step
  EXPECT_EQ(Json(u), before);
}

// A purchase sets the index to the one after the sold step: the item at index 2 takes it from 0
// straight to 3, and the free steps at 0 and 1 can no longer be taken. An item that no step sells
// leaves the index alone.
TEST_F(MoneyEventsUtilTest, BuyingAStepsItemSkipsTheFreeStepsBeforeIt) {
  const auto config = Config();
  SetNow(Utc(2024, 3, 6, 9));
  UserData u = Player();
  MoneyEventsUtil::UpdateMoneyEvents(config, u);
  MoneyEventsUtil::UpdateMoneyEventIndex(config, u, "moneypack1");  // sells no step
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 0);
  MoneyEventsUtil::UpdateMoneyEventIndex(config, u, "moneyeventpack1");
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 3);

  auto last = MoneyEventsUtil::TakeMoneyEventReward(config, u, "GreatTreasure");
  EXPECT_EQ(last.Rewards, (std::vector<RewardData>{{RewardType::Star, 2}}));
  // Past the last step: nothing granted, still 200.
  const int money = u.Wallet->MoneyAmount;
  auto past = MoneyEventsUtil::TakeMoneyEventReward(config, u, "GreatTreasure");
  EXPECT_EQ(past.Code, 200);
  EXPECT_TRUE(past.Rewards->empty());
  EXPECT_EQ(u.Wallet->MoneyAmount, money);
  // The index keeps growing past the end: the fourth step moved it to 4 and the empty take to 5,
  // with only four steps configured. Code that reads a step by this index needs a bounds check.
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 5);
}

// The item is now on the steps at index 2 and 4. Each purchase looks for it from the current index
// onward: 0 goes to 3, the free step makes it 4, the second purchase gives 5, and a third finds
// nothing ahead and leaves 5.
TEST_F(MoneyEventsUtilTest, BuyingAPassedStepsItemAgainNeverMovesTheEventBack) {
  auto config = Config();
  config.events[0].eventRewards.push_back({"moneyeventpack1", 5, {{RewardType::Gold, 999}}});  // sold twice
  SetNow(Utc(2024, 3, 6, 9));
  UserData u = Player();
  MoneyEventsUtil::UpdateMoneyEvents(config, u);
  MoneyEventsUtil::UpdateMoneyEventIndex(config, u, "moneyeventpack1");
  ASSERT_EQ(MoneyEventsUtil::TakeMoneyEventReward(config, u, "GreatTreasure").Code, 200);  // step 3
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 4);
  // The same item again sells only the later step it is on; step 3 stays taken.
  MoneyEventsUtil::UpdateMoneyEventIndex(config, u, "moneyeventpack1");
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 5);
  MoneyEventsUtil::UpdateMoneyEventIndex(config, u, "moneyeventpack1");
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 5);
}

// GiveBankDataItem has to pay the item's own rewards and advance the matching event even though
// another stored record has no configuration entry. That orphan record is logged and keeps its
// index, while taking a reward from it gives 510.
TEST_F(MoneyEventsUtilTest, BankPurchaseGrantsEvenWhenARunningEventLeftTheConfiguration) {
  InstallXml("moneyEventsData", R"(<Events><Event Id="EpicTreasure"><Schedule EvenWeek="false"/>
      <EventRewards PurchaseItemId="moneyeventpack2"/></Event></Events>)");
  SetNow(Utc(2024, 3, 6, 9));
  UserData u = Player();
  // Records are stored directly because an update would not start either of them: one event is not
  // configured and the other belongs to odd weeks.
  u.SetUserMoneyEvent({std::string("GreatTreasure"), 0, 0, Utc(2024, 3, 11, 12)});
  u.SetUserMoneyEvent({std::string("EpicTreasure"), 0, 0, Utc(2024, 3, 11, 12)});
  BankDataItem item;
  item.itemId = "moneyeventpack2";
  item.rewards = {{RewardType::Gold, 500}};
  engine::LogCapture log(false);
  UserDataUtil::GiveBankDataItem(MoneyEventsDataLoader::MoneyEventsData(), u, item);
  EXPECT_EQ(u.Wallet->MoneyAmount, 3500);
  EXPECT_EQ(u.GetUserMoneyEvent("EpicTreasure")->CurrentRewardIndex, 1);
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 0);
  EXPECT_TRUE(log.Contains("GreatTreasure is not in the money events configuration"));

  EXPECT_EQ(MoneyEventsUtil::TakeMoneyEventReward(MoneyEventsDataLoader::MoneyEventsData(), u, "GreatTreasure").Code, 510);
}

// The level and the hour would both allow the event, so the absent schedule is what blocks it. The
// update logs the event and creates no record.
TEST_F(MoneyEventsUtilTest, AMoneyEventWithoutScheduleIsNeverAvailable) {
  MoneyEventsData config;
  config.events.push_back(MoneyEventData{"NoSchedule", 0, {}, {}});
  SetNow(Utc(2024, 3, 6, 13));
  UserData u = Player();
  engine::LogCapture log(false);
  MoneyEventsUtil::UpdateMoneyEvents(config, u);
  EXPECT_TRUE(u.GetUserMoneyEvents().empty());
  EXPECT_TRUE(log.Contains("NoSchedule has no schedule"));
}

}  // namespace
