/*
 * Closes the current screen on click, unless a tutorial runs and the object lacks the continue
 * marker.
 */
#include "shell/CloseCurrentScreenButton.h"

#include "engine/core/Template.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(CloseCurrentScreenButton, "CloseCurrentScreenButton");

void CloseCurrentScreenButton::OnClick() {
  if (!ContinueGuard()) return;
  if (Screens* s = Screens::Instance()) s->CloseCurrentScreen();
}
