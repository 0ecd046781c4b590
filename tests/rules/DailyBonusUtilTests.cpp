/*
 * Pins down how bonus flags are kept as comma-separated text in the profile, and how the daily and
 * monthly timers turn visits into ready flags. A test sets up a fresh UserData under a fixed
 * clock, moves the clock, calls a timer and reads back the flags and the day counter. An unforced
 * update may add a day and raise a flag, while a forced one, passed true, puts a full counter back
 * to 0. Text, counter and enter time all live in u.DailyBonus, so the order of calls within a test
 * matters.
 */
#include <gtest/gtest.h>

#include "rules/RulesFixture.h"
#include "rules/DailyBonusUtil.h"

using namespace rules_test;

namespace {

using Daily = std::array<int, 7>;
using Monthly = std::array<int, 4>;

class DailyBonusUtilTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    SetNow(Utc(2024, 3, 4, 9));
  }
};

TEST_F(DailyBonusUtilTest, ReadyFlagsReadAsStoredAndWriteBackWhole) {
  struct Case {
    const char* text;
    Daily flags;
  } cases[] = {
      {"", {}},
      {"0,0,0,0,0,0,0", {}},
      {"0,1", {0, 1, 0, 0, 0, 0, 0}},                    // short text: the rest 0
      {"1,0,0,0,0,0,0,1,1,1", {1, 0, 0, 0, 0, 0, 0}},    // long text: never past the table
      {"0,x,1", {0, 0, 1, 0, 0, 0, 0}},                  // unreadable entry reads 0
      {"2,0,3", {}},                                     // no "1" at all: zeros
  };
  for (const auto& c : cases) {
    UserData u;
    // The text goes straight into the field, past the setter, so that short, long and unreadable
    // forms reach the reader as they are.
    u.DailyBonus->DailyBonusReadyRewards = c.text;
    EXPECT_EQ(DailyBonusUtil::GetReadyRewards(u), c.flags) << c.text;
  }

  UserData u;
  // Setting one flag writes the entire table: index 2 alone yields seven entries. Indexes 7 and -1
  // lie outside 0..6 and are ignored.
  DailyBonusUtil::SetReadyReward(u, 2, 1);
  EXPECT_EQ(u.DailyBonus->DailyBonusReadyRewards, "0,0,1,0,0,0,0");
  DailyBonusUtil::SetReadyReward(u, 7, 1);
  DailyBonusUtil::SetReadyReward(u, -1, 1);
  EXPECT_EQ(u.DailyBonus->DailyBonusReadyRewards, "0,0,1,0,0,0,0");
  // Nine stored entries shrink to seven on the next write.
  u.DailyBonus->DailyBonusReadyRewards = "1,1,1,1,1,1,1,1,1";
  DailyBonusUtil::SetReadyReward(u, 0, 0);
  EXPECT_EQ(u.DailyBonus->DailyBonusReadyRewards, "0,1,1,1,1,1,1");

  DailyBonusUtil::SetMonthlyReadyReward(u, 3, 1);
  EXPECT_EQ(u.DailyBonus->MonthlyBonusReadyRewards, "0,0,0,1");
  EXPECT_EQ(DailyBonusUtil::GetReadyMonthlyRewards(u), (Monthly{0, 0, 0, 1}));
  u.DailyBonus->MonthlyBonusReadyRewards = "1,1,1,1,1,1";
  EXPECT_EQ(DailyBonusUtil::GetReadyMonthlyRewards(u), (Monthly{1, 1, 1, 1}));
  // Index 4 is one past the monthly table. A refused write rewrites nothing, so even the overlong
  // text stays as it was.
  DailyBonusUtil::SetMonthlyReadyReward(u, 4, 0);
  EXPECT_EQ(u.DailyBonus->MonthlyBonusReadyRewards, "1,1,1,1,1,1");
}

TEST_F(DailyBonusUtilTest, DailyStepNeedsMoreThan24HoursSinceTheLastStep) {
  UserData u;  // enter time 0
  DailyBonusUtil::UpdateDailyRewardTimer(u, false);
  EXPECT_EQ(DailyBonusUtil::GetReadyRewards(u), (Daily{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(u.DailyBonus->DailyBonusCurrentDay, 1);
  EXPECT_EQ(u.DailyBonus->DailyBonusEnterTime, Now());

  // A refused update must leave the enter time alone. If the visit at exactly 24 hours moved it,
  // the step 1 ms later would be refused too.
  const int64_t entered = Now();
  for (int64_t later : {kHour, 23 * kHour, kDay}) {
    SetNow(entered + later);
    DailyBonusUtil::UpdateDailyRewardTimer(u, false);
    EXPECT_EQ(u.DailyBonus->DailyBonusCurrentDay, 1) << later;
  }
  SetNow(entered + kDay + 1);
  DailyBonusUtil::UpdateDailyRewardTimer(u, false);
  EXPECT_EQ(u.DailyBonus->DailyBonusCurrentDay, 2);
  EXPECT_EQ(DailyBonusUtil::GetReadyRewards(u), (Daily{1, 1, 0, 0, 0, 0, 0}));

  // However long the player was away, one day per visit.
  Advance(30 * kDay);
  DailyBonusUtil::UpdateDailyRewardTimer(u, false);
  EXPECT_EQ(u.DailyBonus->DailyBonusCurrentDay, 3);
}

TEST_F(DailyBonusUtilTest, LastDayWaitsReadyUntilTheTakingMovesTheCounterBack) {
  UserData u;
  // Index 6 is the last of the seven, so there is no day to move on to.
  u.DailyBonus->DailyBonusCurrentDay = 6;
  u.DailyBonus->DailyBonusEnterTime = Now() - 2 * kDay;
  DailyBonusUtil::UpdateDailyRewardTimer(u, false);
  EXPECT_EQ(DailyBonusUtil::GetReadyRewards(u), (Daily{0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(u.DailyBonus->DailyBonusCurrentDay, 6);
  EXPECT_EQ(u.DailyBonus->DailyBonusEnterTime, Now() - 2 * kDay);

  DailyBonusUtil::UpdateDailyRewardTimer(u, true);
  EXPECT_EQ(u.DailyBonus->DailyBonusCurrentDay, 0);
  EXPECT_EQ(u.DailyBonus->DailyBonusEnterTime, Now());
}

TEST_F(DailyBonusUtilTest, MonthlyRewardDaysSetTheirFlagsAndDay30StartsAgainAtTheTaking) {
  UserData u;
  // Visits 8, 15, 22 and 30 raise flags 0 to 3, and raised flags stay set. The extra minute keeps
  // each gap above 24 hours.
  for (int visit = 1; visit <= 30; ++visit) {
    Advance(kDay + kMinute);
    DailyBonusUtil::UpdateMonthlyRewardTimer(u, false);
    EXPECT_EQ(u.DailyBonus->MonthlyBonusCurrentDay, visit);
    Monthly expected{visit >= 8, visit >= 15, visit >= 22, visit >= 30};
    EXPECT_EQ(DailyBonusUtil::GetReadyMonthlyRewards(u), expected) << "visit " << visit;
    if (visit == 7) { EXPECT_EQ(u.DailyBonus->MonthlyBonusReadyRewards, "0,0,0,0"); }
  }
  // The count stops at 30 until a forced update.
  Advance(kDay + kMinute);
  DailyBonusUtil::UpdateMonthlyRewardTimer(u, false);
  EXPECT_EQ(u.DailyBonus->MonthlyBonusCurrentDay, 30);
  DailyBonusUtil::UpdateMonthlyRewardTimer(u, true);
  EXPECT_EQ(u.DailyBonus->MonthlyBonusCurrentDay, 0);

  // Two visits within a day count once.
  Advance(kDay + kMinute);
  DailyBonusUtil::UpdateMonthlyRewardTimer(u, false);
  Advance(kHour);
  DailyBonusUtil::UpdateMonthlyRewardTimer(u, false);
  EXPECT_EQ(u.DailyBonus->MonthlyBonusCurrentDay, 1);
}

}  // namespace
