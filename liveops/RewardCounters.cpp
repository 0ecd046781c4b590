/*
 * Reads the lives and chest keys counts from the current user's profile at each call and gives 0
 * while the manager, the profile or the section concerned is absent, so a counter can ask before
 * they exist.
 */
#include "liveops/RewardCounters.h"

#include "client/UserDataManager.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(CurrentPlayerLivesText, "CurrentPlayerLivesText");
ENGINE_COMPONENT(CurrentPlayerKeysText, "CurrentPlayerKeysText");

namespace {
const UserData* Profile() {
  UserDataManager* m = UserDataManager::Instance();
  return m ? m->CurrentUserData() : nullptr;
}
}  // namespace

int CurrentPlayerLivesText::GetCurrentUserStat() const {
  const UserData* p = Profile();
  return p && p->Live ? p->Live->EnergyAmount : 0;
}

int CurrentPlayerKeysText::GetCurrentUserStat() const {
  const UserData* p = Profile();
  return p && p->UserChestLevels ? p->UserChestLevels->KeysAmount : 0;
}
