// Purchases under attack: lives bought by a wallet below their price, wallets at the ends of
// int, and a purchase whose popup is gone before the server answers.
#include <gtest/gtest.h>

#include <any>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "inprocess/LocalServerFixture.h"
#include "server/PriceUtils.h"
#include "server/UserDataUtil.h"
#include "shell/BuyBoosterPopups.h"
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

class PurchaseAttackPopupTest : public LocalServerTest {
 protected:
  void SetUp() override {
    LocalServerTest::SetUp();
    registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
    booster = engine::Instantiate(*engine::Template::FromText(
                                      R"({"name": "BuyBooster", "components": [{"type": "CanvasGroup"},
                                         {"type": "BuyBoosterPopup", "screenType": "BuyBooster", "destroyParent": false},
                                         {"type": "ScreenAnimator"}], "children": [{"name": "Content"}]})",
                                      "test"))
                  ->GetComponent<BuyBoosterPopup>();
    Step();
    Login();
  }
  Screens* registry = nullptr;
  BuyBoosterPopup* booster = nullptr;
};

// The level's scene goes while the purchase waits behind another request: the server has
// charged, so the profile still takes the coins and the boosters of the answer.
TEST_F(PurchaseAttackPopupTest, APurchaseAnsweredAfterItsPopupWentStillReachesTheProfile) {
  registry->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::Hammer), true);
  Edit([](UserData& p) { p.Wallet->MoneyAmount = 1900; });
  UserDataManager::UserData().Wallet->MoneyAmount = 1900;
  const int before = UserDataManager::Instance()->GetBoosterAmount(BoosterType::Hammer);
  bool outerAnswered = false;
  net->Post<APIMessage>("update_live_timer", FormData{}, [&](const APIMessage&) {
    // This request is still in the queue: the purchase waits for its turn.
    EXPECT_EQ(booster->BuyBooster(), BuyPress::Posted);
    engine::Destroy(booster->gameObject());
    outerAnswered = true;
  });
  ASSERT_TRUE(StepUntilIdle([&] { return outerAnswered && StoredProfile().Wallet->MoneyAmount == 0; }));
  ASSERT_TRUE(StepUntilIdle([&] { return UserDataManager::UserData().Wallet->MoneyAmount == 0; }, 600))
      << "the charged coins never left the shown wallet";
  EXPECT_EQ(UserDataManager::Instance()->GetBoosterAmount(BoosterType::Hammer), before + PriceUtils::kBoughtPerPurchase);
}

}  // namespace
