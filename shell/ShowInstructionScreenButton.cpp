/*
 * A click hands screenType to the instruction screen as its data, unless ContinueGuard refuses or
 * Screens is absent.
 */
#include "shell/ShowInstructionScreenButton.h"

#include <any>

#include "engine/core/Template.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(ShowInstructionScreenButton, "ShowInstructionScreenButton");

void ShowInstructionScreenButton::OnClick() {
  if (!ContinueGuard()) return;
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::InstructionScreen, std::any(screenType), true);
}
