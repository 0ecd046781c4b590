// What boosters, packs and continues cost, and buying them: the price table both the popups and
// the in-process server read, the popups' wallet check at the exact price, their answers, and a
// release server that will not charge a wallet below the price.
#include <gtest/gtest.h>

#include <any>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "inprocess/LocalServerFixture.h"
#include "tests/boosters/PurchasePopupFixture.h"
#include "level/LevelLaunch.h"
#include "rules/PriceUtils.h"
#include "level/BuyBoosterPopups.h"
#include "shell/Screens.h"

namespace {

using inprocess_test::LocalServerTest;
using purchase_test::PopupTest;

// Counters 0 to 5 have rows of their own. From 6 up, and for a negative counter, the last row
// applies: 3800 coins, 50 moves and three pieces.
TEST(PriceUtilsTest, TheContinueTableAndItsEnds) {
  struct Row {
    int counter, price, moves;
    std::vector<GameItem> pieces;  // with the random draw above 0.5 (a vertical line)
  };
  const GameItem V = GameItem::LineVertical, C = GameItem::ColorBomb, B = GameItem::Bomb, A = GameItem::Airplane;
  const Row rows[] = {
      {0, 900, 5, {}},          {1, 1200, 5, {V}},        {2, 2000, 5, {V, A}},      {3, 2800, 5, {C, A}},
      {4, 3300, 5, {C, B, V}},  {5, 3800, 15, {C, B}},    {6, 3800, 50, {C, B, V}},  {INT_MAX, 3800, 50, {C, B, V}},
      {-1, 3800, 50, {C, B, V}}, {INT_MIN, 3800, 50, {C, B, V}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(PriceUtils::GetContinuePrice(r.counter), r.price) << r.counter;
    EXPECT_EQ(PriceUtils::GetContinueMoves(r.counter), r.moves) << r.counter;
    // The order of the pieces is compared too, so counter 3 must give the colour bomb before the
    // airplane.
    EXPECT_EQ(PriceUtils::GetStartBoosters(r.counter, 0.51f), r.pieces) << r.counter;
  }
  // The line's draw: vertical only above one half.
  EXPECT_EQ(PriceUtils::GetStartBoosters(1, 0.5f), std::vector<GameItem>{GameItem::LineHorizontal});
  EXPECT_EQ(PriceUtils::GetStartBoosters(1, 0.5001f), std::vector<GameItem>{GameItem::LineVertical});
}

TEST(PriceUtilsTest, BoosterAndPackPrices) {
  EXPECT_EQ(PriceUtils::BoosterPrice(BoosterType::Hammer), 1900);
  EXPECT_EQ(PriceUtils::BoosterPrice(BoosterType::Hand), 1900);
  EXPECT_EQ(PriceUtils::BoosterPrice(BoosterType::HorizontalLine), 3900);
  EXPECT_EQ(PriceUtils::BoosterPrice(BoosterType::VerticalLine), 3900);
  // An index outside 0 to 2 costs the same 900 as pack 0, on both sides of the range.
  for (auto [index, price] : {std::pair{0, 900}, std::pair{1, 1500}, std::pair{2, 1900}, std::pair{3, 900},
                              std::pair{-1, 900}})
    EXPECT_EQ(PriceUtils::StartBonusPrice(index), price) << index;
}

class PurchaseServerTest : public LocalServerTest {};

// A release build takes no purchase on trust: coins just below the price are refused with
// nothing changed; at the price it buys; the developer build keeps the old rule.
TEST_F(PurchaseServerTest, AReleaseServerRefusesAWalletBelowThePrice) {
  // `field` is the form key under which the endpoint expects `value`, which is a booster type or a
  // pack index.
  struct Case {
    const char* endpoint;
    const char* field;
    int value, price;
  } cases[] = {
      {"buy_booster", "booster", static_cast<int>(BoosterType::VerticalLine), 3900},
      {"buy_booster", "booster", static_cast<int>(BoosterType::Hammer), 1900},
      {"buy_start_bonus", "start_bonus_index", 2, 1900},
  };
  for (const Case& c : cases) {
    for (BuildMode mode : {BuildMode::RELEASE, BuildMode::DEVELOPER})
      for (int coins : {c.price - 1, c.price, c.price + 1}) {
        // The mode is set before the request of each round, because the same wallet gets a
        // different answer in the two builds.
        build.buildMode = mode;
        // Wallet and boosters are written anew every round, so an earlier purchase cannot
        // influence the next result.
        Edit([&](UserData& p) {
          p.Wallet->MoneyAmount = coins;
          p.Boosters = UserBoosters{};
        });
        FormData f;
        f.Set(c.field, c.value);
        auto a = Ask<APIBuyBoostersMessage>(c.endpoint, f);
        // With 3899 coins against a price of 3900, the release build refuses and leaves 3899,
        // while the developer build sells and leaves -1.
        const bool refused = mode == BuildMode::RELEASE && coins < c.price;
        const std::string what = std::string(c.endpoint) + " coins " + std::to_string(coins);
        EXPECT_EQ(a.Code, refused ? 501 : 200) << what;
        EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, refused ? coins : coins - c.price) << what;
      }
  }
  // A continue the same way (the server counts the continues it sold, so the first is 900).
  build.buildMode = BuildMode::RELEASE;
  Edit([](UserData& p) { p.Wallet->MoneyAmount = 899; });
  // The form's counter is 0 here and in the request below, yet the price comes from the server's
  // own count of continues sold.
  EXPECT_EQ(Ask<APIBuyBoostersMessage>("buy_continue_moves", FormData{{"continue_counter", int64_t{0}}}).Code, 501);
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, 899);
  // The refusal must not have counted as a sale. If it had, this continue would cost 1200 and 900
  // coins would be refused again.
  Edit([](UserData& p) { p.Wallet->MoneyAmount = 900; });
  EXPECT_EQ(Ask<APIBuyBoostersMessage>("buy_continue_moves", FormData{{"continue_counter", int64_t{0}}}).Code, 200);
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, 0);
}

// Runs one purchase from both sides of the price: 3899 coins lead to the bank without a request,
// and 3900 post one whose answer updates the profile, the level's counters and the screen.
TEST_F(PopupTest, GoldEqualToThePriceBuysAndOneCoinLessOpensTheBank) {
  registry->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::HorizontalLine), true);
  ASSERT_EQ(booster->boosterType, BoosterType::HorizontalLine);
  Coins(3899);
  EXPECT_EQ(booster->BuyBooster(), BuyPress::Bank);
  EXPECT_EQ(Current(), ScreenType::Bank);
  // The stored wallet still holds what `Coins` wrote, which shows that the press stopped at the
  // popup's own check.
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, 3899) << "nothing was sent";

  // The failed press moved on to the bank, so the popup has to be shown again before the second
  // attempt.
  registry->ShowScreen(ScreenType::BuyBooster, true);  // no data: the last type stays
  EXPECT_EQ(booster->boosterType, BoosterType::HorizontalLine);
  Coins(3900);
  // The amount owned is taken before the press, since the test checks the gain and not a fixed
  // total.
  const int before = UserDataManager::Instance()->GetBoosterAmount(BoosterType::HorizontalLine);
  EXPECT_EQ(booster->BuyBooster(), BuyPress::Posted);
  // The press only posts the request. `buyInProcess` drops when the answer has been handled, so
  // the results can be read only after this wait.
  ASSERT_TRUE(StepUntilIdle([&] { return !booster->buyInProcess; }));
  EXPECT_EQ(UserDataManager::UserData().Wallet->MoneyAmount, 0);
  EXPECT_EQ(UserDataManager::Instance()->GetBoosterAmount(BoosterType::HorizontalLine), before + 3);
  EXPECT_EQ(Current(), ScreenType::MainGame);
  EXPECT_EQ(launch.counters.buyHammer, 3) << "a line booster counts with the hammer";
  EXPECT_EQ(launch.counters.buyHand, 0);
}

TEST_F(PopupTest, ASecondPressWaitsForTheAnswerAndARefusalShowsTheErrorAndChangesNothing) {
  registry->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::Hand), true);
  Coins(5000);
  // Raising the flag by hand stands for a purchase under way, without needing a request in the
  // queue.
  booster->buyInProcess = true;
  EXPECT_EQ(booster->BuyBooster(), BuyPress::Busy);
  booster->buyInProcess = false;

  const UserData before = UserDataManager::UserData();
  // The refusal is handed straight to the response handler. The wallet holds 5000 coins, so the
  // popup's own check would not have produced this case.
  APIBuyBoostersMessage refused;
  refused.Code = 501;
  // Raised first so that the check after the call shows the handler lowering it on a refusal as
  // well.
  booster->buyInProcess = true;
  booster->BuyContinueResponse(refused);
  EXPECT_FALSE(booster->buyInProcess);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].message, APIMessageCodes::GetCodeMessage(501));
  EXPECT_EQ(window.shown[0].button, "");
  EXPECT_EQ(UserDataManager::UserData().Wallet->MoneyAmount, before.Wallet->MoneyAmount);
  EXPECT_EQ(Current(), ScreenType::BuyBooster) << "the popup stays open";
}

// Buying pack 1 for 1500 coins must both add it to the profile and select it in `launch`. One coin
// less opens the bank and selects nothing.
TEST_F(PopupTest, ABoughtPackIsSwitchedOnForTheComingLevel) {
  registry->ShowScreen(ScreenType::BuyStartBonus, std::any(1), true);
  EXPECT_EQ(pack->StartBonusPrice(), 1500);
  // Text keys number the packs from one while the code counts from zero, so index 0 gives Pack1
  // and index 2 gives Pack3.
  EXPECT_EQ(BuyStartBonusPopup::HeaderKey(0), "StartBonusPack1Header");
  EXPECT_EQ(BuyStartBonusPopup::DescriptionKey(2), "StartBonusPack3Desc");
  Coins(1499);
  EXPECT_EQ(pack->BuyBonus(), BuyPress::Bank);
  EXPECT_FALSE(launch.StartBoosterSelected(1));
  Coins(1500);
  EXPECT_EQ(pack->BuyBonus(), BuyPress::Posted);
  ASSERT_TRUE(StepUntilIdle([&] { return !pack->buyInProcess; }));
  EXPECT_TRUE(launch.StartBoosterSelected(1));
  // The same shift applies in the profile: index 1 is stored in `StartBonuses2Amount`.
  EXPECT_EQ(UserDataManager::Instance()->GetStartBonusesAmount(1), StoredProfile().Boosters->StartBonuses2Amount);
  EXPECT_EQ(UserDataManager::UserData().Wallet->MoneyAmount, 0);
  // A pack is bought ahead of a level, so success leads to `PlayMeta`, where the booster popup
  // leads to `MainGame`.
  EXPECT_EQ(Current(), ScreenType::PlayMeta);
}

// The keys come from static functions, so no popup or server is set up here.
TEST(BuyBoosterPopupKeys, EachBoosterHasItsTexts) {
  EXPECT_STREQ(BuyBoosterPopup::HeaderKey(BoosterType::Hammer), "HammerTitle");
  EXPECT_STREQ(BuyBoosterPopup::DescriptionKey(BoosterType::VerticalLine), "VerticalLineBoosterBuyHint");
  EXPECT_STREQ(BuyBoosterPopup::HeaderKey(BoosterType::HorizontalLine), "HorizontalLineBoosterTitle");
  EXPECT_STREQ(BuyBoosterPopup::DescriptionKey(BoosterType::Hand), "HandBuyHint");
}

}  // namespace
