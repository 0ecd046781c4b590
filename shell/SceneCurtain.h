// The scene curtain (SceneLoaderCanvas): every change of scene goes behind it. It closes, waits
// 0.3 s, brings in what the next scene needs (the player's location bundle, the item templates
// of the level about to be played, or before the meta scene the bundles of the screen scenes),
// may show an interstitial when leaving a level, passes through the empty "MemoryCleanerScene",
// empties one of the content caches, loads the new scene and opens. While the game scene loads
// it shows a hint for at least 1 s. Each opening after a change between two different scenes
// posts ChangeScreenEvent (FromM3 when the scene left was "GameScene").
//
//   SceneLoaderCanvas::Instance()->LoadSceneAfterItems("GameScene");
//   SceneLoaderCanvas::Instance()->SetState(SceneLoaderCanvas::State::Close);   // cover a change in a scene
//
// A singleton placed in the first scene and kept for the run; it is the level start's curtain
// (GameFlowServices::curtain) while it lives. Only an interstitial the curtain itself asked for
// continues a change: an ad that ends while the curtain is not waiting for one changes nothing.
#pragma once

#include <functional>
#include <string>

#include "client/ISceneCurtain.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "shell/Singleton.h"

namespace engine {
class Animator;
class CanvasGroup;
class Image;
}  // namespace engine

class BundlesLoadingSlider;
class SceneBundlesLoader;
class SceneLoaderHints;
class IInterstitialAds;

class SceneLoaderCanvas : public Singleton<SceneLoaderCanvas>, public ISceneCurtain {
 public:
  enum class State { Open = 0, Close = 1 };

  static constexpr const char* kGameScene = "GameScene";
  static constexpr const char* kMetaScene = "MetaScene";
  static constexpr const char* kMemoryCleanerScene = "MemoryCleanerScene";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<BundlesLoadingSlider> _loadingSlider;
  engine::Ref<SceneLoaderHints> sceneLoaderHints;
  engine::Ref<SceneBundlesLoader> sceneBundlesLoader;
  // Drawn cover, faded out when the curtain opens (the look only; the canvas group's alpha is
  // what the rules set).
  engine::Ref<engine::Image> cover;

  template <class V>
  void Fields(V& v) {
    v("animator", animator);
    v("canvasGroup", canvasGroup);
    v("loadingSlider", _loadingSlider);
    v("sceneLoaderHints", sceneLoaderHints);
    v("sceneBundlesLoader", sceneBundlesLoader);
    v("cover", cover);
  }

  // Set by the level each time the game scene starts: the next change may show an interstitial.
  static inline bool showAd = false;

  std::string previousSceneName;
  std::string sceneName;
  bool gameSceneIsPrevious() const { return previousSceneName == kGameScene; }
  bool gameSceneIsNext() const { return sceneName == kGameScene; }
  bool isChangeScreen() const { return sceneName != previousSceneName; }

  void LoadScene(const std::string& name);
  void LoadSceneAfterLocation(const std::string& name);
  void LoadSceneAfterItems(const std::string& name) override;
  void LoadSceneAfterLocationAndItems(const std::string& name);
  void SetState(State state);
  // Loads that location's bundle, then sets the state; a missing bundle shows the error (whose
  // Repeat tries all this again) and calls locationLoadError instead (either callback may be
  // empty). A change that needs the location waits the same way under the closed curtain.
  void SetStateAfterLocationLoad(State state, int location, std::function<void()> locationLoaded,
                                 std::function<void()> locationLoadError);

  // The end of an interstitial: continues the change only while the curtain waits for one.
  void AdWatched();
  void AdWatchError();
  bool WaitingForAd() const { return waitingForAd_; }

  State CurrentState() const { return state_; }
  bool ChangeInProgress() const { return changeInProgress_; }

  void Start() override;
  void OnDestroy() override;

 protected:
  void SingletonAwake() override;

 private:
  enum class PreLoad { None, Location, Items, LocationAndItems };
  void Change(const std::string& name, PreLoad preLoad);
  engine::Task ChangeSequence(PreLoad preLoad);
  void LoadLocation(std::function<void()> complete);
  void LoadItems(std::function<void()> complete);
  void LoadNewScene();
  void MemoryCleanerLoaded();
  void LoadNextScene();
  void NextSceneLoaded();
  void EnableCanvasAlpha();
  void DisableCanvasAlpha();
  void AdEnded();

  State state_ = State::Open;
  bool waitingForAd_ = false;
  bool changeInProgress_ = false;
  IInterstitialAds* adManager_ = nullptr;
  uint64_t watchedId_ = 0, errorId_ = 0;
  engine::TweenHandle coverFade_;
};
