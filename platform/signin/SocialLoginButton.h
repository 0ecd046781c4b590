// A social login or logout button. In the launcher it signs in through the launcher (which
// hides its buttons and reloads the location once signed in); elsewhere (the settings screen)
// it closes every screen and signs in or out, then reloads the meta location, and on a
// sign-in error shows the main meta screen again.
#pragma once

#include "shell/ButtonComponent.h"
#include "shell/LauncherServices.h"

class SocialLoginButton : public ButtonComponent {
 public:
  // In templates by number: Facebook 0, Apple 1, Yandex 2.
  UserSignInMode mode = UserSignInMode::Facebook;
  bool signOut = false;

  template <class V>
  void Fields(V& v) {
    v("mode", mode);
    v("signOut", signOut);
  }

  void OnClick() override;
};
