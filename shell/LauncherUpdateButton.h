// The launcher's update button, shown when the app is older than the launch configuration
// allows: opens the app's store listing (Android store in the mobile build, Amazon's in the
// Amazon build; no page elsewhere). The listings are addresses of the build configuration.
#pragma once

#include "shell/ButtonComponent.h"

class LauncherUpdateButton : public ButtonComponent {
 public:
  void OnClick() override;
};
