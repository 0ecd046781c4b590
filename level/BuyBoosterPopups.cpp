/*
 * Sells boosters and start bonus packs for coins through one shared purchase path. Showing a popup
 * picks the item, its price and its texts; a press goes through Purchase, which checks the coins
 * and posts the request. The answer goes through TakeAnswer, which frees the popup for another
 * press and copies the new wallet and boosters into the profile. Only after that does each popup
 * report the sale, tell the level and change the screen.
 */
#include "level/BuyBoosterPopups.h"

#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "platform/analytics/AnalyticsUtil.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "protocol/UserData.h"
#include "rules/PriceUtils.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(BuyBoosterPopup, "BuyBoosterPopup");
ENGINE_COMPONENT(BuyStartBonusPopup, "BuyStartBonusPopup");
ENGINE_COMPONENT(BuyBoosterPopupButton, "BuyBoosterPopupButton");

namespace {
UserDataManager* Profile() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? users : nullptr;
}

// A missing profile or wallet counts as 0 coins, so a press at any positive price then leads to
// the bank.
int Coins() {
  UserDataManager* users = Profile();
  const UserData* p = users ? users->CurrentUserData() : nullptr;
  return p && p->Wallet ? p->Wallet->MoneyAmount : 0;
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

void ReportBuy(const std::string& entity) {
  if (UserDataManager* users = Profile())
    AnalyticsUtil::BuyForGold(users->UserId(), UserDataManager::Platform(), entity);
}

}  // namespace

// ---- shared ----

void CoinPurchasePopup::ShowItem(const std::vector<engine::Ref<engine::GameObject>>& icons, int shown, int price,
                                 const std::string& headerKey, const std::string& descriptionKey) {
  // `shown` is an index into `icons`, so the icon order must match the booster type values or pack
  // indexes. Empty slots are skipped.
  for (size_t i = 0; i < icons.size(); ++i)
    if (engine::GameObject* icon = icons[i].Get()) icon->SetActive(static_cast<int>(i) == shown);
  SetText(priceText.Get(), std::to_string(price));
  SetText(header.Get(), ServerServices::Localize(headerKey));
  SetText(description.Get(), ServerServices::Localize(descriptionKey));
}

BuyPress CoinPurchasePopup::Purchase(int price, std::string_view endpoint, FormData form,
                                     std::function<void(CoinPurchasePopup&, const APIBuyBoostersMessage&)> answered) {
  // One request at a time: a second press before the answer would buy twice.
  if (buyInProcess) return BuyPress::Busy;
  if (Coins() < price) {
    if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::Bank, true);
    return BuyPress::Bank;
  }
  // Checked before the flag is raised, so a press without a network helper doesn't block later
  // ones.
  NetworkHelper* net = NetworkHelper::Instance();
  if (!net) return BuyPress::Busy;
  buyInProcess = true;
  // The popup may be gone when the answer arrives, so the callback holds a Ref and tests it first.
  engine::Ref<CoinPurchasePopup> self(this);
  net->Post<APIBuyBoostersMessage>(std::string(endpoint), std::move(form),
                                   [self, answered = std::move(answered)](const APIBuyBoostersMessage& m) {
                                     if (CoinPurchasePopup* me = self.Get()) answered(*me, m);
                                     // The server has charged: the profile shows it without the popup too.
                                     else if (m.Code == APIMessageCodes::OK) TakeIntoProfile(m);
                                   });
  return BuyPress::Posted;
}

// Clears the busy flag first, whatever the code, so a failed purchase can be tried again. False
// means an error, already shown to the player, or no profile to update; callers then stop.
bool CoinPurchasePopup::TakeAnswer(const APIBuyBoostersMessage& m) {
  buyInProcess = false;
  if (m.Code != APIMessageCodes::OK) {
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), m.ToString(), "", nullptr);
    return false;
  }
  return TakeIntoProfile(m);
}

bool CoinPurchasePopup::TakeIntoProfile(const APIBuyBoostersMessage& m) {
  UserDataManager* users = Profile();
  if (!users) return false;
  UserData& p = UserDataManager::UserData();
  // A part the answer leaves out keeps its present value in the profile. The update event comes
  // after both, so listeners such as the booster counts see the wallet and boosters together.
  if (m.UserWallet) p.Wallet = m.UserWallet;
  if (m.UserBoosters) p.Boosters = m.UserBoosters;
  users->SendDataUpdatedEvent();
  return true;
}

// ---- boosters ----

const char* BuyBoosterPopup::HeaderKey(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return "HammerTitle";
    case BoosterType::HorizontalLine: return "HorizontalLineBoosterTitle";
    case BoosterType::VerticalLine: return "VerticalLineBoosterTitle";
    default: return "HandTitle";
  }
}

const char* BuyBoosterPopup::DescriptionKey(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer: return "HammerBuyHint";
    case BoosterType::HorizontalLine: return "HorizontalLineBoosterBuyHint";
    case BoosterType::VerticalLine: return "VerticalLineBoosterBuyHint";
    default: return "HandBuyHint";
  }
}

void BuyBoosterPopup::Show(const std::any& data) {
  ScreenBase::Show(data);
  // The pointer form of any_cast gives null for another type or empty data, so the popup then
  // shows the last booster again. A plain int doesn't match BoosterType.
  if (const auto* type = std::any_cast<BoosterType>(&data)) {
    // Only the four boosters are sold; anything else keeps the last one.
    if (static_cast<int>(*type) >= 0 && static_cast<int>(*type) <= 3) boosterType = *type;
  }
  ShowItem(icons, static_cast<int>(boosterType), PriceUtils::BoosterPrice(boosterType), HeaderKey(boosterType),
           DescriptionKey(boosterType));
}

BuyPress BuyBoosterPopup::BuyBooster() {
  // The answer counts the type bought, even if the popup shows another one by then.
  const BoosterType bought = boosterType;
  return Purchase(PriceUtils::BoosterPrice(bought), APIPaths::BUY_BOOSTER,
                  FormData{{"booster", static_cast<int64_t>(bought)}},
                  [bought](CoinPurchasePopup& me, const APIBuyBoostersMessage& m) {
                    // The cast holds because Purchase hands back the very popup it was called on,
                    // here a BuyBoosterPopup.
                    static_cast<BuyBoosterPopup&>(me).BuyContinueResponse(m, bought);
                  });
}

void BuyBoosterPopup::BuyContinueResponse(const APIBuyBoostersMessage& message, std::optional<BoosterType> bought) {
  if (!TakeAnswer(message)) return;
  // Without a passed type, the one on display is taken as bought.
  const BoosterType type = bought.value_or(boosterType);
  ReportBuy(std::string(EnumName(type)));
  // The level is told the amount and whether it was the hand before the game screen is shown
  // again.
  if (ILevelLaunch* level = GameFlowServices::level)
    level->BoostersBought(type == BoosterType::Hand, PriceUtils::kBoughtPerPurchase);
  if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::MainGame, true);
}

// ---- start bonus packs ----

int BuyStartBonusPopup::StartBonusPrice() const { return PriceUtils::StartBonusPrice(startBonusIndex); }

// Keys count from 1 while indexes count from 0: index 0 gives "StartBonusPack1Header", index 2
// "StartBonusPack3Header".
std::string BuyStartBonusPopup::HeaderKey(int index) { return "StartBonusPack" + std::to_string(index + 1) + "Header"; }

std::string BuyStartBonusPopup::DescriptionKey(int index) {
  return "StartBonusPack" + std::to_string(index + 1) + "Desc";
}

void BuyStartBonusPopup::Show(const std::any& data) {
  ScreenBase::Show(data);
  // Only indexes 0 to 2 are accepted; other data keeps the last pack.
  if (const int* index = std::any_cast<int>(&data); index && *index >= 0 && *index <= 2) startBonusIndex = *index;
  ShowItem(startBonusesIcons, startBonusIndex, StartBonusPrice(), HeaderKey(startBonusIndex),
           DescriptionKey(startBonusIndex));
}

BuyPress BuyStartBonusPopup::BuyBonus() {
  // Copied now, since the popup may show another pack by the time the answer comes.
  const int bought = startBonusIndex;
  return Purchase(StartBonusPrice(), APIPaths::BUY_START_BONUS,
                  FormData{{"start_bonus_index", static_cast<int64_t>(bought)}},
                  [bought](CoinPurchasePopup& me, const APIBuyBoostersMessage& m) {
                    static_cast<BuyStartBonusPopup&>(me).BuyStartBonusResponse(m, bought);
                  });
}

void BuyStartBonusPopup::BuyStartBonusResponse(const APIBuyBoostersMessage& message, std::optional<int> bought) {
  if (!TakeAnswer(message)) return;
  const int index = bought.value_or(startBonusIndex);
  // The reported name keeps the index from 0, unlike the text keys: the first pack is
  // "startBooster0".
  ReportBuy("startBooster" + std::to_string(index));
  // Bought to be used: the pack is on for the coming level.
  if (ILevelLaunch* level = GameFlowServices::level) level->SetStartBoosterSelected(index, true);
  if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::PlayMeta, false);
}

void BuyBoosterPopupButton::OnClick() {
  // One button component serves both popups: the parent it sits under decides what is bought, and
  // under neither a click does nothing.
  if (auto* booster = GetComponentInParent<BuyBoosterPopup>()) booster->BuyBooster();
  else if (auto* pack = GetComponentInParent<BuyStartBonusPopup>()) pack->BuyBonus();
}
