// Pointer events of the UI and the interfaces a component implements to receive them. The
// event system sends each event to the topmost element under the pointer, or the nearest
// object above it that has a component implementing the interface; every enabled component of
// that object that implements it gets the call.
//
//   class Card : public engine::Component, public engine::IPointerClickHandler {
//     void OnPointerClick(engine::PointerEventData& e) override { Flip(); }
//   };
//
// Pointer ids: -1 the left mouse button, -2 the right, -3 the middle; touches use their finger id.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Camera;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  Vector2 position;       // screen pixels, y up
  Vector2 delta;          // since the previous frame
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;    // wheel movement; y > 0 is away from the user
  int clickCount = 0;
  double clickTime = 0;   // unscaled seconds of the last click
  bool eligibleForClick = false;
  bool dragging = false;
  // A handler of OnInitializePotentialDrag may switch this off to drag from the first move.
  bool useDragThreshold = true;
  // Set by a handler to tell the others it dealt with the event.
  bool used = false;

  Ref<GameObject> pointerEnter;     // what the pointer is over (the element hit)
  Ref<GameObject> pointerPress;     // what received the press
  Ref<GameObject> rawPointerPress;  // the element hit at the press
  Ref<GameObject> pointerDrag;      // what receives the drag
  Ref<GameObject> pointerCurrentRaycast;
  Ref<GameObject> pointerPressRaycast;
  // The camera that sees the canvas hit (nullptr for overlay canvases and the world).
  Ref<Camera> enterEventCamera;
  Ref<Camera> pressEventCamera;
  // Objects the pointer is inside, from the element hit up to its root.
  std::vector<Ref<GameObject>> hovered;

  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
  void Use() { used = true; }
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& e) = 0;
};

}  // namespace engine
