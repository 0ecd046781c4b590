/*
 * Connects the popup's button to the shared sign-in manager, asking for the Yandex service. The
 * button looks for its popup with GetComponentInParent, and a click does nothing when there is
 * none.
 */
#include "platform/signin/YandexLoginPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "platform/signin/FBLoginLogoutBundlesController.h"
#include "platform/signin/UserSignInManager.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(YandexLoginPopup, "YandexLoginPopup");
ENGINE_COMPONENT(YandexLoginButton, "YandexLoginButton");

void YandexLoginPopup::Login() {
  if (Screens* screens = Screens::Instance()) screens->CloseAll();
  // The manager is made on demand, so the popup does not depend on one having been created
  // earlier.
  UserSignInManager::GetOrCreate()->SignIn(
      UserSignInMode::Yandex,
      [] {
        if (FBLoginLogoutBundlesController* reload = FBLoginLogoutBundlesController::Instance())
          reload->LoadLocationCoroutine();
      },
      [] {
        if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::MainMeta, true);
      });
}

void YandexLoginButton::OnClick() {
  if (YandexLoginPopup* popup = gameObject()->GetComponentInParent<YandexLoginPopup>()) popup->Login();
}
