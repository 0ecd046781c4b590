/*
 * Gives the portal bridges their common start and end: Awake first subscribes to the profile
 * signals, then registers the callbacks, so no outcome goes unrecorded; OnDestroy drops the
 * callbacks by owner.
 */
#include "platform/portal/PortalBridge.h"

#include "engine/core/GameObject.h"
#include "platform/portal/PageHost.h"
#include "client/ServerServices.h"

void PortalBridge::Awake() {
  // Kept for a step that starts after the page has answered.
  userInfoLoad.Add([this] {
    userInfoArrived_ = true;
    userInfoError_.clear();
  });
  // An error does not reset userInfoArrived_, while a later arrival clears the error.
  userInfoLoadError.Add([this](const std::string& message) { userInfoError_ = message; });
  RegisterCallbacks();
  if (ServerServices::Build().GetBuildMode() == BuildMode::DEVELOPER)
    On("IdEntered", [this](const std::string& id) { IdEntered(id); });
}

void PortalBridge::OnDestroy() { PageHost::Unregister(ObjectName(), this); }

void PortalBridge::On(const std::string& method, std::function<void(const std::string&)> handler) {
  PageHost::Register(ObjectName(), method, this, std::move(handler));
}

// Replaces just the id; a name and avatar already loaded stay, and listeners see an ordinary
// profile arrival.
void PortalBridge::IdEntered(const std::string& id) {
  Identity().userId = id;
  userInfoLoad.Invoke();
}

std::vector<UserFriendData>* PortalBridge::Friends() {
  UserDataManager* users = UserDataManager::Instance();
  return users ? &users->Friends() : nullptr;
}
