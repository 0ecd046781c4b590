// The two popups that sell boosters for coins: three of an in-level booster during a level
// (opened by a booster button with no count left) and three of a start bonus pack on the play
// screen. Each shows the item and its price, sends one purchase when the wallet holds the
// price and takes the wallet and boosters from the answer; too few coins open the bank.
//
//   Screens::Instance()->ShowScreen(ScreenType::BuyBooster, std::any(BoosterType::Hammer), true);
#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "protocol/FormData.h"
#include "protocol/ServerEnums.h"
#include "shell/ButtonComponent.h"
#include "shell/ScreenBase.h"

struct APIBuyBoostersMessage;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// What a buy button did.
enum class BuyPress { Busy, Bank, Posted };

// What both popups share: the texts, the guard against a second purchase, and the purchase
// itself (the wallet checked against the price, then one request).
class CoinPurchasePopup : public ScreenBase {
 public:
  engine::Ref<engine::Text> header, description, priceText;
  bool buyInProcess = false;

  template <class V>
  void Fields(V& v) {
    ScreenBase::Fields(v);
    v("header", header);
    v("description", description);
    v("priceText", priceText);
  }

 protected:
  // Shows the price and the localized texts, and only the icon at `shown`.
  void ShowItem(const std::vector<engine::Ref<engine::GameObject>>& icons, int shown, int price,
                const std::string& headerKey, const std::string& descriptionKey);
  // Not while a purchase waits; the bank when the wallet holds less than `price`; else posts
  // `endpoint` and hands its answer to `answered` (once the popup is gone, a purchase made
  // still reaches the profile).
  BuyPress Purchase(int price, std::string_view endpoint, FormData form,
                    std::function<void(CoinPurchasePopup&, const APIBuyBoostersMessage&)> answered);
  // Code 200: the answer's wallet and boosters replace the profile's (true); other codes show
  // the error window and change nothing.
  bool TakeAnswer(const APIBuyBoostersMessage& message);
  // The answer's wallet and boosters into the profile (false without one).
  static bool TakeIntoProfile(const APIBuyBoostersMessage& message);
};

class BuyBoosterPopup : public CoinPurchasePopup {
 public:
  // One icon object per booster type (0 to 3); only the shown type's is on.
  std::vector<engine::Ref<engine::GameObject>> icons;
  BoosterType boosterType = BoosterType::Hammer;

  template <class V>
  void Fields(V& v) {
    CoinPurchasePopup::Fields(v);
    v("icons", icons);
  }

  static const char* HeaderKey(BoosterType type);
  static const char* DescriptionKey(BoosterType type);

  using ScreenBase::Show;
  // `data`: the BoosterType to sell; without it the last one stays.
  void Show(const std::any& data) override;
  BuyPress BuyBooster();
  // `bought`: the type the purchase was for (the shown one when unset).
  void BuyContinueResponse(const APIBuyBoostersMessage& message, std::optional<BoosterType> bought = std::nullopt);
};

class BuyStartBonusPopup : public CoinPurchasePopup {
 public:
  std::vector<engine::Ref<engine::GameObject>> startBonusesIcons;
  int startBonusIndex = 0;

  template <class V>
  void Fields(V& v) {
    CoinPurchasePopup::Fields(v);
    v("startBonusesIcons", startBonusesIcons);
  }

  int StartBonusPrice() const;
  // "StartBonusPack" + (index + 1) + "Header" / "Desc".
  static std::string HeaderKey(int index);
  static std::string DescriptionKey(int index);

  using ScreenBase::Show;
  // `data`: the pack index (int); without it the last one stays.
  void Show(const std::any& data) override;
  BuyPress BuyBonus();
  // `bought`: the pack the purchase was for (the shown one when unset).
  void BuyStartBonusResponse(const APIBuyBoostersMessage& message, std::optional<int> bought = std::nullopt);
};

// The buy button of either popup: calls the popup above it.
class BuyBoosterPopupButton : public ButtonComponent {
 public:
  void OnClick() override;
};
