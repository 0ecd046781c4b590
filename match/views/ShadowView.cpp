/*
 * Turns one lift value into the scale of a sprite and the scale and offset of its shadow, and
 * gives the shadow the sprite's picture.
 */
#include "match/views/ShadowView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_COMPONENT(ShadowView, "ShadowView");

using engine::Vector3;

void ShadowView::SetZ(float v) {
  z = v;
  if (engine::Transform* s = sprite.Get())
    s->localScale = Vector3::one() + Vector3::Scale(Vector3{z, z, z}, itemZScaleOffset);
  if (engine::Transform* sh = shadow.Get()) {
    // The shadow is always lifted 0.05 further: at z 0 the default offsets give scale 1.02 and
    // position (0.02, -0.02).
    float lifted = z + 0.05f;
    sh->localScale = Vector3::one() + Vector3::Scale(Vector3{lifted, lifted, lifted}, itemZScaleOffset);
    // A negative z rescales the shadow but leaves its position alone.
    if (z >= 0) sh->localPosition = -(Vector3::Scale(Vector3{lifted, lifted, lifted}, itemZPositionOffset));
  }
}

void ShadowView::InitSprite() {
  engine::Transform* s = sprite.Get();
  engine::Transform* sh = shadow.Get();
  if (!s || !sh) return;
  auto* from = s->gameObject()->GetComponent<engine::SpriteRenderer>();
  auto* to = sh->gameObject()->GetComponent<engine::SpriteRenderer>();
  if (from && to && to->sprite.empty()) to->sprite = from->sprite;
}

void ShadowView::ForceInitSprite() {
  // InitSprite fills only an empty name, so it is cleared first.
  if (engine::Transform* sh = shadow.Get())
    if (auto* to = sh->gameObject()->GetComponent<engine::SpriteRenderer>()) to->sprite.clear();
  InitSprite();
}
