// Overrides the sizes a layout group or size fitter reads for its element: each value set to
// 0 or more replaces what the element's graphics or groups say (-1 leaves it). ignoreLayout
// takes the element out of its parent's layout group altogether.
#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class LayoutElement : public UiBehaviour, public ILayoutElement {
 public:
  bool ignoreLayout = false;
  float minWidthValue = -1, minHeightValue = -1;
  float preferredWidthValue = -1, preferredHeightValue = -1;
  float flexibleWidthValue = -1, flexibleHeightValue = -1;
  int priority = 1;

  template <class V>
  void Fields(V& v) {
    v("ignoreLayout", ignoreLayout);
    v("minWidth", minWidthValue);
    v("minHeight", minHeightValue);
    v("preferredWidth", preferredWidthValue);
    v("preferredHeight", preferredHeightValue);
    v("flexibleWidth", flexibleWidthValue);
    v("flexibleHeight", flexibleHeightValue);
    v("layoutPriority", priority);
  }

  uint32_t UiKinds() const override { return kLayoutElement; }
  float minWidth() const override { return minWidthValue; }
  float minHeight() const override { return minHeightValue; }
  float preferredWidth() const override { return preferredWidthValue; }
  float preferredHeight() const override { return preferredHeightValue; }
  float flexibleWidth() const override { return flexibleWidthValue; }
  float flexibleHeight() const override { return flexibleHeightValue; }
  int layoutPriority() const override { return priority; }
};

}  // namespace engine
