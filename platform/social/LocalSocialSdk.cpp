/*
 * Plays the social SDK in memory, with accounts, a default login and a default error read from
 * local data. Requests are noted in calls at once, while their answers wait in pending_ until
 * Update runs them, so callers meet the same delay as with a real SDK. The session is the id of
 * the account logged in, and graph answers are built from that account when they run, not when
 * they were requested.
 */
#include "platform/social/LocalSocialSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/bootstrap/StandInData.h"
#include "platform/social/FacebookSDKAdapter.h"

ENGINE_COMPONENT(LocalSocialSdk, "LocalSocialSdk");

namespace {
nlohmann::json Picture(const std::string& url) { return {{"data", {{"url", url}}}}; }
}  // namespace

void LocalSocialSdk::SingletonAwake() {
  Reload();
  FacebookSDKAdapter::sdk = this;
}

void LocalSocialSdk::OnDestroy() {
  if (IsInstance() && FacebookSDKAdapter::sdk == this) FacebookSDKAdapter::sdk = nullptr;
}

void LocalSocialSdk::Reload() {
  // The open session is not touched. Its id is looked up among the new accounts at the next graph
  // answer, which reports "no session" if the account has gone.
  accounts_.clear();
  nlohmann::json part = StandInData::Part("social");
  fileLogin_ = StandInData::Text(part, "login");
  fileLoginError_ = StandInData::Text(part, "loginError");
  auto list = part.find("accounts");
  if (list == part.end() || !list->is_array()) return;
  for (const auto& a : *list) {
    Account account;
    if (a.is_object()) {
      account.id = StandInData::Text(a, "id");
      account.firstName = StandInData::Text(a, "first_name");
      account.picture = StandInData::Text(a, "picture");
      if (auto f = a.find("friends"); f != a.end() && f->is_array())
        for (const auto& id : *f)
          if (id.is_string()) account.friends.push_back(id.get<std::string>());
    }
    // An entry that is not an object arrives here with an empty id and is skipped the same way.
    if (account.id.empty()) {
      engine::Log("Social stand-in: an account without an id is skipped (" + StandInData::Path() + ")");
      continue;
    }
    accounts_.push_back(std::move(account));
  }
}

const LocalSocialSdk::Account* LocalSocialSdk::Find(const std::string& id) const {
  for (const Account& a : accounts_)
    if (a.id == id) return &a;
  return nullptr;
}

void LocalSocialSdk::Init(std::function<void()> initCallback, std::function<void(bool)>) {
  calls.push_back("Init");
  pending_.Later([this, initCallback] {
    initialized_ = initSucceeds;
    if (initCallback) initCallback();
  });
}

void LocalSocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                              std::function<void(const std::string& error)> callback) {
  std::string perms;
  // Joins the names with commas: "public_profile" and "email" are recorded as "LogIn
  // public_profile,email".
  for (const auto& p : permissions) perms += (perms.empty() ? "" : ",") + p;
  calls.push_back("LogIn " + perms);
  pending_.Later([this, callback] {
    // A value set in loginError or loginAccount replaces the one from the file, even when it is an
    // empty text. With both error and id empty, the callback gets no error and no new session is
    // opened, which is how a cancelled login looks to the caller.
    std::string error = loginError.value_or(fileLoginError_);
    std::string id = loginAccount.value_or(fileLogin_);
    if (error.empty() && !id.empty()) {
      if (Find(id)) {
        session_ = id;
        token_ = StandInData::NewToken();
      } else {
        error = "unknown account";
      }
    }
    if (callback) callback(error);
  });
}

void LocalSocialSdk::LogOut() {
  calls.push_back("LogOut");
  session_.clear();
  token_.clear();
}

void LocalSocialSdk::GraphGet(const std::string& path,
                              std::function<void(const std::string& json, const std::string& error)> callback) {
  calls.push_back("Graph " + path);
  pending_.Later([this, path, callback] {
    if (!callback) return;
    // Configured errors are matched by the whole path, query included, and win over the session
    // check.
    if (auto e = graphErrors.find(path); e != graphErrors.end()) return callback("", e->second);
    const Account* me = Find(session_);
    if (!me) return callback("", "no session");
    // The longer prefix is tested first, because "/me/friends" also starts with "/me".
    if (path.rfind("/me/friends", 0) == 0) {
      nlohmann::json data = nlohmann::json::array();
      // Friend ids without an account of their own are left out: friends 2 and 9 with only account
      // 2 loaded give one entry.
      for (const std::string& id : me->friends)
        if (const Account* f = Find(id)) data.push_back({{"id", f->id}, {"name", f->firstName}, {"picture", Picture(f->picture)}});
      return callback(nlohmann::json{{"data", data}}.dump(), "");
    }
    if (path.rfind("/me", 0) == 0)
      return callback(nlohmann::json{{"id", me->id}, {"first_name", me->firstName}, {"picture", Picture(me->picture)}}.dump(),
                      "");
    callback("", "unknown path");
  });
}

void LocalSocialSdk::ShareLink(const std::string& contentUrl, const std::string& contentTitle,
                               const std::string& contentDescription) {
  calls.push_back("Share " + contentUrl + " | " + contentTitle + " | " + contentDescription);
}

void LocalSocialSdk::Update() {
  // Only the registered instance delivers answers; a duplicate's queue is left waiting.
  if (!IsInstance()) return;
  pending_.RunDue("Social stand-in");
}
