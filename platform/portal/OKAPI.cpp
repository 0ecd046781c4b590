/*
 * Turns the OK page's callbacks into the player's identity, the friend list and ad signals. Awake
 * reads the launch settings and then lets PortalBridge::Awake register the handlers. PageHost then
 * calls them with the page's text, and JSON is parsed through Converter before any shared state
 * changes. SetFullScreen goes the other way, to the page.
 */
#include "platform/portal/OKAPI.h"

#include <vector>

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/portal/PageHost.h"
#include "protocol/Converter.h"

ENGINE_COMPONENT(OKAPI, "OKAPI");

namespace {
engine::Ref<OKAPI> instance;
}

OKAPI* OKAPI::Instance() { return instance.Get(); }

void OKAPI::Awake() {
  if (!instance.Get()) instance = this;
  settings = PortalLaunchSettings::Read(PageHost::pageAddress);
  PortalBridge::Awake();
}

void OKAPI::OnDestroy() {
  // Drops the handlers first, since they capture this and must not outlive the object.
  PortalBridge::OnDestroy();
  if (instance.Get() == this) instance = nullptr;
}

void OKAPI::RegisterCallbacks() {
  On("UserInfoLoaded", [this](const std::string& json) { UserInfoLoaded(json); });
  On("FriendsLoaded", [this](const std::string& json) { FriendsLoaded(json); });
  On("APICallback", [this](const std::string& json) { APICallback(json); });
  // Registered with an empty handler so that PageHost accepts the call and does not log it as
  // refused.
  On("ConsoleWrite", [](const std::string&) {});
}

// The profile record is logged by its fields' presence only: it names the player.
void OKAPI::UserInfoLoaded(const std::string& json) {
  OKProfileInfoData data;
  std::string problem;
  if (!Converter::Read(json, data, &problem)) {
    userInfoLoadError.Invoke("Unreadable user info");
    engine::Log("OKAPI: unreadable user info: " + problem);
    return;
  }
  engine::Log("User info loaded.");
  // The identity is filled before the signal, so listeners of userInfoLoad can read it at once.
  identity.userId = data.id;
  identity.userName = data.name;
  identity.userAvatarUrl = data.photo;
  userInfoLoad.Invoke();
}

void OKAPI::FriendsLoaded(const std::string& json) {
  std::vector<std::string> ids;
  std::string problem;
  if (!Converter::Read(json, ids, &problem)) {
    engine::Log("OKAPI: unreadable friends list: " + problem);
    return;
  }
  // The list belongs to UserDataManager; if that does not exist yet, the ids are dropped, not kept
  // for later.
  std::vector<UserFriendData>* friends = Friends();
  if (!friends) return;
  friends->clear();
  // OK sends bare ids, so the other two texts stay empty: ["5","8"] becomes two entries with just
  // an id.
  for (const std::string& id : ids) friends->push_back({id, "", ""});
}

// One callback serves three ad calls, told apart by method: {"method":"loadAd","result":"ok"}
// fires rewardedVideoPreloaded, while a result other than "ok" fires the matching error signal. An
// unknown method is only logged.
void OKAPI::APICallback(const std::string& json) {
  OkResponseData data;
  std::string problem;
  if (!Converter::Read(json, data, &problem)) {
    engine::Log("Api Call Back unreadable: " + problem);
    return;
  }
  engine::Log("Api Call Back: method " + data.method + ", result " + data.result);
  const bool ok = data.result == "ok";
  if (data.method == "showAd") {
    if (ok) {
      engine::Log("interstitialWatched");
      interstitialWatched.Invoke();
    } else {
      engine::Log("interstitialWatchError" + data.result);
      interstitialWatchError.Invoke();
    }
  } else if (data.method == "loadAd") {
    if (ok) {
      engine::Log("rewardedVideoPreloaded");
      rewardedVideoPreloaded.Invoke();
    } else {
      engine::Log("rewardedVideoPreloadError " + data.result);
      rewardedVideoPreloadError.Invoke();
    }
  } else if (data.method == "showLoadedAd") {
    if (ok) {
      engine::Log("rewardedVideoWatched");
      rewardedVideoWatched.Invoke();
    } else {
      engine::Log("rewardedVideoWatchError " + data.result);
      rewardedVideoWatchError.Invoke();
    }
  }
}

void OKAPI::SetFullScreen(bool value) {
  fullScreen_ = value;
  PageHost::Call(kObjectName, "SetFullScreen", value ? "true" : "false");
}
