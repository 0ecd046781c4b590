// The developer-build data file of the platform stand-ins (the social SDK, Sign in with Apple
// and the portal pages on this machine): content/settings/PlatformStandIns.json, or the file a
// test names. The "portal" part is described with LocalPortalPage.
//
//   {
//     "social": {
//       "login": "fb-1001",                  // the account the login dialog signs in; "" = cancelled
//       "loginError": "",                    // not empty: the login fails with this text
//       "accounts": [
//         {"id": "fb-1001", "first_name": "Mira", "picture": "https://...",
//          "friends": ["fb-1002"]}           // ids of other accounts of this list
//       ]
//     },
//     "apple": {
//       "login": "apple-001",                // the Apple account signed in; "" = the player cancels
//       "accounts": [
//         {"user": "apple-001", "givenName": "Tom", "state": "Authorized"}  // or Revoked, NotFound
//       ]
//     }
//   }
//
// No token is kept in the file: the stand-ins issue a fresh one per login, held in memory.
// The file is at most 1 MiB and 64 levels deep; a part that cannot be read is logged with the
// file's name and reads as empty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct StandInData {
  static constexpr size_t kMaxBytes = size_t{1} << 20;

  // The part "social", "apple" or "portal" of the file (an empty object when absent or unreadable).
  static nlohmann::json Part(const std::string& name);
  // Another file (tests); "" goes back to the shipped one.
  static void SetPath(const std::string& path);
  static std::string Path();
  // A fresh random token (32 hex digits) for a stand-in login.
  static std::string NewToken();
  // A text member of an object, or "" when absent or not a text.
  static std::string Text(const nlohmann::json& object, const char* key);
};

// The answers a stand-in owes, run on a later frame (never inside the request). A callback that
// throws is logged under the stand-in's name and the others still run.
class StandInQueue {
 public:
  void Later(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
  // Runs what was due before this call; what those add waits for the next.
  void RunDue(const char* standIn);

 private:
  std::vector<std::function<void()>> pending_;
};
