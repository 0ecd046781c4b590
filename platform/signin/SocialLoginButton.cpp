/*
 * Turns a click into a sign-in or sign-out request, choosing the route by whether the launch
 * screen is active. Outside the launcher the location reload is passed as the completion callback,
 * so it runs only after the new login's answer has been applied.
 */
#include "platform/signin/SocialLoginButton.h"

#include "engine/core/Template.h"
#include "platform/signin/FBLoginLogoutBundlesController.h"
#include "platform/signin/UserSignInManager.h"
#include "shell/Launcher.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(SocialLoginButton, "SocialLoginButton");

namespace {
void ReloadLocation() {
  if (FBLoginLogoutBundlesController* reload = FBLoginLogoutBundlesController::Instance())
    reload->LoadLocationCoroutine();
}
}  // namespace

void SocialLoginButton::OnClick() {
  Launcher* launcher = Launcher::Instance();
  if (launcher && Launcher::launchScreenIsActive) {
    // A logout button does nothing while the launch screen is active.
    if (!signOut) launcher->SignIn(mode);
    return;
  }
  UserSignInManager* manager = UserSignInManager::GetOrCreate();
  if (signOut) {
    manager->SignOut(mode, ReloadLocation);
    return;
  }
  if (Screens* screens = Screens::Instance()) screens->CloseAll();
  manager->SignIn(mode, ReloadLocation, [] {
    if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::MainMeta, true);
  });
}
