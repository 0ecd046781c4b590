/*
 * Resolves a sprite's draw layer, its sprite record and its world box. The layer index is cached
 * in mutable fields, so const callers can refresh it, and Awake fills it before the first query.
 * The sprite is looked up by name on each call, so changing the name needs no notice here.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

ENGINE_COMPONENT(SpriteRenderer, "SpriteRenderer");

void SpriteRenderer::Awake() { (void)sortingLayerIndex(); }

int SpriteRenderer::sortingLayerIndex() const { return sortingLayerIndex(SortingLayers::Version()); }

namespace {
// Layer names are a few letters: compared in place, not through a library call.
bool SameName(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char *p = a.data(), *q = b.data();
  for (size_t i = 0; i < n; ++i)
    if (p[i] != q[i]) return false;
  return true;
}
}  // namespace

int SpriteRenderer::sortingLayerIndex(uint32_t layersVersion) const {
  // The cached index holds only while both the layer table's version and the name it was made from
  // are unchanged, so a new sortingLayerName takes effect on the next call.
  if (layerVersion_ != layersVersion || !SameName(layerName_, sortingLayerName)) {
    layerVersion_ = layersVersion;
    layerName_ = sortingLayerName;
    int i = SortingLayers::IndexOf(sortingLayerName);
    // One warning per component: a second, different unknown name also becomes index 0 but logs
    // nothing.
    if (i < 0 && !warned_) {
      warned_ = true;
      Log("SpriteRenderer on '" + (gameObject() ? gameObject()->name : std::string("?")) +
          "': unknown sorting layer '" + sortingLayerName + "', drawn in Default");
    }
    layerIndex_ = i < 0 ? 0 : i;
  }
  return layerIndex_;
}

const Sprite& SpriteRenderer::GetSprite() const { return SpriteLibrary::Get(sprite); }

Vector2 SpriteRenderer::size() const { return GetSprite().size(); }

void SpriteRenderer::WorldBounds(Vector2& min, Vector2& max) const {
  const Sprite& s = GetSprite();
  Vector2 sz = s.size();
  // Edges are relative to the pivot. A 1x1 unit sprite with pivot (0.5, 0) spans x -0.5 to 0.5 and
  // y 0 to 1.
  float left = -s.pivot.x * sz.x, right = (1 - s.pivot.x) * sz.x;
  float bottom = -s.pivot.y * sz.y, top = (1 - s.pivot.y) * sz.y;
  Transform* t = transform();
  // The box starts inside out, so the first corner sets both ends.
  min = {INFINITY, INFINITY};
  max = {-INFINITY, -INFINITY};
  // Rotation can make any corner the extreme one, so all four are transformed.
  for (Vector2 c : {Vector2{left, bottom}, Vector2{right, bottom}, Vector2{left, top}, Vector2{right, top}}) {
    Vector3 w = t ? t->TransformPoint(Vector3(c)) : Vector3(c);
    min = {std::min(min.x, w.x), std::min(min.y, w.y)};
    max = {std::max(max.x, w.x), std::max(max.y, w.y)};
  }
}

}  // namespace engine
