#include "platform/bootstrap/APISController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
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
  if (instance.Get() == this) instance = nullptr;
}

void APISController::Init(PlatformMode mode) {
  if (!gameObject()->parent()) engine::SceneManager::DontDestroyOnLoad(gameObject());
  engine::Component* api = nullptr;
  // No portal page on this machine: its stand-in answers the bridge.
  if ((mode == PlatformMode::VK || mode == PlatformMode::FB || mode == PlatformMode::OK || mode == PlatformMode::YA) &&
      !PageHost::page)
    Create<LocalPortalPage>(gameObject(), "PortalPage");
  switch (mode) {
    case PlatformMode::VK: api = Create<VKAPI>(gameObject(), VKAPI::kObjectName); break;
    case PlatformMode::FB: api = Create<FBAPI>(gameObject(), FBAPI::kObjectName); break;
    case PlatformMode::OK: api = Create<OKAPI>(gameObject(), OKAPI::kObjectName); break;
    case PlatformMode::YA: api = Create<YAAPI>(gameObject(), YAAPI::kObjectName); break;
    case PlatformMode::MOBILE: break;
    default: return;
  }
  if (adManagerFactory) adManagerFactory(mode, gameObject(), api);
}
