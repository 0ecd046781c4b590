// The game's only door to the social SDK (installed in `sdk`; without one the SDK reads as not
// initialised and every request does nothing). GetUserInfo fills the Facebook state (FBAPI)
// from "/me?fields=first_name,picture" and then fetches the friends into the profile
// manager's friend list, which is emptied first so that a second sign-in does not repeat them.
// Graph answers are checked before use: one that is not the expected JSON is logged as an
// error and changes nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ISocialSdk;

class FacebookSDKAdapter {
 public:
  static inline ISocialSdk* sdk = nullptr;

  static void Init(std::function<void()> initCallback, std::function<void(bool)> hideCallback);
  static void ActivateApp();
  static bool IsInitialized();
  static bool IsLoggedIn();
  static void LogInWithReadPermissions(const std::vector<std::string>& perms,
                                       std::function<void(const std::string& error)> callback);
  static void LogOut();
  // Always runs getUserInfoComplete (after a failed request too), without waiting for the friends.
  static void GetUserInfo(std::function<void()> getUserInfoComplete);
  static void GetFriends();
  static void ShareLink(const std::string& contentUrl, const std::string& contentTitle,
                        const std::string& contentDescription);
};
