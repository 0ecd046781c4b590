/*
 * Holds the player's profile and answers the game's questions about it, from boosters and
 * buildings to events and season pass. SetUserData stores the profile and announces it; later
 * edits change that copy in memory, and SendDataUpdatedEvent passes it to the listeners. Readers
 * such as LivesAmount fall back to 0 without a profile, while code that goes through the static
 * UserData() throws until one is set. GameFlowServices pointers may be null and are checked before
 * use. A few flags and the attack pool live in the key-value store, apart from the profile.
 */
#include "client/UserDataManager.h"

#include <algorithm>
#include <stdexcept>

#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "client/UserDataUpdateListener.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "rules/BuildingsUtil.h"
#include "rules/SeasonPassUtil.h"
#include "rules/TimeUtil.h"

namespace {

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// The amount field of a booster or start bonus, const or not with the profile.
template <class U>
auto BoosterSlot(U& user, BoosterType type) -> decltype(&user.Boosters->HammerBooster) {
  // With a const profile the result is a const int*, otherwise an int*, so one switch serves
  // readers and writers. Null means that the profile has no boosters record or the type has no
  // amount, and callers must check for it.
  if (!user.Boosters) return nullptr;
  auto& b = *user.Boosters;
  switch (type) {
    case BoosterType::Hammer: return &b.HammerBooster;
    case BoosterType::Hand: return &b.HandBooster;
    case BoosterType::HorizontalLine: return &b.HorizontalLineBooster;
    case BoosterType::VerticalLine: return &b.VerticalLineBooster;
    default: return nullptr;
  }
}

template <class U>
auto StartBonusSlot(U& user, int index) -> decltype(&user.Boosters->StartBonuses1Amount) {
  if (!user.Boosters) return nullptr;
  auto& b = *user.Boosters;
  switch (index) {
    case 0: return &b.StartBonuses1Amount;
    case 1: return &b.StartBonuses2Amount;
    case 2: return &b.StartBonuses3Amount;
    default: return nullptr;
  }
}

NetworkHelper& Net() {
  NetworkHelper* net = NetworkHelper::Instance();
  return net ? *net : *NetworkHelper::Create();
}

}  // namespace

UserDataManager* UserDataManager::Instance() { return instance_; }

UserDataManager* UserDataManager::Create() {
  if (instance_) return instance_;
  engine::GameObject* go = engine::GameObject::Create("UserDataManager");
  engine::SceneManager::DontDestroyOnLoad(go);
  return go->AddComponent<UserDataManager>();
}

void UserDataManager::Awake() {
  if (instance_ && instance_ != this) {
    // A second manager removes its whole object. As instance_ is not that manager, its OnDestroy
    // returns early and the first one stays registered.
    engine::Destroy(gameObject());
    return;
  }
  instance_ = this;
  // Takes the slot only when it is empty, so a profile manager installed earlier is kept.
  // OnDestroy likewise clears the slot only if it points to this object.
  if (!ServerServices::userDataManager) ServerServices::userDataManager = this;
}

void UserDataManager::OnDestroy() {
  if (instance_ != this) return;
  instance_ = nullptr;
  if (ServerServices::userDataManager == this) ServerServices::userDataManager = nullptr;
}

// ---- profile and notification ----

::UserData& UserDataManager::UserData() {
  // Throws instead of handing out an empty profile, so code that edits through UserData() cannot
  // run before login.
  if (!instance_ || !instance_->userData)
    throw std::logic_error("UserDataManager::UserData: no profile before the login answer");
  return *instance_->userData;
}

void UserDataManager::SetUserData(::UserData profile) {
  userData = std::move(profile);
  // The event index is rebuilt before the ready event goes out, so its handlers can already call
  // GetUserEvent for the new profile.
  SetUserEvents(userData->UserEvents, true);
  engine::EventBus<UserDataReadyEvent>::Post(UserDataReadyEvent{});
}

void UserDataManager::SetUserEvents(const std::optional<UserEvents>& events, bool resetEventsCache) {
  // Comes before the profile check, so the leaderboards' cache is dropped even when there is no
  // profile to update.
  if (resetEventsCache && GameFlowServices::leaderboards) GameFlowServices::leaderboards->ResetEventsCache();
  if (!userData) return;
  // SetUserData and UserEventResetCache pass the profile's own field here. The assignment then
  // changes nothing, and the call just rebuilds the index.
  userData->UserEvents = events;
  userEventsDictionary.clear();
  for (const UserEventData& e : userData->GetUserEvents()) {
    std::string id = e.Id.value_or("");
    // Ids stay unique and in order of first appearance, and the last data wins: events A, B, A
    // give A with its second data, then B. Events without an id share the empty key.
    auto it = std::find_if(userEventsDictionary.begin(), userEventsDictionary.end(),
                           [&](const auto& entry) { return entry.first == id; });
    if (it != userEventsDictionary.end()) it->second = e;
    else userEventsDictionary.emplace_back(std::move(id), e);
  }
}

void UserDataManager::UserEventResetCache() {
  if (userData) SetUserEvents(userData->UserEvents, true);
}

std::optional<UserEventData> UserDataManager::GetUserEvent(const std::string& eventId) const {
  for (const auto& [id, e] : userEventsDictionary)
    if (id == eventId) return e;
  return std::nullopt;
}

std::vector<std::string> UserDataManager::GetActiveEvents() const {
  std::vector<std::string> ids;
  for (const auto& [id, e] : userEventsDictionary)
    if (e.State == EventState::Active) ids.push_back(id);
  return ids;
}

std::vector<std::string> UserDataManager::GetActiveAndNotEndEvents() const {
  std::vector<std::string> ids;
  if (!userData) return ids;
  const int64_t now = TimeUtil::TimeNow(*userData);
  // An Active state is not enough, as the end must also lie strictly ahead: with EndTime 500 an
  // event is listed at 499 and left out at 500.
  for (const auto& [id, e] : userEventsDictionary)
    if (e.State == EventState::Active && e.EndTime > now) ids.push_back(id);
  return ids;
}

void UserDataManager::AddListener(UserDataUpdateListener* listener) {
  if (!listener) return;
  // A listener registered twice would be called twice per update, so a repeated call is ignored.
  for (const auto& l : listeners)
    if (l.Get() == listener) return;
  listeners.emplace_back(listener);
}

void UserDataManager::RemoveListener(UserDataUpdateListener* listener) {
  // Also sweeps out references whose listener has been destroyed, which keeps the list from
  // filling up with dead entries.
  std::erase_if(listeners, [listener](const engine::Ref<UserDataUpdateListener>& l) {
    return l.Get() == nullptr || l.Get() == listener;
  });
}

void UserDataManager::SendDataUpdatedEvent() {
  if (!userData) return;
  // Iterates over a copy because a listener may add or remove listeners while it is called, which
  // would invalidate iterators into the member. One added during the round is first called in the
  // next; one removed but still alive is still called in this round.
  const std::vector<engine::Ref<UserDataUpdateListener>> copy = listeners;
  for (const auto& l : copy) {
    // A listener may drop the profile's owner with it (a scene change from a view), so the
    // profile is looked up again for every call.
    UserDataUpdateListener* listener = l.Get();
    if (!listener || !userData) continue;
    listener->UserDataUpdated(*userData);
  }
}

// ---- identity and settings ----

std::string UserDataManager::UserId() const { return std::to_string(userData ? userData->Id : 0); }

std::string UserDataManager::Platform() {
  return NetworkHelper::PlatformName(ServerServices::Build().GetPlatformMode());
}

std::string UserDataManager::UserHash() const {
  return userData && userData->UserHash ? *userData->UserHash : std::string();
}

UserSettings UserDataManager::Settings() {
  // Returns a copy, or defaults when there is none. A change takes effect only when it is handed
  // back through SetSettings.
  if (instance_ && instance_->userData && instance_->userData->Settings) return *instance_->userData->Settings;
  return UserSettings{};
}

void UserDataManager::SetSettings(const UserSettings& settings) { UserData().Settings = settings; }

void UserDataManager::UpdateUserSettings() {
  UserSettings s = Settings();
  // An empty Lang means that no language was saved, so the current one stays.
  if (!s.Lang.empty() && GameFlowServices::language) GameFlowServices::language->SetCurrentLanguage(s.Lang);
}

void UserDataManager::SendUserSettings() {
  UserSettings s = Settings();
  if (GameFlowServices::language) s.Lang = GameFlowServices::language->CurrentLanguage();
  // The profile is updated before the request is made and the answer is ignored. Without a profile
  // SetSettings throws, so nothing is sent.
  SetSettings(s);
  FormData data;
  data.Set("settings", Converter::Write(s));
  Net().Post<APIMessage>(std::string(APIPaths::UPDATE_USER_SETTINGS), std::move(data), [](const APIMessage&) {});
}

// ---- lives, boosters and start bonuses ----

int UserDataManager::LivesAmount() const { return userData && userData->Live ? userData->Live->EnergyAmount : 0; }

int UserDataManager::GetBoosterAmount(BoosterType boosterType) const {
  if (!userData) return 0;
  const int* slot = BoosterSlot(*userData, boosterType);
  return slot ? *slot : 0;
}

void UserDataManager::GiveBooster(BoosterType boosterType, int count) {
  if (boosterType == BoosterType::None) {
    engine::Log("Can't add Booster None type");
    return;
  }
  if (int* slot = BoosterSlot(UserData(), boosterType)) *slot += count;
}

void UserDataManager::UseBooster(BoosterType boosterType) {
  // A type without a slot changes nothing, but the listeners are still told. GiveBooster, by
  // contrast, leaves notifying to its caller.
  if (int* slot = BoosterSlot(UserData(), boosterType)) *slot -= 1;
  SendDataUpdatedEvent();
}

bool UserDataManager::BoosterUnlocked(BoosterType boosterType) const {
  // Checked before the profile, so the override works even when none is loaded.
  if (BoostersForceUnlocked()) return true;
  // The level is inclusive: Hand is locked at GameLevel 13 and open at 14. Types without a level
  // of their own get 0 from GetBoosterUnlockLevel.
  return userData && userData->GameLevel >= GetBoosterUnlockLevel(boosterType);
}

int UserDataManager::GetBoosterUnlockLevel(BoosterType boosterType) {
  switch (boosterType) {
    case BoosterType::Hammer: return 8;
    case BoosterType::Hand: return 14;
    case BoosterType::HorizontalLine: return 19;
    case BoosterType::VerticalLine: return 17;
    default: return 0;
  }
}

bool UserDataManager::StartBonusesUnlocked(int index) {
  // Only indexes 0 to 2 can be locked. For those, and without the override, a profile is required,
  // because UserData() throws otherwise.
  if (index < 0 || index > 2) return true;
  if (BoostersForceUnlocked()) return true;
  return UserData().GameLevel >= GetStartBonusesUnlockLevel(index);
}

int UserDataManager::GetStartBonusesUnlockLevel(int index) { return index >= 0 && index <= 2 ? 7 : 0; }

int UserDataManager::GetStartBonusesAmount(int index) const {
  if (!userData) return 0;
  const int* slot = StartBonusSlot(*userData, index);
  return slot ? *slot : 0;
}

void UserDataManager::AddStartBonusesAmount(int index, int amount) {
  if (int* slot = StartBonusSlot(UserData(), index)) *slot += amount;
}

int64_t UserDataManager::GetStartBoosterEndlessTimeEnd(int index) const {
  if (!userData || !userData->Boosters) return 0;
  const UserBoosters& b = *userData->Boosters;
  switch (index) {
    case 0: return b.EndlessStartBooster1EndTime;
    case 1: return b.EndlessStartBooster2EndTime;
    case 2: return b.EndlessStartBooster3EndTime;
    default: return 0;
  }
}

bool UserDataManager::StartBonusIsEndless(int index) const {
  if (!userData || index < 0 || index > 2) return false;
  // The end itself no longer counts: an end time of 1000 gives true at 999 and false at 1000.
  return GetStartBoosterEndlessTimeEnd(index) - TimeUtil::TimeNow(*userData) > 0;
}

// ---- buildings and locations ----

::BuildingsData UserDataManager::BuildingsData() const {
  return BuildingsUtil::GetBuildingsData(userData && userData->Buildings ? *userData->Buildings : UserBuildings{});
}

void UserDataManager::SetBuildingsData(const ::BuildingsData& buildings) {
  ::UserData& user = UserData();
  if (!user.Buildings) user.Buildings.emplace();
  BuildingsUtil::SetBuildingsData(*user.Buildings, buildings);
}

int UserDataManager::GetCurrentBuildingLevel(int buildingIndex) const {
  return userData ? BuildingsUtil::GetBuildingLevel(*userData, buildingIndex) : 0;
}

bool UserDataManager::BuildingLevelComplete(int buildingIndex) const {
  if (!userData) return false;
  // The maximum depends on the location, so the same building level can be complete in one
  // MetaLevel and not in another.
  return GetCurrentBuildingLevel(buildingIndex) >= BuildingsUtil::GetMaxBuildingLevel(userData->MetaLevel);
}

bool UserDataManager::AllBuildingsComplete() const {
  if (!userData) return false;
  const int count = BuildingsUtil::GetBuildingsAmount(userData->MetaLevel);
  const int max = BuildingsUtil::GetMaxBuildingLevel(userData->MetaLevel);
  // Stops at the location's own count and never passes index 4. With a count of 4, indexes 0 to 3
  // are checked.
  for (int i = 0; i < 5 && i < count; ++i)
    if (GetCurrentBuildingLevel(i) < max) return false;
  return true;
}

int UserDataManager::GetBuildingPrice(int buildingIndex) const {
  // A finished building has no next level to buy, and INT_MAX keeps it out of reach of any balance
  // compared with it.
  if (BuildingLevelComplete(buildingIndex)) return INT_MAX;
  const ::UserData& user = *userData;
  // The location is passed counting from 0 and the level is the one to be bought: MetaLevel 1 with
  // a building at level 2 asks for location 0, level 3.
  return BuildingsUtil::GetBuildingPrice(BuildingsPriceDataLoader::BuildingsPriceData(), user.MetaLevel - 1,
                                         GetCurrentBuildingLevel(buildingIndex) + 1);
}

bool UserDataManager::NextMetaLevelAvailable() const {
  // With MaxMetaLevel 10, a player on 9 may go on and one on 10 may not. Before the server
  // parameters are applied the maximum is 0.
  return userData && ServerParametersLoader::MaxMetaLevel >= userData->MetaLevel + 1;
}

bool UserDataManager::MetaLevelAvailable(int metaLevel) const {
  return ServerParametersLoader::MaxMetaLevel >= metaLevel;
}

void UserDataManager::AttackBuilding(UserBuildings& buildings, int buildingIndex) {
  int* slots[] = {&buildings.Building1, &buildings.Building2, &buildings.Building3, &buildings.Building4,
                  &buildings.Building5};
  // Must come before the array is indexed. An index outside 0 to 4 leaves the buildings untouched.
  if (buildingIndex < 0 || buildingIndex > 4) return;
  int& level = *slots[buildingIndex];
  // A negative value marks an attacked building and keeps its level: 3 becomes -3. Zero and
  // negative levels stay, so a second attack does not undo the first.
  if (level > 0) level = -level;
}

std::vector<int> UserDataManager::GetAttackUsedPool() {
  engine::KeyValueStore& store = ServerServices::Store();
  if (!store.HasKey(kAttackUsedPoolsKey)) return {};
  std::string text = store.GetString(kAttackUsedPoolsKey);
  // No saved pool, an empty text and a JSON null all mean an empty pool and are not worth a log
  // line; text that cannot be read is logged.
  if (text.empty() || text == "null") return {};
  std::vector<int> pool;
  std::string error;
  if (!Converter::Read(text, pool, &error)) {
    engine::Log(std::string("Unreadable ") + kAttackUsedPoolsKey + ": " + error);
    return {};
  }
  return pool;
}

void UserDataManager::SaveAttackUsedPool(const std::vector<int>& pool) {
  ServerServices::Store().SetString(kAttackUsedPoolsKey, Converter::Write(pool));
}

void UserDataManager::UpdateView() {
  ::UserData& user = UserData();
  if (!user.Buildings) user.Buildings.emplace();
  UserBuildings& b = *user.Buildings;
  // Flips each level between 0 and 1: 0 becomes 1, while anything else, such as 3 or -3, becomes
  // 0. The old levels are lost.
  for (int* level : {&b.Building1, &b.Building2, &b.Building3, &b.Building4, &b.Building5})
    *level = *level == 0 ? 1 : 0;
  if (user.MetaLevel == 1) b.Building5 = 0;
  // Saved after the last change, so the in-process server's stored profile matches what the
  // listeners are about to see.
  if (ServerServices::emulator) ServerServices::emulator->SaveProfile(user);
  SendDataUpdatedEvent();
}

// ---- predicates of features ----

bool UserDataManager::DailyBonusAvailableForTake() {
  const ::UserData& user = UserData();
  if (user.GameLevel < 23) return false;
  // Looks for the character 1 anywhere in the text; its position does not matter.
  return user.DailyBonus && Contains(user.DailyBonus->DailyBonusReadyRewards, "1");
}

bool UserDataManager::InterstitialAdAvailable() {
  const ::UserData& user = UserData();
  // A profile without statistics counts as having paid nothing, so ads stay possible for it from
  // level 5 on.
  const float paid = user.UserStat ? user.UserStat->PayAmount : 0.0f;
  return paid <= 0 && user.GameLevel > 4 && ServerServices::Build().GetPlatformMode() != PlatformMode::MOBILE;
}

bool UserDataManager::LevelCanBeRun(const ::UserData& user) {
  // A chest record in any state but Complete blocks the next level; having no record does not.
  if (user.UserChestLevels && user.UserChestLevels->State != static_cast<int>(ChestsState::Complete)) return false;
  // Each level needs its entry in the moves table: with 100 entries level 100 can run and 101
  // cannot. The cast keeps the comparison signed.
  return static_cast<int64_t>(MovesDataLoader::MovesData().moves.size()) >= user.GameLevel;
}

bool UserDataManager::SeasonPassAutoTakeRewardsAvailable() const {
  if (!userData || !userData->UserSeasonPass) return false;
  const UserSeasonPass& pass = *userData->UserSeasonPass;
  return SeasonPassUtil::TakeRewardAvailable(SeasonPassDataLoader::SeasonPassData(), pass) ||
         (pass.Purchased && pass.Coins > 0);
}

void UserDataManager::UpdateLastShowedSeasonPass() {
  if (!userData || !userData->UserSeasonPass) return;
  UserSeasonPass& pass = *userData->UserSeasonPass;
  // Sends at most one request per change of MagicSticks, because the shown value is set before the
  // answer arrives.
  if (pass.MagicSticks == pass.LastShowedMagicSticks) return;
  pass.LastShowedMagicSticks = pass.MagicSticks;
  Net().Post<APIMessage>(std::string(APIPaths::UPDATE_LAST_SHOWED_SEASON_PASS), [](const APIMessage&) {});
}

bool UserDataManager::ShowEventPopupNeed() { return ServerServices::Store().GetInt(kEventPopupKey, 0) == 1; }

void UserDataManager::SetShowEventPopupNeed(bool need) { ServerServices::Store().SetInt(kEventPopupKey, need ? 1 : 0); }

// The key's presence is the flag, whatever its value. That is why switching it off deletes the
// key: storing 0 would leave the boosters unlocked.
bool UserDataManager::BoostersForceUnlocked() { return ServerServices::Store().HasKey(kBoostersForceUnlockedKey); }

void UserDataManager::SetBoostersForceUnlocked(bool unlocked) {
  if (unlocked) ServerServices::Store().SetInt(kBoostersForceUnlockedKey, 1);
  else ServerServices::Store().DeleteKey(kBoostersForceUnlockedKey);
}

// ---- rewards ----

void UserDataManager::GiveRewardFromServerChest(const std::vector<RewardData>& rewards) {
  if (!GameFlowServices::rewards) return;
  for (const RewardData& r : rewards) GameFlowServices::rewards->AddReward(r.reward, r.rewardAmount, -1);
}

void UserDataManager::GivePurchasedRewardFromServer(const std::string& sku) {
  // These products have no bank rewards to hand out here. ShowPurchasedRewards tests for the same
  // two parts, so keep both lists equal.
  if (Contains(sku, "seasonpass") || Contains(sku, "moneyeventpack")) return;
  ::BankData bank = BankDataLoader::BankData();
  // The item belongs to the local bank data, which must therefore outlive the loop below.
  const BankDataItem* item = bank.Find(sku);
  if (!item) {
    engine::Log("Not bank data for sku: " + sku);
    return;
  }
  for (const RewardData& r : item->rewards) {
    if (GameFlowServices::rewards) GameFlowServices::rewards->AddReward(r.reward, r.rewardAmount, -1);
    if (r.reward == RewardType::Gold && GameFlowServices::analytics) {
      const ::UserData& user = UserData();
      // The wallet is read after AddReward, so the event reports the balance as it stands at that
      // point.
      GameFlowServices::analytics->GetGold(UserId(), Platform(), r.rewardAmount,
                                           user.Wallet ? user.Wallet->MoneyAmount : 0, "in_app");
    }
  }
}

void UserDataManager::ShowPurchasedRewards(const std::string& sku) {
  if (Contains(sku, "seasonpass") || Contains(sku, "moneyeventpack")) {
    SendDataUpdatedEvent();
    return;
  }
  IScreens* screens = GameFlowServices::screens;
  if (screens && screens->HasScreen(IScreens::MainMeta)) {
    // Listeners get the new profile before the screens are closed and MainMeta is opened again.
    // The reward display comes last, once that screen has been requested.
    SendDataUpdatedEvent();
    screens->CloseAll();
    screens->ShowScreen(IScreens::MainMeta);
    if (GameFlowServices::rewards) GameFlowServices::rewards->ShowReward(0);
    return;
  }
  // Without a MainMeta screen the rewards are reset instead of shown, and only the current screen
  // is closed.
  if (GameFlowServices::rewards) GameFlowServices::rewards->ResetRewardsAndUpdateUserData();
  if (screens) screens->CloseCurrentScreen();
}
