// The explosion circle and the lens ripple.
#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "match/bonuses/BombEffect.h"
#include "match/bonuses/FishEyeEffect.h"

ENGINE_COMPONENT(BombEffect, "BombEffect");
ENGINE_COMPONENT(FishEyeEffect, "FishEyeEffect");

// The size is proportional to the radius: 4.8 gives a scale of 2 on all axes. Without a separate
// scale transform the object itself is scaled.
void BombEffect::SetRadius(float radius) {
  engine::Transform* t = scaleTransform.Get() ? scaleTransform.Get() : transform();
  float s = radius / 2.4f;
  t->localScale = {s, s, s};
}

FishEyeEffect::FishEyeEffect() {
  // Invoke finds the method by this name, and the name stands for the overload without arguments.
  RegisterMethod("Activate", [this] { Activate(); });
}

void FishEyeEffect::Activate(float radius, float delay) {
  // Kept in a field because the delayed call can't carry the radius. The zero scale hides the
  // ripple until then.
  explosionRadius = radius;
  transform()->localScale = {0, 0, 0};
  Invoke("Activate", delay);
}

void FishEyeEffect::Activate() {
  engine::Ref<FishEyeEffect> self(this);
  // Copied, so a later change of the field doesn't resize a running ripple. With radius 3 the
  // scale is 1.5 at half time.
  float radius = explosionRadius;
  engine::Tweens::Custom(effectTime,
                         [self, radius](float f) {
                           FishEyeEffect* e = self.Get();
                           if (!e) return;
                           if (engine::SpriteRenderer* r = e->meshRenderer.Get()) {
                             r->color = {1, 1, 1, e->alphaCurve.Evaluate(f)};
                           }
                           float s = radius * f;
                           e->transform()->localScale = {s, s, s};
                         })
      .SetEase(engine::Ease::Linear)
      .SetLink(gameObject());
  engine::Destroy(gameObject(), effectTime);
}
