// A mask shaped by the graphic on its object (a sprite mask). Its children are clipped to
// the mask's rectangle, which is what a rectangular or rounded sprite shows; the sprite's exact
// outline is not traced. The mask's own graphic is drawn only with showMaskGraphic.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class Mask : public UiBehaviour {
 public:
  bool showMaskGraphic = true;

  template <class V>
  void Fields(V& v) {
    v("showMaskGraphic", showMaskGraphic);
  }
  uint32_t UiKinds() const override { return kMask; }
};

}  // namespace engine
