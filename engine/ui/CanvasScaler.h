// The scale factor of a root canvas. ScaleWithScreenSize matches a reference resolution
// (the game is portrait, 1080x1920): MatchWidthOrHeight blends between matching the width (0)
// and the height (1) in log space; Expand fits the whole reference on screen, Shrink fills it.
// ConstantPixelSize uses scaleFactor as it is.
//
//   factor = 2 ^ lerp(log2(screen.x / ref.x), log2(screen.y / ref.y), matchWidthOrHeight)
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class CanvasScaler : public UiBehaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1080, 1920};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;
  // Canvas units per world unit of a sprite: sprites at 100 pixels per unit show at their pixel size.
  float referencePixelsPerUnit = 100;

  template <class V>
  void Fields(V& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("screenMatchMode", screenMatchMode);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
    v("referencePixelsPerUnit", referencePixelsPerUnit);
  }

  // The factor for a screen of this size; at least 1e-4.
  float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace engine
