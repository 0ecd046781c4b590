#include "match/views/ShadowView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "match/views/ItemView.h"

ENGINE_COMPONENT(ShadowView, "ShadowView");

using engine::Vector3;

namespace {
constexpr float kRestLift = 0.05f;  // the shadow's lift over the sprite's
}  // namespace

void ShadowView::Start() {
  InitSprite();
  HideSubPixelShadow();
}

namespace {
// The main camera, looked up again only once it has gone: a look-up gathers the scene's cameras
// anew after every change, and pieces start by the thousand on a large board.
engine::Camera* MainCamera() {
  static engine::Ref<engine::Camera> cached;
  if (engine::Camera* c = cached.Get(); c && c->isActiveAndEnabled()) return c;
  cached = engine::Camera::main();
  return cached.Get();
}
}  // namespace

void ShadowView::HideSubPixelShadow() {
  engine::Transform* sh = shadow.Get();
  engine::Camera* camera = MainCamera();
  auto* r = sh ? sh->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!r || !r->enabled() || !camera || z > 0) return;
  // Only a board's pieces: an item drawn in the interface keeps its shadow.
  const ItemView* item = GetComponentInParent<ItemView>();
  if (!item || !item->gameField()) return;
  // The rim: the shadow's offset plus half its growth, in its own units, then in pixels.
  float offset = kRestLift * std::max(std::fabs(itemZPositionOffset.x), std::fabs(itemZPositionOffset.y));
  float growth = kRestLift * std::max(itemZScaleOffset.x, itemZScaleOffset.y) / 2;
  float px = (offset + growth) * std::fabs(sh->lossyScale().x) * camera->PixelsPerUnit();
  if (px >= 0.5f) return;
  r->SetEnabled(false);
  subPixelHidden_ = true;
}

void ShadowView::SetZ(float v) {
  z = v;
  if (subPixelHidden_ && z > 0) {
    subPixelHidden_ = false;
    if (engine::Transform* sh = shadow.Get())
      if (auto* r = sh->gameObject()->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(true);
  }
  if (engine::Transform* s = sprite.Get())
    s->localScale = Vector3::one() + Vector3::Scale(Vector3{z, z, z}, itemZScaleOffset);
  if (engine::Transform* sh = shadow.Get()) {
    float lifted = z + kRestLift;
    sh->localScale = Vector3::one() + Vector3::Scale(Vector3{lifted, lifted, lifted}, itemZScaleOffset);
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
  if (engine::Transform* sh = shadow.Get())
    if (auto* to = sh->gameObject()->GetComponent<engine::SpriteRenderer>()) to->sprite.clear();
  InitSprite();
}
