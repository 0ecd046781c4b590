/*
 * Adapts the three platform back ends to the common sign-in interface, so that UserSignInManager
 * can treat them alike. A back end that is absent is reported through the error callback, inside
 * the SignIn call itself. Signing out of Facebook or Apple completes inside the call too, whether
 * or not the back end is there, so a chain waiting for it goes on.
 */
#include "engine/io/Log.h"
#include "platform/apple/AppleAuthApi.h"
#include "platform/portal/YAAPI.h"
#include "platform/signin/IUserSignInService.h"
#include "platform/social/FacebookSDKAdapter.h"

void FacebookSignInService::SignIn(std::function<void()> signInComplete, std::function<void()> signInError) {
  FacebookSDKAdapter::LogInWithReadPermissions({"public_profile"}, [signInComplete, signInError](const std::string& error) {
    // Success is judged by the session and not by the error text, because a cancelled login
    // reports an empty text as well.
    if (FacebookSDKAdapter::IsLoggedIn()) {
      // Done before the completion is started, so that the game's own login, which follows from
      // it, comes after the Apple sign-out.
      if (AppleAuthApi* apple = AppleAuthApi::Instance()) apple->SignOut();
      FacebookSDKAdapter::GetUserInfo(signInComplete);
      return;
    }
    engine::Log("Facebook sign in error: " + error);
    if (signInError) signInError();
  });
}

void FacebookSignInService::SignOut(std::function<void()> signOutComplete) {
  FacebookSDKAdapter::LogOut();
  if (signOutComplete) signOutComplete();
}

void AppleSignInService::SignIn(std::function<void()> signInComplete, std::function<void()> signInError) {
  AppleAuthApi* apple = AppleAuthApi::Instance();
  if (!apple) {
    engine::Log("Apple sign-in: no Apple component in this build");
    if (signInError) signInError();
    return;
  }
  apple->SignIn(std::move(signInComplete), std::move(signInError));
}

void AppleSignInService::SignOut(std::function<void()> signOutComplete) {
  if (AppleAuthApi* apple = AppleAuthApi::Instance()) apple->SignOut();
  if (signOutComplete) signOutComplete();
}

void YandexSignInService::SignIn(std::function<void()> signInComplete, std::function<void()> signInError) {
  YAAPI* ya = YAAPI::Instance();
  if (!ya) {
    engine::Log("Yandex sign-in: no Yandex Games page in this build");
    if (signInError) signInError();
    return;
  }
  ya->SignIn(std::move(signInComplete), std::move(signInError));
}

void YandexSignInService::SignOut(std::function<void()>) { engine::Log("Sign out not supported"); }
