// The player's profile as the server sends it, split into parts, with the accessors of the
// lists that travel inside the parts as embedded JSON texts or comma-separated texts.
//
// Parts that may be absent (JSON null) are std::optional; texts that are null by default are
// std::optional<std::string>. Getters return fresh records and setters write the whole list
// back. The event lists, read on nearly every request, are read once per text (EmbeddedList)
// and can be read in place; the other embedded texts are read at each call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Converter.h"
#include "protocol/RewardData.h"
#include "protocol/ServerEnums.h"

using OptText = std::optional<std::string>;

// The records of a list carried as embedded JSON text, read once per text: a getter reads the
// text only when it is not the one last read or set, on this list or (for the next request's
// fresh profile) on this thread. Not for two threads at once.
template <class T>
class EmbeddedList {
 public:
  // The list in `text` (empty when absent or unreadable; an unreadable one is logged as `what`).
  // The reference holds while this list lives, until its next Set or a Get of another text.
  const std::vector<T>& Get(const OptText& text, std::string_view what) const;
  // Writes `list` into `text`.
  void Set(OptText& text, const std::vector<T>& list);
  void Set(OptText& text, std::vector<T>&& list);

 private:
  struct Read {
    std::string text;
    std::vector<T> list;
    bool written = false;  // `text` is Write(list): an equal list gives the same text again
  };
  // True when `text` already holds `list` as written here.
  bool Holds(const OptText& text, const std::vector<T>& list) const;
  void Write(OptText& text, std::vector<T>&& list);
  // The latest text read or set on this thread, of any list of this kind.
  static std::shared_ptr<const Read>& Latest();
  mutable std::shared_ptr<const Read> last_;  // shared by copies; never changed once made
};

struct UserSettings {
  int Id = 0;
  std::string Lang;
  int SoundEnabled = 1;
  int MusicEnabled = 1;
  int VibrationEnabled = 1;
  int TimeLapse = 0;  // seconds added to the real clock by the game clock
  int UserDataId = 0;

  UserSettings Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Lang", Lang);
    v("SoundEnabled", SoundEnabled);
    v("MusicEnabled", MusicEnabled);
    v("VibrationEnabled", VibrationEnabled);
    v("TimeLapse", TimeLapse);
    v("UserDataId", UserDataId);
  }
};

struct UserWallet {
  int Id = 0;
  int MoneyAmount = 3000;
  int CrystalsAmount = 0;
  int StarsAmount = 0;
  int UserDataId = 0;

  UserWallet Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("MoneyAmount", MoneyAmount);
    v("CrystalsAmount", CrystalsAmount);
    v("StarsAmount", StarsAmount);
    v("UserDataId", UserDataId);
  }
};

// Building levels of the current location; a negative level is an attacked building.
struct UserBuildings {
  int Id = 0;
  int Building1 = 0;
  int Building2 = 0;
  int Building3 = 0;
  int Building4 = 0;
  int Building5 = 0;
  int UserDataId = 0;

  UserBuildings Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Building1", Building1);
    v("Building2", Building2);
    v("Building3", Building3);
    v("Building4", Building4);
    v("Building5", Building5);
    v("UserDataId", UserDataId);
  }
};

struct UserLive {
  int Id = 0;
  int EnergyAmount = 5;
  int64_t AddEnergyTime = 0;       // when the next life is due; 0 = no refill running
  int64_t EndlessLiveEndTime = 0;  // 0 = none
  int UserDataId = 0;

  UserLive Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("EnergyAmount", EnergyAmount);
    v("AddEnergyTime", AddEnergyTime);
    v("EndlessLiveEndTime", EndlessLiveEndTime);
    v("UserDataId", UserDataId);
  }
};

struct UserBoosters {
  int Id = 0;
  int StartBonuses1Amount = 3;
  int StartBonuses2Amount = 3;
  int StartBonuses3Amount = 3;
  int HammerBooster = 3;
  int HandBooster = 3;
  int HorizontalLineBooster = 3;
  int VerticalLineBooster = 3;
  int WinStack = 0;
  int LastWinStack = 0;
  int64_t EndlessStartBooster1EndTime = 0;
  int64_t EndlessStartBooster2EndTime = 0;
  int64_t EndlessStartBooster3EndTime = 0;
  int64_t EndlessMultiplierX2 = 0;
  int UserDataId = 0;

  UserBoosters Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("StartBonuses1Amount", StartBonuses1Amount);
    v("StartBonuses2Amount", StartBonuses2Amount);
    v("StartBonuses3Amount", StartBonuses3Amount);
    v("HammerBooster", HammerBooster);
    v("HandBooster", HandBooster);
    v("HorizontalLineBooster", HorizontalLineBooster);
    v("VerticalLineBooster", VerticalLineBooster);
    v("WinStack", WinStack);
    v("LastWinStack", LastWinStack);
    v("EndlessStartBooster1EndTime", EndlessStartBooster1EndTime);
    v("EndlessStartBooster2EndTime", EndlessStartBooster2EndTime);
    v("EndlessStartBooster3EndTime", EndlessStartBooster3EndTime);
    v("EndlessMultiplierX2", EndlessMultiplierX2);
    v("UserDataId", UserDataId);
  }
};

struct UserFortuneWheel {
  int Id = 0;
  int SpinsAmount = 0;
  std::string SpinsRewardsPool;  // comma-separated counts, one per wheel pack; "" = not filled
  int UserDataId = 0;

  UserFortuneWheel Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("SpinsAmount", SpinsAmount);
    v("SpinsRewardsPool", SpinsRewardsPool);
    v("UserDataId", UserDataId);
  }
};

struct UserDailyBonus {
  int Id = 0;
  int64_t DailyBonusEnterTime = 0;
  int DailyBonusCurrentDay = 0;
  std::string DailyBonusReadyRewards;  // comma-separated flags, one per day of the 7-day cycle
  int64_t MonthlyBonusEnterTime = 0;
  int MonthlyBonusCurrentDay = 0;
  std::string MonthlyBonusReadyRewards;  // comma-separated flags, one per monthly reward day
  int UserDataId = 0;

  UserDailyBonus Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("DailyBonusEnterTime", DailyBonusEnterTime);
    v("DailyBonusCurrentDay", DailyBonusCurrentDay);
    v("DailyBonusReadyRewards", DailyBonusReadyRewards);
    v("MonthlyBonusEnterTime", MonthlyBonusEnterTime);
    v("MonthlyBonusCurrentDay", MonthlyBonusCurrentDay);
    v("MonthlyBonusReadyRewards", MonthlyBonusReadyRewards);
    v("UserDataId", UserDataId);
  }
};

struct UserStat {
  int Id = 0;
  int64_t FirstEnterTime = 0;
  int64_t LastEnterTime = 0;
  int SessionsAmount = 0;
  int AttackAmount = 0;
  int RaidAmount = 0;
  float PayAmount = 0;
  std::string EventsLostStat;  // embedded JSON: event id -> competitions lost in a row
  OptText Platform;
  int UserDataId = 0;
  std::string AdCampaignId;
  std::string AdGroupId;
  std::string AdId;

  UserStat Copy() const;
  std::map<std::string, int> GetEventsLostStat() const;
  void SetGetEventsLostStat(const std::map<std::string, int>& stat);

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("FirstEnterTime", FirstEnterTime);
    v("LastEnterTime", LastEnterTime);
    v("SessionsAmount", SessionsAmount);
    v("AttackAmount", AttackAmount);
    v("RaidAmount", RaidAmount);
    v("PayAmount", PayAmount);
    v("EventsLostStat", EventsLostStat);
    v("Platform", Platform);
    v("UserDataId", UserDataId);
    v("AdCampaignId", AdCampaignId);
    v("AdGroupId", AdGroupId);
    v("AdId", AdId);
  }
};

// One row of an event leaderboard.
struct UserDataEventLeaderBoard {
  int Id = 0;
  std::string UserName;
  bool GoldAvatar = false;
  std::string AvatarUrl;
  int Counter = 0;
  int SavedPlace = 0;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserName", UserName);
    v("GoldAvatar", GoldAvatar);
    v("AvatarUrl", AvatarUrl);
    v("Counter", Counter);
    v("SavedPlace", SavedPlace);
  }
};

// One opponent in a competition.
struct UserEventOpponentData {
  int UserId = 0;  // plain opponents 1, 2, ...; bots -1, -2, ...
  int CounterOffset = 0;
  int Counter = 0;
  int SavedPlace = 0;
  int BotLevelHard = 0;  // 0 = not a bot
  int64_t BotLastUpdateTime = 0;
  OptText BotPlayerData;  // embedded JSON of one UserDataEventLeaderBoard

  bool operator==(const UserEventOpponentData&) const = default;
  std::optional<UserDataEventLeaderBoard> GetBotPlayerData() const;
  void SetBotPlayerData(const UserDataEventLeaderBoard& row);

  template <class V>
  void Fields(V& v) {
    v("UserId", UserId);
    v("CounterOffset", CounterOffset);
    v("Counter", Counter);
    v("SavedPlace", SavedPlace);
    v("BotLevelHard", BotLevelHard);
    v("BotLastUpdateTime", BotLastUpdateTime);
    v("BotPlayerData", BotPlayerData);
  }
};

// One event of the player.
struct UserEventData {
  OptText Id;
  EventState State = EventState::Available;
  int CurrentRewardIndex = 0;
  int ShareCounter = 0;
  int ActiveEventCounter = 0;
  int SavedPlace = 0;
  int64_t EndTime = 0;
  std::optional<std::vector<UserEventOpponentData>> EventOpponentsData;

  bool operator==(const UserEventData&) const = default;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("State", State);
    v("CurrentRewardIndex", CurrentRewardIndex);
    v("ShareCounter", ShareCounter);
    v("ActiveEventCounter", ActiveEventCounter);
    v("SavedPlace", SavedPlace);
    v("EndTime", EndTime);
    v("EventOpponentsData", EventOpponentsData);
  }
};

struct UserEvents {
  int Id = 0;
  OptText UserEventsJson;  // embedded JSON: list of UserEventData
  int UserDataId = 0;
  EmbeddedList<UserEventData> events;  // the records of UserEventsJson

  UserEvents Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserEventsJson", UserEventsJson);
    v("UserDataId", UserDataId);
  }
};

struct UserMoneyEventData {
  OptText Id;
  int ScreenShowed = 0;
  int CurrentRewardIndex = 0;
  int64_t EndTime = 0;

  bool operator==(const UserMoneyEventData&) const = default;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("ScreenShowed", ScreenShowed);
    v("CurrentRewardIndex", CurrentRewardIndex);
    v("EndTime", EndTime);
  }
};

struct UserMoneyEvents {
  int Id = 0;
  OptText UserEventsJson;  // embedded JSON: list of UserMoneyEventData
  int UserDataId = 0;
  EmbeddedList<UserMoneyEventData> events;  // the records of UserEventsJson

  UserMoneyEvents Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserEventsJson", UserEventsJson);
    v("UserDataId", UserDataId);
  }
};

struct UserSeasonPass {
  int Id = 0;
  std::string SeasonPassId;
  bool FirstPurchased = false;
  bool TutorialWatched = false;
  bool Purchased = false;
  int MagicSticks = 0;
  int LastShowedMagicSticks = 0;
  int Coins = 0;
  std::string TakenFreeRewards;  // embedded JSON: step indexes
  std::string TakenPaidRewards;  // embedded JSON: step indexes
  int State = 0;                 // SeasonPassState
  int64_t EndTime = 0;
  int UserDataId = 0;

  UserSeasonPass Copy() const;
  std::vector<int> GetTakenFreeRewardsList() const;
  void SetTakenFreeRewardsList(const std::vector<int>& list);
  std::vector<int> GetTakenPaidRewardsList() const;
  void SetTakenPaidRewardsList(const std::vector<int>& list);

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("SeasonPassId", SeasonPassId);
    v("FirstPurchased", FirstPurchased);
    v("TutorialWatched", TutorialWatched);
    v("Purchased", Purchased);
    v("MagicSticks", MagicSticks);
    v("LastShowedMagicSticks", LastShowedMagicSticks);
    v("Coins", Coins);
    v("TakenFreeRewards", TakenFreeRewards);
    v("TakenPaidRewards", TakenPaidRewards);
    v("State", State);
    v("EndTime", EndTime);
    v("UserDataId", UserDataId);
  }
};

// The rewards of the three chests of the chest levels.
struct ChestsRewardsData {
  std::optional<std::vector<RewardData>> chest1Reward;
  std::optional<std::vector<RewardData>> chest2Reward;
  std::optional<std::vector<RewardData>> chest3Reward;

  template <class V>
  void Fields(V& v) {
    v("chest1Reward", chest1Reward);
    v("chest2Reward", chest2Reward);
    v("chest3Reward", chest3Reward);
  }
};

struct UserChestLevels {
  int Id = 0;
  int UserDataId = 0;
  int State = 0;  // ChestsState
  int LevelGroup = 0;
  int LastMaxGroup = 0;
  int Level = 0;
  int KeysAmount = 0;
  OptText ChestsRewards;   // embedded JSON: one ChestsRewardsData
  OptText RewardForGiven;  // embedded JSON: list of RewardData; empty = no reward waiting
  int64_t EndTime = 0;

  UserChestLevels Copy() const;
  ChestsRewardsData GetChestsRewards() const;
  void SetChestsRewards(const std::optional<std::vector<RewardData>>& chest1Reward,
                        const std::optional<std::vector<RewardData>>& chest2Reward,
                        const std::optional<std::vector<RewardData>>& chest3Reward);
  std::optional<std::vector<RewardData>> GetRewardForGiven() const;
  void SetRewardForGiven(const std::optional<std::vector<RewardData>>& rewards);
  // The chest (0 to 2) that the next key counts towards.
  int GetNextChestIndex() const;
  bool ChestLevelsIsActive() const { return State != static_cast<int>(ChestsState::Complete); }
  bool RewardTakeAvailable() const { return GetRewardForGiven().has_value(); }

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserDataId", UserDataId);
    v("State", State);
    v("LevelGroup", LevelGroup);
    v("LastMaxGroup", LastMaxGroup);
    v("Level", Level);
    v("KeysAmount", KeysAmount);
    v("ChestsRewards", ChestsRewards);
    v("RewardForGiven", RewardForGiven);
    v("EndTime", EndTime);
  }
};

// One offer started for the player.
struct UserOffer {
  int Id = 0;
  int UserDataId = 0;
  std::string OfferId;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  int OfferGroup = 0;
  int OfferOrder = 0;
  std::string Type;  // OfferType member name
  bool LastChanceUsed = false;
  std::string SlotsState;  // embedded JSON: one SpecialOfferSlotState per pack
  int State = 0;           // SpecialOfferState

  UserOffer Copy() const;
  // Only while no slots exist: [0], or [0,0] for exactly two packs.
  void CreateSlots(int slotsCount);
  std::vector<int> GetSlotsStates() const;
  void SetSlotStates(const std::vector<int>& states);

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserDataId", UserDataId);
    v("OfferId", OfferId);
    v("StartTime", StartTime);
    v("EndTime", EndTime);
    v("OfferGroup", OfferGroup);
    v("OfferOrder", OfferOrder);
    v("Type", Type);
    v("LastChanceUsed", LastChanceUsed);
    v("SlotsState", SlotsState);
    v("State", State);
  }
};

// One payment.
struct UserPaymentData {
  int Id = 0;
  int UserDataId = 0;
  std::string ItemId;
  std::string OrderId;
  int64_t PaymentTime = 0;
  float PaymentAmount = 0;
  std::string PurchaseToken;
  std::string Version;
  std::string Origin;
  int GameLevel = 0;

  UserPaymentData Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserDataId", UserDataId);
    v("ItemId", ItemId);
    v("OrderId", OrderId);
    v("PaymentTime", PaymentTime);
    v("PaymentAmount", PaymentAmount);
    v("PurchaseToken", PurchaseToken);
    v("Version", Version);
    v("Origin", Origin);
    v("GameLevel", GameLevel);
  }
};

struct UserSpecialOffer {
  int Id = 0;
  std::string OfferId;
  int64_t EndTime = 0;
  int State = 0;  // SpecialOfferState

  UserSpecialOffer Copy() const;
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("OfferId", OfferId);
    v("EndTime", EndTime);
    v("State", State);
  }
};

// Another player's location as shown to this player.
struct UserDataPreview {
  int Id = 0;
  OptText UserName;
  OptText AvatarUrl;
  int MetaLevel = 1;
  std::optional<UserBuildings> Buildings;
  // The shields the player holds, when the server tells (the visit screen shows a shield).
  std::optional<int> Shields;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserName", UserName);
    v("AvatarUrl", AvatarUrl);
    v("MetaLevel", MetaLevel);
    v("Buildings", Buildings);
    v("Shields", Shields);
  }
};

struct UserDataLeaderBoard {
  int Id = 0;
  OptText UserName;
  OptText AvatarUrl;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserName", UserName);
    v("AvatarUrl", AvatarUrl);
  }
};

// The profile.
struct UserData {
  int Id = 0;
  std::string UserId;
  std::string Asid;
  OptText UserHash;
  std::string UserName;
  std::string AvatarUrl;
  int MetaLevel = 1;
  int GameLevel = 1;
  std::optional<UserSettings> Settings = UserSettings{};
  std::optional<UserWallet> Wallet = UserWallet{};
  std::optional<UserBuildings> Buildings = UserBuildings{};
  std::optional<UserLive> Live = UserLive{};
  std::optional<UserBoosters> Boosters = UserBoosters{};
  std::optional<UserFortuneWheel> FortuneWheel = UserFortuneWheel{};
  std::optional<UserDailyBonus> DailyBonus = UserDailyBonus{};
  std::optional<struct UserStat> UserStat = ::UserStat{};
  std::optional<struct UserEvents> UserEvents;
  std::optional<struct UserMoneyEvents> UserMoneyEvents;
  std::optional<struct UserSeasonPass> UserSeasonPass;
  std::optional<struct UserChestLevels> UserChestLevels;
  std::optional<std::vector<UserSpecialOffer>> SpecialOffers;
  std::optional<std::vector<UserOffer>> UserOffers = std::vector<UserOffer>{};
  std::optional<std::vector<UserPaymentData>> PaymentsData = std::vector<UserPaymentData>{};

  UserData() = default;
  // Another player's location: the preview's fields and buildings, no other parts.
  explicit UserData(const UserDataPreview& preview);

  UserDataPreview ToPreview() const;
  UserDataLeaderBoard ToLeaderBoard() const;

  // The event list in place: it holds while this profile lives, until the next set of its
  // events (or a change of UserEventsJson).
  const std::vector<UserEventData>& UserEventList() const;
  std::vector<UserEventData> GetUserEvents() const { return UserEventList(); }
  std::optional<UserEventData> GetUserEvent(std::string_view eventId) const;
  void SetUserEvent(const UserEventData& event);
  void SetUserEvents(const std::vector<UserEventData>& events);
  void SetUserEvents(std::vector<UserEventData>&& events);

  const std::vector<UserMoneyEventData>& UserMoneyEventList() const;
  std::vector<UserMoneyEventData> GetUserMoneyEvents() const { return UserMoneyEventList(); }
  std::optional<UserMoneyEventData> GetUserMoneyEvent(std::string_view eventId) const;
  void SetUserMoneyEvent(const UserMoneyEventData& event);
  void SetUserMoneyEvents(const std::vector<UserMoneyEventData>& events);
  void SetUserMoneyEvents(std::vector<UserMoneyEventData>&& events);

  // A new profile with the identity fields left at their defaults (see the copy table).
  UserData Copy() const;

  // The stored text's order, for the store's 4 KB pages: a commit that keeps the text's length
  // rewrites only the pages whose bytes changed (one that changes it rewrites them all), and
  // the value's last page always holds its last 3,500 bytes. So what is set once comes first
  // and the parts nearly every request changes (levels, lives, boosters, wallet) last, after
  // the event lists. Readers take any order.
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("UserId", UserId);
    v("Asid", Asid);
    v("UserHash", UserHash);
    v("UserName", UserName);
    v("AvatarUrl", AvatarUrl);
    v("Settings", Settings);
    v("Buildings", Buildings);
    v("FortuneWheel", FortuneWheel);
    v("DailyBonus", DailyBonus);
    v("UserStat", UserStat);
    v("PaymentsData", PaymentsData);
    v("SpecialOffers", SpecialOffers);
    v("UserOffers", UserOffers);
    v("UserEvents", UserEvents);
    v("UserMoneyEvents", UserMoneyEvents);
    v("UserChestLevels", UserChestLevels);
    v("UserSeasonPass", UserSeasonPass);
    v("MetaLevel", MetaLevel);
    v("GameLevel", GameLevel);
    v("Live", Live);
    v("Boosters", Boosters);
    v("Wallet", Wallet);
  }
};

// Comma-separated integer lists ("1,0,0,0,0,0,0"). Reading stops at `maxCount` entries and
// reads an entry that is not an integer as 0, so a damaged text never overruns a fixed table
// nor shifts the entries after it.
std::vector<int> ParseCommaSeparatedInts(std::string_view text, size_t maxCount = 1024);
std::string JoinCommaSeparatedInts(const std::vector<int>& values);
