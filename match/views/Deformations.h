// The deformation components of an item: each only computes an offset (local position,
// scale, rotation, and for the idle a shadow height) that the item's ViewDeformationController
// blends every frame. Curves come from GameConfiguration, times and factors from
// GameParameters. A one-shot deformation (bounce, tap, hit, hint, death) leaves the frame walk
// while it has nothing to do and comes back when it starts; its offsets stay readable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

class ItemView;

// The stretch of a falling item.
class FallDeformation : public engine::Component {
 public:
  engine::Vector3 localScale{1, 1, 1};
  void Fall(float speedFactor);
  void StopFalling() { localScale = {1, 1, 1}; }
};

// The landing squash.
class BounceDeformation : public engine::Component {
 public:
  engine::Vector3 localPosition{};
  engine::Vector3 localScale{1, 1, 1};
  engine::Vector3 startingBounceScale{1, 1, 1};
  engine::Vector3 bounceScale{1, 1, 1};
  float bounceOffset = 0;
  float bounceTimer = 0;
  bool bounce = false;
  bool secondBounce = false;
  float bounceInTime = 0.1f;
  float bounceOutTime = 0.07f;

  void Bounce(float speedFactor);
  void Update() override;
};

// The breathing of bonus pieces.
class IdleDeformation : public engine::Component {
 public:
  float z = 0;
  engine::Vector3 localScale{1, 1, 1};
  engine::Quaternion localRotation{};
  float customTimer = 0;  // 0: the tuning parameter
  float delay = 0;
  float idleTimer = 0;
  engine::Ref<ItemView> itemView;

  template <class V>
  void Fields(V& v) {
    v("customTimer", customTimer);
    v("delay", delay);
  }
  void Start() override;
  void Update() override;
};

class IdleDeformationScale : public IdleDeformation {
 public:
  void Start() override;
  void Update() override;
};

// The tap pulse.
class SelectDeformation : public engine::Component {
 public:
  engine::Vector3 localScale{1, 1, 1};
  float timer = 0;
  float progress = 0;
  bool animated = false;

  void StartAnimation();
  void StopAnimation();
  void Update() override;
};

// The hit pulse; its last value stays (the hit curve is expected to end at 0).
class HitDeformation : public engine::Component {
 public:
  engine::Vector3 localScale{1, 1, 1};
  float hitTimer = 0;
  bool hit = false;

  void Hit();
  void Update() override;
};

// The move hint.
class HelpDeformation : public engine::Component {
 public:
  engine::Vector3 localPosition{};
  engine::Vector3 localScale{1, 1, 1};
  engine::Quaternion localRotation{};
  engine::Ref<ItemView> itemView;
  float timer = 0;
  float time = 2.2f;
  bool animate = false;

  template <class V>
  void Fields(V& v) {
    v("time", time);
  }
  void ShowHelpAnimation();
  void StopAnimation();
  void Update() override;
  virtual void Evaluate(float value) { (void)value; }

 protected:
  void ResetOffsets();
};

class ChipHelpDeformation : public HelpDeformation {
 public:
  engine::Vector3 direction{};
  float angle = 0;

  void ShowHelpSwipeAnimation(engine::Vector3 dir);
  void ShowHelpRotationAnimation(float degrees);
  void Evaluate(float value) override;
};

// One explosion wave pushing and tilting the item; added and removed at run time.
class ExplosionDeformation : public engine::Component {
 public:
  ExplosionDeformation();
  engine::Vector3 localPosition{};
  engine::Quaternion localRotation{};
  float force = 0;
  float rotateAngle = 0;
  engine::Vector3 direction{};
  bool explostion = false;
  float explosionTimer = 0;
  bool finished = false;  // the wave has run its course; the controller removes it

  void ExplosionWave(float waveForce, float angle, engine::Vector3 dir, float delay);
  void Explosion();
  void Update() override;
};

// The death: shrink and fade by the configuration's death curves.
class DieDeformation : public engine::Component {
 public:
  engine::Vector3 localScale{1, 1, 1};
  float dieTimer = 0;
  float dieSpeed = 1;
  float dieTime = 0.4f;
  bool die = false;
  bool linear = false;
  engine::Ref<ItemView> itemView;

  template <class V>
  void Fields(V& v) {
    v("dieSpeed", dieSpeed);
    v("dieTime", dieTime);
  }
  virtual const engine::AnimationCurve& dieAlphaCurve() const;
  virtual const engine::AnimationCurve& dieScaleCurve() const;
  void Start() override;
  virtual void Die();
  void Update() override;
};

// The grow-in of an item created during play; removes itself when done.
class AppearanceDeformation : public engine::Component {
 public:
  engine::Vector3 localScale{1, 1, 1};
  float timer = 0;
  float time = 0.6f;
  engine::Ref<ItemView> itemView;

  virtual const engine::AnimationCurve& scaleCurve() const;
  void Start() override;
  void Update() override;
};
