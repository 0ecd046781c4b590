/*
 * Throws the pieces of a broken item and lets them fade. Init hides the content and schedules
 * CreateEffect, which shows it, pushes and spins each body below this object, and books the
 * destruction of the whole object. BrokenPart works apart from that: its Start launches the scale
 * and alpha tweens of its own piece.
 */
#include "match/views/ItemBrokenEffect.h"

#include "engine/anim/Rigidbody2D.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "field/GameParameters.h"
#include "shell/GameConfiguration.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ItemBrokenEffect, "ItemBrokenEffect");
ENGINE_COMPONENT(BrokenPart, "BrokenPart");

// Init schedules the effect by this name, so both strings must match.
ItemBrokenEffect::ItemBrokenEffect() { RegisterMethod("CreateEffect", &ItemBrokenEffect::CreateEffect); }

void ItemBrokenEffect::Init(float delay) {
  if (engine::GameObject* c = content.Get()) c->SetActive(false);
  Invoke("CreateEffect", delay);
}

void ItemBrokenEffect::CreateEffect() {
  if (engine::GameObject* c = content.Get()) c->SetActive(true);
  engine::Vector3 origin = transform()->position();
  for (engine::Rigidbody2D* body : GetComponentsInChildren<engine::Rigidbody2D>()) {
    engine::Vector2 d{engine::Random::EffectRange(minXdir, maxXdir), engine::Random::EffectRange(minYdir, maxYdir)};
    if (fromCenter) {
      engine::Vector3 p = body->transform()->position();
      d = {p.x - origin.x, p.y - origin.y};
    }
    // Only the force ranges set the strength once the direction has length 1. The two axes draw
    // their forces separately: a direction of (0.6, 0.8) with 100 and 250 gives (60, 200).
    d = d.Normalized();
    body->AddForce({d.x * engine::Random::EffectRange(minXForce, maxXForce),
                    d.y * engine::Random::EffectRange(minYForce, maxYForce)});
    body->AddTorque(engine::Random::EffectRange(minTorqueForce, maxTorqueForce), engine::ForceMode2D::Impulse);
  }
  engine::Destroy(gameObject(), destroyTime);
}

void BrokenPart::Start() {
  // This is the distance from normal size: a drawn scale of 1.5 gives 0.5, and a curve value of 1
  // then gives k = 1.5. The default range of 1 to 1 keeps the size.
  float s = engine::Random::EffectRange(minScale, maxScale) - 1;
  float brokeTime = GameParameters::Instance().brokeTime;
  // The tween callback holds a reference and checks it on each step, since the piece may be gone
  // by then.
  engine::Ref<engine::Transform> self(transform());
  TweenUtil::CreateTween(
      gameObject(), brokeTime, 0,
      [self, s](float f) {
        if (engine::Transform* t = self.Get()) {
          float k = 1 + GameConfiguration::Get()->BrokeEffectScaleCurve.Evaluate(f) * s;
          t->localScale = {k, k, k};
        }
      },
      nullptr, nullptr, engine::Ease::Linear);
  if (!changeAlpha) return;
  engine::Ref<engine::SpriteRenderer> renderer(GetComponent<engine::SpriteRenderer>());
  TweenUtil::CreateTween(
      gameObject(), brokeTime, 0.5f,
      [renderer](float f) {
        if (engine::SpriteRenderer* r = renderer.Get()) r->color = {1, 1, 1, 1 - f};
      },
      nullptr, nullptr, engine::Ease::Linear);
}
