// Sign in with Apple as the game uses it: the credential state of a stored user id and the
// login asking for the full name. The login answers with the credential as JSON text,
//   {"kind": "AppleId", "user": "...", "fullName": {"givenName": "..."}, "identityToken": "..."}
// (another "kind" for other credential types), which the game checks before use.
// Answers arrive later, on the main thread.
#pragma once

#include <functional>
#include <string>

class IAppleSignIn {
 public:
  virtual ~IAppleSignIn() = default;
  // state: "Authorized", "Revoked", "NotFound" or "Transferred".
  virtual void GetCredentialState(const std::string& userId, std::function<void(const std::string& state)> success,
                                  std::function<void(int errorCode)> error) = 0;
  virtual void LoginWithAppleId(bool includeFullName, std::function<void(const std::string& credentialJson)> success,
                                std::function<void(int errorCode)> error) = 0;
  // Its turn each frame.
  virtual void Update() = 0;
};
