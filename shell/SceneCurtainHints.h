// The hints on the scene curtain (SceneLoaderHints): while the game scene loads, one random
// hint shows for at least 1 s; hiding takes 0.1 s and the hint object goes 0.25 s after.
// HintsStateUpdate hears every change of state (the curtain waits on it).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
}

enum class HintsState { Hidden = 0, ShowInProcess = 1, Showed = 2, HideInProcess = 3 };

class SceneLoaderHints : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Animator>> hints;
  std::function<void(HintsState)> HintsStateUpdate;
  int activeHintIndex = -1;

  template <class V>
  void Fields(V& v) {
    v("hints", hints);
  }

  HintsState State() const { return state_; }
  void ShowHint();
  void HideHint();

  void Awake() override;

 private:
  void SetState(HintsState state);
  void SetShowComplete();
  void SetHideComplete();
  void DisableHint();
  engine::Animator* ActiveHint() const;

  HintsState state_ = HintsState::Hidden;
};
