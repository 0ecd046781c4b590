// The owner of the one current player profile for the whole run: a singleton component (the
// first instance lives across scene loads, later ones destroy themselves). Answers of the
// server replace parts of the profile in place; the callers then call SendDataUpdatedEvent so
// the registered views mirror it. It also keeps the index of the player's events, answers the
// predicates of features over the profile, keeps a few flags in the key-value store, uploads
// the settings and the seen season-pass progress and hands bought rewards to the rewards
// presentation.
//
//   UserDataManager::Instance()->SetUserData(profileOfTheLoginAnswer);   // posts UserDataReadyEvent
//   UserDataManager::UserData().Wallet->MoneyAmount += 20;
//   UserDataManager::Instance()->SendDataUpdatedEvent();
//
// Everything that reads the profile needs a login first (UserData() throws std::logic_error
// before it).
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/IUserDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "protocol/ConfigRecords.h"
#include "protocol/RewardData.h"
#include "protocol/ServerEnums.h"
#include "protocol/UserData.h"

class UserDataUpdateListener;

// Posted on the static event bus when a new profile becomes the current one.
struct UserDataReadyEvent {};

// One social friend of the player.
struct UserFriendData {
  std::string id;
  std::string name;
  std::string photo;
};

class UserDataManager : public engine::Component, public IUserDataManager {
 public:
  static constexpr const char* kAttackUsedPoolsKey = "ATTACK_USED_POOLS";
  static constexpr const char* kEventPopupKey = "need_event_popup_show";
  static constexpr const char* kBoostersForceUnlockedKey = "BoosterForceUnlocked";

  // The first live instance; nullptr before one exists.
  static UserDataManager* Instance();
  // Creates the object "UserDataManager" with the component, kept across scene loads.
  static UserDataManager* Create();

  // ---- profile and notification ----
  // The current profile; std::logic_error before the first SetUserData.
  static ::UserData& UserData();
  bool HasProfile() const { return userData.has_value(); }
  const ::UserData* CurrentUserData() const override { return userData ? &*userData : nullptr; }

  // Makes it the current profile, rebuilds the events index (leaderboards marked stale) and
  // posts UserDataReadyEvent.
  void SetUserData(::UserData profile);
  // Stores the events part and rebuilds the index from it (a later entry with the same id
  // replaces an earlier one).
  void SetUserEvents(const std::optional<UserEvents>& events, bool resetEventsCache);
  void UserEventResetCache();
  std::optional<UserEventData> GetUserEvent(const std::string& eventId) const;
  const std::vector<std::pair<std::string, UserEventData>>& UserEventsDictionary() const {
    return userEventsDictionary;
  }
  // Ids of the indexed events in state Active, in the index's order.
  std::vector<std::string> GetActiveEvents() const;
  // The same, only those whose end is later than the game clock's now.
  std::vector<std::string> GetActiveAndNotEndEvents() const;

  void AddListener(UserDataUpdateListener* listener);
  void RemoveListener(UserDataUpdateListener* listener);
  // Calls every registered listener that still exists, in registration order, over a copy of
  // the list: listeners added or removed during the calls count from the next notification.
  void SendDataUpdatedEvent();
  size_t ListenerCount() const { return listeners.size(); }

  // ---- identity and settings ----
  std::string UserId() const;
  // "ANDROID" for the mobile build, else the platform mode's member name.
  static std::string Platform();
  std::string UserHash() const;
  // The profile's settings, or default settings (not stored) while the part is absent.
  static UserSettings Settings();
  static void SetSettings(const UserSettings& settings);
  // Makes the settings' language the current one when it is set.
  void UpdateUserSettings();
  // Writes the current language into the settings and posts "update_user_settings".
  void SendUserSettings();
  std::vector<UserFriendData>& Friends() { return _friends; }

  // ---- lives, boosters and start bonuses ----
  int LivesAmount() const;
  int GetBoosterAmount(BoosterType boosterType) const;
  void GiveBooster(BoosterType boosterType, int count);
  // Takes one (other types: nothing) and always notifies the views.
  void UseBooster(BoosterType boosterType);
  bool BoosterUnlocked(BoosterType boosterType) const;
  static int GetBoosterUnlockLevel(BoosterType boosterType);
  static bool StartBonusesUnlocked(int index);
  static int GetStartBonusesUnlockLevel(int index);
  int GetStartBonusesAmount(int index) const;
  void AddStartBonusesAmount(int index, int amount);
  int64_t GetStartBoosterEndlessTimeEnd(int index) const;
  bool StartBonusIsEndless(int index) const;

  // ---- buildings and locations ----
  ::BuildingsData BuildingsData() const;
  void SetBuildingsData(const ::BuildingsData& buildings);
  int GetCurrentBuildingLevel(int buildingIndex) const;
  bool BuildingLevelComplete(int buildingIndex) const;
  // An attacked (negative) building counts as not complete.
  bool AllBuildingsComplete() const;
  bool LevelComplete() const { return AllBuildingsComplete(); }
  // Stars for the next level of the building; INT_MAX at the maximum level.
  int GetBuildingPrice(int buildingIndex) const;
  bool NextMetaLevelAvailable() const;
  bool MetaLevelAvailable(int metaLevel) const;
  // A built level L becomes -L (attacked); level 0 stays.
  static void AttackBuilding(UserBuildings& buildings, int buildingIndex);
  static std::vector<int> GetAttackUsedPool();
  static void SaveAttackUsedPool(const std::vector<int>& pool);
  // Developer function: flips each building between 0 and 1, stores the profile as the
  // in-process server's and notifies the views.
  void UpdateView();

  // ---- predicates of features ----
  static bool DailyBonusAvailableForTake();
  static bool InterstitialAdAvailable();
  static bool LevelCanBeRun(const ::UserData& userData);
  bool SeasonPassAutoTakeRewardsAvailable() const;
  // Posts "update_lase_showed_season_pass" when the shown stick count is behind.
  void UpdateLastShowedSeasonPass();
  static bool ShowEventPopupNeed();
  static void SetShowEventPopupNeed(bool need);
  static bool BoostersForceUnlocked();
  static void SetBoostersForceUnlocked(bool unlocked);

  // ---- rewards ----
  void GiveRewardFromServerChest(const std::vector<RewardData>& rewards);
  void GivePurchasedRewardFromServer(const std::string& sku);
  void ShowPurchasedRewards(const std::string& sku);

  void Awake() override;
  void OnDestroy() override;

  // Event id -> record, in the order the ids first appeared.
  std::vector<std::pair<std::string, UserEventData>> userEventsDictionary;
  std::vector<UserFriendData> _friends;
  std::optional<::UserData> userData;
  std::vector<engine::Ref<UserDataUpdateListener>> listeners;

 private:
  static inline UserDataManager* instance_ = nullptr;
};
