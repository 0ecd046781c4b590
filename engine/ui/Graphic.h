// Something a canvas draws in its element's rectangle: a colour (times the alpha of the canvas
// groups above), whether it takes the pointer (raycastTarget; transparent graphics still do, so
// invisible blockers work), and a material name kept for code that chooses fonts and looks by
// name (it does not change the drawing).
#pragma once

#include <string>

#include "engine/core/ColorTarget.h"
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Canvas;
class Camera;

class Graphic : public UiBehaviour, public IColorTarget {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  std::string material;

  uint32_t UiKinds() const override { return kGraphic; }

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  // The nearest enabled canvas at or above this element; nullptr outside any canvas.
  Canvas* canvas() const;
  // Whether a screen point falls on this element (its rectangle) seen through `camera` (nullptr
  // for an overlay canvas); the form without a camera asks the element's canvas.
  virtual bool Raycast(Vector2 screenPoint, const Camera* camera) const;
  bool Raycast(Vector2 screenPoint) const;

  // Set by a Selectable that uses this graphic: the tint of its state, multiplied in when
  // drawn. Code that reads `color` gets its own value.
  Color stateTint = Color::white();

 protected:
  template <class V>
  void GraphicFields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("material", material);
  }
};

}  // namespace engine
