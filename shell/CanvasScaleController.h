// Switches the canvas scaler on its object between matching width (0) and height (1) by the
// screen's aspect: above the limit it matches height; `inversed` swaps the two.
#pragma once

#include "engine/core/Component.h"

class CanvasScaleController : public engine::Component {
 public:
  bool horizontal = true;
  bool inversed = false;
  float horizontalMaxAspect = 1.78f;
  float verticalMaxAspect = 0.56f;
  float lastAspect = -1;

  template <class V>
  void Fields(V& v) {
    v("horizontal", horizontal);
    v("inversed", inversed);
    v("horizontalMaxAspect", horizontalMaxAspect);
    v("verticalMaxAspect", verticalMaxAspect);
  }
  // The match for an aspect: 0 (width) or 1 (height).
  float MatchFor(float aspect) const;
  void Start() override { Apply(); }
  void Update() override;

 private:
  void Apply();
};
