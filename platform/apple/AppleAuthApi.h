// Sign in with Apple: runs the Apple login (with the full name), keeps the Apple user id in
// the key-value store under "APPLE_USER_ID" and, in Init, forgets a stored id whose credential
// is no longer authorised. The login's answer is checked before use: one without the kind, or
// an Apple-ID credential without a user, is refused with a logged reason and reaches the
// error callback. The identity token stays in memory for the run; it is never logged or stored.
// The manager is the platform's Sign in with Apple (`appleAuthManager`; nullptr where the
// platform has none, and a sign-in then fails at once).
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

class IAppleSignIn;

class AppleAuthApi : public engine::Component {
 public:
  static constexpr const char* kUserIdKey = "APPLE_USER_ID";

  static inline IAppleSignIn* appleAuthManager = nullptr;
  static inline std::string UserName;

  static std::string UserId();
  static void SetUserId(const std::string& id);
  static bool IsLoggedIn() { return !UserId().empty(); }
  // The live component, or nullptr.
  static AppleAuthApi* Instance();

  // A checked login answer.
  struct Credential {
    bool appleId = false;
    std::string user;
    bool hasGivenName = false;
    std::string givenName;
    std::string identityToken;
  };
  // False with the reason when the text is not a credential the game can use.
  static bool ReadCredential(const std::string& json, Credential& out, std::string& error);

  void Init(std::function<void()> initComplete);
  void SignIn(std::function<void()> signInComplete, std::function<void()> signInError);
  void SignOut();
  void Logout();
  bool HasIdentityToken() const { return !identityToken_.empty(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::function<void()> initComplete_;
  std::string identityToken_;
};
