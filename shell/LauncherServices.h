// What the launcher and the scene curtain ask of the subsystems built after the shell: the
// platform services (analytics, platform objects and store at start, the terms, sign-in, the
// login buttons, interstitial ads) and the level flow (the meta scene's controller is
// ShellServices::meta). Each owner
// installs its implementation once; while one is missing the shell gets the answer of a game
// without it: the terms count as accepted, no sign-in runs, no ad is ever ready, there is no
// and tutorials follow the stored "TutorialIsOff" key.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/anim/Signal.h"

class BuildConfiguration;
struct GameFieldSaveData;

enum class UserSignInMode { Facebook = 0, Apple = 1, Yandex = 2 };

// The platform services as the launcher uses them.
class ILauncherPlatform {
 public:
  virtual ~ILauncherPlatform() = default;
  // Analytics, then the platform's social and ad objects, then the store seam.
  virtual void InitServices(const BuildConfiguration& configuration) = 0;
  // A sign-in or sign-out is running.
  virtual bool SignInProcess() = 0;
  virtual void SignIn(UserSignInMode mode, std::function<void()> complete, std::function<void()> error) = 0;
  // The settings screen's sign-out; a platform without one leaves the player signed in.
  virtual void SignOut(UserSignInMode mode, std::function<void()> complete) {
    (void)mode;
    (void)complete;
  }
  // Reloads the location for the account now signed in (curtain, bundles, profile views, main
  // meta screen).
  virtual void ReloadLocation() {}
  // The Yandex page runs its lite player: the launcher waits for the play button.
  virtual bool PlayerLite() = 0;
  virtual void CheckLoginButtonVisibility() = 0;
  virtual bool LoginButtonIsShow() = 0;
  virtual void DisableLoginButtons() = 0;
  // "start_screen_custom".
  virtual void StartScreenPlay(const std::string& userId, const std::string& platform) = 0;
};

// The terms of service: accepted once per installation.
class ITermsGate {
 public:
  virtual ~ITermsGate() = default;
  virtual bool TermsWasAccept() = 0;
};

// The interstitial ads of the platform's ad manager, as the curtain uses them.
class IInterstitialAds {
 public:
  virtual ~IInterstitialAds() = default;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void ShowInterstitial() = 0;
  // Raised when an interstitial ends, watched or failed, whoever showed it.
  engine::Signal<> interstitialWatched;
  engine::Signal<> interstitialWatchError;
};

// The tutorial switch of the level flow.
class ILauncherLevelFlow {
 public:
  virtual ~ILauncherLevelFlow() = default;
  virtual bool TutorsIsOff() = 0;
};

struct LauncherServices {
  static inline ILauncherPlatform* platform = nullptr;
  static inline ITermsGate* terms = nullptr;
  static inline IInterstitialAds* ads = nullptr;
  static inline ILauncherLevelFlow* levelFlow = nullptr;
  // The level about to be played: set by the launcher for level 1 (and by the level start once
  // the level flow owns it); the curtain caches the templates of its items before the game scene.
  static inline std::shared_ptr<GameFieldSaveData> startFieldSaveData;

  static bool TermsWasAccept() { return !terms || terms->TermsWasAccept(); }
  static bool SignInProcess() { return platform && platform->SignInProcess(); }
  // Without the level flow: the key "TutorialIsOff" holding 1; a missing key counts as 1 in
  // developer builds and as 0 in release builds.
  static bool TutorsIsOff();

  // Cleared through AppContext::Reset, which orders it among the other registries.
  static void Reset() {
    platform = nullptr;
    terms = nullptr;
    ads = nullptr;
    levelFlow = nullptr;
    startFieldSaveData.reset();
  }
  static bool Empty() { return !platform && !terms && !ads && !levelFlow && !startFieldSaveData; }
};
