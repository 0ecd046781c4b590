/*
 * Turns elapsed time into scale, position, rotation and alpha values. The timed deformations share
 * one scheme: a trigger or Start sets them going, Update adds the frame time, divides the timer by
 * a duration to get a progress t, and derives the offsets from it. A duration of zero or less
 * counts as t = 1, which avoids a division by zero. Offsets are stored on the component for the
 * controller to read, while death and appearance also write alpha straight to the ItemView.
 */
#include "match/views/Deformations.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/GameParameters.h"
#include "match/views/ItemView.h"
#include "match/views/ViewDeformationController.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(FallDeformation, "FallDeformation");
ENGINE_COMPONENT(BounceDeformation, "BounceDeformation");
ENGINE_COMPONENT(IdleDeformation, "IdleDeformation");
ENGINE_COMPONENT(IdleDeformationScale, "IdleDeformationScale");
ENGINE_COMPONENT(SelectDeformation, "SelectDeformation");
ENGINE_COMPONENT(HitDeformation, "HitDeformation");
ENGINE_COMPONENT(HelpDeformation, "HelpDeformation");
ENGINE_COMPONENT(ChipHelpDeformation, "ChipHelpDeformation");
ENGINE_COMPONENT(ExplosionDeformation, "ExplosionDeformation");
ENGINE_COMPONENT(DieDeformation, "DieDeformation");
ENGINE_COMPONENT(AppearanceDeformation, "AppearanceDeformation");

using engine::Vector3;

namespace {
const GameConfiguration& Config() { return *GameConfiguration::Get(); }
GameParameters& Params() { return GameParameters::Instance(); }

// The fall stretch at speed factor c: narrower and taller the faster.
Vector3 FallScale(float c) {
  const GameParameters& p = Params();
  // The x and y parts run from 1 at c = 0 to their tuning limits at c = 1: with minFlyX at 0.8 and
  // c at 0.5, x is 0.9. The z part goes from 1 down to 0 instead.
  return {1 + (p.minFlyX - 1) * c, 1 + (p.maxFlyY - 1) * c, 1 - c};
}

// A deformation that started outside its controller tells it to blend again.
void WakeController(engine::Component& c) {
  if (auto* d = c.GetComponent<ViewDeformationController>()) d->Wake();
}
}  // namespace

// Clamping keeps a very fast fall from stretching past the tuned limits.
void FallDeformation::Fall(float speedFactor) { localScale = FallScale(engine::Mathf::Clamp01(speedFactor)); }

// Begins at the stretch Fall gives for the same factor, so the squash continues from the falling
// shape without a jump. A call during a running bounce starts again from the first phase.
void BounceDeformation::Bounce(float speedFactor) {
  const GameParameters& p = Params();
  float c = engine::Mathf::Clamp01(speedFactor);
  bounce = true;
  secondBounce = false;
  bounceTimer = 0;
  startingBounceScale = FallScale(c);
  // The squash depth grows with speed too: maxDeformationX at 1.2 and c at 0.5 give an x scale of
  // 1.1.
  bounceScale = {1 + (p.maxDeformationX - 1) * c, 1 + (p.minDeformationY - 1) * c, 1};
  bounceOffset = p.chipDeformationOffset * c;
  bounceInTime = p.bounceInTime;
  bounceOutTime = p.bounceOutTime;
  localScale = startingBounceScale;
  SetEnabled(true);
}

void BounceDeformation::Update() {
  if (!bounce) {
    SetEnabled(false);  // back when it starts
    return;
  }
  bounceTimer += engine::Time::DeltaTime();
  // The first phase goes from stretch to squash while sinking by bounceOffset; the second returns
  // to scale one and position zero. The timer starts again at the switch, so time past the end of
  // the first phase is dropped.
  if (!secondBounce) {
    float t = bounceInTime > 0 ? bounceTimer / bounceInTime : 1;
    // t may overshoot, so the blend uses the clamped u and the end test uses t: a timer of 0.12
    // over 0.1 gives t = 1.2 but u = 1, which lands exactly on the squash.
    float u = engine::Mathf::Clamp01(t);
    localScale = Vector3::Lerp(startingBounceScale, bounceScale, u);
    localPosition = {0, -bounceOffset * u, 0};
    if (t >= 1) {
      secondBounce = true;
      bounceTimer = 0;
    }
  } else {
    float t = bounceOutTime > 0 ? bounceTimer / bounceOutTime : 1;
    float u = engine::Mathf::Clamp01(t);
    localScale = Vector3::Lerp(bounceScale, Vector3::one(), u);
    localPosition = {0, -bounceOffset * (1 - u), 0};
    if (t >= 1) bounce = false;
  }
}

void IdleDeformation::Start() { itemView = GetComponent<ItemView>(); }

void IdleDeformation::Update() {
  float dt = engine::Time::DeltaTime();
  if (delay > 0) {
    // The frame that uses up the delay returns as well, so the idle cycle begins on the following
    // frame.
    delay -= dt;
    return;
  }
  idleTimer += dt;
  float period = customTimer != 0 ? customTimer : Params().idleBonusTime;
  float t = period > 0 ? idleTimer / period : 1;
  const GameConfiguration& c = Config();
  z = c.BonusIdleZCurve.Evaluate(t);
  // A curve value of 0 leaves the size alone and 1 gives the full idleBonusScale: with a scale of
  // 1.1 and a curve value of 0.5, s is 1.05.
  float s = 1 + c.BonusIdleCurve.Evaluate(t) * (Params().idleBonusScale - 1);
  localScale = {s, s, s};
  localRotation = engine::Quaternion::identity();
  // The cycle repeats from zero without carrying the remainder over, so a cycle can last up to a
  // frame longer than the period.
  if (t >= 1) idleTimer = 0;
}

void IdleDeformationScale::Start() {
  IdleDeformation::Start();
  idleTimer = 0;
}

void IdleDeformationScale::Update() {
  IdleDeformation::Update();
  localRotation = engine::Quaternion::identity();
}

void SelectDeformation::StartAnimation() {
  timer = 0;
  animated = true;
  localScale = Vector3::one();
  SetEnabled(true);
}

// Lowers the flag but leaves the component enabled; the next Update sees the flag and switches it
// off.
void SelectDeformation::StopAnimation() {
  animated = false;
  localScale = Vector3::one();
}

void SelectDeformation::Update() {
  if (!animated) {
    SetEnabled(false);  // back when it starts
    return;
  }
  timer += engine::Time::DeltaTime();
  const GameConfiguration& c = Config();
  progress = c.SelectScaleTime > 0 ? timer / c.SelectScaleTime : 1;
  float s = c.SelectScaleCurve.Evaluate(progress);
  localScale = {s, s, s};
  // Stopping puts the scale back to one, so the curve's end value does not stay on the item as it
  // does in HitDeformation.
  if (progress >= 1) StopAnimation();
}

void HitDeformation::Hit() {
  hit = true;
  hitTimer = 0;
  SetEnabled(true);
}

void HitDeformation::Update() {
  if (!hit) {
    SetEnabled(false);  // back when it starts
    return;
  }
  hitTimer += engine::Time::DeltaTime();
  const GameParameters& p = Params();
  float t = p.hitTime > 0 ? hitTimer / p.hitTime : 1;
  float s = 1 + Config().HitScaleCurve.Evaluate(t) * (p.hitScale - 1);
  localScale = {s, s, s};
  if (t >= 1) {
    hitTimer = 0;
    hit = false;
  }
}

void HelpDeformation::ResetOffsets() {
  localPosition = Vector3::zero();
  localScale = Vector3::one();
  localRotation = engine::Quaternion::identity();
}

void HelpDeformation::ShowHelpAnimation() {
  timer = 0;
  animate = true;
  SetEnabled(true);
  WakeController(*this);
}

// The offsets are cleared before the controller is woken, so that its next blend can pick up the
// resting pose.
void HelpDeformation::StopAnimation() {
  animate = false;
  ResetOffsets();
  WakeController(*this);
}

void HelpDeformation::Update() {
  if (!animate) {
    SetEnabled(false);  // back when it starts
    return;
  }
  timer += engine::Time::DeltaTime();
  float t = time > 0 ? timer / time : 1;
  Evaluate(t);
  if (t >= 1) StopAnimation();
}

// Swipe and rotation exclude each other: each call zeroes the factor of the other, because
// Evaluate applies both.
void ChipHelpDeformation::ShowHelpSwipeAnimation(Vector3 dir) {
  ShowHelpAnimation();
  direction = dir;
  angle = 0;
}

void ChipHelpDeformation::ShowHelpRotationAnimation(float degrees) {
  ShowHelpAnimation();
  angle = degrees;
  direction = Vector3::zero();
}

void ChipHelpDeformation::Evaluate(float v) {
  const GameConfiguration& c = Config();
  localPosition = direction * c.chipHelpAnimationCurve.Evaluate(v);
  localRotation = engine::Quaternion::Euler(0, 0, angle * c.chipHelpRotationAnimationCurve.Evaluate(v));
}

// ExplosionWave schedules the method by this name, so the two strings must stay equal.
ExplosionDeformation::ExplosionDeformation() { RegisterMethod("Explosion", &ExplosionDeformation::Explosion); }

void ExplosionDeformation::ExplosionWave(float waveForce, float angle, Vector3 dir, float delay) {
  force = waveForce;
  // A push to the left mirrors the tilt; with x at 0 the angle keeps its sign.
  rotateAngle = dir.x < 0 ? -angle : angle;
  direction = dir;
  Invoke("Explosion", delay);
}

// Until the delay has run out the flag stays down, and Update leaves the offsets alone.
void ExplosionDeformation::Explosion() {
  explostion = true;
  explosionTimer = 0;
}

void ExplosionDeformation::Update() {
  if (!explostion) return;
  explosionTimer += engine::Time::DeltaTime();
  float duration = Params().explosionTime;
  float t = duration > 0 ? explosionTimer / duration : 1;
  float a = Config().explosionAnimationCurve.Evaluate(t);
  localPosition = direction * a * force;
  // About the backward axis: a positive angle turns clockwise as seen on screen.
  localRotation = engine::Quaternion::AngleZ(-a * rotateAngle);
  if (t >= 1) {
    explostion = false;
    finished = true;
  }
}

const engine::AnimationCurve& DieDeformation::dieAlphaCurve() const { return Config().ItemDieAlphaCurve; }
const engine::AnimationCurve& DieDeformation::dieScaleCurve() const {
  return linear ? Config().ItemDieLinearScaleCurve : Config().ItemDieScaleCurve;
}

void DieDeformation::Start() { itemView = GetComponent<ItemView>(); }

void DieDeformation::Die() {
  die = true;
  dieTimer = 0;
  SetEnabled(true);
}

void DieDeformation::Update() {
  if (!die) {
    SetEnabled(false);  // back when it starts
    return;
  }
  // Progress is taken before the timer moves, so the first frame samples the curves at 0. Once t
  // reaches 1 nothing more is written, and the values of the last step before it stay on the item.
  float t = dieTime > 0 ? dieTimer / dieTime : 1;
  if (t >= 1) return;
  // dieSpeed scales time: at 2, a dieTime of 0.4 is over in 0.2 seconds.
  dieTimer += engine::Time::DeltaTime() * dieSpeed;
  float s = dieScaleCurve().Evaluate(t);
  localScale = {s, s, s};
  if (ItemView* v = itemView.Get()) v->SetAlpha(dieAlphaCurve().Evaluate(t));
}

const engine::AnimationCurve& AppearanceDeformation::scaleCurve() const { return Config().ItemAppearanceScaleCurve; }

void AppearanceDeformation::Start() {
  itemView = GetComponent<ItemView>();
  // Paired with the StopDiagonalFall that Update calls when the grow-in is over.
  if (ItemView* v = itemView.Get()) v->StartDiagonalFall(1);
}

void AppearanceDeformation::Update() {
  float t = time > 0 ? timer / time : 1;
  timer += engine::Time::DeltaTime();
  const GameConfiguration& c = Config();
  float s = scaleCurve().Evaluate(t);
  localScale = {s, s, s};
  ItemView* v = itemView.Get();
  if (v) v->SetAlpha(c.ItemAppearanceAlphaCurve.Evaluate(t));
  if (t >= 1) {
    if (v) v->StopDiagonalFall();
    // The controller is told before Destroy, while this pointer is still good to compare and drop.
    if (auto* controller = GetComponent<ViewDeformationController>()) controller->ForgetAppearance(this);
    engine::Destroy(this);
  }
}
