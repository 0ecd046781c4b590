/*
 * Answers which hit areas lie under a world point. Each area found in the scenes is filtered by
 * enabled state, layer mask and its own Contains, then ranked by its sprite's sorting values. The
 * single-result picks take the front of that list, so they always agree with it.
 */
#include "engine/render/HitArea.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

ENGINE_COMPONENT(BoxHitArea, "BoxHitArea");
ENGINE_COMPONENT(CircleHitArea, "CircleHitArea");

bool BoxHitArea::Contains(Vector2 world) const {
  // The point is brought into local space, so a turned box needs only an axis-aligned test. With
  // size (2, 1) and offset (1, 0), local x from 0 to 2 passes.
  Vector2 p = transform()->InverseTransformPoint(Vector3(world)).xy() - offset;
  return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

bool CircleHitArea::Contains(Vector2 world) const {
  Vector2 p = transform()->InverseTransformPoint(Vector3(world)).xy() - offset;
  return p.SqrMagnitude() <= radius * radius;
}

namespace {
bool InMask(const GameObject* g, uint32_t mask) {
  // The range check comes first because shifting by a negative count or by 32 is undefined.
  return g->layer >= 0 && g->layer < 32 && (mask & (1u << g->layer)) != 0;
}
}  // namespace

std::vector<HitArea*> Physics2DPickAll(Vector2 world, uint32_t layerMask) {
  struct Hit {
    HitArea* area;
    int layer, order;
    size_t index;
  };
  std::vector<Hit> hits;
  auto all = SceneManager::FindObjectsOfType<HitArea>();
  for (size_t i = 0; i < all.size(); ++i) {
    HitArea* a = all[i];
    if (!a->enabled() || !InMask(a->gameObject(), layerMask) || !a->Contains(world)) continue;
    int layer = 0, order = 0;
    if (auto* r = a->GetComponent<SpriteRenderer>()) {
      layer = r->sortingLayerIndex();
      order = r->sortingOrder;
    }
    hits.push_back({a, layer, order, i});
  }
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) {
    if (x.layer != y.layer) return x.layer > y.layer;
    if (x.order != y.order) return x.order > y.order;
    // No two hits share an index, so the order is total and std::sort's instability cannot show.
    return x.index > y.index;
  });
  std::vector<HitArea*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.area);
  return out;
}

HitArea* Physics2DPick(Vector2 world, uint32_t layerMask) {
  auto all = Physics2DPickAll(world, layerMask);
  return all.empty() ? nullptr : all.front();
}

HitArea* Physics2DPick(const Ray& ray, uint32_t layerMask) { return Physics2DPick(ray.origin.xy(), layerMask); }

}  // namespace engine
