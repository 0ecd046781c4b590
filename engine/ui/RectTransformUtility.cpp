/*
 * Converts between screen points and the plane of a UI rectangle. The forms without a camera look
 * one up through CameraFor and forward to the forms that take it. The screen-to-world query is the
 * base: local points apply the inverse transform to its result, and the containment test and
 * anchored positions build on those. When a query returns false its output argument is left
 * unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine {

Camera* RectTransformUtility::CameraFor(const RectTransform* rect) {
  if (!rect || !rect->gameObject()) return nullptr;
  // The search starts at the rectangle's own object and climbs. A disabled canvas is passed over,
  // and the nearest enabled one ends the search even when its event camera is null.
  for (GameObject* g = rect->gameObject(); g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return c->eventCamera();
  return nullptr;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
  if (!rect) return false;
  if (!camera) {
    world = {screen.x, screen.y, rect->position().z};
    return true;
  }
  // Depth is measured along world z from the camera to the rectangle's position: a camera at z -10
  // and a rectangle at z 5 give 15.
  float depth = rect->position().z - camera->transform()->position().z;
  world = camera->ScreenToWorldPoint(Vector3{screen.x, screen.y, depth});
  return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              Vector3& world) {
  return ScreenPointToWorldPointInRectangle(rect, screen, CameraFor(rect), world);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
  Vector3 s = rect->lossyScale();
  // A scale of nearly zero on either axis has no usable inverse, so this must come before
  // InverseTransformPoint.
  if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f) return false;
  local = rect->InverseTransformPoint(world).xy();
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              Vector2& local) {
  return ScreenPointToLocalPointInRectangle(rect, screen, CameraFor(rect), local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen,
                                                        const Camera* camera) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  // Both the point and rect() have the pivot as origin, so they compare directly.
  return rect->rect().Contains(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
  return RectangleContainsScreenPoint(rect, screen, CameraFor(rect));
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
  return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

Rect RectTransformUtility::ScreenRect(const RectTransform* rect) {
  if (!rect) return {};
  Camera* cam = CameraFor(rect);
  auto corners = rect->GetWorldCorners();
  // The bounds start inverted so that the first corner replaces both. All four corners are needed
  // because rotation can make any of them the extreme one.
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (auto& c : corners) {
    Vector2 p = WorldToScreenPoint(cam, c);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return Rect::MinMax(mn, mx);
}

bool RectTransformUtility::ScreenPointToAnchoredPosition(const RectTransform* child, Vector2 screen,
                                                         Vector2& anchored) {
  if (!child) return false;
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(child, screen, CameraFor(child), world)) return false;
  anchored = child->WorldToAnchoredPosition(world);
  return true;
}

}  // namespace engine
