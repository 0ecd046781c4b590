#include "platform/apple/LocalAppleSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/apple/AppleAuthApi.h"
#include "platform/bootstrap/StandInData.h"

ENGINE_COMPONENT(LocalAppleSignIn, "LocalAppleSignIn");

void LocalAppleSignIn::Awake() {
  Reload();
  // A manager that is already set is kept, and OnDestroy likewise clears the pointer only if it is
  // this one.
  if (!AppleAuthApi::appleAuthManager) AppleAuthApi::appleAuthManager = this;
}

void LocalAppleSignIn::OnDestroy() {
  if (AppleAuthApi::appleAuthManager == this) AppleAuthApi::appleAuthManager = nullptr;
}

// Accounts are cleared first, so without an "accounts" array the list ends up empty rather than
// stale.
void LocalAppleSignIn::Reload() {
  accounts_.clear();
  nlohmann::json part = StandInData::Part("apple");
  fileLogin_ = StandInData::Text(part, "login");
  auto list = part.find("accounts");
  if (list == part.end() || !list->is_array()) return;
  for (const auto& a : *list) {
    Account account;
    if (a.is_object()) {
      account.user = StandInData::Text(a, "user");
      account.givenName = StandInData::Text(a, "givenName");
      // An entry without a state keeps the default "Authorized".
      if (std::string s = StandInData::Text(a, "state"); !s.empty()) account.state = s;
    }
    // An entry that is not an object also arrives here without a user and is skipped.
    if (account.user.empty()) {
      engine::Log("Apple stand-in: an account without a user is skipped (" + StandInData::Path() + ")");
      continue;
    }
    accounts_.push_back(std::move(account));
  }
}

// The first match wins among duplicates. The pointer goes into accounts_, so a Reload invalidates
// it.
const LocalAppleSignIn::Account* LocalAppleSignIn::Find(const std::string& user) const {
  for (const Account& a : accounts_)
    if (a.user == user) return &a;
  return nullptr;
}

void LocalAppleSignIn::GetCredentialState(const std::string& userId,
                                          std::function<void(const std::string& state)> success,
                                          std::function<void(int errorCode)>) {
  calls.push_back("GetCredentialState");
  pending_.Later([this, userId, success] {
    std::string state = "NotFound";
    // An entry in states beats the account's own state, and works even for a user not in the list;
    // a user found in neither gives "NotFound".
    if (auto s = states.find(userId); s != states.end()) state = s->second;
    else if (const Account* a = Find(userId)) state = a->state;
    if (success) success(state);
  });
}

void LocalAppleSignIn::LoginWithAppleId(bool includeFullName,
                                        std::function<void(const std::string& credentialJson)> success,
                                        std::function<void(int errorCode)> error) {
  calls.push_back("LoginWithAppleId");
  std::optional<std::string> raw = std::move(rawAnswer);
  // Moving from an optional leaves it engaged, so without this reset the next login would also
  // count as having a raw answer.
  rawAnswer.reset();
  pending_.Later([this, includeFullName, success, error, raw] {
    if (raw) {
      if (success) success(*raw);
      return;
    }
    // If the chosen user matches no account, the login ends in the error callback with kCanceled.
    const Account* a = Find(loginAccount.value_or(fileLogin_));
    if (!a) {
      if (error) error(kCanceled);
      return;
    }
    nlohmann::json c = {{"kind", "AppleId"}, {"user", a->user}, {"identityToken", StandInData::NewToken()}};
    if (includeFullName && !a->givenName.empty()) c["fullName"] = {{"givenName", a->givenName}};
    if (success) success(c.dump());
  });
}

void LocalAppleSignIn::Update() {
  pending_.RunDue("Apple stand-in");
}
