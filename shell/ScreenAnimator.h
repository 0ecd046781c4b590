// Plays a screen's show and hide. With an engine Animator on the object it sets the animator's
// bool "Show" and deactivates the object `disableDelay` seconds after a hide; without one it
// fades the object's canvas group and scales its child "Content" (TweenUtil).
//
// The animator stand-in drives no values, so with an animator the canvas group is put at once
// where the show clip would leave it (visible and taking input) and made inert on a hide.
#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class CanvasGroup;
class Transform;
}  // namespace engine

class ScreenAnimator : public engine::Component {
 public:
  float disableDelay = 0.5f;
  bool disableOnStart = true;

  template <class V>
  void Fields(V& v) {
    v("disableDelay", disableDelay);
    v("disableOnStart", disableOnStart);
  }

  void Show();
  void Hide();
  // Deactivates the object (also the target of the delayed call "DisableScreen").
  void DisableScreen();
  engine::Animator* Animator() const { return _animator.Get(); }
  engine::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
  engine::Transform* Content() const { return _content.Get(); }
  // The running show or hide tween (inactive when none).
  const engine::Tween& CurrentTween() const { return currentAnimationTween; }

  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Transform> _content;
  engine::Tween currentAnimationTween;
};
