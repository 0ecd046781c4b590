// Start-up step that logs the player in: posts "login" (the server client adds the identity
// fields: in the PC and mobile builds the device id) and installs the answered profile, with
// its settings, the crystal-conversion flag for the launcher and the offer lists. An answer
// other than 200, or a profile that cannot be read, shows the error and keeps the step loading.
#pragma once

#include <functional>

#include "client/Loader.h"

struct APILoginMessage;

class LoginLoader : public Loader {
 public:
  void Load() override;
  // Applies an answer; false (the error shown) when it is not a profile. The start-up login
  // also applies the stored settings, the crystal-conversion flag and the start analytics;
  // every login starts the product analytics and hands over the offer lists.
  // An answer whose content is not a profile shows "Repeat" when `repeat` is given.
  static bool Apply(const APILoginMessage& answer, bool startup = true, std::function<void()> repeat = {});
};
