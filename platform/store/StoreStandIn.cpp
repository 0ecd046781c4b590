/*
 * Plays a store without a real one: Connect builds the product list after a delay, and Purchase
 * runs a receipt through a timed payment. A successful payment goes on to Book, which posts it to
 * the game server and hands an accepted answer to StoreController. PayInProcess spans that whole
 * path, so each ending has to clear it. Receipts are passed on by index, because the vector can
 * grow while a coroutine or a request is waiting.
 */
#include "platform/store/StoreStandIn.h"

#include <charconv>
#include <set>

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/store/StoreController.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "rules/BankUtil.h"
#include "client/DataLoaders.h"
#include "client/NetworkHelper.h"
#include "rules/OffersUtil.h"
#include "client/ServerServices.h"

ENGINE_COMPONENT(StoreStandIn, "StoreStandIn");

namespace {

// to_chars writes no terminating zero, so the string ends at r.ptr. Any finite float fits in the
// buffer: a sign, up to 39 digits, the point and two decimals. 4.99f gives "$4.99".
std::string Dollars(float price) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, price, std::chars_format::fixed, 2);
  return "$" + std::string(buf, r.ptr);
}

}  // namespace

// The pointer leads into `items` and is valid only until the next successful connection rebuilds
// the list.
const IStoreItem* StoreStandIn::Find(const std::string& itemId) const {
  for (const IStoreItem& i : items)
    if (i.Id == itemId) return &i;
  return nullptr;
}

void StoreStandIn::Connect() { StartCoroutine(ConnectAfterDelay()); }

engine::Task StoreStandIn::ConnectAfterDelay() {
  co_await engine::WaitForSeconds(connectSeconds);
  // Checked after the wait, so a text set during the delay still counts. A failure leaves `items`
  // alone and does not call StoreConnectionComplete.
  if (!nextConnectionError.empty()) {
    ConnectionError = nextConnectionError;
    nextConnectionError.clear();
    StoreConnected = false;
    engine::Log("Store " + storeName + " connection error: " + ConnectionError);
    co_return;
  }
  std::vector<std::string> ids;
  std::set<std::string> seen;
  // Keeps the first occurrence of each id and drops empty ones, so a product named by both the
  // bank and an offer is listed once, at its bank position.
  auto add = [&](const std::string& id) {
    if (!id.empty() && seen.insert(id).second) ids.push_back(id);
  };
  if (BankDataLoader::BankDataExist())
    for (const BankDataItem& i : BankDataLoader::BankData().items) add(i.itemId);
  for (const Offer& o : OffersDataLoader::OffersData().offers)
    if (o.offerPacks)
      for (const Pack& p : o.offerPacks->offerPacks) add(p.productID);
  items.clear();
  for (const std::string& id : ids) {
    auto o = priceOverrides.find(id);
    // The map key supplies the product id; the Id inside the override is not used.
    if (o != priceOverrides.end()) items.push_back({id, o->second.Price, o->second.PriceCurrencyCode});
    else items.push_back({id, Dollars(BankUtil::GetItemPrice(id)), "USD"});
  }
  ConnectionError.clear();
  StoreConnected = true;
  engine::Log("Store " + storeName + " connected: " + std::to_string(items.size()) + " products");
  // Comes after the list and the flag are set, so a handler can ask for prices at once.
  StoreConnectionComplete.Invoke();
}

void StoreStandIn::Purchase(const std::string& itemId) {
  if (PayInProcess) return;
  // An unlisted product, which before the first connection means any product, ends here without a
  // receipt and without using up a scripted outcome.
  if (!Find(itemId)) {
    engine::Log("Store " + storeName + ": no product \"" + itemId + "\"");
    EndWithError(ServerServices::Localize("PurchaseFailed"));
    return;
  }
  StorePurchaseOutcome outcome = StorePurchaseOutcome::Success;
  if (!nextOutcomes.empty()) {
    outcome = nextOutcomes.front();
    nextOutcomes.pop_front();
  }
  PayInProcess = true;
  receipts_.push_back({"standin-" + std::to_string(nextTransaction_++), itemId, StoreReceipt::State::Paying});
  StartCoroutine(Pay(receipts_.size() - 1, outcome));
}

engine::Task StoreStandIn::Pay(size_t receipt, StorePurchaseOutcome outcome) {
  co_await engine::WaitForSeconds(paySeconds);
  StoreReceipt& r = receipts_[receipt];
  switch (outcome) {
    case StorePurchaseOutcome::Success:
      // PayInProcess stays true here, since the payment ends only with the server's answer.
      Book(receipt);
      break;
    case StorePurchaseOutcome::Cancel:
      r.state = StoreReceipt::State::Cancelled;
      PayInProcess = false;
      engine::Log("Store " + storeName + ": purchase of " + r.productId + " cancelled");
      break;
    case StorePurchaseOutcome::Failure:
      r.state = StoreReceipt::State::Failed;
      engine::Log("Store " + storeName + ": purchase of " + r.productId + " failed");
      EndWithError(ServerServices::Localize("PurchaseFailed"));
      break;
    case StorePurchaseOutcome::Pending:
      r.state = StoreReceipt::State::Pending;
      PayInProcess = false;
      engine::Log("Store " + storeName + ": purchase of " + r.productId + " pending");
      break;
  }
}

void StoreStandIn::ApprovePending() {
  // Book moves a receipt to Booking at once, so a second call does not book the same receipt
  // again.
  for (size_t i = 0; i < receipts_.size(); ++i)
    if (receipts_[i].state == StoreReceipt::State::Pending) Book(i);
}

void StoreStandIn::Book(size_t receipt) {
  receipts_[receipt].state = StoreReceipt::State::Booking;
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) net = NetworkHelper::Create();
  const std::string productId = receipts_[receipt].productId;
  // The answer may arrive after this store is destroyed, so the callback holds a Ref instead of
  // `this`.
  engine::Ref<StoreStandIn> self(this);
  const PlatformMode mode = ServerServices::Build().GetPlatformMode();
  // The booking's answer, whichever endpoint booked it.
  auto booked = [self, receipt](const APIPurchaseMessage& answer) {
    StoreStandIn* me = self.Get();
    if (!me) return;
    StoreReceipt& r = me->receipts_[receipt];
    if (answer.Code != APIMessageCodes::OK) {
      r.state = StoreReceipt::State::Failed;
      engine::Log("Purchase of " + r.productId + " refused: " + answer.ToString());
      me->EndWithError(answer.ToString());
      return;
    }
    r.state = StoreReceipt::State::Completed;
    // Cleared before the controller adopts the answer, so code reached from there can start
    // another purchase.
    me->PayInProcess = false;
    // Used when the product is no longer listed; otherwise a copy of the listing replaces it,
    // independent of later changes to `items`.
    IStoreItem item{r.productId, "", "USD"};
    if (const IStoreItem* listed = me->Find(r.productId)) item = *listed;
    StoreController::PaymentCompleted(answer, item);
  };
  // An offer's pack books its slot of the held offer; any other product is a bank item.
  const auto [offerId, slot] = OffersUtil::GetOfferSlotByProductID(OffersDataLoader::OffersData(), productId);
  if (!offerId.empty()) {
    FormData data;
    data.Set("offer_id", offerId);
    data.Set("slot", int64_t{slot});
    net->Post<APIOffersUpdateMessage>(std::string(APIPaths::BUY_OFFER_SLOT), NetworkHelper::GetApiPath(mode),
                                      std::move(data), [productId, booked](const APIOffersUpdateMessage& answer) {
                                        // The offer endpoint answers with another message type, so
                                        // its parts are copied into a purchase answer and both
                                        // endpoints end in `booked`. For a refusal the code alone
                                        // is carried over, which is enough to fail the receipt.
                                        APIPurchaseMessage a;
                                        a.Code = answer.Code;
                                        if (answer.Code == APIMessageCodes::OK) {
                                          StoreController::OffersBooked(answer);
                                          a.ItemId = productId;
                                          a.UserLive = answer.Live;
                                          a.UserWallet = answer.UserWallet;
                                          a.UserBoosters = answer.Boosters;
                                          a.PaymentsData = answer.PaymentsData;
                                          a.ReadyToStartOffers = answer.ReadyToStartOffers;
                                          a.PendingOffers = answer.PendingOffers;
                                        }
                                        booked(a);
                                      });
    return;
  }
  FormData data;
  data.Set("itemId", productId);
  net->Post<APIPurchaseMessage>(std::string(APIPaths::ANDROID_PAY), NetworkHelper::GetApiPath(mode), std::move(data),
                                booked);
}

void StoreStandIn::EndWithError(const std::string& message) {
  PayInProcess = false;
  ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message, "", {});
}
