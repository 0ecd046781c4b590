// Purchases under attack: lives bought by a wallet below their price, wallets at the ends of
// int, and a purchase whose popup is gone before the server answers.
#include <gtest/gtest.h>

#include <any>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "inprocess/LocalServerFixture.h"
#include "tests/boosters/PurchasePopupFixture.h"
#include "level/LevelLaunch.h"
#include "rules/PriceUtils.h"
#include "rules/UserDataUtil.h"
#include "level/BuyBoosterPopups.h"
#include "shell/Screens.h"

namespace {

using inprocess_test::LocalServerTest;

class PurchaseAttackServerTest : public LocalServerTest {};

// Lives cost 900 coins: a release build refuses a wallet one coin short, as it does for every
// other purchase; at the price and above it sells them.
TEST_F(PurchaseAttackServerTest, LivesAreRefusedToAWalletBelowTheirPriceInARelease) {
  build.buildMode = BuildMode::RELEASE;
  for (int coins : {899, 900, 901}) {
    Edit([&](UserData& p) {
      p.Wallet->MoneyAmount = coins;
      p.Live->EnergyAmount = 0;
    });
    const auto a = Ask<APIBuyLiveMessage>("buy_lives");
    EXPECT_EQ(a.Code, coins < 900 ? APIMessageCodes::NOT_ENOUGH_MONEY : 200) << coins;
    EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, coins < 900 ? coins : coins - 900) << coins;
    EXPECT_EQ(StoredProfile().Live->EnergyAmount, coins < 900 ? 0 : UserDataUtil::GetMaxLives(StoredProfile())) << coins;
  }
}

// A developer build charges without the check; a wallet already at the bottom of int stays
// there instead of wrapping round to two billion coins.
TEST_F(PurchaseAttackServerTest, AChargeNeverWrapsAWalletRound) {
  build.buildMode = BuildMode::DEVELOPER;
  struct Case {
    const char* endpoint;
    const char* field;
    int value;
  } cases[] = {{"buy_booster", "booster", 0}, {"buy_start_bonus", "start_bonus_index", 2},
               {"buy_continue_moves", "continue_counter", 0}, {"buy_lives", nullptr, 0}};
  for (const Case& c : cases)
    for (int coins : {INT_MIN, INT_MIN + 899}) {
      Edit([&](UserData& p) { p.Wallet->MoneyAmount = coins; });
      FormData f;
      if (c.field) f.Set(c.field, c.value);
      ASSERT_TRUE(server.Handle(c.endpoint, f)) << c.endpoint;
      EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, INT_MIN) << c.endpoint << " from " << coins;
    }
}

class PurchaseAttackPopupTest : public purchase_test::PopupTest {
 public:
  void SetUp() override {
    PopupTest::SetUp();
    Coins(100000);
  }
};

// The popup is shown again for another item while the purchase waits: the answer counts and
// switches on what was bought, not what the popup shows by then.
TEST_F(PurchaseAttackPopupTest, TheAnswerCountsWhatWasBoughtNotWhatThePopupShowsByThen) {
  registry->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::Hand), true);
  WhileQueued([&] {
    EXPECT_EQ(booster->BuyBooster(), BuyPress::Posted);
    registry->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::Hammer), true);
    EXPECT_EQ(booster->BuyBooster(), BuyPress::Busy) << "one purchase at a time";
  });
  EXPECT_FALSE(booster->buyInProcess);
  EXPECT_EQ(launch.counters.buyHand, PriceUtils::kBoughtPerPurchase);
  EXPECT_EQ(launch.counters.buyHammer, 0);
  EXPECT_EQ(StoredProfile().Boosters->HandBooster, UserDataManager::Instance()->GetBoosterAmount(BoosterType::Hand));

  registry->ShowScreen(ScreenType::BuyStartBonus, std::any(0), true);
  WhileQueued([&] {
    EXPECT_EQ(pack->BuyBonus(), BuyPress::Posted);
    registry->ShowScreen(ScreenType::BuyStartBonus, std::any(2), true);
  });
  EXPECT_TRUE(launch.StartBoosterSelected(0));
  EXPECT_FALSE(launch.StartBoosterSelected(2)) << "pack 3 was never bought";
}

// The level's scene goes while the purchase waits behind another request: the server has
// charged, so the profile still takes the coins and the boosters of the answer.
TEST_F(PurchaseAttackPopupTest, APurchaseAnsweredAfterItsPopupWentStillReachesTheProfile) {
  registry->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::Hammer), true);
  Coins(1900);
  const int before = UserDataManager::Instance()->GetBoosterAmount(BoosterType::Hammer);
  WhileQueued([&] {
    EXPECT_EQ(booster->BuyBooster(), BuyPress::Posted);
    engine::Destroy(booster->gameObject());
  });
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, 0);
  EXPECT_EQ(UserDataManager::UserData().Wallet->MoneyAmount, 0) << "the charged coins never left the shown wallet";
  EXPECT_EQ(UserDataManager::Instance()->GetBoosterAmount(BoosterType::Hammer), before + PriceUtils::kBoughtPerPurchase);
}

}  // namespace
