/*
 * Builds tweens that drive one float and pass it to a callback or write it to a scale or an alpha.
 * Each function sets up the tween, binds it to its target when there is one and returns it to the
 * caller. The scale and screen tweens hold their objects as Ref and look them up on every step, so
 * one destroyed in mid-animation is skipped.
 */
#include "shell/TweenUtil.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace {
float Lerp(float a, float b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}
}  // namespace

engine::Tween TweenUtil::CreateTween(engine::GameObject* target, float duration, float delay,
                                     std::function<void(float)> step, std::function<void()> onComplete,
                                     std::function<void()> onStart, engine::Ease ease) {
  engine::Tween t = engine::Tweens::To(0.0f, 1.0f, duration, [step = std::move(step)](float v) {
    if (step) step(v);
  });
  t.SetDelay(delay).SetEase(ease);
  if (target) t.SetTarget(target);
  if (onStart) t.OnStart(std::move(onStart));
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}

engine::Tween TweenUtil::ScaleTween(engine::Transform* transform, float endScale, float duration,
                                    std::function<void()> onComplete) {
  engine::Ref<engine::Transform> tr(transform);
  // Read at the call, not at the first step. The y and z scales take over the x value as soon as
  // the tween steps.
  float from = transform ? transform->localScale.x : 1.0f;
  engine::Tween t = engine::Tweens::To(from, endScale, duration, [tr](float v) {
    if (engine::Transform* x = tr.Get()) x->localScale = {v, v, v};
  });
  if (transform) t.SetTarget(transform);
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}

engine::AnimationCurve& TweenUtil::CommonScreenAnimationScaleCurve() {
  // A small pop: from 85 % past full size and back.
  static engine::AnimationCurve curve{{0.0f, 0.85f, 0.0f, 0.6f}, {0.7f, 1.04f}, {1.0f, 1.0f}};
  // One shared curve: whatever is assigned through this reference applies to every later show
  // step.
  return curve;
}

engine::Tween TweenUtil::ScreenAnimationTween(engine::CanvasGroup* canvasGroup, engine::Transform* content,
                                              bool reverse, std::function<void()> onComplete) {
  engine::Ref<engine::CanvasGroup> group(canvasGroup);
  engine::Ref<engine::Transform> body(content);
  // A show goes on from the alpha the group has now, so it can follow a half-finished hide without
  // a jump.
  float startAlpha = reverse ? 0.0f : (canvasGroup ? canvasGroup->alpha : 0.0f);
  float from = reverse ? 1.0f : 0.0f, to = reverse ? 0.0f : 1.0f;
  engine::Tween t = engine::Tweens::To(
      from, to, reverse ? hideDuration : showDuration, [group, body, reverse, startAlpha](float progress) {
        // Showing doubles the progress, so alpha is full at half progress while the scale still
        // moves: from 0.4, progress 0.25 gives 0.4 + 0.6 * 0.5 = 0.7. Lerp's clamp holds it at 1
        // after that.
        if (engine::CanvasGroup* g = group.Get())
          g->alpha = Lerp(startAlpha, 1.0f, reverse ? progress : 2.0f * progress);
        if (engine::Transform* c = body.Get()) {
          float s = reverse ? progress : CommonScreenAnimationScaleCurve().Evaluate(progress);
          c->localScale = {s, s, s};
        }
      });
  if (canvasGroup) t.SetTarget(canvasGroup);
  if (onComplete) t.OnComplete(std::move(onComplete));
  return t;
}
