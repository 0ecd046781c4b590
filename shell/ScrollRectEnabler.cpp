/*
 * Disables the ScrollRect on its own object when a press begins and enables it when the press
 * ends, from mouse button 0 or the first touch.
 */
#include "shell/ScrollRectEnabler.h"

#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ScrollRect.h"

ENGINE_COMPONENT(ScrollRectEnabler, "ScrollRectEnabler");
ENGINE_COMPONENT(MouseOverUIChecker, "MouseOverUIChecker");

void ScrollRectEnabler::Update() {
  auto* scroll = GetComponent<engine::ScrollRect>();
  if (!scroll) return;
  bool down = engine::Input::GetMouseButtonDown(0), up = engine::Input::GetMouseButtonUp(0);
  if (engine::Input::touchCount() > 0) {
    engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
    down = down || phase == engine::TouchPhase::Began;
    up = up || phase == engine::TouchPhase::Ended;
  }
  if (down) scroll->SetEnabled(false);
  // Tested last, so a press and release within one frame leave scrolling enabled.
  if (up) scroll->SetEnabled(true);
}
