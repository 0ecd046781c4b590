// The min, preferred and flexible sizes of a UI element as layout groups and size fitters see
// them: the components of the element that say something (graphics, layout groups, a
// LayoutElement), the highest priority winning and the largest value among equals. Axis 0 is
// the width, 1 the height. Preferred is never below min.
#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
  // Whether a LayoutElement on the element says to leave it out of layout groups.
  static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine
