/*
 * Animates the scale of a rectangle on pointer down and up. Start records the rest scale, and both
 * tweens compute from it, so repeated presses do not add up. One tween at most is left running,
 * since each handler kills both before creating its own.
 */
#include "shell/ButtonPressScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "shell/ShellServices.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ButtonPressScale, "ButtonPressScale");

namespace {
engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return a + (b - a) * t;
}
}  // namespace

void ButtonPressScale::Start() {
  if (!rectToScale) rectToScale = transform();
  // Read once; a scale that other code sets later is overwritten by the next press, release or
  // disable.
  startScale = rectToScale->localScale;
}

void ButtonPressScale::KillTweens() {
  downTween.Kill();
  upTween.Kill();
}

void ButtonPressScale::OnPointerDown(engine::PointerEventData&) {
  if (ShellServices::TutorialIsActive() && !ShellServices::HasHighlightMarker(*gameObject())) return;
  engine::Transform* target = rectToScale.Get();
  if (!target) return;
  KillTweens();
  // The tween holds a Ref and resolves it on each step, so a target that has gone away is skipped.
  engine::Ref<engine::Transform> tr(target);
  engine::Vector3 rest = startScale;
  downTween = TweenUtil::CreateTween(
      gameObject(), pressDuration, 0,
      [tr, rest](float t) {
        // Counted from the rest scale: t = 0.5 gives 0.95 of it, t = 1 gives 0.9.
        if (engine::Transform* x = tr.Get()) x->localScale = rest * (1.0f + (pressedScale - 1.0f) * t);
      },
      nullptr, nullptr, engine::Ease::OutCubic);
}

void ButtonPressScale::OnPointerUp(engine::PointerEventData&) {
  engine::Transform* target = rectToScale.Get();
  if (!target) return;
  KillTweens();
  engine::Ref<engine::Transform> tr(target);
  // Starts from the scale reached so far, so a quick tap released at 0.95 grows back from 0.95
  // without a jump.
  engine::Vector3 from = target->localScale, rest = startScale;
  upTween = TweenUtil::CreateTween(
      gameObject(), pressDuration, 0,
      [tr, from, rest](float t) {
        if (engine::Transform* x = tr.Get()) x->localScale = Lerp(from, rest, t);
      },
      [tr, rest] {
        if (engine::Transform* x = tr.Get()) x->localScale = rest;
      },
      nullptr, engine::Ease::InCubic);
}

void ButtonPressScale::OnDisable() {
  KillTweens();
  // With the tweens killed nothing else would restore the scale, and the object would come back
  // shrunken.
  if (engine::Transform* target = rectToScale.Get()) target->localScale = startScale;
}
