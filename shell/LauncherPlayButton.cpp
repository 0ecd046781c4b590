/*
 * Passes a click on to Launcher::Play() and ignores it while no Launcher instance exists.
 */
#include "shell/LauncherPlayButton.h"

#include "engine/core/Template.h"
#include "shell/Launcher.h"

ENGINE_COMPONENT(LauncherPlayButton, "LauncherPlayButton");

void LauncherPlayButton::OnClick() {
  if (Launcher* launcher = Launcher::Instance()) launcher->Play();
}
