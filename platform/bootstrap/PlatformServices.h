// The platform services as the launcher and the server client see them: installed as
// LauncherServices::platform and ServerServices::identity while it lives. At the launcher's
// creation it starts analytics, the platform objects (APISController, and on the mobile builds
// the social SDK and Sign in with Apple, here their stand-ins) and the store seam, in that
// order. The identity it reports is read from the Facebook state, the stored Apple id
// and the portal bridges at each request.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "protocol/PlatformIdentity.h"
#include "shell/LauncherServices.h"

class PlatformServices : public engine::Component, public ILauncherPlatform, public IPlatformIdentity {
 public:
  void InitServices(const BuildConfiguration& configuration) override;
  bool SignInProcess() override;
  void SignIn(UserSignInMode mode, std::function<void()> complete, std::function<void()> error) override;
  void SignOut(UserSignInMode mode, std::function<void()> complete) override;
  void ReloadLocation() override;
  bool PlayerLite() override;
  void CheckLoginButtonVisibility() override;
  bool LoginButtonIsShow() override;
  void DisableLoginButtons() override;
  void StartScreenPlay(const std::string& userId, const std::string& platform) override;

  PlatformIdentity Identity() override;

  // Every static of the platform services back as at program start (tests, tools).
  static void ResetState();

  void Awake() override;
  void OnDestroy() override;
};
