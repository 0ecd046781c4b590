// Areas that world picking finds: a box or a circle in the object's local space (so they move,
// turn and scale with it), and Physics2DPick, which answers the topmost one under a point.
//
// "Topmost" follows draw order: the SpriteRenderer on the hit area's object gives its layer
// and order (an object without one counts as layer "Default", order 0); ties go to the one
// later in the hierarchy, which is drawn last.
//
//   { "type": "BoxHitArea", "size": [1, 1], "offset": [0, 0] }
//   if (engine::HitArea* hit = engine::Physics2DPick(world)) Select(hit->gameObject());
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Ray;

class HitArea : public Component {
 public:
  Vector2 offset;  // local units from the object's origin

  // True when the world point lies inside (edges included).
  virtual bool Contains(Vector2 world) const = 0;
};

class BoxHitArea : public HitArea {
 public:
  Vector2 size{1, 1};  // local units

  template <class V>
  void Fields(V& v) {
    v("size", size);
    v("offset", offset);
  }
  bool Contains(Vector2 world) const override;
};

class CircleHitArea : public HitArea {
 public:
  float radius = 0.5f;  // local units

  template <class V>
  void Fields(V& v) {
    v("radius", radius);
    v("offset", offset);
  }
  bool Contains(Vector2 world) const override;
};

// The topmost enabled hit area on an active object under `world` whose object layer is in
// `layerMask`; nullptr when nothing is hit.
HitArea* Physics2DPick(Vector2 world, uint32_t layerMask = 0xFFFFFFFFu);
// The ray's point on its own plane, picked as above (the 2D world has no depth to cross).
HitArea* Physics2DPick(const Ray& ray, uint32_t layerMask = 0xFFFFFFFFu);
// Every hit area under `world`, topmost first.
std::vector<HitArea*> Physics2DPickAll(Vector2 world, uint32_t layerMask = 0xFFFFFFFFu);

}  // namespace engine
