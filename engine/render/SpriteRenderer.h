// Draws one sprite at its object's transform: colour and alpha, a sorting layer by name, an
// order inside the layer, and mirroring (flipX/flipY or a negative scale). Its size in world
// units is the sprite's pixels over its pixels per unit, times the transform's scale.
//
//   { "type": "SpriteRenderer", "sprite": "ChipRed", "sortingLayerName": "Chips",
//     "sortingOrder": 2, "color": "#FFFFFFC0" }
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/ColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Sprite;

class SpriteRenderer : public Component, public IColorTarget {
 public:
  std::string sprite;
  Color color = Color::white();
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  bool flipX = false;
  bool flipY = false;

  template <class V>
  void Fields(V& v) {
    v("sprite", sprite);
    v("color", color);
    v("sortingLayerName", sortingLayerName);
    v("sortingOrder", sortingOrder);
    v("flipX", flipX);
    v("flipY", flipY);
  }

  void Awake() override;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  // Index of the sorting layer; an unknown name counts as "Default" (and is logged once).
  int sortingLayerIndex() const;
  // The same with SortingLayers::Version() already read (a frame reads it once).
  int sortingLayerIndex(uint32_t layersVersion) const;
  // The sprite from the library (a placeholder when the name is empty or unknown).
  const Sprite& GetSprite() const;
  // Sprite size in world units before the transform's scale.
  Vector2 size() const;
  // Axis-aligned box in world space that holds the drawn sprite (rotation included).
  void WorldBounds(Vector2& min, Vector2& max) const;

 private:
  mutable uint32_t layerVersion_ = 0;
  mutable int layerIndex_ = 0;
  mutable std::string layerName_;
  mutable bool warned_ = false;
};

}  // namespace engine
