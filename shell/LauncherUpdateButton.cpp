#include "shell/LauncherUpdateButton.h"

#include "engine/core/Template.h"
#include "shell/BuildConfiguration.h"
#include "shell/ShellServices.h"

ENGINE_COMPONENT(LauncherUpdateButton, "LauncherUpdateButton");

void LauncherUpdateButton::OnClick() {
  PlatformMode mode = BuildConfiguration::Current().platformMode;
  if (mode == PlatformMode::MOBILE) ShellServices::OpenUrl(androidStoreUrl);
  else if (mode == PlatformMode::AMAZON_ANDROID) ShellServices::OpenUrl(amazonStoreUrl);
}
