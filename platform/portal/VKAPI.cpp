/*
 * Starts the VK page and turns its answers into the player's identity and friend list. Init sends
 * the request, and the page replies through PageHost to the callbacks registered in Awake:
 * initComplete and initError report the start, userInfoLoad and userInfoLoadError the profile.
 * Both data handlers check in the same order: unreadable text, then the page's error, then a
 * missing response.
 */
#include "platform/portal/VKAPI.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/portal/PageHost.h"
#include "protocol/Converter.h"

ENGINE_COMPONENT(VKAPI, "VKAPI");

namespace {
engine::Ref<VKAPI> instance;
}

VKAPI* VKAPI::Instance() { return instance.Get(); }

void VKAPI::Awake() {
  if (!instance.Get()) instance = this;
  settings = PortalLaunchSettings::Read(PageHost::pageAddress);
  PortalBridge::Awake();
}

void VKAPI::OnDestroy() {
  PortalBridge::OnDestroy();
  if (instance.Get() == this) instance = nullptr;
}

void VKAPI::RegisterCallbacks() {
  On("VkProfileInfoResponse", [this](const std::string& json) { VkProfileInfoResponse(json); });
  On("VkGetFriendsResponse", [this](const std::string& json) { VkGetFriendsResponse(json); });
  // This says nothing about the profile, which arrives in a callback of its own.
  On("InitComplete", [this](const std::string&) { initComplete.Invoke(); });
  On("InitError", [this](const std::string& message) { initError.Invoke(message); });
}

void VKAPI::Init() {
  // The page answers through InitComplete / InitError.
  if (!PageHost::page) engine::Log("Wrong platform! Change to WebGL");
  else PageHost::Call(kObjectName, "Init");
}

void VKAPI::VkProfileInfoResponse(const std::string& json) {
  VKProfileInfoResponse answer;
  std::string problem;
  if (!Converter::Read(json, answer, &problem)) {
    userInfoLoadError.Invoke("Unreadable profile response");
    engine::Log("Profile response error: unreadable: " + problem);
    return;
  }
  if (answer.error) {
    userInfoLoadError.Invoke(answer.error->error_msg);
    engine::Log("Profile response error: " + std::to_string(answer.error->error_code) + ". " + answer.error->error_msg);
    return;
  }
  // A missing response and an empty list both count as failure, which also makes front() below
  // valid.
  if (!answer.response || answer.response->empty()) {
    userInfoLoadError.Invoke("No response");
    return;
  }
  const VKProfileInfoData& me = answer.response->front();
  identity.userId = me.id;
  identity.userAvatarUrl = me.photo_100;
  identity.userName = me.first_name;
  userInfoLoad.Invoke();
}

void VKAPI::VkGetFriendsResponse(const std::string& json) {
  VKFriendsResponse answer;
  std::string problem;
  bool read = Converter::Read(json, answer, &problem);
  std::vector<UserFriendData>* friends = Friends();
  // Cleared before the answer is checked, so a failed answer leaves an empty list;
  // OKAPI::FriendsLoaded keeps the old one when it can't read the text.
  if (friends) friends->clear();
  if (!read) {
    engine::Log("Get vk friends error: unreadable: " + problem);
    return;
  }
  if (answer.error) {
    engine::Log("Get vk friends error: " + std::to_string(answer.error->error_code) + ". " + answer.error->error_msg);
    return;
  }
  if (!answer.response) {
    engine::Log("Get vk friends unknown error");
    return;
  }
  // Without a UserDataManager the answer is still checked and its errors logged, but the friends
  // are dropped.
  if (!friends) return;
  for (const VKFriendData& f : answer.response->items) friends->push_back({f.id, f.first_name, f.photo_100});
}
