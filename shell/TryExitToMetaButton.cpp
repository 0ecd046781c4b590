/*
 * A click asks for the exit confirmation screen, and does nothing while no Screens instance
 * exists.
 */
#include "shell/TryExitToMetaButton.h"

#include <any>

#include "engine/core/Template.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(TryExitToMetaButton, "TryExitToMetaButton");

void TryExitToMetaButton::OnClick() {
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::ExitConfirmationScreen, std::any(true), true);
}
