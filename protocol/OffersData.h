// Records of the offers file ("offersData"): offers with their packs, the condition tree that
// decides who may get an offer, and the triggers and actions of an offer.
//
// XML: root "OffersData", one "Offer" per offer; conditions, triggers and actions are
// elements named by their class. JSON (inside answers): keys are the member names; a
// condition, trigger or action is written with its own fields and read back as the base
// class, since answers carry no type information.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Converter.h"
#include "protocol/RewardData.h"
#include "protocol/ServerEnums.h"

enum class ConditionKind {
  Condition,
  LevelCondition,
  PaymentCondition,
  PaymentTimeCondition,
  GroupOrderCondition,
  LastPaymentCondition,
  HasPaymentsCondition,
  TimeSinceOfferStartCondition,
  OfferNeverStartCondition,
  LastOfferBuyCondition,
  OfferNotActiveCondition,
  NegativeCondition,
  OrCondition,
  AndCondition,
};

// The base condition always holds.
struct Condition {
  virtual ~Condition() = default;
  virtual ConditionKind Kind() const { return ConditionKind::Condition; }
  virtual void WriteJson(JsonObjectText&) const {}
};
using ConditionPtr = std::shared_ptr<Condition>;

struct LevelCondition : Condition {
  int minLevel = 0;
  ConditionKind Kind() const override { return ConditionKind::LevelCondition; }
  void WriteJson(JsonObjectText& j) const override { j("minLevel", minLevel); }
};

struct PaymentCondition : Condition {
  float minPaymentAmount = 0;
  float maxPaymentAmount = 0;
  ConditionKind Kind() const override { return ConditionKind::PaymentCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

struct PaymentTimeCondition : Condition {
  int timeAgo = 0;  // seconds
  ConditionKind Kind() const override { return ConditionKind::PaymentTimeCondition; }
  void WriteJson(JsonObjectText& j) const override { j("timeAgo", timeAgo); }
};

struct GroupOrderCondition : Condition {
  int group = 0;
  int previousStartedOffer = 0;
  ConditionKind Kind() const override { return ConditionKind::GroupOrderCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

struct LastPaymentCondition : Condition {
  int timeAgo = 0;  // seconds
  ConditionKind Kind() const override { return ConditionKind::LastPaymentCondition; }
  void WriteJson(JsonObjectText& j) const override { j("timeAgo", timeAgo); }
};

struct HasPaymentsCondition : Condition {
  ConditionKind Kind() const override { return ConditionKind::HasPaymentsCondition; }
};

struct TimeSinceOfferStartCondition : Condition {
  int group = 0;
  std::string offerID;
  OfferType type = OfferType::NoAds;
  int timeAgo = 0;  // seconds
  ConditionKind Kind() const override { return ConditionKind::TimeSinceOfferStartCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

struct OfferNeverStartCondition : Condition {
  int group = 0;
  std::string offerID;
  OfferType type = OfferType::NoAds;
  ConditionKind Kind() const override { return ConditionKind::OfferNeverStartCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

struct LastOfferBuyCondition : Condition {
  int group = 0;
  std::string offerID;
  int timeAgo = 0;  // seconds
  ConditionKind Kind() const override { return ConditionKind::LastOfferBuyCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

struct OfferNotActiveCondition : Condition {
  int group = 0;
  std::string offerID;
  OfferType type = OfferType::NoAds;
  ConditionKind Kind() const override { return ConditionKind::OfferNotActiveCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

// Holds when its child does not; an absent child holds, so the negation fails.
struct NegativeCondition : Condition {
  ConditionPtr condition;
  ConditionKind Kind() const override { return ConditionKind::NegativeCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

struct OrCondition : Condition {
  std::vector<ConditionPtr> conditions;
  ConditionKind Kind() const override { return ConditionKind::OrCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

struct AndCondition : Condition {
  std::vector<ConditionPtr> conditions;
  ConditionKind Kind() const override { return ConditionKind::AndCondition; }
  void WriteJson(JsonObjectText& j) const override;
};

enum class TriggerKind { Trigger, SpentAllMovesTrigger, ChangeScreenTrigger, CloseBankTrigger };

struct Trigger {
  virtual ~Trigger() = default;
  virtual TriggerKind Kind() const { return TriggerKind::Trigger; }
  virtual void WriteJson(JsonObjectText&) const {}
};
using TriggerPtr = std::shared_ptr<Trigger>;
struct SpentAllMovesTrigger : Trigger {
  TriggerKind Kind() const override { return TriggerKind::SpentAllMovesTrigger; }
};
// Fires on a scene change whose direction name ("FromMeta", "FromM3") equals `direction`.
struct ChangeScreenTrigger : Trigger {
  std::string direction;
  TriggerKind Kind() const override { return TriggerKind::ChangeScreenTrigger; }
  void WriteJson(JsonObjectText& j) const override { j("direction", direction); }
};
struct CloseBankTrigger : Trigger {
  TriggerKind Kind() const override { return TriggerKind::CloseBankTrigger; }
};

enum class ActionKind { Action, BankSlotModifyAction, CoinUIModifyAction };

// A look change that an active offer asks of a view.
struct Action {
  virtual ~Action() = default;
  virtual ActionKind Kind() const { return ActionKind::Action; }
};
using ActionPtr = std::shared_ptr<Action>;
struct BankSlotModifyAction : Action {
  ActionKind Kind() const override { return ActionKind::BankSlotModifyAction; }
};
struct CoinUIModifyAction : Action {
  ActionKind Kind() const override { return ActionKind::CoinUIModifyAction; }
};

template <>
struct JsonCodec<ConditionPtr> {
  static void Read(const Json& j, ConditionPtr& out, const std::string& path);
  static Json Write(const ConditionPtr& value);
  static bool ReadKind(JsonToken::Kind kind, ConditionPtr& out);
  static void WriteText(JsonWriter& out, const ConditionPtr& value);
};
template <>
struct JsonCodec<TriggerPtr> {
  static void Read(const Json& j, TriggerPtr& out, const std::string& path);
  static Json Write(const TriggerPtr& value);
  static bool ReadKind(JsonToken::Kind kind, TriggerPtr& out);
  static void WriteText(JsonWriter& out, const TriggerPtr& value);
};
template <>
struct JsonCodec<ActionPtr> {
  static void Read(const Json& j, ActionPtr& out, const std::string& path);
  static Json Write(const ActionPtr& value);
  static bool ReadKind(JsonToken::Kind kind, ActionPtr& out);
  static void WriteText(JsonWriter& out, const ActionPtr& value);
};

struct Pack {
  std::string productID;
  bool noAdIcon = false;
  int discount = 0;  // percent, shown when above 0
  std::vector<RewardData> rewards;
  template <class V>
  void Fields(V& v) {
    v("productID", productID);
    v("noAdIcon", noAdIcon);
    v("discount", discount);
    v("rewards", rewards);
  }
};

struct OfferPacks {
  std::vector<Pack> offerPacks;  // the index is the slot number
  template <class V>
  void Fields(V& v) {
    v("offerPacks", offerPacks);
  }
};

struct Conditions {
  std::vector<ConditionPtr> conditions;  // all must hold
  template <class V>
  void Fields(V& v) {
    v("conditions", conditions);
  }
};

struct Triggers {
  std::vector<TriggerPtr> triggers;
  template <class V>
  void Fields(V& v) {
    v("triggers", triggers);
  }
};

struct Actions {
  std::vector<ActionPtr> actions;
  template <class V>
  void Fields(V& v) {
    v("actions", actions);
  }
};

struct Offer {
  std::string offerID;
  int lifeTime = 0;    // seconds from start to end
  int lastChance = 0;  // seconds before the end
  OfferType type = OfferType::NoAds;
  int group = 0;  // 0 = no group
  int orderInGroup = 0;
  bool pendingOffer = false;
  bool noOfferButton = false;
  std::string sceneName;
  std::optional<OfferPacks> offerPacks;
  std::optional<Conditions> conditions;
  std::optional<Triggers> triggers;
  std::optional<Actions> actions;

  template <class V>
  void Fields(V& v) {
    v("offerID", offerID);
    v("lifeTime", lifeTime);
    v("lastChance", lastChance);
    v("type", type);
    v("group", group);
    v("orderInGroup", orderInGroup);
    v("pendingOffer", pendingOffer);
    v("noOfferButton", noOfferButton);
    v("sceneName", sceneName);
    v("offerPacks", offerPacks);
    v("conditions", conditions);
    v("triggers", triggers);
    v("actions", actions);
  }
};

struct OffersData {
  static constexpr std::string_view kRootName = "OffersData";
  std::vector<Offer> offers;  // file order

  // Reads the XML file. False with `error` set when the text is not the offers format (not
  // XML, another root). An offer is skipped and logged when a value does not fit its
  // attribute, a whole number is outside 0..kMaxConfigNumber, it has no "Conditions" or
  // "OfferPacks", or its conditions nest deeper than 64.
  static bool FromXml(std::string_view text, OffersData& out, std::string* error);
};
