// Stand-in of Sign in with Apple for machines without it: the accounts, their credential
// states and the login's outcome come from the "apple" part of the platform stand-ins file
// (see StandInData.h). Installs itself as AppleAuthApi::appleAuthManager while it lives;
// answers on the next frame (its Update turn). Each login issues a fresh identity token.
//
// Knobs for tests: `loginAccount` (replaces the file's; "" = the player cancels, error 1001),
// `rawAnswer` (answers the next login with exactly this text), `states` (replaces an
// account's state).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "platform/apple/IAppleSignIn.h"
#include "platform/bootstrap/StandInData.h"

class LocalAppleSignIn : public engine::Component, public IAppleSignIn {
 public:
  static constexpr int kCanceled = 1001;

  struct Account {
    std::string user, givenName, state = "Authorized";
  };

  std::optional<std::string> loginAccount;
  std::optional<std::string> rawAnswer;
  std::map<std::string, std::string> states;
  std::vector<std::string> calls;

  void Reload();
  const std::vector<Account>& Accounts() const { return accounts_; }

  void GetCredentialState(const std::string& userId, std::function<void(const std::string& state)> success,
                          std::function<void(int errorCode)> error) override;
  void LoginWithAppleId(bool includeFullName, std::function<void(const std::string& credentialJson)> success,
                        std::function<void(int errorCode)> error) override;
  void Update() override;

  void Awake() override;
  void OnDestroy() override;

 private:
  const Account* Find(const std::string& user) const;
  std::vector<Account> accounts_;
  std::string fileLogin_;
  StandInQueue pending_;
};
