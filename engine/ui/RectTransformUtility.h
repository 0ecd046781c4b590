// Conversions between screen points (pixels, origin bottom-left, y up, as Input reports them)
// and UI rectangles. `camera` is the camera that sees the rectangle's canvas: nullptr for a
// screen-space overlay canvas, whose world coordinates are screen pixels. The forms without a
// camera take it from the rectangle's own canvas.
//
//   engine::Vector2 local;
//   if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, e.position, local)) ...
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;

class RectTransformUtility {
 public:
  // The point in `rect`'s own space (pivot at the origin) under a screen point. False when the
  // rectangle is edge-on or missing.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                 Vector2& local);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local);
  // The world point on `rect`'s plane under a screen point.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                 Vector3& world);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, Vector3& world);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
  static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
  // The camera of `rect`'s canvas (nullptr for overlay or outside any canvas).
  static Camera* CameraFor(const RectTransform* rect);
  // Screen pixels of `rect`: the axis-aligned box around its four corners.
  static Rect ScreenRect(const RectTransform* rect);
  // The anchored position under `parent` that puts a child's pivot at a screen point.
  static bool ScreenPointToAnchoredPosition(const RectTransform* child, Vector2 screen, Vector2& anchored);
};

}  // namespace engine
