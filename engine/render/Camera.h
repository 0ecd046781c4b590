// An orthographic camera looking down +z at the x/y plane. Its transform's x and y are the
// centre of the view; rotation and scale are not used. orthographicSize is half the visible
// height in world units; the visible width follows from the screen's aspect.
//
// Screen points are pixels from the bottom-left corner, y up (as Input reports them).
//
//   engine::Camera* cam = engine::Camera::main();
//   engine::Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class HitArea;

// A picking ray: starts at the camera's plane and points into the scene (+z).
struct Ray {
  Vector3 origin;
  Vector3 direction{0, 0, 1};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Cameras draw from the lowest depth up.
  float depth = 0;
  // When false the camera draws over what cameras below it drew.
  bool clearBackground = true;
  // Bit n set: objects with layer n are drawn by this camera.
  uint32_t cullingMask = 0xFFFFFFFFu;

  template <class V>
  void Fields(V& v) {
    v("orthographicSize", orthographicSize);
    v("backgroundColor", backgroundColor);
    v("depth", depth);
    v("clearBackground", clearBackground);
    v("cullingMask", cullingMask);
  }

  // The first enabled camera on an active object tagged "MainCamera", else the first enabled
  // camera at all; nullptr when there is none.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;

  // z of the result is the world z's distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // z of the point is a distance in front of the camera; the result's z is the camera's z plus it.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector2 ScreenToWorldPoint(Vector2 screen) const { return ScreenToWorldPoint(Vector3(screen)).xy(); }
  Ray ScreenPointToRay(Vector2 screen) const;
  // Topmost hit area under a screen point (see Physics2DPick), or nullptr.
  HitArea* PickAt(Vector2 screen, uint32_t layerMask = 0xFFFFFFFFu) const;
};

}  // namespace engine
