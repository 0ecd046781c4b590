// The launcher's update button, shown when the app is older than the launch configuration
// allows: opens the app's store listing (Android store in the mobile build, Amazon's in the
// Amazon build; no page elsewhere).
#pragma once

#include <string>

#include "shell/ButtonComponent.h"

class LauncherUpdateButton : public ButtonComponent {
 public:
  // Deployment settings.
  std::string androidStoreUrl;
  std::string amazonStoreUrl;

  template <class V>
  void Fields(V& v) {
    v("androidStoreUrl", androidStoreUrl);
    v("amazonStoreUrl", amazonStoreUrl);
  }

  void OnClick() override;
};
