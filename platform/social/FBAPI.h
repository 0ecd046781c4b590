// The Facebook identity: static state filled by the SDK adapter on the mobile builds and, in
// platform mode FB, by the web page through the bridge object "FBAPI" (callbacks
// "UserInfoLoaded" with an FBProfileInfoData record and "AsidLoaded" with an FBAsidData record).
#pragma once

#include <string>

#include "engine/anim/Signal.h"
#include "engine/core/Component.h"

struct FBEntryData {
  std::string fb_instant_game_campaign_id;
  std::string fb_instant_game_adset_id;
  std::string fb_instant_game_ad_id;
  template <class V>
  void Fields(V& v) {
    v("fb_instant_game_campaign_id", fb_instant_game_campaign_id);
    v("fb_instant_game_adset_id", fb_instant_game_adset_id);
    v("fb_instant_game_ad_id", fb_instant_game_ad_id);
  }
};

struct FBProfileInfoData {
  std::string id, name, photo, platform;
  FBEntryData entryPointData;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("name", name);
    v("photo", photo);
    v("platform", platform);
    v("entryPointData", entryPointData);
  }
};

struct FBAsidData {
  std::string asid;
  template <class V>
  void Fields(V& v) {
    v("asid", asid);
  }
};

class FBAPI : public engine::Component {
 public:
  static constexpr const char* kObjectName = "FBAPI";

  static inline std::string playerScopedID;
  static inline std::string playerASID;
  static inline std::string playerName;
  static inline std::string photo;
  static inline std::string platform;
  static inline std::string adCampaignId;
  static inline std::string adGroupId;
  static inline std::string adId;
  static inline bool userInfoExist = false;

  // Raised when the user's info has arrived (platform mode FB).
  engine::Signal<> userInfoLoad;

  // The live instance, or nullptr.
  static FBAPI* Instance();

  // Page callbacks.
  void UserInfoLoaded(const std::string& json);
  void AsidLoaded(const std::string& json);

  void Awake() override;
  void OnDestroy() override;

  // Every static back to its start value.
  static void ResetState();
};
