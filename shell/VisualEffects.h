// Small decoration components: blinking, drifting and ticking sprites, sparkles and bursts on a
// timer, random shows of templates (confetti, fireworks), following another transform, and the
// animation-event helpers. None holds game state; each acts on its own object and children.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/EnumJson.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

ENGINE_ENUM_NAMES(engine::ShakeKind, {engine::ShakeKind::Position, "Position"},
                  {engine::ShakeKind::Rotation, "Rotation"}, {engine::ShakeKind::Scale, "Scale"});
namespace engine::json {
template <>
struct Codec<ShakeKind> : EnumByNameCodec<ShakeKind> {};
}  // namespace engine::json

// A fire's glow rising to 0.9 and falling to 0.6 at random speeds.
class FireBlinkEffect : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> fire;
  float minSpeed = 0.3f, maxSpeed = 1;
  float anim_speed = 0.5f;
  bool up = true;
  float count = 0.6f;
  template <class V>
  void Fields(V& v) {
    v("fire", fire);
    v("minSpeed", minSpeed);
    v("maxSpeed", maxSpeed);
  }
  void Start() override;
  void Update() override;
};

// Plays the particle system on its object at random intervals while enabled.
class BlicksEffect : public engine::Component {
 public:
  BlicksEffect();
  float minDelay = 1, maxDelay = 3;
  template <class V>
  void Fields(V& v) {
    v("minDelay", minDelay);
    v("maxDelay", maxDelay);
  }
  void OnEnable() override;
  void OnDisable() override { CancelInvoke("Emit"); }
  void Emit();
};

// Every so often a random one of its templates appears under it for 10 s.
class ParticlesEnabler : public engine::Component {
 public:
  ParticlesEnabler();
  float minWaitTime = 1, maxWaitTime = 1;
  std::vector<std::string> objectsToEnable;
  template <class V>
  void Fields(V& v) {
    v("minWaitTime", minWaitTime);
    v("maxWaitTime", maxWaitTime);
    v("objectsToEnable", objectsToEnable);
  }
  void Start() override;
  void EnableObject();
};

// On every enable, an effect at its position, gone after destroyEffectTime.
class CreateEffectOnEnable : public engine::Component {
 public:
  std::string effect;
  float destroyEffectTime = 2;
  template <class V>
  void Fields(V& v) {
    v("effect", effect);
    v("destroyEffectTime", destroyEffectTime);
  }
  void OnEnable() override;
};

// Two smoke bands leapfrogging leftward (SmokeEffectSteampunk: upward) for an endless band.
class SmokeEffect : public engine::Component {
 public:
  engine::Ref<engine::Transform> smoke_1, smoke_2;
  int speed = 1;
  engine::Vector3 moved{};
  template <class V>
  void Fields(V& v) {
    v("smoke_1", smoke_1);
    v("smoke_2", smoke_2);
    v("speed", speed);
  }
  void Start() override;
  void Update() override;

 protected:
  virtual bool vertical() const { return false; }
};

class SmokeEffectSteampunk : public SmokeEffect {
 protected:
  bool vertical() const override { return true; }
};

// One clockwise tick of `step` degrees every `stepTime` seconds.
class ClockHandRotator : public engine::Component {
 public:
  float step = 18, stepTime = 1, timer = 0;
  template <class V>
  void Fields(V& v) {
    v("step", step);
    v("stepTime", stepTime);
  }
  void Update() override;
};

// Sets the animator trigger "Light" 2 s after it starts, then at random intervals.
class Level9BackLightingAnimation : public engine::Component {
 public:
  Level9BackLightingAnimation();
  float minValue = 1, maxValue = 3;
  template <class V>
  void Fields(V& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
  }
  void Start() override { Invoke("PlayLightingAnimation", 2); }
  void PlayLightingAnimation();
};

// A shake of its transform (the world position, the local angles or the local scale, by
// shakeType): offsets up to shakeMagnitude over `duration`, linear, then back where it began.
// A shake started while one runs ends the first on its start value before it begins.
class ShakeAnimation : public engine::Component {
 public:
  float duration = 1;
  engine::Vector3 shakeMagnitude{0.2f, 0.2f, 0};
  engine::ShakeKind shakeType = engine::ShakeKind::Position;
  template <class V>
  void Fields(V& v) {
    v("duration", duration);
    v("shakeMagnitude", shakeMagnitude);
    v("shakeType", shakeType);
  }
  void Shake();
  bool Shaking() const { return shake_.IsActive(); }

 private:
  engine::Tween shake_;
};

// A rectangle random points are drawn from (x and y uniform, z 0).
struct RandomPosition {
  engine::Vector2 min, max;
  template <class V>
  void Fields(V& v) {
    v("min", min);
    v("max", max);
  }
  engine::Vector3 GetPosition() const;
};

// A timed show: one template per position, `delay` apart, at random points of shuffled
// rectangles; again and again with `loop` while active.
class RandomGameObjectsCreator : public engine::Component {
 public:
  std::vector<RandomPosition> positions;
  std::vector<std::string> objects;  // templates
  float delay = 1;
  bool loop = false;
  template <class V>
  void Fields(V& v) {
    v("positions", positions);
    v("objects", objects);
    v("delay", delay);
    v("loop", loop);
  }
  virtual void Show();
  virtual void Hide();

 private:
  engine::Task ShowSequence(std::vector<RandomPosition> places, std::vector<std::string> templates);
  engine::Coroutine show_;
};

class RandomConfetti : public RandomGameObjectsCreator {};

class RandomFireworks : public RandomGameObjectsCreator {
 public:
  bool soundPlay = false;
  void Show() override;
  void Hide() override;
  void OnDisable() override;
};

// Called from animation events ("PlaySound", "Disable").
class PlaySoundFromAnimation : public engine::Component, public engine::AnimationEventReceiver {
 public:
  PlaySoundFromAnimation();
  std::string soundName;
  template <class V>
  void Fields(V& v) {
    v("soundName", soundName);
  }
  void PlaySound();
};

class DisablerFromAnimation : public engine::Component, public engine::AnimationEventReceiver {
 public:
  DisablerFromAnimation();
  void Disable();
};

class TransformFollow : public engine::Component {
 public:
  engine::Ref<engine::Transform> transformFollowTo;
  template <class V>
  void Fields(V& v) {
    v("transformFollowTo", transformFollowTo);
  }
  void Update() override;
};

// Starts an animation of the skeleton on its object whenever enabled.
class SkeletonAnimationStartOnEnable : public engine::Component {
 public:
  std::string animationName;
  bool loop = true;
  template <class V>
  void Fields(V& v) {
    v("animationName", animationName);
    v("loop", loop);
  }
  void OnEnable() override;
};

// Skeletons fading with the interface they sit in.
class SkeletonGraphicAlphaFromCanvasGroup : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  template <class V>
  void Fields(V& v) {
    v("skeletonAnimation", skeletonAnimation);
  }
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

class SpineAlphaFromImage : public engine::Component {
 public:
  engine::Ref<engine::Graphic> targetImage;
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
  template <class V>
  void Fields(V& v) {
    v("targetImage", targetImage);
    v("skeletonGraphic", skeletonGraphic);
  }
  void Awake() override;
  void OnEnable() override { Update(); }
  void Update() override;
};

// Logs the texts it would re-bind to the app's font shaders (there are none to re-bind here).
class TMPFontFixer : public engine::Component {
 public:
  void OnEnable() override;
};
