/*
 * Turns the Yandex Games page's callbacks into the player's identity, sign-in results and ad
 * signals. A profile that comes through UserInfoLoaded is announced by userInfoLoad. SignIn stores
 * two callbacks and asks the page, and UserSignedIn or UserSignInError later runs one of them. The
 * identity, oldId and playerLite are static and so survive the component.
 */
#include "platform/portal/YAAPI.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/portal/PageHost.h"
#include "protocol/Converter.h"

ENGINE_COMPONENT(YAAPI, "YAAPI");

namespace {
engine::Ref<YAAPI> instance;
}

YAAPI* YAAPI::Instance() { return instance.Get(); }

void YAAPI::Awake() {
  if (!instance.Get()) instance = this;
  PortalBridge::Awake();
}

void YAAPI::OnDestroy() {
  PortalBridge::OnDestroy();
  if (instance.Get() == this) instance = nullptr;
}

void YAAPI::RegisterCallbacks() {
  On("UserInfoLoaded", [this](const std::string& json) { UserInfoLoaded(json); });
  On("UserSignedIn", [this](const std::string& json) { UserSignedIn(json); });
  On("UserSignInError", [this](const std::string&) { UserSignInError(); });
  // Each ad outcome has a method of its own here, with the error text as the plain payload, so
  // there is no JSON to parse.
  On("InterstitialShowed", [this](const std::string&) {
    engine::Log("interstitialWatched");
    interstitialWatched.Invoke();
  });
  On("InterstitialShowError", [this](const std::string& e) {
    engine::Log("interstitialWatchError" + e);
    interstitialWatchError.Invoke();
  });
  On("RewardedAdShowed", [this](const std::string&) {
    engine::Log("rewardedVideoWatched");
    rewardedVideoWatched.Invoke();
  });
  On("RewardedAdError", [this](const std::string& e) {
    engine::Log("rewardedVideoWatchError " + e);
    rewardedVideoWatchError.Invoke();
  });
}

void YAAPI::UserInfoLoaded(const std::string& json) {
  YAProfileInfoData data;
  std::string problem;
  if (!Converter::Read(json, data, &problem)) {
    userInfoLoadError.Invoke("Unreadable user info");
    engine::Log("YAAPI: unreadable user info: " + problem);
    return;
  }
  engine::Log("User info loaded.");
  playerLite = data.playerLite;
  identity.userId = data.id;
  identity.userName = data.name;
  identity.userAvatarUrl = data.photo;
  userInfoLoad.Invoke();
}

void YAAPI::SignIn(std::function<void()> signInComplete, std::function<void()> signInError) {
  signInComplete_ = std::move(signInComplete);
  signInError_ = std::move(signInError);
  // Called after both callbacks are stored, because a page may answer from within the call.
  PageHost::Call(kObjectName, "SignIn");
}

void YAAPI::UserSignedIn(const std::string& json) {
  YAProfileInfoData data;
  std::string problem;
  // A readable answer without an id also counts as a failed sign-in; the identity is still
  // unchanged at this point.
  if (!Converter::Read(json, data, &problem) || data.id.empty()) {
    engine::Log("YAAPI: sign-in answer refused: " + (problem.empty() ? std::string("no id") : problem));
    UserSignInError();
    return;
  }
  engine::Log("User signed in.");
  playerLite = data.playerLite;
  // Must come before userId is overwritten: signing in from "5" to "7" leaves oldId "5" and userId
  // "7".
  oldId = identity.userId;
  identity.userId = data.id;
  identity.userName = data.name;
  identity.userAvatarUrl = data.photo;
  // The members are emptied before the callback runs, so it can call SignIn again without losing
  // the new pair, and a repeated answer runs no callback.
  std::function<void()> complete = std::move(signInComplete_);
  signInComplete_ = nullptr;
  signInError_ = nullptr;
  if (complete) complete();
}

// Also reached from UserSignedIn for a refused answer; with no sign-in waiting it does nothing.
void YAAPI::UserSignInError() {
  std::function<void()> error = std::move(signInError_);
  signInComplete_ = nullptr;
  signInError_ = nullptr;
  if (error) error();
}

void YAAPI::SetFullScreen(bool value) {
  fullScreen_ = value;
  PageHost::Call(kObjectName, "SetFullScreen", value ? "true" : "false");
}
