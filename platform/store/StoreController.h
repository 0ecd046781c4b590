// The store seam of the launcher scene: creates the store adapter of the build's platform mode
// once (Init), connects it when the bank configuration has loaded, and gives screens display
// prices and purchases by product id. When a payment has completed, PaymentCompleted adopts the
// server's answer: the profile's parts, the offer lists, analytics, the bought rewards and, for
// an offer pack, OfferBoughtEvent.
//
// No platform store exists on the desktop: every platform mode gets the StoreStandIn, named
// after the template the platform would use.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/store/IStore.h"
#include "client/IBuildConfiguration.h"

struct APIPurchaseMessage;
struct APIOffersUpdateMessage;

class StoreController : public engine::Component {
 public:
  // One template per platform store.
  std::string androidStoreTemplate = "AndroidStore";
  std::string iosStoreTemplate = "IosStore";
  std::string vkStoreTemplate = "VkStore";
  std::string fbStoreTemplate = "FbStore";
  std::string okStoreTemplate = "OkStore";
  std::string yaStoreTemplate = "YaStore";
  std::string amazonAndroidStoreTemplate = "AmazonAndroidStore";

  template <class V>
  void Fields(V& v) {
    v("androidStoreTemplate", androidStoreTemplate);
    v("iosStoreTemplate", iosStoreTemplate);
    v("vkStoreTemplate", vkStoreTemplate);
    v("fbStoreTemplate", fbStoreTemplate);
    v("okStoreTemplate", okStoreTemplate);
    v("yaStoreTemplate", yaStoreTemplate);
    v("amazonAndroidStoreTemplate", amazonAndroidStoreTemplate);
  }

  // The controller once it has started (or been created by Create).
  static StoreController* Instance() { return instance_; }
  // Creates the object "StoreController" with the component, kept across scene loads.
  static StoreController* Create();

  // Creates the adapter of the platform mode as a child (a mode outside PC..YA creates none)
  // and has the bank configuration's loader connect it once loaded.
  void Init(PlatformMode mode);
  // The template name of a platform mode; empty outside PC..YA.
  std::string TemplateFor(PlatformMode mode) const;

  // Ignored while a payment runs.
  void Purchase(const std::string& itemId);
  bool PayInProcess() const { return Store() && Store()->PayInProcess; }
  // "---" without a connected adapter or a listed product; the first listed currency sign found
  // in the price is replaced by the currency code.
  std::string GetStorePrice(const std::string& itemId) const;
  // The adapter; nullptr before Init or once it is gone.
  IStore* Store() const;

  // Adopts a successful payment answer for the product (see the file comment).
  static void PaymentCompleted(const APIPurchaseMessage& answer, const IStoreItem& item);
  // Adopts the offers of a booked offer pack ("buy_offer_slot"): the player's offer records
  // with the bought slot; PaymentCompleted follows with the rest.
  static void OffersBooked(const APIOffersUpdateMessage& answer);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  IStore* store_ = nullptr;
  engine::Ref<engine::Component> adapter_;
  static inline StoreController* instance_ = nullptr;
};

// The price text with the first sign of the currency-sign list that occurs in it replaced, at
// every occurrence, by the code.
std::string ReplaceCurrencySign(const std::string& price, const std::string& currencyCode);
