// Routes the pointer to the UI. Once a frame, in the Input phase after the backend's input,
// it raycasts each pointer (the mouse, or every touch while there are touches) against the
// canvases from the top down and sends enter/exit, down/up/click, drag and scroll events (see
// EventInterfaces.h). An element takes the pointer when its graphic has raycastTarget, every
// canvas group above it blocks raycasts and it lies inside the masks above it; a group that is
// not interactable still blocks, but the widgets under it ignore the pointer. When no UI element
// is hit, the world is picked through the main camera (HitArea components) and the same events
// go to the object found; that does not count as "over the UI".
//
// A press and its release make a click when both land on the same click handler. A drag
// begins once the pointer has moved pixelDragThreshold pixels from the press (at once when a
// handler switched useDragThreshold off); when the drag goes to another object than the press
// (a list dragged by a finger that came down on one of its buttons), the pressed object gets
// its release at once and no click.
//
// ImGui windows take the pointer first: while ImGui wants the mouse no UI element is hit, and
// IsPointerOverUI() answers true.
//
// The pointers belong to the running Engine: a new Engine knows none.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class GameObject;

class EventSystem {
 public:
  // The left mouse button or any touch is over a UI element (ImGui windows not included).
  static bool IsPointerOverGameObject();
  static bool IsPointerOverGameObject(int pointerId);
  // Over a UI element or an ImGui window: what input code checks before acting on the world.
  static bool IsPointerOverUI();

  // The topmost UI element under a screen point that takes the pointer, or nullptr.
  static GameObject* RaycastUI(Vector2 screen);
  // Every such element, topmost first.
  static std::vector<GameObject*> RaycastAllUI(Vector2 screen);

  // Both belong to the running Engine (a new one starts at 10 px, enabled).
  static float pixelDragThreshold();
  static void SetPixelDragThreshold(float px);
  // Switched off, no pointer events are sent (pointers already inside get their exits).
  static bool enabled();
  // Full passes of the pointers made (a pass skipped for a still pointer is not counted).
  static uint64_t Passes();
  static void SetEnabled(bool value);

  // The event data of a pointer, or nullptr when that pointer is not known this frame.
  static const PointerEventData* PointerData(int pointerId);

  // UI system only: one frame of routing, and forgetting every pointer.
  static void Process();
  static void Reset();
};

}  // namespace engine
