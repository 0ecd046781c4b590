// In-process handlers of offers and bought bank items. No store is asked in process: a
// purchase is granted as it arrives and booked into the payment history that the offer
// conditions read.
#include <algorithm>
#include "client/DataLoaders.h"

#include "localserver/LocalServerHandlers.h"
#include "protocol/CountMath.h"
#include "rules/BankUtil.h"
#include "rules/OffersUtil.h"
#include "rules/SeasonPassUtil.h"
#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// A profile without an offer list is written as an empty list.
Json OffersContent(const UserData& p) { return Converter::ToJson(p.UserOffers.value_or(std::vector<UserOffer>{})); }

// Searches from the back, so of several records with one id the latest added wins. The pointer
// reaches into the profile's own list: writing through it changes what Save stores, and adding to
// the list may invalidate it.
UserOffer* LastOffer(UserData& p, const std::string& offerId) {
  if (!p.UserOffers) return nullptr;
  for (auto it = p.UserOffers->rbegin(); it != p.UserOffers->rend(); ++it)
    if (it->OfferId == offerId) return &*it;
  return nullptr;
}

// Call before UpdateOffersData and Save, so that the offer conditions already see this payment and
// it is stored with the goods.
void AddPayment(UserData& p, const std::string& productId) {
  UserPaymentData payment;
  payment.PaymentAmount = BankUtil::GetItemPrice(productId);
  payment.PaymentTime = TimeUtil::TimeNow(p);
  PartOf(p.PaymentsData).push_back(payment);
}

// Expects the profile after UpdateOffersData, as the content is taken from it here; callers add
// the wallet and other parts they changed.
APIOffersUpdateMessage OffersAnswer(UserData& p, OffersUtil::OffersLists offers) {
  APIOffersUpdateMessage a;
  a.Code = APIMessageCodes::OK;
  a.Content = OffersContent(p);
  a.ReadyToStartOffers = std::move(offers.readyToStart);
  a.PendingOffers = std::move(offers.pending);
  return a;
}

// Callers return this before their Save, so a refused request leaves the stored profile as it was.
std::string Refused(int code) {
  APIOffersUpdateMessage a;
  a.Code = code;
  return AnswerText(std::move(a));
}

std::string UpdateOffers(const LocalRequest& r) {
  UserData p = r.Load();
  // The refresh works on the loaded profile itself, so it comes before both the save and the
  // answer, which then agree.
  OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
  r.Save(p);
  APIOffersUpdateMessage a = OffersAnswer(p, std::move(offers));
  a.PaymentsData = p.PaymentsData;
  a.UserWallet = p.Wallet;
  a.Boosters = p.Boosters;
  return AnswerText(std::move(a));
}

std::string StartOfferNew(const LocalRequest& r) {
  const std::string offerId = r.Text("offer_id");
  const Offer* offer = OffersUtil::GetOfferData(OffersDataLoader::OffersData(), offerId);
  if (!offer) {
    engine::Log("start_offer_new: no offer \"" + offerId + "\" in the offers file");
    return Refused(APIMessageCodes::OFFER_START_ERROR);
  }
  UserData p = r.Load();
  std::vector<UserOffer>& list = PartOf(p.UserOffers);
  auto it = std::find_if(list.begin(), list.end(), [&](const UserOffer& o) { return o.OfferId == offerId; });
  const bool reused = it != list.end();
  UserOffer fresh;
  // One block below fills either the stored record in place or a local one. The local one joins
  // the list only when complete, because push_back copies it.
  UserOffer& record = reused ? *it : fresh;
  const int64_t now = TimeUtil::TimeNow(p);
  record.OfferId = offer->offerID;
  record.StartTime = now;
  // The sum stops at the largest 64-bit value instead of wrapping into the past. With now at
  // 1,000,000 and a converted lifetime of 3,600,000 the offer ends at 4,600,000.
  record.EndTime = counts::SaturatingAdd64(now, TimeUtil::UnixTimeToTimeToMilliseconds(offer->lifeTime));
  record.OfferGroup = offer->group;
  record.OfferOrder = offer->orderInGroup;
  record.Type = std::string(EnumName(offer->type));
  record.State = static_cast<int>(SpecialOfferState::Active);
  // A restarted offer must not inherit the used last chance or the bought slots of its earlier
  // run; this has to precede CreateSlots.
  if (reused) {
    record.LastChanceUsed = false;
    record.SlotsState.clear();
  }
  // One slot for each pack, so three packs ask for 3; an offer without a pack list asks for a
  // single slot.
  OffersUtil::CreateSlots(record, offer->offerPacks ? static_cast<int>(offer->offerPacks->offerPacks.size()) : 1);
  if (!reused) list.push_back(fresh);
  OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
  r.Save(p);
  return AnswerText(OffersAnswer(p, std::move(offers)));
}

std::string UseOfferLastChance(const LocalRequest& r) {
  UserData p = r.Load();
  // An id the player holds no record of is no error: nothing is marked, and the offers are still
  // refreshed, stored and answered with OK.
  if (UserOffer* record = LastOffer(p, r.Text("offer_id"))) record->LastChanceUsed = true;
  OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
  r.Save(p);
  APIOffersUpdateMessage a = OffersAnswer(p, std::move(offers));
  a.UserWallet = p.Wallet;
  a.Boosters = p.Boosters;
  return AnswerText(std::move(a));
}

std::string BuyOfferSlot(const LocalRequest& r) {
  const std::string offerId = r.Text("offer_id");
  // A request without a slot reads as -1, which the check below refuses.
  const int slot = r.Int("slot", -1);
  const Offer* offer = OffersUtil::GetOfferData(OffersDataLoader::OffersData(), offerId);
  UserData p = r.Load();
  UserOffer* record = LastOffer(p, offerId);
  // Only a held offer and one of its packs can be bought (a slot past the list would grant a
  // pack that does not exist).
  if (!offer || !record || !offer->offerPacks || slot < 0 ||
      static_cast<size_t>(slot) >= offer->offerPacks->offerPacks.size()) {
    engine::Log("buy_offer_slot: no slot " + std::to_string(slot) + " of a held offer \"" + offerId + "\"");
    return Refused(APIMessageCodes::BAD_REQUEST);
  }
  std::vector<int> slots = record->GetSlotsStates();
  // The stored states may be fewer than the packs. Buying slot 2 with one state stored grows the
  // list to three, the gap filled with 0.
  if (slots.size() <= static_cast<size_t>(slot)) slots.resize(static_cast<size_t>(slot) + 1, 0);
  slots[static_cast<size_t>(slot)] = static_cast<int>(SpecialOfferSlotState::Bought);
  record->SetSlotStates(slots);
  const Pack& pack = offer->offerPacks->offerPacks[static_cast<size_t>(slot)];
  // The payment is booked under the pack's product id, not the offer's id, since the price is
  // looked up by product.
  AddPayment(p, pack.productID);
  for (const RewardData& reward : pack.rewards) UserDataUtil::GiveReward(p, reward);
  OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
  r.Save(p);
  APIOffersUpdateMessage a = OffersAnswer(p, std::move(offers));
  a.PaymentsData = p.PaymentsData;
  a.UserWallet = p.Wallet;
  a.Boosters = p.Boosters;
  a.Live = p.Live;
  return AnswerText(std::move(a));
}

std::string AndroidPay(const LocalRequest& r) {
  const std::string itemId = r.Text("itemId");
  // Looked up before the profile is loaded, so an unknown item grants and stores nothing.
  std::optional<BankDataItem> item = BankUtil::GetBankItem(BankDataLoader::BankData(), itemId);
  if (!item) {
    APIPurchaseMessage refused;
    refused.Code = APIMessageCodes::PURCHASE_NOT_EXIST;
    return AnswerText(std::move(refused));
  }
  UserData p = r.Load();
  UserDataUtil::GiveBankDataItem(MoneyEventsDataLoader::MoneyEventsData(), p, *item);
  // These two items also mark the pass as bought, before the answer copies the pass from the
  // profile.
  if (itemId == "seasonpass1" || itemId == "seasonpass2") SeasonPassUtil::SeasonPassPurchased(p);
  AddPayment(p, itemId);
  OffersUtil::OffersLists offers = OffersUtil::UpdateOffersData(OffersDataLoader::OffersData(), p);
  r.Save(p);
  APIPurchaseMessage a;
  a.Code = APIMessageCodes::OK;
  a.ItemId = itemId;
  // No store transaction exists in process.
  a.PurchaseToken = "purchaseToken";
  a.TransactionId = "orderID";
  a.UserLive = p.Live;
  a.UserWallet = p.Wallet;
  a.UserBoosters = p.Boosters;
  a.UserMoneyEvents = p.UserMoneyEvents;
  a.SeasonPass = p.UserSeasonPass;
  a.UserStat = p.UserStat;
  a.PaymentsData = p.PaymentsData;
  a.ReadyToStartOffers = std::move(offers.readyToStart);
  a.PendingOffers = std::move(offers.pending);
  return AnswerText(std::move(a));
}

}  // namespace

void AddOfferHandlers(LocalHandlerTable& t) {
  t["update_offers"] = UpdateOffers;
  t["start_offer_new"] = StartOfferNew;
  t["use_offer_last_chance"] = UseOfferLastChance;
  t["buy_offer_slot"] = BuyOfferSlot;
  t["androidpay"] = AndroidPay;
}
