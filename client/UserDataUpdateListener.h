// Base of every view that mirrors the profile. While enabled it is registered with the profile
// manager and called with the whole profile at every UserDataManager::SendDataUpdatedEvent;
// enabling it also calls UserDataUpdated at once when a profile is held.
#pragma once

#include "engine/core/Component.h"

struct UserData;

class UserDataUpdateListener : public engine::Component {
 public:
  virtual void UserDataUpdated(const UserData& userData) { (void)userData; }

  void OnEnable() override;
  void OnDisable() override;
};
