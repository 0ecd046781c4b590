/*
 * Keeps the first LoginButtons to awake reachable through Instance() and switches its button
 * objects by the current Facebook and Apple state. Nothing here listens for changes: the state is
 * read once per CheckLoginButtonVisibility call, so a caller has to call it again after a sign-in
 * or sign-out.
 */
#include "platform/signin/LoginButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "platform/apple/AppleAuthApi.h"
#include "platform/social/FacebookSDKAdapter.h"

ENGINE_COMPONENT(LoginButtons, "LoginButtons");

namespace {
engine::Ref<LoginButtons> instance;
void Show(const engine::Ref<engine::GameObject>& button, bool shown) {
  if (engine::GameObject* g = button.Get()) g->SetActive(shown);
}
bool Shown(const engine::Ref<engine::GameObject>& button) {
  engine::GameObject* g = button.Get();
  return g && g->activeSelf();
}
}  // namespace

LoginButtons* LoginButtons::Instance() { return instance.Get(); }

void LoginButtons::Awake() {
  if (!instance.Get()) instance = this;
}

void LoginButtons::OnDestroy() {
  // A second LoginButtons that awoke while the first one lived was not registered, so its
  // destruction must leave the pointer alone.
  if (instance.Get() == this) instance = nullptr;
}

void LoginButtons::CheckLoginButtonVisibility() {
  const bool initialized = FacebookSDKAdapter::IsInitialized();
  const bool session = FacebookSDKAdapter::IsLoggedIn();
  Show(fbLoginButton, initialized && !session && !AppleAuthApi::IsLoggedIn());
  Show(fbLogoutButton, initialized && session);
  Show(appleLoginButton, false);
  Show(appleLogoutButton, false);
  Show(yandexLoginButton, false);
}

void LoginButtons::DisableButtons() {
  Show(fbLoginButton, false);
  Show(appleLoginButton, false);
  Show(fbLogoutButton, false);
  Show(appleLogoutButton, false);
}

bool LoginButtons::LoginButtonIsShow() const {
  return Shown(fbLoginButton) || Shown(appleLoginButton) || Shown(yandexLoginButton);
}
