// Records of the XML configuration files (all but the offers file, see OffersData.h).
//
// Format rules: a list is a run of repeated child elements with no wrapper; scalars are
// attributes unless noted; a missing attribute keeps the member's default. Each file record
// names its root element in kRootName.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/Fields.h"
#include "protocol/RewardData.h"
#include "protocol/ServerEnums.h"

namespace cfg {
using engine::Xml::Attribute;
using engine::Xml::Element;
using engine::Xml::Flat;
}  // namespace cfg

// ---- eventsData ----

struct EventSchedule {
  DayOfWeek day = DayOfWeek::Sunday;
  int duration = 0;  // hours
  bool evenWeek = false;
  template <class V>
  void Fields(V& v) {
    v("Day", day, cfg::Attribute);
    v("Duration", duration, cfg::Attribute);
    v("EvenWeek", evenWeek, cfg::Attribute);
  }
};

struct ActiveDuration {
  int duration = 0;  // hours after activation
  template <class V>
  void Fields(V& v) {
    v("Duration", duration, cfg::Attribute);
  }
};

struct EventRewards {
  int targetAmount = 0;  // points of this step on top of the earlier steps
  int chestId = 0;
  std::vector<RewardData> rewards;
  template <class V>
  void Fields(V& v) {
    v("TargetAmount", targetAmount, cfg::Attribute);
    v("ChestId", chestId, cfg::Attribute);
    v("Reward", rewards, cfg::Flat);
  }
};

struct EventData {
  std::string id;
  int unlockLevel = 0;
  EventEntityType target = EventEntityType::None;
  int targetAmount = 0;
  int players = 0;  // above 1 means a competition
  bool autoActivation = false;
  bool autoGiveRewards = false;
  std::vector<EventSchedule> schedule;
  std::optional<ActiveDuration> activeDuration;
  std::vector<RewardData> activationRewards;
  std::vector<EventRewards> eventRewards;
  template <class V>
  void Fields(V& v) {
    v("Id", id, cfg::Attribute);
    v("UnlockLevel", unlockLevel, cfg::Attribute);
    v("Target", target, cfg::Attribute);
    v("TargetAmount", targetAmount, cfg::Attribute);
    v("Players", players, cfg::Attribute);
    v("AutoActivation", autoActivation, cfg::Attribute);
    v("AutoGiveRewards", autoGiveRewards, cfg::Attribute);
    v("Schedule", schedule, cfg::Flat);
    v("ActiveDuration", activeDuration, cfg::Element);
    v("ActivationReward", activationRewards, cfg::Flat);
    v("EventRewards", eventRewards, cfg::Flat);
  }
};

struct EventsData {
  static constexpr std::string_view kRootName = "Events";
  std::vector<EventData> events;
  // A bad entry is skipped (and logged); the others are read.
  static constexpr std::string_view kEntryName = "Event";
  auto& Entries() { return events; }
  template <class V>
  void Fields(V& v) {
    v("Event", events, cfg::Flat);
  }
};

// ---- bankData ----

struct BankDataItem {
  std::string itemId;
  std::string title;
  std::string icon;
  bool special = false;
  bool bestPrice = false;
  bool mostPopular = false;
  std::vector<RewardData> rewards;
  template <class V>
  void Fields(V& v) {
    v("Id", itemId, cfg::Attribute);
    v("Title", title, cfg::Attribute);
    v("Icon", icon, cfg::Attribute);
    v("Special", special, cfg::Attribute);
    v("BestPrice", bestPrice, cfg::Attribute);
    v("MostPopular", mostPopular, cfg::Attribute);
    v("Reward", rewards, cfg::Flat);
  }
};

struct BankData {
  static constexpr std::string_view kRootName = "BankData";
  std::vector<BankDataItem> items;
  // A bad entry is skipped (and logged); the others are read.
  static constexpr std::string_view kEntryName = "Item";
  auto& Entries() { return items; }
  const BankDataItem* Find(std::string_view itemId) const {
    for (const auto& i : items)
      if (i.itemId == itemId) return &i;
    return nullptr;
  }
  template <class V>
  void Fields(V& v) {
    v("Item", items, cfg::Flat);
  }
};

// ---- moneyEventsData ----

struct MoneyEventSchedule {
  bool evenWeek = false;
  template <class V>
  void Fields(V& v) {
    v("EvenWeek", evenWeek, cfg::Attribute);
  }
};

struct MoneyEventRewards {
  std::string purchaseItemId;  // a bank item id, or empty
  int chestId = 0;
  std::vector<RewardData> rewards;
  // The bank item's rewards when `purchaseItemId` names one, else the step's own.
  std::vector<RewardData> GetRewards(const BankData& bank) const {
    if (!purchaseItemId.empty())
      if (const BankDataItem* item = bank.Find(purchaseItemId)) return item->rewards;
    return rewards;
  }
  template <class V>
  void Fields(V& v) {
    v("PurchaseItemId", purchaseItemId, cfg::Attribute);
    v("ChestId", chestId, cfg::Attribute);
    v("Reward", rewards, cfg::Flat);
  }
};

struct MoneyEventData {
  std::string id;
  int unlockLevel = 0;
  std::vector<MoneyEventSchedule> schedule;
  std::vector<MoneyEventRewards> eventRewards;
  template <class V>
  void Fields(V& v) {
    v("Id", id, cfg::Attribute);
    v("UnlockLevel", unlockLevel, cfg::Attribute);
    v("Schedule", schedule, cfg::Flat);
    v("EventRewards", eventRewards, cfg::Flat);
  }
};

struct MoneyEventsData {
  static constexpr std::string_view kRootName = "Events";
  std::vector<MoneyEventData> events;
  // A bad entry is skipped (and logged); the others are read.
  static constexpr std::string_view kEntryName = "Event";
  auto& Entries() { return events; }
  template <class V>
  void Fields(V& v) {
    v("Event", events, cfg::Flat);
  }
};

// ---- eventsBotsData ----

// One possible step of a bot (called Action in the file).
struct BotAction {
  int Points = 0;
  std::string Range;  // "a-b", upper end exclusive; empty when absent
  float Probability = 0;
  template <class V>
  void Fields(V& v) {
    v("Points", Points, cfg::Attribute);
    v("Range", Range, cfg::Attribute);
    v("Probability", Probability, cfg::Attribute);
  }
};

struct Bot {
  int LevelHard = 0;
  int ActionTime = 0;  // seconds between actions
  std::vector<BotAction> Actions;
  template <class V>
  void Fields(V& v) {
    v("LevelHard", LevelHard, cfg::Attribute);
    v("ActionTime", ActionTime, cfg::Attribute);
    v("Action", Actions, cfg::Flat);
  }
};

struct EventBots {
  std::string EventID;
  int MaxPoints = 0;  // 0 = no cap
  std::vector<Bot> Bots;
  template <class V>
  void Fields(V& v) {
    v("EventID", EventID, cfg::Attribute);
    v("MaxPoints", MaxPoints, cfg::Attribute);
    v("Bot", Bots, cfg::Flat);
  }
};

struct EventsBotsData {
  static constexpr std::string_view kRootName = "EventsBotsData";
  std::vector<EventBots> EventsBots;
  // A bad entry is skipped (and logged); the others are read.
  static constexpr std::string_view kEntryName = "EventBots";
  auto& Entries() { return EventsBots; }
  template <class V>
  void Fields(V& v) {
    v("EventBots", EventsBots, cfg::Flat);
  }
};

// ---- seasonPassData ----

struct SeasonPassReward : RewardData {
  int chestId = 0;
  template <class V>
  void Fields(V& v) {
    RewardData::Fields(v);
    if constexpr (IsJsonVisitor<V>) v("chestId", chestId);
    else v("ChestId", chestId, cfg::Attribute);
  }
};

struct SeasonPassRewards {
  int magicSticksCount = 0;  // sticks this step needs on top of the earlier steps
  std::vector<SeasonPassReward> freeRewards;
  std::vector<SeasonPassReward> paidRewards;
  template <class V>
  void Fields(V& v) {
    v("MagicSticksCount", magicSticksCount, cfg::Attribute);
    v("FreeReward", freeRewards, cfg::Flat);
    v("PaidReward", paidRewards, cfg::Flat);
  }
};

struct SeasonPassData {
  static constexpr std::string_view kRootName = "SeasonPass";
  std::vector<SeasonPassRewards> rewards;
  // A reward that does not read (an unknown kind, a bad amount) is skipped and logged, and its
  // step kept, so the later steps keep their places; a step whose count does not read is
  // skipped. False, with the reason, only when the file itself does not read.
  static bool FromXml(std::string_view text, SeasonPassData& out, std::string* error);
  template <class V>
  void Fields(V& v) {
    v("SeasonPassReward", rewards, cfg::Flat);
  }
};

// ---- chestsData ----

struct ChestData {
  std::string chestId;
  std::vector<RewardData> rewards;
  // A copy of the rewards; the id is not copied.
  ChestData Clone() const {
    ChestData c;
    c.rewards = rewards;
    return c;
  }
  template <class V>
  void Fields(V& v) {
    v("Id", chestId, cfg::Attribute);
    v("Reward", rewards, cfg::Flat);
  }
};

struct ChestsData {
  static constexpr std::string_view kRootName = "Chests";
  std::vector<ChestData> chests;
  // A bad entry is skipped (and logged); the others are read.
  static constexpr std::string_view kEntryName = "Chests";
  auto& Entries() { return chests; }
  template <class V>
  void Fields(V& v) {
    v("Chests", chests, cfg::Flat);
  }
};

// ---- dailyBonusData ----

struct DailyBonusItemContent {
  RewardType type = RewardType::Gold;
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    v("Type", type, cfg::Attribute);
    v("Amount", amount, cfg::Attribute);
  }
};

struct DailyBonusItem {
  std::vector<DailyBonusItemContent> content;
  template <class V>
  void Fields(V& v) {
    v("Content", content, cfg::Flat);
  }
};

struct MonthlyBonusItem {
  int rewardDay = 0;
  std::vector<DailyBonusItemContent> content;
  template <class V>
  void Fields(V& v) {
    v("RewardDay", rewardDay, cfg::Attribute);
    v("Content", content, cfg::Flat);
  }
};

struct DailyBonusData {
  static constexpr std::string_view kRootName = "DailyBonusData";
  std::vector<DailyBonusItem> items;
  std::vector<MonthlyBonusItem> monthlyItems;
  template <class V>
  void Fields(V& v) {
    v("Item", items, cfg::Flat);
    v("MonthlyItem", monthlyItems, cfg::Flat);
  }
};

// ---- fortuneWheelRewardsData ----

struct FortuneWheelsRewardPackItem {
  RewardType reward = RewardType::Gold;
  int amount = 0;
  template <class V>
  void Fields(V& v) {
    v("RewardType", reward, cfg::Element);
    v("Amount", amount, cfg::Element);
  }
};

// One wheel sector: its rewards, all granted together, and its starting count in the pool.
struct FortuneWheelsRewardPack {
  std::vector<FortuneWheelsRewardPackItem> items;
  int poolAmount = 0;
  template <class V>
  void Fields(V& v) {
    v("Item", items, cfg::Flat);
    v("PoolAmount", poolAmount, cfg::Element);
  }
};

struct FortuneWheelsRewardsData {
  static constexpr std::string_view kRootName = "WheelRewards";
  std::vector<FortuneWheelsRewardPack> packs;  // in sector order
  template <class V>
  void Fields(V& v) {
    v("Pack", packs, cfg::Flat);
  }
};

// ---- buildingsPriceData ----

struct LevelPriceData {
  std::vector<int> prices;  // star price of building level n+1
  template <class V>
  void Fields(V& v) {
    v("Price", prices, cfg::Flat);
  }
};

struct BuildingsPriceData {
  static constexpr std::string_view kRootName = "BuildingsPrice";
  std::vector<LevelPriceData> locations;  // the first is meta level 1
  template <class V>
  void Fields(V& v) {
    v("Location", locations, cfg::Flat);
  }
};

// ---- movesData ----

struct MoveData {
  std::string levelId;  // "12", or "Chest_GG_LL" for a chest level
  int movesCount = 0;
  int hard = 0;  // only 1 is hard
  bool IsHard() const { return hard == 1; }
  template <class V>
  void Fields(V& v) {
    v("Id", levelId, cfg::Attribute);
    v("Moves", movesCount, cfg::Attribute);
    v("Hard", hard, cfg::Attribute);
  }
};

struct MovesData {
  static constexpr std::string_view kRootName = "Moves";
  std::vector<MoveData> moves;
  std::vector<MoveData> chestMoves;
  template <class V>
  void Fields(V& v) {
    v("Moves", moves, cfg::Flat);
    v("ChestMoves", chestMoves, cfg::Flat);
  }
};

// ---- maxMetaLevel ----

struct MaxMetaLevelData {
  static constexpr std::string_view kRootName = "MaxMetaLevelData";
  int MaxMetaLevel = 0;
  template <class V>
  void Fields(V& v) {
    v("MaxMetaLevel", MaxMetaLevel, cfg::Attribute);
  }
};

// ---- specialOffersData (cached, read by no rule) ----

struct SpecialOfferDataItem {
  std::string itemId;
  int duration = 0;
  std::string icon;
  std::string packId;
  template <class V>
  void Fields(V& v) {
    v("Id", itemId, cfg::Attribute);
    v("Duration", duration, cfg::Attribute);
    v("Icon", icon, cfg::Attribute);
    v("PackId", packId, cfg::Attribute);
  }
};

struct SpecialOfferData {
  static constexpr std::string_view kRootName = "SpecialOfferData";
  std::vector<SpecialOfferDataItem> items;
  // A bad entry is skipped (and logged); the others are read.
  static constexpr std::string_view kEntryName = "Item";
  auto& Entries() { return items; }
  template <class V>
  void Fields(V& v) {
    v("Item", items, cfg::Flat);
  }
};

// Five building levels of a location, in building order.
struct BuildingsData {
  std::array<int, 5> data{};
};
