/*
 * Forwards the game's social requests to the installed SDK and turns its graph answers into the
 * Facebook state and the friend list. GetUserInfo starts a chain: its answer fills FBAPI, then the
 * friends request is sent and the caller's completion runs. Errors from the SDK and errors found
 * while checking the JSON end up in one text, so a failed graph request logs a single line.
 */
#include "platform/social/FacebookSDKAdapter.h"

#include <nlohmann/json.hpp>

#include "engine/io/Log.h"
#include "platform/social/FBAPI.h"
#include "platform/social/ISocialSdk.h"
#include "protocol/Converter.h"
#include "client/UserDataManager.h"

namespace {

// A text member, or "" when absent or not a text.
std::string Text(const nlohmann::json& j, const char* key) {
  // The type is checked before the read, since nlohmann::json throws when a value that is not a
  // string is fetched as one.
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// picture.data.url, or "".
std::string PictureUrl(const nlohmann::json& j) {
  auto p = j.find("picture");
  if (p == j.end() || !p->is_object()) return {};
  auto d = p->find("data");
  if (d == p->end() || !d->is_object()) return {};
  return Text(*d, "url");
}

// The answer as a JSON object, or an error text.
bool ParseObject(const std::string& json, nlohmann::json& out, std::string& error) {
  // Checked before parsing: 4 << 20 is 4,194,304 bytes, and a text of exactly that size still
  // passes. The depth bound of 64 keeps deeply nested text away from the parser.
  if (json.size() > (size_t{4} << 20) || !Converter::NestingWithin(json, 64)) {
    error = "answer too large or too deep";
    return false;
  }
  // With exceptions turned off, parse returns a discarded value for broken text instead of
  // throwing, and the check below turns that into an error.
  out = nlohmann::json::parse(json, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    error = "answer is not a JSON object";
    return false;
  }
  return true;
}

}  // namespace

void FacebookSDKAdapter::Init(std::function<void()> initCallback, std::function<void(bool)> hideCallback) {
  if (!sdk) {
    engine::Log("Facebook SDK: not available in this build");
    return;
  }
  sdk->Init(std::move(initCallback), std::move(hideCallback));
}

void FacebookSDKAdapter::ActivateApp() {
  if (sdk) sdk->ActivateApp();
}

bool FacebookSDKAdapter::IsInitialized() { return sdk && sdk->IsInitialized(); }

bool FacebookSDKAdapter::IsLoggedIn() { return sdk && sdk->IsLoggedIn(); }

void FacebookSDKAdapter::LogInWithReadPermissions(const std::vector<std::string>& perms,
                                                  std::function<void(const std::string& error)> callback) {
  // Without an SDK the callback runs inside this call, while the SDK itself answers later; callers
  // must be ready for both.
  if (!sdk) {
    if (callback) callback("Facebook SDK is not available");
    return;
  }
  sdk->LogInWithReadPermissions(perms, std::move(callback));
}

void FacebookSDKAdapter::LogOut() {
  if (sdk) sdk->LogOut();
}

void FacebookSDKAdapter::GetUserInfo(std::function<void()> getUserInfoComplete) {
  // Shared by the success, failure and no-SDK paths, so that the completion runs in each of them.
  auto finish = [getUserInfoComplete] {
    GetFriends();
    if (getUserInfoComplete) getUserInfoComplete();
  };
  if (!sdk) {
    engine::Log("Get user error: Facebook SDK is not available");
    finish();
    return;
  }
  sdk->GraphGet("/me?fields=first_name,picture", [finish](const std::string& json, const std::string& error) {
    std::string problem = error;
    nlohmann::json me;
    if (problem.empty() && ParseObject(json, me, problem)) {
      std::string id = Text(me, "id");
      // No field is written before the id is known to be present, so the three FBAPI values are
      // replaced together or not at all.
      if (id.empty()) {
        problem = "answer has no id";
      } else {
        FBAPI::playerASID = id;
        FBAPI::playerName = Text(me, "first_name");
        FBAPI::photo = PictureUrl(me);
      }
    }
    if (!problem.empty()) engine::Log("Get user error: " + problem);
    finish();
  });
}

void FacebookSDKAdapter::GetFriends() {
  if (!sdk) return;
  sdk->GraphGet("/me/friends", [](const std::string& json, const std::string& error) {
    std::string problem = error;
    nlohmann::json answer;
    if (problem.empty() && ParseObject(json, answer, problem)) {
      auto data = answer.find("data");
      if (data == answer.end() || !data->is_array()) {
        problem = "answer has no data list";
      } else {
        UserDataManager* users = UserDataManager::Instance();
        if (!users) return;
        std::vector<UserFriendData>& friends = users->Friends();
        // Emptied only after the answer has passed its checks, so a failed request keeps the old
        // friends.
        friends.clear();
        for (const auto& entry : *data) {
          // From the list [{"id":"7","name":"Ann"}, {"name":"Bo"}, 5] only the first entry is
          // added, with an empty picture address.
          if (!entry.is_object() || Text(entry, "id").empty()) continue;
          friends.push_back({Text(entry, "id"), Text(entry, "name"), PictureUrl(entry)});
        }
      }
    }
    if (!problem.empty()) engine::Log("Get friends error: " + problem);
  });
}

void FacebookSDKAdapter::ShareLink(const std::string& contentUrl, const std::string& contentTitle,
                                   const std::string& contentDescription) {
  if (sdk) sdk->ShareLink(contentUrl, contentTitle, contentDescription);
}
