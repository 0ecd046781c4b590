/*
 * Closes the popup on click, subject to the same continue marker check during tutorials.
 */
#include "shell/ClosePopupButton.h"

#include "engine/core/Template.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(ClosePopupButton, "ClosePopupButton");

void ClosePopupButton::OnClick() {
  if (!ContinueGuard()) return;
  if (Screens* s = Screens::Instance()) s->ClosePopup();
}
