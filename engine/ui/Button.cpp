/*
 * Sends left clicks and calls from code through Press(), so both meet the same active and
 * interactable check.
 */
#include "engine/ui/Button.h"

#include "engine/core/Template.h"

namespace engine {

ENGINE_COMPONENT(Button, "Button");

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

bool Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
