/*
 * Keeps a root canvas fitted to the screen and converts points between screen and world. Nested
 * canvases walk up to the topmost enabled canvas and use its mode, camera and scale factor.
 * UpdateRootRect() stores that factor, so scaleFactor() is as fresh as the root's last update.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(Canvas, "Canvas");

void Canvas::Awake() {
  EnsureRectTransform();
  ui::RegisterCanvas(this);
  UpdateRootRect();
}

void Canvas::OnEnable() {
  ui::RegisterCanvas(this);
  UpdateRootRect();
}

bool Canvas::isRootCanvas() const {
  // Disabled canvases are skipped, so a nested canvas becomes a root while every canvas above it
  // is disabled.
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes on to the top of the hierarchy, so the last enabled canvas found wins, not the
  // nearest.
  for (GameObject* g = gameObject() ? gameObject()->parent() : nullptr; g; g = g->parent())
    if (Canvas* c = g->GetComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

int Canvas::EffectiveSortingOrder() const {
  if (isRootCanvas() || overrideSorting) return sortingOrder;
  return rootCanvas()->sortingOrder;
}

float Canvas::scaleFactor() const { return rootCanvas()->scaleFactor_; }

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  switch (root->renderMode) {
    case RenderMode::ScreenSpaceOverlay:
      return nullptr;
    case RenderMode::ScreenSpaceCamera:
      // May be null when no camera is set; the point conversions then treat screen and world
      // coordinates as equal, as in overlay mode.
      return root->worldCamera.Get();
    case RenderMode::WorldSpace:
      return root->worldCamera ? root->worldCamera.Get() : Camera::main();
  }
  return nullptr;
}

Vector2 Canvas::WorldToScreen(Vector3 world) const {
  if (Camera* cam = eventCamera()) return cam->WorldToScreenPoint(world).xy();
  return world.xy();
}

Vector3 Canvas::ScreenToWorld(Vector2 screen) const {
  Camera* cam = eventCamera();
  if (!cam) return Vector3(screen);
  const Canvas* root = rootCanvas();
  // Depth is the distance along world z from the camera to the root's plane, so nested canvases
  // convert on the root's plane too.
  float depth = root->transform()->position().z - cam->transform()->position().z;
  return cam->ScreenToWorldPoint(Vector3{screen.x, screen.y, depth});
}

void Canvas::UpdateRootRect() {
  if (!gameObject() || !IsAlive() || !isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  float sf = 1;
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) sf = scaler->ComputeScaleFactor(screen);
  // Stored before the world space return, so such a canvas still reports its scaler's factor
  // although its transform is left alone.
  scaleFactor_ = sf;
  if (renderMode == RenderMode::WorldSpace) return;

  Camera* cam = renderMode == RenderMode::ScreenSpaceCamera ? worldCamera.Get() : nullptr;
  Vector3 worldPos{screen.x * 0.5f, screen.y * 0.5f, 0};
  float worldScale = sf;
  if (cam) {
    Vector3 c = cam->transform()->position();
    worldPos = {c.x, c.y, c.z + planeDistance};
    // World units per canvas unit: factor 0.5 at 50 pixels per unit gives 0.01.
    worldScale = sf / cam->PixelsPerUnit();
  }
  // A 540x960 screen at factor 0.5 gives 1080x1920 canvas units, which the 0.5 scale brings back
  // to the screen's pixels.
  Vector2 size{screen.x / sf, screen.y / sf};
  if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
  if (!(rt->anchorMin() == rt->anchorMax())) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // Anchors meet at one point, so the size delta is the size.
  if (std::fabs(rt->rect().width - size.x) > 1e-3f || std::fabs(rt->rect().height - size.y) > 1e-3f)
    rt->SetSizeDelta(size);
  if (!(rt->rotation() == Quaternion::identity())) rt->SetRotation(Quaternion::identity());
  // The parent's scale is divided out so the world scale comes out as wanted: 0.5 under a parent
  // scaled by 2 needs a local 0.25. A zero parent scale is not divided by.
  Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
  Vector3 wantScale{ps.x != 0 ? worldScale / ps.x : worldScale, ps.y != 0 ? worldScale / ps.y : worldScale,
                    ps.z != 0 ? 1 / ps.z : 1};
  if (!(rt->localScale == wantScale)) rt->localScale = wantScale;
  if (Vector3::Distance(rt->position(), worldPos) > 1e-4f) rt->SetPosition(worldPos);
}

}  // namespace engine
