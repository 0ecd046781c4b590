/*
 * Finds the template names used to draw rewards, chests and event items. Each class is a settings
 * asset reached through its Get, which loads it on first need and may return null, so callers
 * check it. A lookup walks its table in order, the first match wins, and a miss is logged and
 * gives an empty name, which callers take as nothing to create.
 */
#include "liveops/RewardsResources.h"

#include <exception>

#include "client/UserDataManager.h"
#include "engine/io/Log.h"
#include "shell/ScriptableObject.h"

SHELL_SETTINGS_ASSET(RewardsResources, "RewardsResources");
SHELL_SETTINGS_ASSET(ChestsResources, "ChestsResources");
SHELL_SETTINGS_ASSET(EventResources, "EventResources");

namespace {

template <class T>
std::shared_ptr<T> FetchOrLoad(const char* file) {
  // Checked before the flag, so an instance set by other code is still returned after a failed
  // load.
  if (auto held = T::Instance()) return held;
  // Each T has its own flag, so one asset failing doesn't block the others. A failed load isn't
  // tried again, which also keeps the log to one message.
  static bool tried = false;
  if (tried) return nullptr;
  tried = true;
  try {
    auto loaded = SettingsAssets::LoadAs<T>(file);
    T::SetInstance(loaded);
    return loaded;
  } catch (const std::exception& e) {
    engine::Log(std::string("Can't read ") + file + ": " + e.what());
    return nullptr;
  }
}

std::string Find(const std::vector<RewardResourcesElement>& table, const char* tableName, RewardType type) {
  for (const RewardResourcesElement& e : table)
    if (e.rewardType == type) return e.templateName;
  engine::Log(std::string("RewardsResources.") + tableName + ": no template for reward type " +
              std::string(EnumName(type)));
  return "";
}

}  // namespace

std::shared_ptr<RewardsResources> RewardsResources::Get() { return FetchOrLoad<RewardsResources>("RewardsResources"); }

std::string RewardsResources::GetRewardTemplate(RewardType type) const {
  return Find(rewardTemplates, "rewardTemplates", type);
}
std::string RewardsResources::GetEventRewardTemplate(RewardType type) const {
  return Find(eventRewardTemplates, "eventRewardTemplates", type);
}
std::string RewardsResources::GetOfferRewardTemplate(RewardType type) const {
  return Find(offerRewardTemplates, "offerRewardTemplates", type);
}
std::string RewardsResources::GetMetaAnimatedRewardTemplate(RewardType type) const {
  return Find(metaAnimatedRewardTemplates, "metaAnimatedRewardTemplates", type);
}

std::shared_ptr<ChestsResources> ChestsResources::Get() { return FetchOrLoad<ChestsResources>("ChestsResources"); }

// Chests and their icons are in separate tables, so an id found here may still be missing from
// GetChestIcon.
std::string ChestsResources::GetChest(const std::string& chestId) const {
  for (const ChestElement& e : chestsElements)
    if (e.chestId == chestId) return e.chestTemplate;
  engine::Log("ChestsResources: no chest " + chestId);
  return "";
}
std::string ChestsResources::GetChestIcon(const std::string& chestId) const {
  for (const ChestIconElement& e : chestsIconsElements)
    if (e.chestId == chestId) return e.chestIconTemplate;
  engine::Log("ChestsResources: no chest icon " + chestId);
  return "";
}

std::shared_ptr<EventResources> EventResources::Get() { return FetchOrLoad<EventResources>("EventResources"); }

std::string EventResources::GetMetaEntityTemplate(const std::string& eventId) const {
  std::string id = eventId;
  // The season pass has no single item: the id is swapped for one that depends on the player's
  // pass. "NewYearPass" searches for "NewYearSeasonPass"; another pass, no pass or no profile
  // searches for "DefaultSeasonPass". The log below names the swapped id.
  if (id == "SeasonPass") {
    UserDataManager* m = UserDataManager::Instance();
    const UserData* p = m ? m->CurrentUserData() : nullptr;
    id = p && p->UserSeasonPass && p->UserSeasonPass->SeasonPassId == "NewYearPass" ? "NewYearSeasonPass"
                                                                                   : "DefaultSeasonPass";
  }
  for (const EventEntityIconElement& e : metaEntityTemplates)
    if (e.eventId == id) return e.templateName;
  engine::Log("EventResources: no flying item for event " + id);
  return "";
}
