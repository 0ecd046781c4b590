// The lens ripple after an explosion: a disc that grows from nothing to the blast radius over
// `effectTime`, its alpha along `alphaCurve`, and then goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/render/SpriteRenderer.h"

class FishEyeEffect : public engine::Component {
 public:
  FishEyeEffect();
  engine::AnimationCurve alphaCurve;
  float effectTime = 0.4f;
  engine::Ref<engine::SpriteRenderer> meshRenderer;  // the disc
  float explosionRadius = 0;

  template <class V>
  void Fields(V& v) {
    v("alphaCurve", alphaCurve);
    v("effectTime", effectTime);
    v("meshRenderer", meshRenderer);
  }
  // Shrinks to nothing and grows to `radius` after `delay`.
  void Activate(float radius, float delay);
  void Activate();
};
