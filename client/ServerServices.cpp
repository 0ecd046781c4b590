#include "client/ServerServices.h"

#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"

namespace {

class LogOnlyInfoWindow : public IInfoWindow {
 public:
  // The callback is dropped, so a request that waits for its "Repeat" button is not resent while
  // this window is in use.
  void Show(const std::string& header, const std::string& message, const std::string&, std::function<void()>) override {
    engine::Log("Info window: " + header + ": " + message);
  }
};

class NoDevice : public IDeviceServices {
 public:
  std::string DeviceUniqueIdentifier() override { return "n/a"; }
  bool InternetReachable() override { return true; }
  void Quit() override { engine::Log("Quit requested"); }
};

}  // namespace

IBuildConfiguration& ServerServices::Build() {
  static FixedBuildConfiguration fallback;
  return build ? *build : fallback;
}

IInfoWindow& ServerServices::InfoWindow() {
  static LogOnlyInfoWindow fallback;
  return infoWindow ? *infoWindow : fallback;
}

std::string ServerServices::Localize(const std::string& key) {
  return localization ? localization->Localize(key) : key;
}

IDeviceServices& ServerServices::Device() {
  static NoDevice fallback;
  return device ? *device : fallback;
}

PlatformIdentity ServerServices::Identity() { return identity ? identity->Identity() : PlatformIdentity{}; }

const UserData* ServerServices::CurrentUserData() {
  return userDataManager ? userDataManager->CurrentUserData() : nullptr;
}

engine::KeyValueStore& ServerServices::Store() { return store ? *store : engine::KeyValueStore::Default(); }

// Only forgets the pointers; nothing is deleted here, as the installers own the objects.
void ServerServices::Reset() {
  build = nullptr;
  infoWindow = nullptr;
  localization = nullptr;
  device = nullptr;
  identity = nullptr;
  userDataManager = nullptr;
  emulator = nullptr;
  store = nullptr;
}

bool ServerServices::Empty() {
  // Must name the same pointers as Reset: a new one belongs in both.
  return !build && !infoWindow && !localization && !device && !identity && !userDataManager && !emulator && !store;
}
