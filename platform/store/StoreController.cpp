/*
 * Keeps one store adapter for the platform mode, sends prices and purchases through it, and
 * carries a paid answer into the profile, the analytics and the reward display. Init also sets
 * BankDataLoader::connectStore, the hook that starts Connect, so it has to run before the store
 * can connect that way. The adapter reports back through two static functions: for an offer pack
 * OffersBooked comes first, then PaymentCompleted. Both write to the shared profile of
 * UserDataManager and leave it alone when there is none.
 */
#include "platform/store/StoreController.h"

#include "engine/core/EventBus.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "platform/store/StoreStandIn.h"
#include "protocol/APIMessages.h"
#include "rules/BankUtil.h"
#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "rules/PaymentsUtils.h"
#include "client/UserDataManager.h"
#include "shell/BusEvents.h"

ENGINE_COMPONENT(StoreController, "StoreController");

namespace {

// Lari, ruble, lira, hryvnia, the Arabic letters of the dirham signs, shekel, naira, taka, yuan
// twice, rupee, peso, won: the order decides which sign is replaced.
const char* const kCurrencySigns[] = {"\u20BE", "\u20BD", "\u20BA", "\u20B4", "\u062F", "\u0625",
                                      "\u20AA", "\u062F", "\u0645", "\u20A6", "\u09F3", "\u5143",
                                      "\u5143", "\u20B9", "\u20B1", "\u20A9"};

}  // namespace

// The first sign in list order that occurs wins, not the first in the text, and other signs stay.
// With "5₺" and "TRY" the loop copies "5", appends "TRY" and moves `from` past the sign, giving
// "5TRY". "$1.99" comes back unchanged because the dollar sign is not listed.
std::string ReplaceCurrencySign(const std::string& price, const std::string& currencyCode) {
  for (const char* sign : kCurrencySigns) {
    const std::string s(sign);
    if (price.find(s) == std::string::npos) continue;
    std::string out;
    size_t from = 0;
    for (size_t at; (at = price.find(s, from)) != std::string::npos; from = at + s.size())
      out.append(price, from, at - from).append(currencyCode);
    out.append(price, from, std::string::npos);
    return out;
  }
  return price;
}

StoreController* StoreController::Create() {
  if (instance_) return instance_;
  engine::GameObject* go = engine::GameObject::Create("StoreController");
  engine::SceneManager::DontDestroyOnLoad(go);
  return go->AddComponent<StoreController>();
}

void StoreController::Awake() {
  if (!instance_) instance_ = this;
}

void StoreController::Start() {
  if (!instance_) instance_ = this;
}

void StoreController::OnDestroy() {
  // Only the registered controller clears the shared state, so destroying a duplicate leaves the
  // working one and its connect hook in place.
  if (instance_ == this) {
    instance_ = nullptr;
    BankDataLoader::connectStore = nullptr;
  }
}

std::string StoreController::TemplateFor(PlatformMode mode) const {
  switch (mode) {
    case PlatformMode::PC:
    case PlatformMode::MOBILE: return androidStoreTemplate;
    case PlatformMode::VK: return vkStoreTemplate;
    case PlatformMode::FB: return fbStoreTemplate;
    case PlatformMode::OK: return okStoreTemplate;
    case PlatformMode::AMAZON_ANDROID: return amazonAndroidStoreTemplate;
    case PlatformMode::YA: return yaStoreTemplate;
  }
  return {};
}

void StoreController::Init(PlatformMode mode) {
  engine::Log("Store init. Platform mode: " + std::string(EnumName(mode)));
  const std::string name = TemplateFor(mode);
  // A mode without a template returns before anything is touched, so an adapter and hook from an
  // earlier Init stay in use.
  if (name.empty()) return;
  if (adapter_.Get()) engine::Destroy(adapter_.Get()->gameObject());
  engine::GameObject* go = engine::GameObject::Create(name, transform());
  auto* standIn = go->AddComponent<StoreStandIn>();
  standIn->storeName = name;
  adapter_ = engine::Ref<engine::Component>(standIn);
  store_ = standIn;
  // The hook is static and can outlive this object, so it holds a Ref and looks the controller and
  // its adapter up again when it runs.
  engine::Ref<StoreController> self(this);
  BankDataLoader::connectStore = [self] {
    if (StoreController* me = self.Get())
      if (IStore* s = me->Store()) s->Connect();
  };
}

// store_ is a raw pointer that cannot tell whether its object still exists; adapter_ refers to the
// same component and answers that.
IStore* StoreController::Store() const { return adapter_.Get() ? store_ : nullptr; }

void StoreController::Purchase(const std::string& itemId) {
  IStore* s = Store();
  if (!s || s->PayInProcess) return;
  s->Purchase(itemId);
}

std::string StoreController::GetStorePrice(const std::string& itemId) const {
  IStore* s = Store();
  if (!s || !s->StoreConnected || s->items.empty()) return "---";
  for (const IStoreItem& item : s->items)
    if (item.Id == itemId) return ReplaceCurrencySign(item.Price, item.PriceCurrencyCode);
  return "---";
}

void StoreController::OffersBooked(const APIOffersUpdateMessage& a) {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) return;
  std::vector<UserOffer> offers;
  std::string error;
  // The offers are read into a local list first, so an unreadable answer leaves the player's
  // records as they were.
  if (a.HasContent() && a.ReadContent(offers, &error)) UserDataManager::UserData().UserOffers = std::move(offers);
  else if (a.HasContent()) engine::Log("Unreadable offers of a booked pack: " + error);
}

void StoreController::PaymentCompleted(const APIPurchaseMessage& a, const IStoreItem& item) {
  UserDataManager* users = UserDataManager::Instance();
  if (!users || !users->HasProfile()) {
    engine::Log("Payment of " + item.Id + " completed without a profile; the next login brings it");
    return;
  }
  UserData& p = UserDataManager::UserData();
  // Must be read before PaymentsData is replaced below, or the payment just made would count as an
  // earlier one.
  const bool first = !PaymentsUtils::HasPayments(p);
  // Parts the answer does not carry keep their present value in the profile.
  if (a.UserLive) p.Live = a.UserLive;
  if (a.UserWallet) p.Wallet = a.UserWallet;
  if (a.UserBoosters) p.Boosters = a.UserBoosters;
  if (a.UserMoneyEvents) p.UserMoneyEvents = a.UserMoneyEvents;
  if (a.SeasonPass) p.UserSeasonPass = a.SeasonPass;
  if (a.UserStat) p.UserStat = a.UserStat;
  if (a.PaymentsData) p.PaymentsData = a.PaymentsData;
  // One list is enough to trigger the update; the absent one is passed as an empty list.
  if (GameFlowServices::offers && (a.ReadyToStartOffers || a.PendingOffers))
    GameFlowServices::offers->UpdateReceivedOffersData(a.ReadyToStartOffers.value_or(std::vector<Offer>{}),
                                                       a.PendingOffers.value_or(std::vector<Offer>{}));
  const std::string sku = a.ItemId.value_or(item.Id);
  const float price = BankUtil::GetItemPrice(sku);
  const bool offer = BankUtil::IsOfferPayment(sku);
  AnalyticsUtil::SetAfterPurchase();
  AnalyticsUtil::PaymentSucceed(users->UserId(), UserDataManager::Platform(), sku, item.PriceCurrencyCode, price,
                                offer ? "offer" : "bank", p.GameLevel, first);
  AnalyticsUtil::RealPayment(a.TransactionId.value_or(""), price, sku, item.PriceCurrencyCode, sku);
  users->GivePurchasedRewardFromServer(sku);
  users->ShowPurchasedRewards(sku);
  // Posted last, so handlers find the profile already updated and the reward calls made.
  if (offer) engine::EventBus<OfferBoughtEvent>::Post({});
}
