// The social login and logout buttons of the launcher and of the settings screen. The Facebook
// login button shows exactly while the SDK is initialised, holds no session and no Apple
// identity is stored; the Facebook logout button while the SDK is initialised and holds a
// session; the Apple and Yandex buttons stay hidden. Missing buttons are skipped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

class LoginButtons : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fbLoginButton, fbLogoutButton, appleLoginButton, appleLogoutButton,
      yandexLoginButton;

  template <class V>
  void Fields(V& v) {
    v("fbLoginButton", fbLoginButton);
    v("fbLogoutButton", fbLogoutButton);
    v("appleLoginButton", appleLoginButton);
    v("appleLogoutButton", appleLogoutButton);
    v("yandexLoginButton", yandexLoginButton);
  }

  static LoginButtons* Instance();

  void CheckLoginButtonVisibility();
  void DisableButtons();
  bool LoginButtonIsShow() const;

  void Awake() override;
  void OnDestroy() override;
};
