// The social SDK as the game uses it (initialisation, login with read permissions, graph GETs,
// the share dialog). Answers arrive later, on the main thread, never inside the call.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  // initCallback when the initialisation ends; hideCallback(shown) when the SDK hides or shows
  // the game.
  virtual void Init(std::function<void()> initCallback, std::function<void(bool)> hideCallback) = 0;
  virtual bool IsInitialized() = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void ActivateApp() = 0;
  // callback(error): empty or absent text on success and on cancellation.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void(const std::string& error)> callback) = 0;
  virtual void LogOut() = 0;
  // callback(json, error): the answer's JSON text when error is empty.
  virtual void GraphGet(const std::string& path,
                        std::function<void(const std::string& json, const std::string& error)> callback) = 0;
  virtual void ShareLink(const std::string& contentUrl, const std::string& contentTitle,
                         const std::string& contentDescription) = 0;
};
