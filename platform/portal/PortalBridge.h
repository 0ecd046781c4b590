// Base of the web-portal bridges (VKAPI, OKAPI, YAAPI): one object per portal, named as the page
// addresses it, whose callbacks the page calls through the PageHost. A bridge registers its
// callbacks when created and drops them when destroyed. "IdEntered" (the manual user-id
// window's answer, which sets the player's id from a typed text) is registered only in
// developer builds.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/Signal.h"
#include "engine/core/Component.h"
#include "protocol/PlatformIdentity.h"
#include "client/UserDataManager.h"

class PortalBridge : public engine::Component {
 public:
  engine::Signal<> userInfoLoad;
  engine::Signal<std::string> userInfoLoadError;

  // The object name the page addresses.
  virtual const char* ObjectName() const = 0;
  // The bridge's static identity.
  virtual PortalIdentity& Identity() = 0;

  void IdEntered(const std::string& id);

  // What has already arrived, for a step that subscribes late: the user's info, or the last
  // error about it ("" when none).
  bool UserInfoArrived() const { return userInfoArrived_; }
  const std::string& UserInfoError() const { return userInfoError_; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Called from Awake: the bridge's own callbacks.
  virtual void RegisterCallbacks() = 0;
  void On(const std::string& method, std::function<void(const std::string&)> handler);
  // The profile manager's friend list (nullptr before the manager exists).
  static std::vector<UserFriendData>* Friends();

 private:
  bool userInfoArrived_ = false;
  std::string userInfoError_;
};
