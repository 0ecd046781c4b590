/*
 * Filters presses before raising the event: the interactable flag first, then, during a tutorial,
 * the highlight marker.
 */
#include "shell/MouseDownHandler.h"

#include "engine/core/Template.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(MouseDownHandler, "MouseDownHandler");

void MouseDownHandler::OnPointerDown(engine::PointerEventData&) {
  if (!interactable) return;
  if (ShellServices::TutorialIsActive() && !ShellServices::HasHighlightMarker(*gameObject())) return;
  m_OnMouseDown.Invoke();
}
