/*
 * Keeps two pointer flags from the event handlers and derives the widget's state from them and
 * from IsInteractable whenever it is asked. No state is stored, so RefreshTint picks up a changed
 * flag or canvas group the next time it runs.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  return CanvasGroup::Effective(gameObject()).interactable;
}

SelectionState Selectable::currentSelectionState() const {
  // Disabled wins over the pointer flags, which are still tracked meanwhile.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  // A press that has slid off the widget still counts as Pressed until the button is released.
  if (pointerDown_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Awake() {
  EnsureRectTransform();
  // A graphic that was assigned beforehand is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  ui::RegisterSelectable(this);
  RefreshTint();
}

void Selectable::OnDisable() {
  // Clearing both flags keeps an old press or hover from showing after the widget is enabled
  // again.
  pointerInside_ = pointerDown_ = false;
  if (Graphic* g = targetGraphic.Get()) g->stateTint = Color::white();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = true;
  RefreshTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
  RefreshTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshTint();
}

void Selectable::RefreshTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (!colorTint) {
    // Removes a tint left from before colorTint was switched off.
    g->stateTint = Color::white();
    return;
  }
  switch (currentSelectionState()) {
    case SelectionState::Normal: g->stateTint = normalColor; break;
    case SelectionState::Highlighted: g->stateTint = highlightedColor; break;
    case SelectionState::Pressed: g->stateTint = pressedColor; break;
    case SelectionState::Disabled: g->stateTint = disabledColor; break;
  }
}

}  // namespace engine
