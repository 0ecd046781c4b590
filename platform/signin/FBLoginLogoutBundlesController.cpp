/*
 * Reloads the location behind the closed curtain and returns the player to the main screen. Start
 * settles which loader to use; LoadLocationCoroutine then starts LoadLocation, which closes the
 * curtain, waits for the loader, announces the new state, shows the main screen and opens the
 * curtain. The shared services are checked for null before use, so a missing one just skips its
 * step.
 */
#include "platform/signin/FBLoginLogoutBundlesController.h"

#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "client/UserDataManager.h"
#include "shell/BusEvents.h"
#include "shell/LocationBundlesLoader.h"
#include "shell/SceneCurtain.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(FBLoginLogoutBundlesController, "FBLoginLogoutBundlesController");

namespace {
engine::Ref<FBLoginLogoutBundlesController> instance;
}

FBLoginLogoutBundlesController* FBLoginLogoutBundlesController::Instance() { return instance.Get(); }

void FBLoginLogoutBundlesController::Awake() {
  if (!instance.Get()) instance = this;
}

void FBLoginLogoutBundlesController::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

// A loader set beforehand wins, then one found under the curtain; a new one is added to this
// object only when neither exists.
void FBLoginLogoutBundlesController::Start() {
  if (locationBundlesLoader.Get()) return;
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance())
    if (auto* l = curtain->gameObject()->GetComponentInChildren<LocationBundlesLoader>(true)) {
      locationBundlesLoader = l;
      return;
    }
  locationBundlesLoader = gameObject()->AddComponent<LocationBundlesLoader>();
}

void FBLoginLogoutBundlesController::LoadLocationCoroutine() { StartCoroutine(LoadLocation()); }

engine::Task FBLoginLogoutBundlesController::LoadLocation() {
  ++running_;
  // The destructor lowers the count on every way out, including the early co_return, so running_
  // matches the number of runs in progress.
  struct Count {
    int& n;
    ~Count() { --n; }
  } count{running_};
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance()) curtain->SetState(SceneLoaderCanvas::State::Close);
  co_await engine::WaitForSeconds(0.5f);
  // Held as a reference that can be checked again, since the loader may be destroyed while the
  // coroutine waits.
  engine::Ref<Loader> step = locationBundlesLoader;
  if (Loader* l = step.Get()) {
    l->Load();
    // A step that goes away can never finish; the curtain then stays closed, as for a step
    // that never reports done.
    co_await engine::WaitUntil([step] { Loader* s = step.Get(); return !s || s->isDone; });
    if (!step.Get()) co_return;
  } else {
    engine::Log("FBLoginLogoutBundlesController: no location step; the location is not reloaded");
  }
  engine::EventBus<StateUpdatedEvent>::Post({});
  // Animated building is off just while the data update goes out, then on again.
  if (ShellServices::meta) ShellServices::meta->SetAnimatedBuild(false);
  if (UserDataManager* users = UserDataManager::Instance()) users->SendDataUpdatedEvent();
  if (ShellServices::meta) ShellServices::meta->SetAnimatedBuild(true);
  // Asked for before the curtain opens, so the change of screen starts out of sight.
  if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::MainMeta, true);
  if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance()) curtain->SetState(SceneLoaderCanvas::State::Open);
}
