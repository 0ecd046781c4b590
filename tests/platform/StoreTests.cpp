#include <gtest/gtest.h>

#include "engine/core/EventBus.h"
#include "platform/store/StoreController.h"
#include "rules/BankUtil.h"
#include "client/DataLoaders.h"
#include "shell/BusEvents.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

class StoreTest : public PlatformTest {
 public:
  // The controller is made and initialised before the configuration loads, because the loader
  // connects the store at its end. If the connection does not come within the limit, the assertion
  // stops the test before its body runs.
  void SetUp() override {
    PlatformTest::SetUp();
    AnalyticsUtil::Init(build);
    controller = StoreController::Create();
    controller->Init(PlatformMode::PC);
    LoadConfiguration();  // the bank loader connects the store when done
    Login();
    ASSERT_TRUE(StepUntilIdle([&] { return Store().StoreConnected; }, 120));
  }
  void TearDown() override {
    // The hook is static and would outlive this test's controller, so it is cleared before the
    // base fixture tears down.
    BankDataLoader::connectStore = nullptr;
    PlatformTest::TearDown();
  }
  StoreStandIn& Store() { return *static_cast<StoreStandIn*>(controller->Store()); }
  // The client's own copy of the wallet. StoredGold() reads the server's copy, and a correct
  // booking moves both by the same amount.
  int Gold() { return UserDataManager::UserData().Wallet->MoneyAmount; }
  int StoredGold() { return StoredProfile().Wallet->MoneyAmount; }
  // A profile without any payment may have no list at all, which counts as zero.
  size_t Payments() { return StoredProfile().PaymentsData ? StoredProfile().PaymentsData->size() : 0; }
  // Buys with a scripted outcome and waits until the payment has ended.
  void Buy(const std::string& id, std::optional<StorePurchaseOutcome> outcome) {
    if (outcome) StoreStandIn::nextOutcomes.push_back(*outcome);
    controller->Purchase(id);
    // Checks that the payment really started. If Purchase had been dropped, the wait below would
    // be over at once and look like a finished payment.
    ASSERT_TRUE(controller->PayInProcess());
    ASSERT_TRUE(StepUntilIdle([&] { return !controller->PayInProcess(); }, 600));
  }

  StoreController* controller = nullptr;
};

TEST_F(StoreTest, PricesShowTheCurrencyCodeForListedSignsAndDashesOtherwise) {
  EXPECT_EQ(controller->GetStorePrice("moneypack1"), "$2.99");  // its reference price
  EXPECT_EQ(controller->GetStorePrice("no-such-pack"), "---");
  struct Case {
    std::string price, code, shown;
  };
  // Only the first listed sign found in the price is replaced, but at every place it occurs: the
  // rupee case gives "INR 99 INR". The dollar sign is not listed and stays.
  for (const Case& c : {Case{"1 299,00 \u20BD", "RUB", "1 299,00 RUB"}, Case{"$4.99", "USD", "$4.99"},
                        Case{"\u20B9 99 \u20B9", "INR", "INR 99 INR"},
                        // Both the ruble and the rupee sign: the ruble comes first in the list.
                        Case{"\u20B9 \u20BD", "RUB", "\u20B9 RUB"}, Case{"", "EUR", ""}})
    EXPECT_EQ(ReplaceCurrencySign(c.price, c.code), c.shown) << c.price;

  // Before a connection every price is "---"; the connection event re-reads them.
  engine::Destroy(controller->gameObject());
  Step();
  // Set before the new store connects, since the prices are read on connection.
  StoreStandIn::priceOverrides["moneypack1"] = {"moneypack1", "75,00 \u20BD", "RUB"};
  controller = StoreController::Create();
  controller->Init(PlatformMode::MOBILE);
  EXPECT_EQ(controller->GetStorePrice("moneypack1"), "---");
  std::string seen;
  // The price is read inside the connection event, so the controller must have refreshed its
  // prices before this handler runs; otherwise it would see "---".
  Store().StoreConnectionComplete.Add([&] { seen = controller->GetStorePrice("moneypack1"); });
  // The configuration is already loaded and no loader runs again, so the test calls the hook
  // itself.
  BankDataLoader::connectStore();
  ASSERT_TRUE(StepUntilIdle([&] { return !seen.empty(); }, 120));
  EXPECT_EQ(seen, "75,00 RUB");
  EXPECT_EQ(Store().storeName, "AndroidStore") << "PC uses the mobile store's template";
}

TEST_F(StoreTest, ASuccessfulPurchaseGrantsThePackOnceAndIsReported) {
  const int before = Gold();
  int offerBought = 0;
  auto token = engine::EventBus<OfferBoughtEvent>::Subscribe([&](const OfferBoughtEvent&) { ++offerBought; });
  StoreStandIn::nextOutcomes = {StorePurchaseOutcome::Success};
  controller->Purchase("moneypack1");
  controller->Purchase("moneypack2");  // dropped: a payment runs
  ASSERT_TRUE(StepUntilIdle([&] { return !controller->PayInProcess(); }, 600));
  // One receipt for two calls: the second purchase never reached the store.
  ASSERT_EQ(Store().receipts().size(), 1u);
  EXPECT_EQ(Store().receipts()[0].state, StoreReceipt::State::Completed);
  EXPECT_EQ(Gold(), before + 1000);
  EXPECT_EQ(StoredGold(), before + 1000);
  EXPECT_EQ(Payments(), 1u);
  ASSERT_EQ(rewards.queued.size(), 1u);
  EXPECT_EQ(rewards.queued[0].rewardAmount, 1000);
  // An ordinary pack must not raise the offer event, which would tell listeners that an offer was
  // bought.
  EXPECT_EQ(offerBought, 0);
  // The first payment is reported under its own event name, and the second one below under
  // "payment_succeed".
  auto paid = AnalyticsSink::Instance().Of("product", "first_payment_succeed");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].Field("inapp_id")->value, "moneypack1");
  EXPECT_EQ(store.GetInt(AnalyticsUtil::AFTER_PURCHASE_KEY), 1);
  EXPECT_TRUE(window.shown.empty());
  // The handler refers to a local counter, so it must be removed before the test returns.
  engine::EventBus<OfferBoughtEvent>::Unsubscribe(token);

  Buy("moneypack1", StorePurchaseOutcome::Success);
  EXPECT_EQ(AnalyticsSink::Instance().Of("product", "payment_succeed").size(), 1u) << "not the first payment";
}

TEST_F(StoreTest, CancelledFailedAndRefusedPurchasesLeaveTheProfileAsItWas) {
  const int before = Gold();
  Buy("moneypack3", StorePurchaseOutcome::Cancel);
  EXPECT_TRUE(window.shown.empty()) << "a cancel is the player's choice: no message";
  Buy("moneypack3", StorePurchaseOutcome::Failure);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].header, "L:Error");
  // The store sells a product the server's bank does not know: the booking is refused.
  Store().items.push_back({"retired-pack", "$1.00", "USD"});
  // Confirms the setup: the store knows the product and the bank does not, so the refusal comes
  // from the booking.
  ASSERT_FALSE(BankUtil::GetBankItem(BankDataLoader::BankData(), "retired-pack"));
  Buy("retired-pack", StorePurchaseOutcome::Success);
  ASSERT_EQ(window.shown.size(), 2u);
  EXPECT_EQ(window.shown[1].message, APIMessageCodes::GetCodeMessage(APIMessageCodes::PURCHASE_NOT_EXIST));

  using S = StoreReceipt::State;
  ASSERT_EQ(Store().receipts().size(), 3u);
  EXPECT_EQ(Store().receipts()[0].state, S::Cancelled);
  EXPECT_EQ(Store().receipts()[1].state, S::Failed);
  // The store reported success here, but the refused booking turns the receipt into a failed one.
  EXPECT_EQ(Store().receipts()[2].state, S::Failed);
  EXPECT_EQ(Gold(), before);
  EXPECT_EQ(StoredGold(), before);
  EXPECT_EQ(Payments(), 0u);
  EXPECT_TRUE(rewards.queued.empty());
  EXPECT_TRUE(AnalyticsSink::Instance().Of("product", "first_payment_succeed").empty());
}

// An offer's pack is booked as its slot of the held offer, not as a bank item.
TEST_F(StoreTest, AnOfferPackBooksItsSlotOfTheHeldOffer) {
  const int before = Gold();
  int offerBought = 0;
  auto token = engine::EventBus<OfferBoughtEvent>::Subscribe([&](const OfferBoughtEvent&) { ++offerBought; });
  // Not held yet: refused, nothing granted.
  Buy("offergoldpack12", StorePurchaseOutcome::Success);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(Store().receipts()[0].state, StoreReceipt::State::Failed);
  EXPECT_EQ(StoredGold(), before);

  // The offer is started directly on the server, without telling the client. The client's profile
  // must still hold it after the purchase, which the loop below checks on both copies.
  ASSERT_TRUE(server.Handle("start_offer_new", FormData{{"offer_id", "GoldPack1"}}));
  Buy("offergoldpack12", StorePurchaseOutcome::Success);
  EXPECT_EQ(Store().receipts()[1].state, StoreReceipt::State::Completed);
  // Still the one message from the refused attempt; the successful one adds none.
  EXPECT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(StoredGold(), before + 3500);
  EXPECT_EQ(Gold(), before + 3500);
  EXPECT_EQ(Payments(), 1u);
  EXPECT_EQ(offerBought, 1);
  for (const UserData& p : {StoredProfile(), UserDataManager::UserData()}) {
    ASSERT_TRUE(p.UserOffers && !p.UserOffers->empty());
    EXPECT_EQ(p.UserOffers->back().OfferId, "GoldPack1");
    // Two slots, of which only the second is marked as bought.
    EXPECT_EQ(p.UserOffers->back().GetSlotsStates(), (std::vector<int>{0, 1}));
  }
  engine::EventBus<OfferBoughtEvent>::Unsubscribe(token);
}

TEST_F(StoreTest, APendingPaymentGrantsNothingUntilTheStoreApprovesIt) {
  const int before = Gold();
  // Buy returns although the receipt is still pending: waiting for approval does not keep the
  // controller busy.
  Buy("moneypack2", StorePurchaseOutcome::Pending);
  EXPECT_EQ(Store().receipts()[0].state, StoreReceipt::State::Pending);
  EXPECT_EQ(StoredGold(), before);
  Store().ApprovePending();
  ASSERT_TRUE(StepUntilIdle([&] { return Store().receipts()[0].state == StoreReceipt::State::Completed; }, 120));
  EXPECT_EQ(StoredGold(), before + 3000);
  EXPECT_EQ(Gold(), before + 3000);
  Store().ApprovePending();
  // Gives a second booking time to show before the gold is compared.
  Step(5);
  EXPECT_EQ(StoredGold(), before + 3000) << "an approved receipt is booked once";
}

TEST_F(StoreTest, AConnectionErrorLeavesPricesUnknown) {
  engine::Destroy(controller->gameObject());
  Step();
  controller = StoreController::Create();
  controller->Init(PlatformMode::OK);
  StoreStandIn::nextConnectionError = "store unavailable";
  BankDataLoader::connectStore();
  // A fixed wait, because a failed connection never sets the flag that the other tests wait for.
  Seconds(1);
  EXPECT_FALSE(Store().StoreConnected);
  EXPECT_EQ(Store().ConnectionError, "store unavailable");
  EXPECT_EQ(controller->GetStorePrice("moneypack1"), "---");
  EXPECT_EQ(controller->TemplateFor(static_cast<PlatformMode>(9)), "");
}

}  // namespace
}  // namespace platform_test
