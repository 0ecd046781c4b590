// The device as the server client sees it: a unique identifier made once per installation
// (128 random bits, kept in the key-value store under "DeviceUniqueIdentifier"; the login of
// the PC and mobile builds carries it as user_id), internet reachability and quitting.
// Installed as ServerServices::device while it lives; it keeps its object across scene loads.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "client/IDeviceServices.h"

class DeviceServices : public engine::Component, public IDeviceServices {
 public:
  static constexpr const char* kDeviceIdKey = "DeviceUniqueIdentifier";

  std::string DeviceUniqueIdentifier() override;
  bool InternetReachable() override { return true; }
  void Quit() override;

  // 32 lower-case hex digits from the system's random device (not the game's seeded source).
  static std::string NewIdentifier();

  void Awake() override;
  void OnDestroy() override;

 private:
  std::string id_;
};
