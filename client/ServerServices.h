// The neighbours the server code calls (build configuration, info window, localization,
// device, platform identity, profile manager, in-process server, key-value store), installed
// once at start-up by whoever owns them, and by tests with fakes. Each getter has a safe
// stand-in while nothing is installed: a PC developer build in server mode None, a window that
// only logs, keys as their own texts, a device without id that is online and cannot quit.
#pragma once

#include "client/IBuildConfiguration.h"
#include "client/IDeviceServices.h"
#include "client/IInfoWindow.h"
#include "client/ILocalization.h"
#include "client/IUserDataManager.h"
#include "protocol/IServerEmulator.h"
#include "protocol/PlatformIdentity.h"

namespace engine {
class KeyValueStore;
}

struct ServerServices {
  static inline IBuildConfiguration* build = nullptr;
  static inline IInfoWindow* infoWindow = nullptr;
  static inline ILocalization* localization = nullptr;
  static inline IDeviceServices* device = nullptr;
  static inline IPlatformIdentity* identity = nullptr;
  static inline IUserDataManager* userDataManager = nullptr;
  static inline IServerEmulator* emulator = nullptr;
  static inline engine::KeyValueStore* store = nullptr;  // nullptr: the default store

  static IBuildConfiguration& Build();
  static IInfoWindow& InfoWindow();
  static std::string Localize(const std::string& key);
  static IDeviceServices& Device();
  static PlatformIdentity Identity();
  static const UserData* CurrentUserData();
  static engine::KeyValueStore& Store();
  // Cleared through AppContext::Reset, which orders it among the other registries.
  static void Reset();
  static bool Empty();
};
