/*
 * Receives the page's two identity messages and copies them into static fields, which outlive the
 * component and can be read without an instance. Awake registers the callbacks under the bridge
 * name and OnDestroy unregisters them. A message is parsed into a local record first, so an
 * unreadable one leaves the earlier identity as it was.
 */
#include "platform/social/FBAPI.h"

#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "platform/portal/PageHost.h"
#include "protocol/Converter.h"

ENGINE_COMPONENT(FBAPI, "FBAPI");

namespace {
engine::Ref<FBAPI> instance;
}

FBAPI* FBAPI::Instance() { return instance.Get(); }

void FBAPI::Awake() {
  if (!instance.Get()) instance = this;
  PageHost::Register(kObjectName, "UserInfoLoaded", this, [this](const std::string& json) { UserInfoLoaded(json); });
  PageHost::Register(kObjectName, "AsidLoaded", this, [this](const std::string& json) { AsidLoaded(json); });
}

void FBAPI::OnDestroy() {
  PageHost::Unregister(kObjectName, this);
  if (instance.Get() == this) instance = nullptr;
}

void FBAPI::UserInfoLoaded(const std::string& json) {
  FBProfileInfoData data;
  std::string error;
  if (!Converter::Read(json, data, &error)) {
    engine::Log("FBAPI: unreadable user info: " + error);
    return;
  }
  if (data.id.empty()) {
    engine::Log("FBAPI: the user info has no id");
    return;
  }
  playerScopedID = data.id;
  playerName = data.name;
  photo = data.photo;
  platform = data.platform;
  adCampaignId = data.entryPointData.fb_instant_game_campaign_id;
  adGroupId = data.entryPointData.fb_instant_game_adset_id;
  adId = data.entryPointData.fb_instant_game_ad_id;
  // Set before the signal is raised, so that a listener reading the flag or the fields sees the
  // complete new state.
  userInfoExist = true;
  userInfoLoad.Invoke();
}

void FBAPI::AsidLoaded(const std::string& json) {
  FBAsidData data;
  std::string error;
  if (!Converter::Read(json, data, &error)) {
    engine::Log("FBAPI: unreadable app-scoped id: " + error);
    return;
  }
  playerASID = data.asid;
}

void FBAPI::ResetState() {
  // Only the static identity is cleared; the registered instance and the listeners of userInfoLoad
  // stay.
  playerScopedID.clear();
  playerASID.clear();
  playerName.clear();
  photo.clear();
  platform.clear();
  adCampaignId.clear();
  adGroupId.clear();
  adId.clear();
  userInfoExist = false;
}
