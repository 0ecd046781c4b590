// The Yandex login popup (screen type YandexLoginPopup): its button signs in through the page
// and, once signed in, reloads the meta location; on an error the main meta screen returns.
#pragma once

#include "shell/ButtonComponent.h"
#include "shell/ScreenBase.h"

class YandexLoginPopup : public ScreenBase {
 public:
  YandexLoginPopup() { screenType = ScreenType::YandexLoginPopup; }
  void Login();
};

// The popup's login button.
class YandexLoginButton : public ButtonComponent {
 public:
  void OnClick() override;
};
