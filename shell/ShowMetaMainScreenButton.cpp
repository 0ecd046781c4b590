/*
 * A click goes to the main meta screen, unless ContinueGuard refuses or Screens is absent.
 */
#include "shell/ShowMetaMainScreenButton.h"

#include "engine/core/Template.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(ShowMetaMainScreenButton, "ShowMetaMainScreenButton");

void ShowMetaMainScreenButton::OnClick() {
  if (!ContinueGuard()) return;
  if (Screens* s = Screens::Instance()) s->ShowScreen(ScreenType::MainMeta, true);
}
