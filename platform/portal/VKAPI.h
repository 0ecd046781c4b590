// The VK page bridge "VKAPI": the player's profile and friends from the page's answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/portal/PortalBridge.h"
#include "platform/portal/PortalLaunchSettings.h"

// Error part of an answer; its presence, not its code, makes the handlers treat the answer as
// failed.
struct VKError {
  int error_code = 0;
  std::string error_msg;
  template <class V>
  void Fields(V& v) {
    v("error_code", error_code);
    v("error_msg", error_msg);
  }
};

struct VKProfileInfoData {
  std::string first_name, last_name, id, photo_100;
  // Pairs each JSON key with its member, so the strings have to match the page's keys exactly.
  template <class V>
  void Fields(V& v) {
    v("first_name", first_name);
    v("last_name", last_name);
    v("id", id);
    v("photo_100", photo_100);
  }
};
using VKFriendData = VKProfileInfoData;

// Optional parts let the handler tell an absent one from an empty one. The profile comes as a
// list, of which the handler takes the first record.
struct VKProfileInfoResponse {
  std::optional<std::vector<VKProfileInfoData>> response;
  std::optional<VKError> error;
  template <class V>
  void Fields(V& v) {
    v("response", response);
    v("error", error);
  }
};

struct VKFriendsResponseData {
  std::vector<VKFriendData> items;
  template <class V>
  void Fields(V& v) {
    v("items", items);
  }
};

// Unlike in the profile answer, the response here is an object with the records under "items".
struct VKFriendsResponse {
  std::optional<VKFriendsResponseData> response;
  std::optional<VKError> error;
  template <class V>
  void Fields(V& v) {
    v("response", response);
    v("error", error);
  }
};

class VKAPI : public PortalBridge {
 public:
  static constexpr const char* kObjectName = "VKAPI";
  // Static, so the identity outlives the component and is shared by all instances.
  static inline PortalIdentity identity;

  engine::Signal<> initComplete;
  engine::Signal<std::string> initError;
  // Empty until Awake reads the page address.
  PortalLaunchSettings settings;

  static VKAPI* Instance();

  const char* ObjectName() const override { return kObjectName; }
  PortalIdentity& Identity() override { return identity; }

  // Asks the page to start; without a page only logs.
  void Init();
  void VkProfileInfoResponse(const std::string& json);
  void VkGetFriendsResponse(const std::string& json);

  void Awake() override;
  void OnDestroy() override;

 protected:
  void RegisterCallbacks() override;
};
