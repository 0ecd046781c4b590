// Records into which the server's answers are read. Every answer has an integer Code (200 is
// success) whose text is APIMessageCodes::GetCodeMessage(Code).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/APIMessageCodes.h"
#include "protocol/Converter.h"
#include "protocol/OffersData.h"
#include "protocol/RewardData.h"
#include "protocol/UserData.h"

// The envelope: a code and the content kept exactly as it came.
struct APIMessage {
  // Starts at 0, not 200, so a record that was never filled does not pass for a success.
  int Code = 0;
  Json Content;  // null when absent

  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  // An empty JSON string still counts as content: this is true for it although ContentText()
  // returns "", so testing the text for emptiness is a different check.
  bool HasContent() const { return !Content.is_null(); }
  // The content as text: a JSON string as it stands (a configuration file's XML), anything
  // else as its JSON text; "" when absent.
  std::string ContentText() const;
  // Reads the content into a record with the server's JSON rules.
  template <class T>
  bool ReadContent(T& out, std::string* error = nullptr) const {
    try {
      // Content may be a JSON value or a string that itself holds JSON text. An object
      // {"Amount":5} goes straight to FromJson, but the string "{\"Amount\":5}" has to be parsed
      // by Read first, since FromJson would see a single text value in it. A null Content is not a
      // string, so it takes the FromJson path too; ask HasContent() first where absence has its
      // own meaning.
      if (Content.is_string()) return Converter::Read(Content.get_ref<const std::string&>(), out, error);
      // Failure here arrives as an exception, not as a result as with Read, so getting past this
      // call means the record was read.
      Converter::FromJson(Content, out);
      return true;
    } catch (const ConverterError& e) {
      // The caller may pass no error string. Only ConverterError is turned into false; other
      // exceptions leave the function. `out` is not reset here, so use it only after true.
      if (error) *error = e.what();
      return false;
    }
  }

  // Hands each member to the visitor under its JSON key. The quoted key is the server's name and
  // must stay, while the C++ member may be renamed. A member that is not listed here is invisible
  // to every visitor.
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Content", Content);
  }
};

// The added keys sit beside Content in the answer, not inside it, so they are filled by Fields and
// need no ReadContent call.
struct APILoginMessage : APIMessage {
  bool CrysConvertation = false;
  // The optional keeps "no list" apart from an empty list. Check it before use, as dereferencing
  // an unset one is undefined behaviour.
  std::optional<std::vector<Offer>> ReadyToStartOffers;
  std::optional<std::vector<Offer>> PendingOffers;
  template <class V>
  void Fields(V& v) {
    // A member template cannot be virtual, so this Fields hides the base one. Without this call
    // Code and Content would not be visited, and Code would stay 0. The static type decides which
    // version runs: visiting through an APIMessage& reaches the envelope's two members only.
    APIMessage::Fields(v);
    v("CrysConvertation", CrysConvertation);
    v("ReadyToStartOffers", ReadyToStartOffers);
    v("PendingOffers", PendingOffers);
  }
};

struct APIEventActivateMessage : APIMessage {
  // The leading :: is needed because member and type share a name: inside the struct, UserEvents
  // means the member, and ::UserEvents reaches the global type.
  std::optional<::UserEvents> UserEvents;
  std::optional<::UserLive> UserLive;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserBoosters> UserBoosters;
  template <class V>
  void Fields(V& v) {
    APIMessage::Fields(v);
    v("UserEvents", UserEvents);
    v("UserLive", UserLive);
    v("UserWallet", UserWallet);
    v("UserBoosters", UserBoosters);
  }
};

// Its Content is a typed list in place of the envelope's raw value.
struct APIEventLeaderboardDataMessage {
  // Declared here because the struct has no base; deriving from APIMessage would leave a second,
  // raw Content beside the typed one. ContentText and ReadContent therefore do not exist for this
  // answer.
  int Code = 0;
  std::optional<std::vector<UserDataEventLeaderBoard>> Content;
  std::optional<::UserEvents> UserEvents;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Content", Content);
    v("UserEvents", UserEvents);
  }
};

struct APIOffersUpdateMessage : APIMessage {
  std::optional<std::vector<Offer>> ReadyToStartOffers;
  std::optional<std::vector<Offer>> PendingOffers;
  std::optional<::UserWallet> UserWallet;
  std::optional<UserBoosters> Boosters;
  std::optional<std::vector<UserPaymentData>> PaymentsData;
  std::optional<UserLive> Live;
  template <class V>
  void Fields(V& v) {
    APIMessage::Fields(v);
    v("ReadyToStartOffers", ReadyToStartOffers);
    v("PendingOffers", PendingOffers);
    v("UserWallet", UserWallet);
    // Keys differ from answer to answer. Boosters and lives are "Boosters" and "Live" here but
    // "UserBoosters" and "UserLive" in APIPurchaseMessage, so a line copied between records may
    // carry the wrong key.
    v("Boosters", Boosters);
    v("PaymentsData", PaymentsData);
    v("Live", Live);
  }
};

struct APIPurchaseMessage : APIMessage {
  std::optional<::UserLive> UserLive;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserBoosters> UserBoosters;
  std::optional<::UserMoneyEvents> UserMoneyEvents;
  // No :: is needed, as the member is called SeasonPass and does not hide the type.
  // APILevelCompleteMessage names its member after the type and does need it.
  std::optional<UserSeasonPass> SeasonPass;
  std::optional<::UserStat> UserStat;
  OptText ItemId;
  OptText PurchaseToken;
  OptText TransactionId;
  std::optional<std::vector<UserPaymentData>> PaymentsData;
  std::optional<std::vector<Offer>> ReadyToStartOffers;
  std::optional<std::vector<Offer>> PendingOffers;
  template <class V>
  void Fields(V& v) {
    APIMessage::Fields(v);
    v("UserLive", UserLive);
    v("UserWallet", UserWallet);
    v("UserBoosters", UserBoosters);
    v("UserMoneyEvents", UserMoneyEvents);
    v("SeasonPass", SeasonPass);
    v("UserStat", UserStat);
    v("ItemId", ItemId);
    v("PurchaseToken", PurchaseToken);
    v("TransactionId", TransactionId);
    v("PaymentsData", PaymentsData);
    v("ReadyToStartOffers", ReadyToStartOffers);
    v("PendingOffers", PendingOffers);
  }
};

struct APIRewardMessage : APIMessage {
  std::optional<std::vector<RewardData>> Rewards;
  // A second list, set independently of Rewards; code that shows everything gained has to walk
  // both.
  std::optional<std::vector<RewardData>> ChestRewards;
  // A plain int cannot tell a 0 that was sent from a value that was never set.
  int RewardPoolIndex = 0;
  template <class V>
  void Fields(V& v) {
    APIMessage::Fields(v);
    v("Rewards", Rewards);
    v("ChestRewards", ChestRewards);
    v("RewardPoolIndex", RewardPoolIndex);
  }
};

// With no APIMessage base there is no Content; everything arrives in typed members. Code meant for
// all answers can rely on Code, ToString and Fields by name, in a template, but not on an
// APIMessage reference.
struct APIStartLevelMessage {
  int Code = 0;
  std::optional<UserLive> Live;
  std::optional<UserBoosters> Boosters;
  std::optional<::UserEvents> UserEvents;
  std::optional<UserSeasonPass> SeasonPass;
  std::optional<std::vector<Offer>> ReadyToStartOffers;
  std::optional<std::vector<Offer>> PendingOffers;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Live", Live);
    v("Boosters", Boosters);
    v("UserEvents", UserEvents);
    v("SeasonPass", SeasonPass);
    v("ReadyToStartOffers", ReadyToStartOffers);
    v("PendingOffers", PendingOffers);
  }
};

// How many of an event's counted items one level added.
struct EventEntitiesData {
  OptText EventId;
  int Amount = 0;
  template <class V>
  void Fields(V& v) {
    v("EventId", EventId);
    v("Amount", Amount);
  }
};

// One unlocked step with its own reward list. If a level unlocks steps 2 and 3 of an event, that
// event's entry holds two of these, with RewardIndex 2 and 3, and the lists stay apart.
struct EventRewardsDataItem {
  int RewardIndex = 0;
  std::optional<std::vector<RewardData>> Rewards;
  template <class V>
  void Fields(V& v) {
    v("RewardIndex", RewardIndex);
    v("Rewards", Rewards);
  }
};

// The event rewards that one level's progress unlocked.
struct EventRewardsData {
  OptText EventId;
  std::optional<std::vector<EventRewardsDataItem>> Rewards;
  template <class V>
  void Fields(V& v) {
    v("EventId", EventId);
    // The key "Rewards" occurs at two depths with different elements: EventRewardsDataItem here,
    // RewardData inside each of those.
    v("Rewards", Rewards);
  }
};

struct APILevelCompleteMessage {
  int Code = 0;
  int GameLevel = 0;
  std::optional<UserWallet> Wallet;
  std::optional<UserLive> Live;
  std::optional<::UserEvents> UserEvents;
  std::optional<::UserMoneyEvents> UserMoneyEvents;
  std::optional<::UserSeasonPass> UserSeasonPass;
  std::optional<::UserBoosters> UserBoosters;
  std::optional<::UserChestLevels> UserChestLevels;
  // A flat list, unlike EventRewards, whose RewardData lie two lists deeper, under an event and
  // then a step.
  std::optional<std::vector<RewardData>> Rewards;
  std::optional<std::vector<EventRewardsData>> EventRewards;
  std::optional<std::vector<EventEntitiesData>> EventEntitiesAmount;
  bool X2WasActive = false;
  std::optional<std::vector<Offer>> ReadyToStartOffers;
  std::optional<std::vector<Offer>> PendingOffers;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("GameLevel", GameLevel);
    // The key is "Wallet" in this answer alone; the other records here that carry a wallet use
    // "UserWallet".
    v("Wallet", Wallet);
    v("Live", Live);
    v("UserEvents", UserEvents);
    v("UserMoneyEvents", UserMoneyEvents);
    v("UserSeasonPass", UserSeasonPass);
    v("UserBoosters", UserBoosters);
    v("UserChestLevels", UserChestLevels);
    v("Rewards", Rewards);
    v("EventRewards", EventRewards);
    v("EventEntitiesAmount", EventEntitiesAmount);
    v("X2WasActive", X2WasActive);
    v("ReadyToStartOffers", ReadyToStartOffers);
    v("PendingOffers", PendingOffers);
  }
};

struct APIBuildMessage {
  int Code = 0;
  // Not optional, so an unfilled record shows 0 stars. Look at Code before taking this over as the
  // player's count.
  int UserStars = 0;
  std::optional<UserLive> Live;
  std::optional<UserBoosters> Boosters;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserBuildings> UserBuildings;
  std::optional<::UserFortuneWheel> UserFortuneWheel;
  std::optional<std::vector<RewardData>> Rewards;
  std::optional<std::vector<RewardData>> ChestRewards;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("UserStars", UserStars);
    v("Live", Live);
    v("Boosters", Boosters);
    v("UserWallet", UserWallet);
    v("UserBuildings", UserBuildings);
    v("UserFortuneWheel", UserFortuneWheel);
    v("Rewards", Rewards);
    v("ChestRewards", ChestRewards);
  }
};

struct APIBuyBoostersMessage {
  int Code = 0;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserBoosters> UserBoosters;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("UserWallet", UserWallet);
    v("UserBoosters", UserBoosters);
  }
};

struct APIBuyLiveMessage {
  int Code = 0;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserLive> UserLive;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("UserWallet", UserWallet);
    v("UserLive", UserLive);
  }
};

struct APIChestLevelsUnlockMessage {
  int Code = 0;
  std::optional<UserChestLevels> ChestLevels;
  std::optional<::UserWallet> UserWallet;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    // The same type travels as "UserChestLevels" in APILevelCompleteMessage.
    v("ChestLevels", ChestLevels);
    v("UserWallet", UserWallet);
  }
};

struct APITakeDailyBonusMessage {
  int Code = 0;
  std::optional<UserLive> Live;
  std::optional<UserBoosters> Boosters;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserFortuneWheel> UserFortuneWheel;
  std::optional<UserDailyBonus> DailyBonus;
  std::optional<std::vector<RewardData>> Rewards;
  // Kept apart from Rewards, so a screen that lists only Rewards leaves these out.
  std::optional<std::vector<RewardData>> MonthlyRewards;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Live", Live);
    v("Boosters", Boosters);
    v("UserWallet", UserWallet);
    v("UserFortuneWheel", UserFortuneWheel);
    v("DailyBonus", DailyBonus);
    v("Rewards", Rewards);
    v("MonthlyRewards", MonthlyRewards);
  }
};

// The wheel's answer is the daily bonus answer plus one key, so a field added to the base is
// visited for both.
struct APIRollFortuneWheelMessage : APITakeDailyBonusMessage {
  int RewardIndex = 0;  // the wheel sector won
  template <class V>
  void Fields(V& v) {
    // The base has its own Code rather than an envelope beneath it, so leaving this call out would
    // lose Code along with every other shared field.
    APITakeDailyBonusMessage::Fields(v);
    v("RewardIndex", RewardIndex);
  }
};

// This record and the two after it have the same layout except for one member: UserEvents here,
// then UserMoneyEvents, then UserSeasonPass. They share no base, so a change to a common field has
// to be made three times.
struct APITakeEventRewardMessage {
  int Code = 0;
  std::optional<UserLive> Live;
  std::optional<UserBoosters> Boosters;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserEvents> UserEvents;
  std::optional<std::vector<RewardData>> Rewards;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Live", Live);
    v("Boosters", Boosters);
    v("UserWallet", UserWallet);
    v("UserEvents", UserEvents);
    v("Rewards", Rewards);
  }
};

struct APITakeMoneyEventRewardMessage {
  int Code = 0;
  std::optional<UserLive> Live;
  std::optional<UserBoosters> Boosters;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserMoneyEvents> UserMoneyEvents;
  std::optional<std::vector<RewardData>> Rewards;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Live", Live);
    v("Boosters", Boosters);
    v("UserWallet", UserWallet);
    v("UserMoneyEvents", UserMoneyEvents);
    v("Rewards", Rewards);
  }
};

struct APITakeSeasonPassRewardMessage {
  int Code = 0;
  std::optional<UserLive> Live;
  std::optional<UserBoosters> Boosters;
  std::optional<::UserWallet> UserWallet;
  std::optional<::UserSeasonPass> UserSeasonPass;
  std::optional<std::vector<RewardData>> Rewards;
  std::string ToString() const { return APIMessageCodes::GetCodeMessage(Code); }
  template <class V>
  void Fields(V& v) {
    v("Code", Code);
    v("Live", Live);
    v("Boosters", Boosters);
    v("UserWallet", UserWallet);
    // The key is "UserSeasonPass" here and in APILevelCompleteMessage, but "SeasonPass" in
    // APIPurchaseMessage and APIStartLevelMessage.
    v("UserSeasonPass", UserSeasonPass);
    v("Rewards", Rewards);
  }
};
