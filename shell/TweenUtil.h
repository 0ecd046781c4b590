// One-value tweens on the tween kit: a value from 0 to 1 with callbacks, a uniform scale, and
// the show and hide animation of screens.
#pragma once

#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/Curve.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

class TweenUtil {
 public:
  // A value from 0 to 1 over `duration` after `delay` with `ease`, bound to `target`: `step`
  // gets the value on every step, `onStart` runs when it starts, `onComplete` when it ends.
  // Destroy (Kill) the returned tween to stop it.
  static engine::Tween CreateTween(engine::GameObject* target, float duration, float delay,
                                   std::function<void(float)> step, std::function<void()> onComplete = nullptr,
                                   std::function<void()> onStart = nullptr,
                                   engine::Ease ease = engine::Tweens::DefaultEase());
  // From the current x scale to `endScale`, uniformly, with the default ease.
  static engine::Tween ScaleTween(engine::Transform* transform, float endScale, float duration,
                                  std::function<void()> onComplete = nullptr);
  // The screen show (0.35 s) or hide (reverse, 0.25 s) animation: the canvas group's alpha and
  // the content's scale follow one progress value; the content may be null.
  static engine::Tween ScreenAnimationTween(engine::CanvasGroup* canvasGroup, engine::Transform* content, bool reverse,
                                            std::function<void()> onComplete = nullptr);

  // The content scale of a showing screen by progress; the board's visual configuration may
  // replace it with its own curve.
  static engine::AnimationCurve& CommonScreenAnimationScaleCurve();

  static constexpr float showDuration = 0.35f;
  static constexpr float hideDuration = 0.25f;
};
