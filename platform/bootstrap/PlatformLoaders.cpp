/*
 * Holds a start-up step open until the platform's user info is there, or finishes it at once when
 * the build runs in another mode. Load runs the base Loader::Load first and then either calls Done
 * or leaves that to a later callback. The portal steps share WaitForUserInfo, while FBLoader
 * listens to the web state or goes through StartSdk and ContinueWithSdk. Handlers put on a bridge
 * leave their removal with OnDestroyRemove, and DropHandlers runs these when the step is
 * destroyed.
 */
#include "platform/bootstrap/PlatformLoaders.h"

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/portal/OKAPI.h"
#include "platform/portal/VKAPI.h"
#include "platform/portal/YAAPI.h"
#include "platform/social/FBAPI.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "client/ServerServices.h"
#include "shell/Launcher.h"

ENGINE_COMPONENT(FBLoader, "FBLoader");
ENGINE_COMPONENT(VKLoader, "VKLoader");
ENGINE_COMPONENT(OKLoader, "OKLoader");
ENGINE_COMPONENT(YALoader, "YALoader");
ENGINE_COMPONENT(AppleAuthLoader, "AppleAuthLoader");

namespace {

void ShowUserInfoError(const std::string& message) {
  ServerServices::InfoWindow().Show("Get user info error", message, "", {});
}

// Waits for a bridge's user info: done on userInfoLoad, the info window on userInfoLoadError.
// What arrived before the step started counts as well.
template <class Bridge, class Step>
void WaitForUserInfo(Step* step, Bridge* bridge) {
  if (bridge->UserInfoArrived()) {
    step->Done();
    return;
  }
  // An earlier error is shown but does not end the wait: the handlers are still added, so a later
  // success can finish the step.
  if (!bridge->UserInfoError().empty()) ShowUserInfoError(bridge->UserInfoError());
  engine::Ref<Step> self(step);
  engine::Ref<Bridge> api(bridge);
  uint64_t loaded = bridge->userInfoLoad.Add([self] {
    if (Step* me = self.Get()) me->Done();
  });
  uint64_t failed = bridge->userInfoLoadError.Add([](const std::string& message) { ShowUserInfoError(message); });
  // The bridge can be gone before the step is, so the removal holds a Ref and checks it instead of
  // keeping the plain pointer.
  step->OnDestroyRemove([api, loaded, failed] {
    if (Bridge* b = api.Get()) {
      b->userInfoLoad.Remove(loaded);
      b->userInfoLoadError.Remove(failed);
    }
  });
}

}  // namespace

PlatformMode PlatformLoader::BuildPlatformMode() { return ServerServices::Build().GetPlatformMode(); }

void PlatformLoader::OnDestroy() { DropHandlers(); }

void PlatformLoader::DropHandlers() {
  std::vector<std::function<void()>> removals;
  // Swapping the list out first means that a removal which adds another does not disturb the loop,
  // and that a second call finds nothing to run twice.
  removals.swap(removals_);
  for (auto& r : removals) r();
}

// ---- FBLoader ----

void FBLoader::Load() {
  Loader::Load();
  PlatformMode mode = BuildPlatformMode();
  if (mode == PlatformMode::FB) {
    FBAPI* api = FBAPI::Instance();
    // This flag is static, so it is tested before the instance: info that is already there
    // finishes the step even when no FBAPI object exists.
    if (FBAPI::userInfoExist) {
      Done();
      return;
    }
    if (!api) {
      engine::Log("FBLoader: no Facebook web state; waiting for the user's info");
      return;
    }
    engine::Ref<FBLoader> self(this);
    engine::Ref<FBAPI> ref(api);
    uint64_t id = api->userInfoLoad.Add([self] {
      if (FBLoader* me = self.Get())
        if (!me->isDone) me->Done();
    });
    OnDestroyRemove([ref, id] {
      if (FBAPI* a = ref.Get()) a->userInfoLoad.Remove(id);
    });
    return;
  }
  if (mode == PlatformMode::MOBILE || mode == PlatformMode::AMAZON_ANDROID) {
    StartSdk();
    return;
  }
  Done();
}

void FBLoader::StartSdk() {
  if (!FacebookSDKAdapter::sdk) {
    engine::Log("FBLoader: no social SDK in this build; going on without it");
    Done();
    return;
  }
  // An SDK that is already running is not initialised again; only the activation and the session
  // check are left to do.
  if (FacebookSDKAdapter::IsInitialized()) {
    FacebookSDKAdapter::ActivateApp();
    ContinueWithSdk();
    return;
  }
  engine::Ref<FBLoader> self(this);
  FacebookSDKAdapter::Init(
      [self] {
        FBLoader* me = self.Get();
        // The step can be destroyed while the SDK starts; the activation and the button check
        // below are then skipped as well.
        if (!me) return;
        if (FacebookSDKAdapter::IsInitialized()) {
          FacebookSDKAdapter::ActivateApp();
          me->ContinueWithSdk();
        } else {
          // Nothing to wait for from an SDK that did not start: the login goes on with the
          // device id.
          engine::Log("FBLoader: the social SDK did not initialise; going on without it");
          me->Done();
        }
        // Runs after success and failure alike.
        if (Launcher* launcher = Launcher::Instance()) launcher->CheckLoginButtonVisibility();
      },
      [](bool) {});
}

// Called once the SDK is initialised. Without a session there is no user info to wait for, so the
// step finishes here; with one, the callback of GetUserInfo finishes it.
void FBLoader::ContinueWithSdk() {
  if (!FacebookSDKAdapter::IsLoggedIn()) {
    Done();
    return;
  }
  engine::Ref<FBLoader> self(this);
  FacebookSDKAdapter::GetUserInfo([self] {
    if (FBLoader* me = self.Get()) me->Done();
  });
}

void FBLoader::IdEntered(const std::string& id) {
  if (ServerServices::Build().GetBuildMode() != BuildMode::DEVELOPER) {
    engine::Log("FBLoader: a typed user id is taken only in developer builds");
    return;
  }
  // Stored before Done, because the login that follows reads this id through
  // PlatformServices::Identity.
  FBAPI::playerScopedID = id;
  Done();
}

// ---- the portal steps ----

void VKLoader::Load() {
  Loader::Load();
  if (BuildPlatformMode() != PlatformMode::VK) return Done();
  VKAPI* api = VKAPI::Instance();
  if (!api) {
    engine::Log("VKLoader: no VK bridge; waiting for the user's info");
    return;
  }
  engine::Ref<VKAPI> ref(api);
  // The handler only shows the window and does not call Done, so the step stays open after a
  // failed start.
  uint64_t initFailed = api->initError.Add([](const std::string& message) {
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"),
                                      "VK SDK Init error." + (message.empty() ? std::string() : "\n" + message), "", {});
  });
  OnDestroyRemove([ref, initFailed] {
    if (VKAPI* a = ref.Get()) a->initError.Remove(initFailed);
  });
  // The handlers have to be in place before Init starts the bridge, or an answer given during that
  // call would find nobody listening.
  WaitForUserInfo(this, api);
  api->Init();
}

void OKLoader::Load() {
  Loader::Load();
  if (BuildPlatformMode() != PlatformMode::OK) return Done();
  if (OKAPI* api = OKAPI::Instance()) WaitForUserInfo(this, api);
  else engine::Log("OKLoader: no OK bridge; waiting for the user's info");
}

void YALoader::Load() {
  Loader::Load();
  if (BuildPlatformMode() != PlatformMode::YA) return Done();
  if (YAAPI* api = YAAPI::Instance()) WaitForUserInfo(this, api);
  else engine::Log("YALoader: no Yandex Games bridge; waiting for the user's info");
}

void AppleAuthLoader::Load() {
  Loader::Load();
  Done();
}
