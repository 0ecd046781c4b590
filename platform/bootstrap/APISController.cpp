#include "platform/bootstrap/APISController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/ads/AdService.h"
#include "platform/portal/LocalPortalPage.h"
#include "platform/portal/OKAPI.h"
#include "platform/portal/PageHost.h"
#include "platform/portal/VKAPI.h"
#include "platform/portal/YAAPI.h"
#include "platform/social/FBAPI.h"

ENGINE_COMPONENT(APISController, "APISController");

namespace {
engine::Ref<APISController> instance;

template <class T>
T* Create(engine::GameObject* parent, const char* name) {
  return engine::GameObject::Create(name, parent->transform())->AddComponent<T>();
}
}  // namespace

APISController* APISController::Instance() { return instance.Get(); }

void APISController::Awake() {
  if (!instance.Get()) instance = this;
}

void APISController::OnDestroy() {
  // Only the registered controller withdraws itself; destroying a later duplicate leaves the first
  // one reachable.
  if (instance.Get() == this) instance = nullptr;
}

void APISController::Init(PlatformMode mode) {
  // Only a root object is marked, since a child lives and goes with its parent.
  if (!gameObject()->parent()) engine::SceneManager::DontDestroyOnLoad(gameObject());
  // No portal page on this machine: its stand-in answers the bridge.
  if ((mode == PlatformMode::VK || mode == PlatformMode::FB || mode == PlatformMode::OK || mode == PlatformMode::YA) &&
      !PageHost::page)
    Create<LocalPortalPage>(gameObject(), "PortalPage");
  switch (mode) {
    case PlatformMode::VK: Create<VKAPI>(gameObject(), VKAPI::kObjectName); break;
    case PlatformMode::FB: Create<FBAPI>(gameObject(), FBAPI::kObjectName); break;
    case PlatformMode::OK: {
      OKAPI* ok = Create<OKAPI>(gameObject(), OKAPI::kObjectName);
      // The cast gives null for a page of another type, and only then does the bridge take over
      // the ads.
      if (!dynamic_cast<LocalPortalPage*>(PageHost::page)) AdService::okBridge = ok;
      break;
    }
    case PlatformMode::YA: {
      YAAPI* ya = Create<YAAPI>(gameObject(), YAAPI::kObjectName);
      if (!dynamic_cast<LocalPortalPage*>(PageHost::page)) AdService::yaBridge = ya;
      break;
    }
    default: break;
  }
}
