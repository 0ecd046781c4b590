/*
 * Converts between world units and screen pixels with one scale for both axes, so sprite drawing,
 * rays and picking share the same mapping.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Graphics.h"
#include "engine/render/HitArea.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_COMPONENT(Camera, "Camera");

Camera* Camera::main() { return Graphics::MainCamera(); }

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return Screen::aspect(); }

float Camera::PixelsPerUnit() const {
  // The floor keeps a zero or negative size from dividing by zero or mirroring the view.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(Screen::height()) / (2.0f * size);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 c = transform()->position();
  float ppu = PixelsPerUnit();
  // With size 5 on an 800x600 screen the scale is 60, so a point 2 units right of the camera gets
  // x = 2 * 60 + 400 = 520.
  return {(world.x - c.x) * ppu + Screen::width() * 0.5f, (world.y - c.y) * ppu + Screen::height() * 0.5f,
          world.z - c.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 c = transform()->position();
  float ppu = PixelsPerUnit();
  // Undoes WorldToScreenPoint: there, x = 520 gives (520 - 400) / 60 = 2 units right.
  return {(screen.x - Screen::width() * 0.5f) / ppu + c.x, (screen.y - Screen::height() * 0.5f) / ppu + c.y,
          c.z + screen.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const { return Ray{ScreenToWorldPoint(Vector3(screen)), {0, 0, 1}}; }

HitArea* Camera::PickAt(Vector2 screen, uint32_t layerMask) const {
  return Physics2DPick(ScreenToWorldPoint(screen), layerMask);
}

}  // namespace engine
