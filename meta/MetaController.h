// The controller of the meta scene: its mode and the busy flags every meta tap handler reads
// (MetaInteractable), the start sequence (screen, music, the meta tutorial, the popups after a
// return), the level start from the meta scene and the celebration of a completed location.
// One per loaded meta scene, created in mode Default with every flag clear.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/MetaRules.h"
#include "meta/MetaView.h"
#include "shell/ShellServices.h"
#include "shell/VisualEffects.h"

class MetaController : public engine::Component, public IMetaController {
 public:
  engine::Ref<MetaView> metaView;
  // The celebration shows of a completed location and a finished steal (none: nothing shows).
  engine::Ref<RandomConfetti> confetti;
  engine::Ref<RandomFireworks> fireworks;

  template <class V>
  void Fields(V& v) {
    v("metaView", metaView);
    v("confetti", confetti);
    v("fireworks", fireworks);
  }

  MetaMode currentMetaMode = MetaMode::Default;
  bool metaLevelComplete = false;
  bool attackInProcess = false;
  bool stealingInProcess = false;
  bool modeChangeInProcess = false;
  bool animatedBuild = true;
  // True when the program starts, kept across scene loads; the rewarded-video popup clears it.
  static inline bool videoAdAvailableOnStart = true;
  int readyCalls = 0;

  // The level start the play buttons run (one call). Unset: the level start request on the
  // meta scene's LevelStartRequestManager, which posts "level_start" and loads the game scene.
  static inline std::function<void()> startLevel;

  // Sounds asked for, in order ("name@seconds" of scene time), and whether the meta music runs.
  std::vector<std::string> soundsPlayed;
  bool metaMusicOn = false;
  bool battleMusicOn = false;
  bool confettiShown = false;

  static MetaController* Instance() { return instance_.Get(); }

  bool MetaShown() const { return metaShown; }
  bool MetaInteractable() override {
    return !metaLevelComplete && !modeChangeInProcess && !attackInProcess && !stealingInProcess;
  }
  void SetModeChangeInProcess(bool value) override { modeChangeInProcess = value; }
  void SetAnimatedBuild(bool value) override { animatedBuild = value; }

  void MetaIsReady(bool fromLauncherScreen) override;
  void ShowEventsPopup() override;
  void PlayMatch3Level();
  void LevelComplete(float additionalDelay);
  void ShowLevelComplete();
  // Starts the confetti (and the fireworks) over the meta; Hide stops both and clears what they made.
  void ShowCelebration(bool withFireworks);
  void HideCelebration();
  void ShowBuildingStore();
  void HideMainScreen();
  void ReloadMetaScreen();
  void EnableMetaMusic();
  void DisableMetaMusic();
  // The visits' music: "BattleMusic" as the ambient track at volume 0.15.
  void EnableBattleMusic();
  void DisableBattleMusic();
  void PlayOneShot(const std::string& name, float volume);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void InvokeMetaIsReady() { MetaIsReady(false); }
  void PlayCompleteSound() { PlayOneShot("map_end_level_snd", 1); }
  bool metaShown = false;
  static inline engine::Ref<MetaController> instance_;
};
