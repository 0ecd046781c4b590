// Start-up step that logs the player in: posts "login" (the server client adds the identity
// fields: in the PC and mobile builds the device id) and installs the answered profile, with
// its settings, the crystal-conversion flag for the launcher and the offer lists. An answer
// other than 200, or a profile that cannot be read, shows the error and keeps the step loading.
#pragma once

#include "shell/Loader.h"

struct APILoginMessage;

class LoginLoader : public Loader {
 public:
  void Load() override;
  // Applies an answer; false (the error shown) when it is not a profile.
  static bool Apply(const APILoginMessage& answer);
};
