// A sprite (or a plain colour when `sprite` is empty) drawn in its element's rectangle.
// Simple stretches the sprite over the rectangle (keeping the sprite's aspect with
// preserveAspect); Sliced keeps the `border` (sprite pixels: left, bottom, right, top)
// unstretched and stretches the middle; Filled shows fillAmount of it: Horizontal from the left
// (fillOrigin 0) or right (1), Vertical from the bottom (0) or top (1), Radial90 around a
// corner (0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right), Radial180 around an edge's
// middle (0 bottom, 1 left, 2 top, 3 right), Radial360 around the centre starting at the bottom
// (0), right (1), top (2) or left (3), clockwise unless fillClockwise is false.
//
//   { "type": "Image", "sprite": "Panel", "imageType": "Sliced", "border": {"left": 30, ...} }
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEnums.h"

namespace engine {

struct SliceBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  template <class V>
  void Fields(V& v) {
    v("left", left);
    v("bottom", bottom);
    v("right", right);
    v("top", top);
  }
  bool operator==(const SliceBorder&) const = default;
};

class Image : public Graphic, public ILayoutElement {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  SliceBorder border;
  bool fillCenter = true;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  uint32_t UiKinds() const override { return kGraphic | kImage; }

  template <class V>
  void Fields(V& v) {
    GraphicFields(v);
    v("sprite", sprite);
    v("imageType", type);
    v("preserveAspect", preserveAspect);
    v("border", border);
    v("fillCenter", fillCenter);
    v("fillMethod", fillMethod);
    v("fillOrigin", fillOrigin);
    v("fillAmount", fillAmount);
    v("fillClockwise", fillClockwise);
  }

  // The sprite's size in canvas units (its pixels at 100 pixels per unit); 0 without a sprite.
  Vector2 NativeSize() const;
  // Makes the rectangle the sprite's native size.
  void SetNativeSize();

  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0; }
  float minHeight() const override { return 0; }
};

}  // namespace engine
