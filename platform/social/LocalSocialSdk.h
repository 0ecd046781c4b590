// Stand-in of the social SDK for builds and tests on machines without it: accounts, the login
// dialog's outcome and the friends come from the "social" part of the platform stand-ins file
// (see StandInData.h). Installs itself as FacebookSDKAdapter::sdk while it lives and answers
// every request on a later frame, never inside the call. Each login issues a fresh access
// token that stays in memory and is never logged.
//
// Knobs for tests: `initSucceeds`, `loginAccount` / `loginError` (replace the file's outcome
// when set), `graphErrors` (a path answered with that error); `calls` records what was asked.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/bootstrap/StandInData.h"
#include "platform/social/ISocialSdk.h"
#include "shell/Singleton.h"

class LocalSocialSdk : public Singleton<LocalSocialSdk>, public ISocialSdk {
 public:
  struct Account {
    std::string id, firstName, picture;
    std::vector<std::string> friends;
  };

  bool initSucceeds = true;
  std::optional<std::string> loginAccount;  // "" = the player cancels
  std::optional<std::string> loginError;
  std::map<std::string, std::string> graphErrors;
  std::vector<std::string> calls;

  // Reads the accounts file again.
  void Reload();
  const std::vector<Account>& Accounts() const { return accounts_; }
  const std::string& SessionAccount() const { return session_; }
  bool HasToken() const { return !token_.empty(); }

  void Init(std::function<void()> initCallback, std::function<void(bool)> hideCallback) override;
  bool IsInitialized() override { return initialized_; }
  bool IsLoggedIn() override { return !session_.empty(); }
  void ActivateApp() override { calls.push_back("ActivateApp"); }
  void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                std::function<void(const std::string& error)> callback) override;
  void LogOut() override;
  void GraphGet(const std::string& path,
                std::function<void(const std::string& json, const std::string& error)> callback) override;
  void ShareLink(const std::string& contentUrl, const std::string& contentTitle,
                 const std::string& contentDescription) override;

  void Update() override;
  void OnDestroy() override;

 protected:
  void SingletonAwake() override;

 private:
  const Account* Find(const std::string& id) const;

  std::vector<Account> accounts_;
  std::string fileLogin_, fileLoginError_;
  bool initialized_ = false;
  std::string session_;
  std::string token_;
  StandInQueue pending_;
};
