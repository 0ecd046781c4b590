/*
 * Turns mouse buttons or touches into the pointer callbacks, storing the position before raising
 * one because listeners read it from the handler. The touch variant keeps both a list index and a
 * finger id, and finds the index anew each frame before it looks at phases.
 */
#include "match/live/InputHandler.h"

#include "engine/backend/Input.h"
#include "engine/core/Template.h"

ENGINE_COMPONENT(DefaultInputHandler, "DefaultInputHandler");
ENGINE_COMPONENT(MobileInputHandler, "MobileInputHandler");

void DefaultInputHandler::Update() {
  engine::Vector2 m = engine::Input::mousePosition();
  PointerPosition = {m.x, m.y, 0};
  if (engine::Input::GetMouseButtonDown(0)) Raise(OnPointerDown);
  if (engine::Input::GetMouseButton(0)) Raise(OnPointerDrag);
  if (engine::Input::GetMouseButtonUp(0)) Raise(OnPointerUp);
}

void MobileInputHandler::TakeActivePosition() {
  if (activeTouchIndex >= 0 && activeTouchIndex < engine::Input::touchCount()) {
    engine::Vector2 p = engine::Input::GetTouch(activeTouchIndex).position;
    PointerPosition = {p.x, p.y, 0};
  }
}

void MobileInputHandler::EndActiveTouch() {
  // Makes a repeated call harmless: one touch gives one release. With an empty touch list the last
  // known position stays.
  if (activeTouchIndex == -1) return;
  TakeActivePosition();
  activeTouchIndex = -1;
  activeFingerId_ = -1;
  Raise(OnPointerUp);
}

void MobileInputHandler::Update() {
  int count = engine::Input::touchCount();
  if (count == 0) {
    EndActiveTouch();
    return;
  }
  // If fingers 4 and 7 are down and 4 lifts, finger 7 moves from index 1 to 0; the id finds it
  // again.
  if (activeTouchIndex != -1) {
    activeTouchIndex = -1;
    for (int i = 0; i < count; ++i)
      if (engine::Input::GetTouch(i).fingerId == activeFingerId_) activeTouchIndex = i;
    if (activeTouchIndex == -1) {  // gone without an Ended frame
      activeFingerId_ = -1;
      Raise(OnPointerUp);
    }
  }
  for (int i = 0; i < count; ++i) {
    engine::Touch t = engine::Input::GetTouch(i);
    if (t.phase == engine::TouchPhase::Began) {
      // Releases the older touch first, so listeners see its up before the new down.
      EndActiveTouch();
      activeTouchIndex = i;
      activeFingerId_ = t.fingerId;
      TakeActivePosition();
      Raise(OnPointerDown);
    } else if (i == activeTouchIndex && t.phase == engine::TouchPhase::Ended) {
      EndActiveTouch();
    }
  }
  if (activeTouchIndex == -1) return;
  TakeActivePosition();
  Raise(OnPointerDrag);
}
