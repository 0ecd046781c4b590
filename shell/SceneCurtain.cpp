/*
 * Carries a scene change from request to reveal as a chain of callbacks: Change records the names
 * and closes the curtain, ChangeSequence runs the preload, LoadNewScene may pause for an ad,
 * MemoryCleanerLoaded and LoadNextScene swap the scenes, and NextSceneLoaded opens the curtain
 * again. The stages share sceneName, previousSceneName and the progress flags as members instead
 * of passing them along. The location and scene-load callbacks hold an engine::Ref to the curtain
 * and stop when it gives null.
 */
#include "shell/SceneCurtain.h"

#include "client/GameFlowServices.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "field/GameFieldSaveData.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BundlesLoadingSlider.h"
#include "shell/BusEvents.h"
#include "shell/GameItemsLoader.h"
#include "shell/LauncherServices.h"
#include "shell/LocationBundlesLoader.h"
#include "shell/SceneBundlesLoader.h"
#include "shell/SceneCurtainHints.h"

ENGINE_COMPONENT(SceneLoaderCanvas, "SceneLoaderCanvas");

namespace {

// The curtain passes through this empty scene; it is part of the curtain, not of the content.
void AddMemoryCleanerScene() {
  // The source must be added once per run, so a second call returns at the flag.
  static bool added = false;
  if (added) return;
  added = true;
  engine::SceneManager::AddSceneSource([](std::string_view name) -> std::optional<engine::SceneText> {
    if (name != SceneLoaderCanvas::kMemoryCleanerScene) return std::nullopt;
    return engine::SceneText{R"({"name": "MemoryCleanerScene", "objects": []})", "SceneLoaderCanvas"};
  });
}

// Before a profile exists the level counts as 1, so the curtain then asks for location 1.
int CurrentMetaLevel() {
  UserDataManager* users = UserDataManager::Instance();
  return users && users->HasProfile() ? UserDataManager::UserData().MetaLevel : 1;
}

}  // namespace

// The name registered here is the one SetState passes to Invoke and CancelInvoke, so the two
// strings must stay equal.
void SceneLoaderCanvas::SingletonAwake() {
  AddMemoryCleanerScene();
  RegisterMethod("DisableCanvasAlpha", &SceneLoaderCanvas::DisableCanvasAlpha);
  GameFlowServices::curtain = this;
}

void SceneLoaderCanvas::Start() {
  // A duplicate that is not the singleton instance must not subscribe to the ad events.
  if (!IsInstance()) return;
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->alpha = 0;
    g->blocksRaycasts = false;
  }
  // The ad service is read once, here; with none installed by now, this curtain shows no
  // interstitials.
  adManager_ = LauncherServices::ads;
  if (adManager_) {
    watchedId_ = adManager_->interstitialWatched.Add([this] { AdWatched(); });
    errorId_ = adManager_->interstitialWatchError.Add([this] { AdWatchError(); });
  }
}

void SceneLoaderCanvas::OnDestroy() {
  // The listeners capture a bare this and so have to be removed. If another service has been
  // installed since, the remembered pointer may no longer be valid and is not touched.
  if (adManager_ && LauncherServices::ads == adManager_) {
    adManager_->interstitialWatched.Remove(watchedId_);
    adManager_->interstitialWatchError.Remove(errorId_);
  }
  adManager_ = nullptr;
  if (GameFlowServices::curtain == this) GameFlowServices::curtain = nullptr;
}

// ---- scene changes ----

void SceneLoaderCanvas::LoadScene(const std::string& name) { Change(name, PreLoad::None); }
void SceneLoaderCanvas::LoadSceneAfterLocation(const std::string& name) { Change(name, PreLoad::Location); }
void SceneLoaderCanvas::LoadSceneAfterItems(const std::string& name) { Change(name, PreLoad::Items); }
void SceneLoaderCanvas::LoadSceneAfterLocationAndItems(const std::string& name) {
  Change(name, PreLoad::LocationAndItems);
}

// The names are shifted before SetState, which reads sceneName to decide on the hint. Going from
// GameScene to MetaScene leaves previousSceneName as GameScene, so the later opening posts FromM3.
// Asking for the current scene again makes both names equal, and that opening posts no event.
void SceneLoaderCanvas::Change(const std::string& name, PreLoad preLoad) {
  if (changeInProgress_) engine::Log("SceneLoaderCanvas: a change to " + name + " replaces the change to " + sceneName);
  engine::Log("SceneLoaderCanvas: changing scene to " + name);
  previousSceneName = sceneName;
  sceneName = name;
  changeInProgress_ = true;
  SetState(State::Close);
  StartCoroutine(ChangeSequence(preLoad));
}

engine::Task SceneLoaderCanvas::ChangeSequence(PreLoad preLoad) {
  co_await engine::WaitForSeconds(0.3f);
  switch (preLoad) {
    // The steps are nested, not parallel: items start only after the location step has called its
    // callback, and the scene load only after both.
    case PreLoad::LocationAndItems: LoadLocation([this] { LoadItems([this] { LoadNewScene(); }); }); break;
    case PreLoad::Location: LoadLocation([this] { LoadNewScene(); }); break;
    case PreLoad::Items: LoadItems([this] { LoadNewScene(); }); break;
    case PreLoad::None:
      // Only the meta scene needs the screen bundles; without a loader assigned the change goes
      // straight on.
      if (sceneName == kMetaScene && sceneBundlesLoader)
        sceneBundlesLoader->LoadRequiredScenes([this] { LoadNewScene(); });
      else LoadNewScene();
      break;
  }
}

void SceneLoaderCanvas::LoadLocation(std::function<void()> complete) {
  engine::Ref<SceneLoaderCanvas> self(this);
  const int location = CurrentMetaLevel();
  AssetBundlesLoader::LoadLocation(
      location,
      [self, complete, location](std::shared_ptr<AssetBundle> bundle) {
        SceneLoaderCanvas* me = self.Get();
        if (!me) return;
        if (BundlesLoadingSlider* bar = me->_loadingSlider.Get()) bar->Hide();
        // With local bundles a null bundle is accepted and the change continues.
        if (bundle || AssetBundlesLoader::localBundles) {
          complete();
          return;
        }
        // The change waits here, under the closed curtain, for the player to retry.
        me->changeInProgress_ = false;
        // The retry runs this whole step again with the same callback, so the rest of the change
        // is kept however often loading fails.
        LocationBundlesLoader::ShowLoadError(location, [self, complete] {
          if (SceneLoaderCanvas* again = self.Get()) {
            again->changeInProgress_ = true;
            again->LoadLocation(complete);
          }
        });
      },
      [self](int contentLength, float progress) {
        if (SceneLoaderCanvas* me = self.Get())
          if (BundlesLoadingSlider* bar = me->_loadingSlider.Get())
            bar->ShowProgress(contentLength, progress, ServerServices::Localize("LoadingLabel"));
      });
}

void SceneLoaderCanvas::LoadItems(std::function<void()> complete) {
  // The loader is created on demand, so no scene has to contain one.
  GameItemsLoader* items = GameItemsLoader::Instance();
  if (!items) {
    engine::GameObject* go = engine::GameObject::Create("GameItemsLoader");
    items = go->AddComponent<GameItemsLoader>();
  }
  // Without a level record the list stays empty, but FillItemsCache still runs, since the change
  // continues only through its completion callback.
  std::vector<GameItem> kinds;
  if (LauncherServices::startFieldSaveData) kinds = LauncherServices::startFieldSaveData->GetExistedItems();
  else engine::Log("SceneLoaderCanvas: no level record to cache the items of");
  engine::Ref<SceneLoaderCanvas> self(this);
  items->FillItemsCache(
      kinds,
      [self](float progress) {
        if (SceneLoaderCanvas* me = self.Get())
          if (BundlesLoadingSlider* bar = me->_loadingSlider.Get())
            bar->ShowProgress(0, progress, ServerServices::Localize("LoadingLabel"));
      },
      std::move(complete));
}

// Runs up to twice in a change. The first pass may show an ad and return; AdEnded then calls it
// again, and with showAd already cleared it goes on to the empty scene. The flag is used up even
// when no ad is ready or allowed, so the chance does not carry over to a later change.
void SceneLoaderCanvas::LoadNewScene() {
  if (showAd) {
    showAd = false;
    UserDataManager* users = UserDataManager::Instance();
    bool adAllowed = users && users->HasProfile() && UserDataManager::InterstitialAdAvailable();
    if (adManager_ && adManager_->IsInterstitialAdReady() && adAllowed) {
      // Set before the call, so that an ad ending inside ShowInterstitial is still recognised by
      // AdEnded.
      waitingForAd_ = true;
      adManager_->ShowInterstitial();
      return;
    }
  }
  engine::Ref<SceneLoaderCanvas> self(this);
  auto op = engine::SceneManager::LoadSceneAsync(kMemoryCleanerScene, engine::LoadSceneMode::Single);
  op->OnCompleted([self](engine::AsyncOperation&) {
    if (SceneLoaderCanvas* me = self.Get()) me->MemoryCleanerLoaded();
  });
}

void SceneLoaderCanvas::AdWatched() { AdEnded(); }
void SceneLoaderCanvas::AdWatchError() { AdEnded(); }

void SceneLoaderCanvas::AdEnded() {
  // Another caller's interstitial, or a page callback out of turn, must not start a scene load.
  if (!waitingForAd_) return;
  // Cleared first, so a second end event for the same ad does not start another load.
  waitingForAd_ = false;
  LoadNewScene();
}

// Runs once the empty scene has replaced the old one. Entering the meta scene drops the item
// cache; entering another scene drops the location cache and keeps the items just prepared for it.
void SceneLoaderCanvas::MemoryCleanerLoaded() {
  if (sceneName == kMetaScene) {
    if (GameItemsLoader* items = GameItemsLoader::Instance()) items->ClearCache();
  } else {
    AssetBundlesLoader::ClearLocationCache();
  }
  SceneLoaderHints* hints = sceneLoaderHints.Get();
  // The wait keeps the hint readable for its full second. If the empty scene is ready 0.6 s after
  // the curtain closed, loading starts about 0.4 s later; if it is ready after 1.4 s, the hint is
  // already Showed and loading starts at once.
  if (gameSceneIsNext() && hints && hints->State() != HintsState::Showed) {
    engine::Ref<SceneLoaderCanvas> self(this);
    hints->HintsStateUpdate = [self, hints](HintsState state) {
      if (state != HintsState::Showed) return;
      // Cleared before going on, so later hint states do not load the scene again.
      // SceneLoaderHints calls a copy of the listener, so self is still valid after this line.
      hints->HintsStateUpdate = nullptr;
      if (SceneLoaderCanvas* me = self.Get()) me->LoadNextScene();
    };
    return;
  }
  LoadNextScene();
}

void SceneLoaderCanvas::LoadNextScene() {
  engine::Ref<SceneLoaderCanvas> self(this);
  auto op = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
  op->OnCompleted([self](engine::AsyncOperation& done) {
    SceneLoaderCanvas* me = self.Get();
    if (!me) return;
    // A failed load is only logged: NextSceneLoaded still runs, so the player is not left behind a
    // closed curtain.
    if (!done.error.empty()) engine::Log("SceneLoaderCanvas: " + me->sceneName + " did not load: " + done.error);
    me->NextSceneLoaded();
  });
}

void SceneLoaderCanvas::NextSceneLoaded() {
  changeInProgress_ = false;
  engine::Log("SceneLoaderCanvas: " + sceneName + " loaded");
  SceneLoaderHints* hints = sceneLoaderHints.Get();
  // With no hint on screen there is nothing to wait for. Otherwise the curtain opens only when the
  // hint reports Hidden, 0.1 s after HideHint.
  if (!hints || hints->State() == HintsState::Hidden) {
    SetState(State::Open);
    return;
  }
  if (BundlesLoadingSlider* bar = _loadingSlider.Get()) bar->Hide();
  hints->HideHint();
  engine::Ref<SceneLoaderCanvas> self(this);
  // Set after HideHint, which reports HideInProcess at once; Hidden comes later from a delayed
  // call, so it is not missed.
  hints->HintsStateUpdate = [self, hints](HintsState state) {
    if (state != HintsState::Hidden) return;
    hints->HintsStateUpdate = nullptr;
    if (SceneLoaderCanvas* me = self.Get()) me->SetState(State::Open);
  };
}

// ---- states ----

void SceneLoaderCanvas::SetState(State state) {
  state_ = state;
  if (engine::Animator* a = animator.Get()) a->SetInteger("State", static_cast<int>(state));
  // A fade left from an earlier opening would otherwise keep making the cover transparent after it
  // is set opaque below.
  coverFade_.Kill();
  if (state == State::Open) {
    if (BundlesLoadingSlider* bar = _loadingSlider.Get()) bar->Hide();
    if (isChangeScreen()) {
      ChangeScreenEvent e;
      // Every scene other than the game scene counts as FromMeta, including the empty previous
      // name of the first change.
      e.ChangeScreenDirection = gameSceneIsPrevious() ? ChangeScreenDirection::FromM3 : ChangeScreenDirection::FromMeta;
      engine::EventBus<ChangeScreenEvent>::Post(e);
    }
    // A repeated opening restarts the one-second delay instead of leaving two calls pending.
    CancelInvoke("DisableCanvasAlpha");
    Invoke("DisableCanvasAlpha", 1);
    // The opening curtain fades over the scene without holding it: the scene takes presses
    // from the moment it is shown.
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->blocksRaycasts = false;
    if (engine::Image* c = cover.Get()) coverFade_ = engine::Tweens::Fade(c, 0, 0.5f);
    return;
  }
  EnableCanvasAlpha();
  if (engine::Image* c = cover.Get()) {
    engine::Color col = c->color;
    col.a = 1;
    c->color = col;
  }
  if (gameSceneIsNext())
    if (SceneLoaderHints* hints = sceneLoaderHints.Get()) hints->ShowHint();
}

void SceneLoaderCanvas::EnableCanvasAlpha() {
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->alpha = 1;
    g->blocksRaycasts = true;
  }
}

void SceneLoaderCanvas::DisableCanvasAlpha() {
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    g->alpha = 0;
    g->blocksRaycasts = false;
  }
}

// On failure the state stays as it was, and locationLoadError runs again for each failed retry. If
// the curtain is gone when the bundle arrives, neither callback is called.
void SceneLoaderCanvas::SetStateAfterLocationLoad(State state, int location, std::function<void()> locationLoaded,
                                                  std::function<void()> locationLoadError) {
  // Local bundles need no loading here, so the state and the callback follow within this same
  // call.
  if (AssetBundlesLoader::localBundles) {
    SetState(state);
    if (locationLoaded) locationLoaded();
    return;
  }
  engine::Ref<SceneLoaderCanvas> self(this);
  AssetBundlesLoader::LoadLocation(
      location,
      [self, state, location, locationLoaded, locationLoadError](std::shared_ptr<AssetBundle> bundle) {
        SceneLoaderCanvas* me = self.Get();
        if (!me) return;
        if (BundlesLoadingSlider* bar = me->_loadingSlider.Get()) bar->Hide();
        if (!bundle) {
          LocationBundlesLoader::ShowLoadError(location, [self, state, location, locationLoaded, locationLoadError] {
            if (SceneLoaderCanvas* again = self.Get())
              again->SetStateAfterLocationLoad(state, location, locationLoaded, locationLoadError);
          });
          if (locationLoadError) locationLoadError();
          return;
        }
        // The state changes before the callback, so the callback already sees the curtain in its
        // new state.
        me->SetState(state);
        if (locationLoaded) locationLoaded();
      },
      [self](int contentLength, float progress) {
        if (SceneLoaderCanvas* me = self.Get())
          if (BundlesLoadingSlider* bar = me->_loadingSlider.Get())
            bar->ShowProgress(contentLength, progress, ServerServices::Localize("Resources"));
      });
}
