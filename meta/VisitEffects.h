// What a visit does to the scene beside its rules: the two camera shakes (an attack's blast, a
// dig), both ShakeAnimation on the main camera with their values set in the scene; the shields
// button of the main meta screen and its shield mark.
#pragma once

#include "engine/core/Object.h"
#include "shell/AnimatedPanels.h"
#include "shell/MainMetaCoinsButton.h"
#include "shell/VisualEffects.h"

namespace engine {
class GameObject;
}

class AttackShakeAnimation : public ShakeAnimation {};
class StealShakeAnimation : public ShakeAnimation {};

// Shakes the main camera with its attack or steal shake; false when the camera has none.
bool ShakeMainCamera(bool attack);

// The shields button: a tap (while the meta scene is not busy, and during a tutorial only with
// its highlight) plays its hint again.
class ShieldsButton : public MainMetaCoinsButton {};

// The shield mark of the main meta screen.
class MainMetaScreenShield : public engine::Component {
 public:
  engine::Ref<engine::GameObject> mark;
  template <class V>
  void Fields(V& v) {
    v("mark", mark);
  }
  void SetActive(bool value);
  bool Shown() const;
};
