// Items that fly across the interface to the counter that receives them.
//
// UIFLyItem pops out to a random point around where it appears, waits `flyToGoalDelay`, then
// flies along the board configuration's reward curves to a target rectangle (followed while
// it moves) or a fixed point. From the moment it arrives, FlyDone() runs every frame until the
// subclass removes the item, normally with RemoveEffect() after counting the reward:
//
//   struct CoinItem : UIFLyItem {
//     void FlyDone() override { coins->AnimateCount(rewardAmount, rewardId); RemoveEffect(); }
//   };
//   item->Init(coins->FlyTarget(), startWorldPosition, rewardId, 250);
//
// Disabling a flying item (with `destroyOnDisable`) counts as its arrival, so a closed screen
// still delivers its rewards.
//
// FlyController is a plain tween flight of one reused object from a start to an end position.
#pragma once

#include <algorithm>
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine

class UIFLyItem : public engine::Component {
 public:
  float randomRectWidth = 20;
  engine::Ref<engine::ParticleSystem> particles;
  float flyTime = 1;
  float initScale = 1;
  float flyToGoalDelay = 0.5f;
  bool destroyOnDisable = true;
  // How long a detached trail lives after the item is gone.
  static constexpr float kParticlesLifetime = 3;

  template <class V>
  void Fields(V& v) {
    v("randomRectWidth", randomRectWidth);
    v("particles", particles);
    v("flyTime", flyTime);
    v("initScale", initScale);
    v("flyToGoalDelay", flyToGoalDelay);
    v("destroyOnDisable", destroyOnDisable);
  }

  // Pops out, then flies to the rectangle.
  void Init(engine::RectTransform* targetRect, engine::Vector3 initPosition, int rewardId, int rewardAmount);
  void Init(engine::RectTransform* targetRect, engine::Vector3 initPosition);
  // Flies at once to a fixed world point.
  void Init(engine::Vector3 targetPosition, engine::Vector3 initPosition, int rewardId, int rewardAmount);
  // Lengthens the wait before take-off; call before Init.
  void AddFlyToGoalDelay(float delay) { flyToGoalDelay += delay; }

  virtual engine::Vector3 targetPosition() const;
  // Arrival; empty here.
  virtual void FlyDone() {}
  virtual void FlyToGoal();
  // Leaves the trail behind for a few seconds and destroys the item.
  void RemoveEffect();

  int RewardId() const { return rewardId; }
  int RewardAmount() const { return rewardAmount; }
  bool Flying() const { return fly; }
  // The flight's progress, 0 to 1 (0 before take-off).
  float FlyProgress() const { return flyTime > 0 ? std::min(1.0f, flyTimer / flyTime) : 1.0f; }
  engine::Vector2 StartAnchoredPosition() const { return startAnchoredPosition; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 protected:
  int rewardId = 0;
  int rewardAmount = 0;

 private:
  void Place(engine::Vector3 initPosition);
  void TakeCurves();

  engine::AnimationCurve offsetYCurve, offsetXCurve, progressCurve, scaleCurve;
  float flyTimer = 0;
  engine::Vector3 startPosition{}, _targetPosition{};
  engine::Ref<engine::RectTransform> targetRect;
  bool fly = false;
  bool initialized = false;
  bool removed = false;
  engine::Vector2 startAnchoredPosition{};
};

class FlyController : public engine::Component {
 public:
  engine::AnimationCurve animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::AnimationCurve scaleCurve = engine::AnimationCurve::Constant(0, 1, 1);
  engine::AnimationCurve yOffsetCurve = engine::AnimationCurve::Constant(0, 1, 0);
  float animationDuration = 1;

  template <class V>
  void Fields(V& v) {
    v("animationCurve", animationCurve);
    v("scaleCurve", scaleCurve);
    v("yOffsetCurve", yOffsetCurve);
    v("animationDuration", animationDuration);
  }
  float AnimationDuration() const { return animationDuration; }

  // Places the object at `start`; a start scale of exactly zero follows the scale curve,
  // any other is kept. The object is deactivated after `flyComplete`.
  void Fly(engine::Vector3 start, engine::Vector3 end, engine::Vector3 startScale, std::function<void()> flyComplete);

 private:
  engine::Tween tween;
};
