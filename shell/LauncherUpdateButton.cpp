/*
 * Chooses a store address by the build's platform mode and hands it to ShellServices::OpenUrl. In
 * a mode other than the two tested here, a click does nothing.
 */
#include "shell/LauncherUpdateButton.h"

#include "engine/core/Template.h"
#include "shell/BuildConfiguration.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(LauncherUpdateButton, "LauncherUpdateButton");

void LauncherUpdateButton::OnClick() {
  const BuildConfiguration& build = BuildConfiguration::Current();
  if (build.platformMode == PlatformMode::MOBILE) ShellServices::OpenUrl(build.androidStoreUrl);
  else if (build.platformMode == PlatformMode::AMAZON_ANDROID) ShellServices::OpenUrl(build.amazonStoreUrl);
}
