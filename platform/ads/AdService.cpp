/*
 * Picks one ad manager by platform mode, keeps it, and installs the same one for the launcher. A
 * component manager is watched through a Ref, and once its object is gone the next AdManager call
 * chooses again. The bridge pointers are read only while choosing, so setting them later does not
 * change a manager that already has one.
 */
#include "platform/ads/AdService.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "platform/ads/AdManagers.h"
#include "platform/ads/PortalAdBridge.h"
#include "client/ServerServices.h"
#include "shell/LauncherServices.h"

namespace {

template <class T>
T* Singleton(const char* name) {
  if (T* t = T::Instance()) return t;
  return engine::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

IPortalAdBridge& AdService::OkBridgeStandIn() {
  static PortalAdBridgeStandIn bridge(false);
  return bridge;
}

IPortalAdBridge& AdService::YaBridgeStandIn() {
  static PortalAdBridgeStandIn bridge(true);
  return bridge;
}

namespace {
// The chosen manager's component, when it is one: a manager whose object is gone is chosen anew.
engine::Ref<engine::Component>& ChosenComponent() {
  static engine::Ref<engine::Component> chosen;
  return chosen;
}
// Tells a manager that never was a component from one whose object is gone, as both leave the Ref
// empty.
bool chosenIsComponent = false;
}  // namespace

IAdManager& AdService::AdManager() {
  if (_adManager && (!chosenIsComponent || ChosenComponent().Get())) return *_adManager;
  // The pointer is compared, not followed, because its object may already be gone.
  if (_adManager && LauncherServices::ads == _adManager) LauncherServices::ads = nullptr;
  _adManager = nullptr;
  engine::Component* component = nullptr;
  const char* name = "EmptyAdManager";
  switch (ServerServices::Build().GetPlatformMode()) {
    case PlatformMode::FB:
      _adManager = Singleton<FBAdManager>("FBAdManager");
      component = FBAdManager::Instance();
      name = "FBAdManager";
      break;
    case PlatformMode::OK: {
      OkAdManager* m = Singleton<OkAdManager>("OkAdManager");
      if (!m->api) m->api = okBridge ? okBridge : &OkBridgeStandIn();
      _adManager = m;
      component = m;
      name = "OkAdManager";
      break;
    }
    case PlatformMode::YA: {
      YaAdManager* m = Singleton<YaAdManager>("YaAdManager");
      if (!m->api) m->api = yaBridge ? yaBridge : &YaBridgeStandIn();
      _adManager = m;
      component = m;
      name = "YaAdManager";
      break;
    }
    case PlatformMode::MOBILE:
      _adManager = Singleton<MediationAdManager>("MediationAdManager");
      component = MediationAdManager::Instance();
      name = "MediationAdManager";
      break;
    default: {
      // Being static, it lives until the program ends and needs no Ref to watch it.
      static EmptyAdManager empty;
      _adManager = &empty;
      break;
    }
  }
  chosenIsComponent = component != nullptr;
  ChosenComponent() = engine::Ref<engine::Component>(component);
  engine::Log(std::string("AdService select ") + name);
  LauncherServices::ads = _adManager;
  return *_adManager;
}

void AdService::Reset() {
  // The next AdManager call finds a living component through Instance again, with the api it
  // already had.
  if (LauncherServices::ads == _adManager) LauncherServices::ads = nullptr;
  _adManager = nullptr;
  ChosenComponent() = {};
  chosenIsComponent = false;
}
