// Signs the player in or out of a social platform and then logs in again, so that the new
// profile replaces the current one. One sign-in or sign-out runs at a time: a request made
// while one runs is dropped and its callbacks never run. Every callback runs at most once,
// also when a service answers twice; the busy state is cleared even when a callback throws.
//
//   UserSignInManager::Instance()->SignIn(UserSignInMode::Facebook, onDone, onError);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/signin/IUserSignInService.h"
#include "shell/LauncherServices.h"
#include "shell/Singleton.h"

class UserSignInManager : public Singleton<UserSignInManager> {
 public:
  std::unique_ptr<IUserSignInService> appleSignInService;
  std::unique_ptr<IUserSignInService> facebookSignInService;
  std::unique_ptr<IUserSignInService> yandexSignInService;

  // Creates the object "UserSignInManager" when none lives.
  static UserSignInManager* GetOrCreate();

  bool SignInProcess() const { return _signInProcess; }

  void SignIn(UserSignInMode mode, std::function<void()> signInComplete, std::function<void()> signInError);
  void SignOut(UserSignInMode mode, std::function<void()> signOutComplete);
  // Out of Apple, then of Facebook; no login follows and the busy state is not touched.
  void SignOut(std::function<void()> signOutComplete);
  // Closes every screen, posts "login" and installs the answer; loginRequestComplete runs in
  // every case, then the busy state ends.
  void LoginRequest(std::function<void()> loginRequestComplete);

 protected:
  void SingletonAwake() override;

 private:
  IUserSignInService* Service(UserSignInMode mode) const;
  void End();

  bool _signInProcess = false;
  uint64_t run_ = 0;  // the running sign-in or sign-out; stale answers are ignored
  std::function<void()> signInError;
  std::function<void()> signOutComplete;
};
