// One sign-in service (Facebook, Apple, Yandex) and the three the game has.
#pragma once

#include <functional>

class IUserSignInService {
 public:
  virtual ~IUserSignInService() = default;
  virtual void SignIn(std::function<void()> signInComplete, std::function<void()> signInError) = 0;
  virtual void SignOut(std::function<void()> signOutComplete) = 0;
  // False where signing out is not offered (the service then only logs).
  virtual bool SupportsSignOut() const { return true; }
};

// Logs in through the social SDK with "public_profile"; with a session it signs out of Apple,
// fetches the user's info and friends, then completes.
class FacebookSignInService : public IUserSignInService {
 public:
  void SignIn(std::function<void()> signInComplete, std::function<void()> signInError) override;
  void SignOut(std::function<void()> signOutComplete) override;
};

class AppleSignInService : public IUserSignInService {
 public:
  void SignIn(std::function<void()> signInComplete, std::function<void()> signInError) override;
  void SignOut(std::function<void()> signOutComplete) override;
};

// Through the Yandex Games page; signing out is not offered.
class YandexSignInService : public IUserSignInService {
 public:
  void SignIn(std::function<void()> signInComplete, std::function<void()> signInError) override;
  void SignOut(std::function<void()> signOutComplete) override;
  bool SupportsSignOut() const override { return false; }
};
