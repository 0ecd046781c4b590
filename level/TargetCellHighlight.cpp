/*
 * Pulses the scales of a highlight's parts, frame by frame, while it is on. OnEnable starts the
 * lower pair at once and the top by a delayed call to ActivateTop; Update then adds small steps
 * through Pulse, and OnDisable puts back the stored scales and resets the phase for the next
 * showing.
 */
#include "level/TargetCellHighlight.h"

#include "engine/core/Template.h"
#include "engine/core/Time.h"

ENGINE_COMPONENT(TargetCellHighlight, "TargetCellHighlight");

TargetCellHighlight::TargetCellHighlight() {
  RegisterMethod("ActivateTop", [this] { ActivateTop(); });
}

void TargetCellHighlight::StoreStartScales() {
  if (stored_) return;
  stored_ = true;
  if (engine::Transform* t = topObject.Get()) startScaleTop_ = t->localScale;
  if (engine::Transform* t = downObject.Get()) startScaleBottom_ = t->localScale;
  if (engine::Transform* t = maskObject.Get()) startScaleMask_ = t->localScale;
  deltaScaleDown_ = startScaleBottom_ * deltaScaleD;
  deltaScaleMask_ = startScaleMask_ * deltaScaleD;
  deltaScaleTop_ = startScaleTop_ * deltaScaleT;
}

// The start scales are taken before the first switch-on, so a highlight that starts active
// pulses around the scales it was made with.
void TargetCellHighlight::Awake() { StoreStartScales(); }

void TargetCellHighlight::OnEnable() {
  StoreStartScales();
  activeBottom = true;
  Invoke("ActivateTop", delayTop);
}

void TargetCellHighlight::OnDisable() {
  // Without this a switch-off within delayTop seconds would leave the call pending, and it could
  // set activeTop after the reset below.
  CancelInvoke("ActivateTop");
  progressBottom = progressTop = 0;
  multiplierBottom = multiplierTop = 1;
  if (engine::Transform* t = topObject.Get()) t->localScale = startScaleTop_;
  if (engine::Transform* t = downObject.Get()) t->localScale = startScaleBottom_;
  if (engine::Transform* t = maskObject.Get()) t->localScale = startScaleMask_;
  activeBottom = activeTop = false;
}

void TargetCellHighlight::Pulse(float dt, float halfTime, float& progress, float& multiplier, engine::Transform* a,
                                engine::Vector3 deltaA, engine::Transform* b, engine::Vector3 deltaB) {
  // A half time of zero or less counts as complete each frame, so the part keeps its scale. The
  // frame that completes a half pulse turns the direction and adds nothing: with halfTime 0.5 and
  // dt 0.125, s is 0.25, three frames add 0.75 of the delta and the fourth turns it.
  float s = halfTime > 0 ? dt / halfTime : 1;
  progress += s;
  if (progress >= 1) {
    progress = 0;
    multiplier = -multiplier;
    return;
  }
  if (a) a->localScale += deltaA * (s * multiplier);
  if (b) b->localScale += deltaB * (s * multiplier);
}

void TargetCellHighlight::Update() {
  float dt = engine::Time::DeltaTime();
  if (activeBottom)
    Pulse(dt, timeBottom, progressBottom, multiplierBottom, downObject.Get(), deltaScaleDown_, maskObject.Get(),
          deltaScaleMask_);
  if (activeTop) Pulse(dt, timeTop, progressTop, multiplierTop, topObject.Get(), deltaScaleTop_, nullptr, {});
}
