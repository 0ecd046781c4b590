/*
 * Pins down the numbers and lookup rules for building prices and levels, bank items, payment sums
 * and hard levels. Most cases pass hand-made data straight to static functions. Those that use a
 * loader install its XML first, and the payment sums need the clock set, because both read state
 * outside their arguments. Input out of range gets a fixed answer instead of an error: 0 for a
 * level, 100 or the largest int for a building price, an empty result for an unknown item.
 */
#include <gtest/gtest.h>

#include <limits>

#include "rules/RulesFixture.h"
#include "rules/BankUtil.h"
#include "rules/BuildingsUtil.h"
#include "rules/LevelsUtils.h"
#include "rules/PaymentsUtils.h"

using namespace rules_test;

namespace {

// ---- buildings ----

BuildingsPriceData Prices() {
  BuildingsPriceData d;
  // The first location has two prices, the others three, and no price occurs twice, so a result
  // points to exactly one entry.
  d.locations = {LevelPriceData{{10, 20}}, LevelPriceData{{30, 40, 50}}, LevelPriceData{{60, 70, 80}}};
  return d;
}

TEST(BuildingsUtil, PricesComeFromTheLocationListWithTheLastLocationReusedAnd100BeyondIt) {
  const auto prices = Prices();
  const int kNoPrice = std::numeric_limits<int>::max();
  // Location indexes count from 0 and levels from 1: {1, 3} is the third price of the second list,
  // 50. Index 7 is held to 2 and -3 to 0. A level past the end of its list costs 100, whereas a
  // level below 1 has no price.
  struct Case {
    int locationIndex, level, expected;
  } cases[] = {
      {0, 1, 10}, {0, 2, 20}, {0, 3, 100},  // location 1 has two levels
      {1, 1, 30}, {1, 3, 50}, {1, 4, 100},  //
      {2, 2, 70}, {7, 1, 60}, {7, 3, 80},   // locations past the file pay the third's prices
      {-3, 1, 10},                          //
      // An attacked building's level -2 gives -1 as the level to buy: it has no price.
      {1, 0, kNoPrice}, {1, -1, kNoPrice}, {1, std::numeric_limits<int>::min(), kNoPrice},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildingsUtil::GetBuildingPrice(prices, c.locationIndex, c.level), c.expected)
        << "location " << c.locationIndex << " level " << c.level;
  // With no locations there is no last one to reuse, so the price is the same 100 as beyond a
  // list.
  EXPECT_EQ(BuildingsUtil::GetBuildingPrice(BuildingsPriceData{}, 0, 1), 100);
}

TEST(BuildingsUtil, CountsAndMaximumLevelsByLocation) {
  // The first location is number 1 here, while GetBuildingPrice counts it as index 0.
  EXPECT_EQ(BuildingsUtil::GetBuildingsAmount(1), 4);
  EXPECT_EQ(BuildingsUtil::GetMaxBuildingLevel(1), 2);
  EXPECT_EQ(BuildingsUtil::GetBuildingMaxLevel(1), 2);
  for (int meta : {2, 3, 9}) {
    EXPECT_EQ(BuildingsUtil::GetBuildingsAmount(meta), 5);
    EXPECT_EQ(BuildingsUtil::GetMaxBuildingLevel(meta), 3);
  }
}

TEST(BuildingsUtil, LevelsReadAndWriteByIndexIgnoringOthers) {
  UserData u;
  BuildingsUtil::SetBuildingsData(u, 1, 2, -2, 0, 3);
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(u, 2), -2);  // attacked reads negative
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(u, 4), 3);
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(u, 5), 0);
  EXPECT_EQ(BuildingsUtil::GetBuildingLevel(u, -1), 0);
  // Comparing the whole written user data also reveals a stray write to another field that is
  // written out.
  const std::string before = Converter::Write(u);
  BuildingsUtil::SetBuildingLevel(u, 5, 9);
  BuildingsUtil::SetBuildingLevel(u, -1, 9);
  EXPECT_EQ(Converter::Write(u), before);
  BuildingsUtil::SetBuildingLevel(u, 0, 2);
  auto data = BuildingsUtil::GetBuildingsData(*u.Buildings);
  EXPECT_EQ(data.data, (std::array<int, 5>{2, 2, -2, 0, 3}));
  // data is a copy, so the new levels reach the user only through SetBuildingsData.
  data.data = {3, 3, 3, 3, 3};
  BuildingsUtil::SetBuildingsData(*u.Buildings, data);
  EXPECT_EQ(u.Buildings->Building1, 3);
  EXPECT_EQ(u.Buildings->Building5, 3);
}

TEST(BuildingsUtil, LastLocationCompleteNeedsTheLastLocationWithFiveBuildingsAtThree) {
  MaxMetaLevelData maxMeta{4};
  UserData u;
  u.MetaLevel = 4;
  BuildingsUtil::SetBuildingsData(u, 3, 3, 3, 3, 3);
  EXPECT_TRUE(BuildingsUtil::LastLocationComplete(u, maxMeta));
  // A negative level is an attacked building, so -3 does not count as 3.
  BuildingsUtil::SetBuildingLevel(u, 2, -3);
  EXPECT_FALSE(BuildingsUtil::LastLocationComplete(u, maxMeta));
  BuildingsUtil::SetBuildingLevel(u, 2, 3);
  // All five buildings are back at 3, so only the meta level can make this false.
  u.MetaLevel = 3;
  EXPECT_FALSE(BuildingsUtil::LastLocationComplete(u, maxMeta));
}

class BuildingsConfigTest : public RulesTest {};

TEST_F(BuildingsConfigTest, PriceDataIsReadFromTheBuildingsPriceFile) {
  InstallXml("buildingsPriceData",
             "<BuildingsPrice><Location><Price>10</Price><Price>20</Price></Location>"
             "<Location><Price>35</Price></Location></BuildingsPrice>");
  const auto& data = BuildingsPriceDataLoader::BuildingsPriceData();
  EXPECT_EQ(BuildingsUtil::GetBuildingPrice(data, 0, 2), 20);
  // Index 4 falls back to the second and last location. Its list has one price, 35, so level 2
  // already lies beyond it.
  EXPECT_EQ(BuildingsUtil::GetBuildingPrice(data, 4, 1), 35);
  EXPECT_EQ(BuildingsUtil::GetBuildingPrice(data, 4, 2), 100);
}

// ---- bank ----

class BankUtilTest : public RulesTest {};

TEST_F(BankUtilTest, ItemsAreFoundByExactIdAndPricedByTheReferenceTable) {
  InstallXml("bankData",
             R"(<BankData><Item Id="moneypack1" Title="Coins"><Reward Reward="Gold" Amount="1000"/></Item>
                <Item Id="moneypack1" Title="Second"/></BankData>)");
  const BankData bank = BankDataLoader::BankData();
  // Two items share this id, and the first in file order is returned.
  auto item = BankUtil::GetBankItem(bank, "moneypack1");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->title, "Coins");
  ASSERT_EQ(item->rewards.size(), 1u);
  EXPECT_EQ(item->rewards[0].rewardAmount, 1000);
  EXPECT_FALSE(BankUtil::GetBankItem(bank, "MoneyPack1"));
  EXPECT_FALSE(BankUtil::GetBankItem(bank, "seasonpass1"));

  // Prices do not come from the installed XML: moneypack6 is priced without being in it. An
  // unknown id, or one in the wrong case such as NoAds, costs 0.
  struct Case {
    const char* id;
    float price;
  } prices[] = {{"HelpPack_1", 3.99f},       {"moneypack6", 119.99f},    {"offeritempack31", 9.49f},
                {"offerstartpack62", 0.99f}, {"seasonpass2", 9.99f},     {"starterpack", 1.99f},
                {"noads", 4.99f},            {"NoAds", 0},               {"", 0},
                {"moneypack7", 0}};
  for (const auto& p : prices) EXPECT_FLOAT_EQ(BankUtil::GetItemPrice(p.id), p.price) << p.id;
}

TEST(BankUtil, OfferPaymentsAreTheIdsHoldingLowerCaseOffer) {
  EXPECT_TRUE(BankUtil::IsOfferPayment("offergoldpack11"));
  // The word may stand anywhere in the id, but its case has to match, which rules out
  // specialOffer1.
  EXPECT_TRUE(BankUtil::IsOfferPayment("onetimeoffer"));
  EXPECT_FALSE(BankUtil::IsOfferPayment("specialOffer1"));
  EXPECT_FALSE(BankUtil::IsOfferPayment("moneypack1"));
}

// ---- payments ----

class PaymentsUtilsTest : public RulesTest {
 protected:
  UserPaymentData Payment(int64_t time, float amount) {
    UserPaymentData p;
    p.PaymentTime = time;
    p.PaymentAmount = amount;
    return p;
  }
};

TEST_F(PaymentsUtilsTest, NoPaymentsGiveZeros) {
  // Covers a user whose payment list was reset and one left as constructed.
  for (bool absent : {true, false}) {
    UserData u;
    if (absent) u.PaymentsData.reset();
    EXPECT_FALSE(PaymentsUtils::HasPayments(u));
    EXPECT_EQ(PaymentsUtils::GetPaymentsAmount(u), 0);
    EXPECT_EQ(PaymentsUtils::GetLastPaymentTime(u), 0);
    // Despite its name this returns a sum of money, not a yes or no.
    EXPECT_EQ(PaymentsUtils::HasPaymentsByPeriod(u, kDay), 0);
  }
}

TEST_F(PaymentsUtilsTest, SumsTimesAndPeriods) {
  SetNow(100000);
  UserData u;
  // The list is out of time order. The 1000 expected below is neither its first nor its last
  // entry, so it can only come from comparing times.
  u.PaymentsData = {Payment(5000, 4.99f), Payment(1000, 9.99f), Payment(90000, 1.49f)};
  EXPECT_TRUE(PaymentsUtils::HasPayments(u));
  EXPECT_FLOAT_EQ(PaymentsUtils::GetPaymentsAmount(u), 4.99f + 9.99f + 1.49f);
  EXPECT_EQ(PaymentsUtils::GetLastPaymentTime(u), 1000);  // the first payment, not the latest
  // The window reaches back from 100000. A period of 10000 starts at 90000 and just takes in that
  // payment, 9999 starts at 90001 and misses it, and 95000 starts at 5000 and adds the 4.99 one.
  EXPECT_FLOAT_EQ(PaymentsUtils::HasPaymentsByPeriod(u, 10000), 1.49f);  // exactly `period` ago counts
  EXPECT_FLOAT_EQ(PaymentsUtils::HasPaymentsByPeriod(u, 9999), 0);
  EXPECT_FLOAT_EQ(PaymentsUtils::HasPaymentsByPeriod(u, 95000), 4.99f + 1.49f);
}

// ---- levels ----

TEST(LevelsUtils, OnlyHardOneMarksAHardLevelAndMainLevelsDecideFirst) {
  MovesData moves;
  // The third value marks hardness, and 2 is not hard. The first match decides: "7" stays hard
  // although a later entry has 0, and Chest_01_01 is found here with 0, so its 1 in chestMoves is
  // not reached.
  moves.moves = {{"7", 20, 1}, {"8", 20, 2}, {"Chest_01_01", 20, 0}, {"7", 20, 0}};
  moves.chestMoves = {{"Chest_01_01", 15, 1}, {"Chest_01_02", 15, 1}};
  // Ids are compared as text, so "007" does not match "7".
  struct Case {
    const char* id;
    bool hard;
  } cases[] = {{"7", true},           {"8", false},          {"007", false}, {"9", false},
               {"Chest_01_01", false}, {"Chest_01_02", true}, {"", false}};
  for (const auto& c : cases) EXPECT_EQ(LevelsUtils::LevelIsHard(c.id, moves), c.hard) << c.id;
}

}  // namespace
