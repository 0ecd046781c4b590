/*
 * Resizes a rect to its content's minimum or preferred size, one axis per Fit() call (0 is
 * horizontal, anything else vertical), after OnEnable registers it as a layout controller.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/core/Template.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(ContentSizeFitter, "ContentSizeFitter");

void ContentSizeFitter::OnEnable() { ui::RegisterLayoutController(this); }

void ContentSizeFitter::Fit(int axis) {
  FitMode mode = axis == 0 ? horizontalFit : verticalFit;
  RectTransform* rt = rectTransform();
  if (mode == FitMode::Unconstrained || !rt) return;
  float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  float now = axis == 0 ? rt->rect().width : rt->rect().height;
  // Differences up to 0.001 are ignored, so rounding noise does not set the size again.
  if (std::fabs(now - size) > 1e-3f) rt->SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

}  // namespace engine
