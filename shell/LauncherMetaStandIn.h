// Stand-in of the meta scene's controller (MetaController) until the meta layer exists: it
// tells the shell that the meta scene is loaded, answers whether the meta is interactable,
// and takes the launcher's hand-over (MetaIsReady), showing the player's level on a text.
// Entered other than from the launcher, it gets ready by itself after 0.2 s.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/ShellServices.h"

namespace engine {
class Text;
}

class MetaControllerStandIn : public engine::Component, public IMetaController {
 public:
  engine::Ref<engine::Text> statusText;

  template <class V>
  void Fields(V& v) {
    v("statusText", statusText);
  }

  bool modeChangeInProcess = false;
  bool metaLevelComplete = false;
  bool attackInProcess = false;
  bool stealingInProcess = false;
  bool animatedBuild = true;
  bool metaIsReady = false;
  int readyCalls = 0;

  bool MetaInteractable() override {
    return !modeChangeInProcess && !metaLevelComplete && !attackInProcess && !stealingInProcess;
  }
  void SetModeChangeInProcess(bool value) override { modeChangeInProcess = value; }

  void MetaIsReady(bool fromLauncherScreen) override;
  void ShowEventsPopup() override;
  void SetAnimatedBuild(bool value) override { animatedBuild = value; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ReadyByItself() { MetaIsReady(false); }
};
