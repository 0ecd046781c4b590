// A UI root: the elements below it are drawn after the world, in hierarchy order, and take
// the pointer before the world does. A root canvas in screen space sizes its RectTransform to
// the screen divided by the scale factor of a CanvasScaler on the same object, so children lay
// out in reference pixels.
//
// Screen space overlay (the default): world coordinates of the elements are screen pixels.
// Screen space camera: the canvas stands planeDistance in front of worldCamera and world
// coordinates are the camera's world units. World space: the canvas is placed by its own
// transform and seen through the main camera.
//
// Canvases draw by sortingOrder (overlay canvases above camera ones); a nested canvas with
// overrideSorting draws in its own slot by its own order. A disabled Canvas hides its subtree.
//
//   { "name": "UI", "transform": { "type": "RectTransform" },
//     "components": [ { "type": "Canvas", "sortingOrder": 10 },
//                     { "type": "CanvasScaler", "referenceResolution": [1080, 1920] } ] }
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEnums.h"

namespace engine {

class Camera;

class Canvas : public UiBehaviour {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  bool overrideSorting = false;
  int sortingOrder = 0;

  template <class V>
  void Fields(V& v) {
    v("renderMode", renderMode);
    v("worldCamera", worldCamera);
    v("planeDistance", planeDistance);
    v("overrideSorting", overrideSorting);
    v("sortingOrder", sortingOrder);
  }

  uint32_t UiKinds() const override { return kCanvas; }
  void Awake() override;
  void OnEnable() override;

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Draws in a slot of its own: a root, or a nested canvas with overrideSorting.
  bool HasOwnSlot() const { return isRootCanvas() || overrideSorting; }
  // The root's sorting order, or this canvas's when it overrides.
  int EffectiveSortingOrder() const;
  // Screen pixels per canvas unit at the root (the scaler's factor), 1 without a scaler.
  float scaleFactor() const;
  // The camera that sees this canvas: nullptr in overlay mode.
  Camera* eventCamera() const;

  // Screen pixels (origin bottom-left) of a world point of this canvas's elements, and the
  // world point on the canvas plane under a screen point.
  Vector2 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector2 screen) const;

  // Sizes and places a root screen-space canvas for the current screen; touches the transform
  // only when something changed. The UI passes call it every frame.
  void UpdateRootRect();

 private:
  float scaleFactor_ = 1;
};

}  // namespace engine
