// A key that flies into the reward screen's chest. Its animator plays "Fly" when the object is
// switched on; the clip's event "KeyFlyEnd" at its end switches the picture off, stops the
// sparkles, opens the chest of the reward screen that holds the key and, 1 s later, Disable()
// puts the picture back and hides the key.
//
//   { "type": "KeyAnimation", "image": "Key/Picture", "particles": "Key/Sparkles" }
//   with an Animator whose "Fly" state sends { "time": <its length>, "function": "KeyFlyEnd" }
#pragma once

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine

class KeyAnimation : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::Image> image;
  engine::Ref<engine::ParticleSystem> particles;

  template <class V>
  void Fields(V& v) {
    v("image", image);
    v("particles", particles);
  }

  KeyAnimation();
  void Awake() override;
  void Update() override;

  // Shows the key and starts its flight from where it sits toward `target` (world position).
  void Fly(engine::Vector3 target);
  void KeyFlyEnd();
  void Disable();

  bool Flying() const { return flying_; }

 private:
  engine::Vector3 home_{}, from_{}, to_{};
  bool flying_ = false;
  bool ended_ = false;
  bool homeKnown_ = false;
};
