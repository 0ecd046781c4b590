// Clips everything below it to its rectangle, for drawing and for the pointer (an element
// outside the mask's rectangle cannot be hit). The element's own graphic is not clipped.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class RectMask2D : public UiBehaviour {
 public:
  uint32_t UiKinds() const override { return kRectMask; }
  template <class V>
  void Fields(V&) {}
};

}  // namespace engine
