/*
 * Moves reward items across the interface in two ways. UIFLyItem is a small state machine run by
 * Update: an Init places it, it drifts and grows until FlyToGoal sets `fly`, and then it follows
 * curves over flyTime until a subclass removes it. The flags `initialized`, `fly` and `removed`
 * decide what a frame or a disable does. FlyController leaves its whole flight to one tween and
 * can be started again.
 */
#include "shell/UIFlyItem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Particles.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(UIFLyItem, "UIFLyItem");
ENGINE_COMPONENT(FlyController, "FlyController");

// Init schedules the take-off by this name, so it must be registered before the delay runs out.
void UIFLyItem::Awake() { RegisterMethod("FlyToGoal", &UIFLyItem::FlyToGoal); }

void UIFLyItem::TakeCurves() {
  // A missing or broken configuration leaves straight flights (the item still arrives).
  try {
    auto config = GameConfiguration::Get();
    offsetYCurve = config->animatedRewardOffsetY;
    offsetXCurve = config->animatedRewardOffsetX;
    progressCurve = config->animatedRewardAnimationCurve;
    scaleCurve = config->animatedRewardScaleCurve;
  } catch (const std::exception& e) {
    engine::Log(std::string("UIFLyItem: no board configuration: ") + e.what());
    progressCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    scaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
  }
  // A configuration that loads but has empty curves gets the same defaults: linear progress and a
  // constant scale of 1.
  if (progressCurve.length() == 0) progressCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  if (scaleCurve.length() == 0) scaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
}

// Resets the flight state, so an item that has flown before can be started again.
void UIFLyItem::Place(engine::Vector3 initPosition) {
  transform()->SetPosition(initPosition);
  initialized = true;
  removed = false;
  fly = false;
  flyTimer = 0;
}

void UIFLyItem::Init(engine::RectTransform* target, engine::Vector3 initPosition, int id, int amount) {
  rewardId = id;
  rewardAmount = amount;
  Init(target, initPosition);
}

void UIFLyItem::Init(engine::RectTransform* target, engine::Vector3 initPosition) {
  TakeCurves();
  Place(initPosition);
  targetRect = target;
  // The pop-out goes in a random direction, over between half and the whole of randomRectWidth:
  // with 20, between 10 and 20 units.
  engine::Vector2 dir{engine::Random::EffectRange(-1.0f, 1.0f), engine::Random::EffectRange(-1.0f, 1.0f)};
  // A zero draw has no direction: take one along x.
  dir = dir.x == 0 && dir.y == 0 ? engine::Vector2{1, 0} : dir.Normalized();
  float distance = engine::Random::EffectRange(randomRectWidth * 0.5f, randomRectWidth);
  // Read after Place, so the pop-out point is measured from the new position.
  auto* rect = GetComponent<engine::RectTransform>();
  engine::Vector2 here = rect ? rect->anchoredPosition() : engine::Vector2{};
  startAnchoredPosition = here + dir * distance;
  transform()->localScale = {0, 0, 0};
  // Drops a take-off still pending from an earlier Init, which would otherwise cut this wait
  // short.
  CancelInvoke("FlyToGoal");
  Invoke("FlyToGoal", flyToGoalDelay);
}

void UIFLyItem::Init(engine::Vector3 target, engine::Vector3 initPosition, int id, int amount) {
  TakeCurves();
  rewardId = id;
  rewardAmount = amount;
  Place(initPosition);
  // Cleared so that targetPosition() falls through to the fixed point.
  targetRect = nullptr;
  _targetPosition = target;
  auto* rect = GetComponent<engine::RectTransform>();
  startAnchoredPosition = rect ? rect->anchoredPosition() : engine::Vector2{};
  // Without a pop-out phase there is no growing, so the item starts at full size and the
  // configured initScale is overwritten.
  initScale = 1;
  transform()->localScale = {initScale, initScale, initScale};
  FlyToGoal();
}

// Asked on every flight frame, which is how a moving rectangle is followed. If the rectangle is
// gone, the stored point is used.
engine::Vector3 UIFLyItem::targetPosition() const {
  if (engine::RectTransform* r = targetRect.Get()) return r->position();
  return _targetPosition;
}

void UIFLyItem::FlyToGoal() {
  // The flight starts from wherever the pop-out drift has brought the item, not from its Init
  // position.
  startPosition = transform()->position();
  fly = true;
}

void UIFLyItem::Update() {
  if (!initialized || removed) return;
  float dt = engine::Time::DeltaTime();
  if (!fly) {
    if (auto* rect = GetComponent<engine::RectTransform>()) {
      engine::Vector2 p = rect->anchoredPosition();
      // Each frame covers a share of the remaining way, so the drift slows down near its end: at
      // dt 0.02 it is 4 % for the position and 20 % for the scale. The clamp stops a long frame
      // from overshooting.
      rect->SetAnchoredPosition(p + (startAnchoredPosition - p) * std::clamp(2 * dt, 0.0f, 1.0f));
    }
    float s = transform()->localScale.x;
    s += (initScale - s) * std::clamp(10 * dt, 0.0f, 1.0f);
    transform()->localScale = {s, s, s};
    return;
  }
  flyTimer += dt;
  // A flyTime of 0 or less arrives on the first flight frame.
  float t = flyTime > 0 ? flyTimer / flyTime : 1.0f;
  // Clamped, so the curve cannot carry the item past its target; the x and y offsets are added
  // afterwards and can bend the path freely.
  float k = std::clamp(progressCurve.Evaluate(t), 0.0f, 1.0f);
  engine::Vector3 target = targetPosition();
  engine::Vector3 pos = startPosition + (target - startPosition) * k;
  pos.x += offsetXCurve.Evaluate(t);
  pos.y += offsetYCurve.Evaluate(t);
  transform()->SetPosition(pos);
  float s = initScale * scaleCurve.Evaluate(t);
  transform()->localScale = {s, s, s};
  if (t >= 1) FlyDone();
}

void UIFLyItem::OnDisable() {
  // An item that was never started or is already removed delivers nothing here.
  if (destroyOnDisable && initialized && !removed) FlyDone();
}

void UIFLyItem::RemoveEffect() {
  if (removed) return;
  // Set before anything is destroyed, so a disable caused by the removal does not reach FlyDone a
  // second time.
  removed = true;
  if (engine::ParticleSystem* p = particles.Get()) {
    if (p->gameObject()->activeSelf()) {
      // Moved up to the item's parent, or the trail would be destroyed together with the item;
      // stopped, it can fade out.
      p->transform()->SetParent(transform()->parent(), true);
      p->Stop();
    }
    engine::Destroy(p->gameObject(), kParticlesLifetime);
  }
  engine::Destroy(gameObject());
}

void FlyController::Fly(engine::Vector3 start, engine::Vector3 end, engine::Vector3 startScale,
                        std::function<void()> flyComplete) {
  // Ends a flight still running, so two tweens never move the object at once.
  tween.Kill();
  gameObject()->SetActive(true);
  transform()->SetPosition(start);
  transform()->localScale = startScale;
  bool followCurve = startScale.x == 0 && startScale.y == 0 && startScale.z == 0;
  tween = engine::Tweens::To(0.0f, 1.0f, animationDuration, [this, start, end, startScale, followCurve](float f) {
    float k = std::clamp(animationCurve.Evaluate(f), 0.0f, 1.0f);
    engine::Vector3 p = start + (end - start) * k;
    p.y += yOffsetCurve.Evaluate(f);
    transform()->SetPosition(p);
    if (followCurve) {
      float s = scaleCurve.Evaluate(f);
      transform()->localScale = {s, s, s};
    } else {
      transform()->localScale = startScale;
    }
  });
  tween.SetEase(engine::Tweens::DefaultEase()).SetTarget(gameObject());
  tween.OnComplete([this, done = std::move(flyComplete)] {
    if (done) done();
    gameObject()->SetActive(false);
  });
}
