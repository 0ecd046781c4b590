/*
 * Computes a canvas's scale factor from the screen size, starting from the fixed scaleFactor and
 * replacing it only when both sizes are positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(CanvasScaler, "CanvasScaler");

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  float f = scaleFactor;
  if (uiScaleMode == ScaleMode::ScaleWithScreenSize && referenceResolution.x > 0 && referenceResolution.y > 0 &&
      screen.x > 0 && screen.y > 0) {
    float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        float t = Mathf::Clamp01(matchWidthOrHeight);
        // Blending logarithms balances halving against doubling: ratios 0.5 and 2 at t = 0.5 give
        // 1, where a linear blend gives 1.25.
        f = std::pow(2.0f, Mathf::LerpUnclamped(std::log2(rx), std::log2(ry), t));
        break;
      }
      case ScreenMatchMode::Expand:
        f = std::min(rx, ry);
        break;
      case ScreenMatchMode::Shrink:
        f = std::max(rx, ry);
        break;
    }
  }
  // Canvas divides by this, so zero, negative and non-finite results become the floor.
  return std::isfinite(f) && f > 1e-4f ? f : 1e-4f;
}

}  // namespace engine
