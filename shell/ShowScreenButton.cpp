/*
 * Opens the configured screen on a click that passes both checks.
 */
#include "shell/ShowScreenButton.h"

#include "engine/core/Template.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(ShowScreenButton, "ShowScreenButton");

void ShowScreenButton::OnClick() {
  // Without a meta scene this check passes; only a loaded, busy one blocks.
  if (ShellServices::MetaSceneLoaded() && !ShellServices::meta->MetaInteractable()) return;
  if (!HighlightInParentsGuard()) return;
  if (Screens* s = Screens::Instance()) s->ShowScreen(screenType, true);
}
