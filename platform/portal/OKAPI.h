// The OK page bridge "OKAPI": the player's profile and friends, and the results of the page's ad
// calls (showAd, loadAd, showLoadedAd) as the ad events (the error texts are logged).
#pragma once

#include <string>

#include "platform/ads/PortalAdBridge.h"
#include "platform/portal/PageHost.h"
#include "platform/portal/PortalBridge.h"
#include "platform/portal/PortalLaunchSettings.h"

struct OKProfileInfoData {
  std::string id, photo, name;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("photo", photo);
    v("name", name);
  }
};

struct OkResponseData {
  std::string method, result;
  template <class V>
  void Fields(V& v) {
    v("method", method);
    v("result", result);
  }
};

class OKAPI : public PortalBridge, public IPortalAdBridge {
 public:
  static constexpr const char* kObjectName = "OKAPI";
  static inline PortalIdentity identity;

  PortalLaunchSettings settings;

  static OKAPI* Instance();
  const char* ObjectName() const override { return kObjectName; }
  PortalIdentity& Identity() override { return identity; }

  // Requests to the page (nothing without one).
  void Init() { PageHost::Call(kObjectName, "Init"); }
  void LoadRewardedAd() override { PageHost::Call(kObjectName, "LoadRewardedAd"); }
  void ShowRewardedAd() override { PageHost::Call(kObjectName, "ShowRewardedAd"); }
  void ShowInterstitialAd() override { PageHost::Call(kObjectName, "ShowInterstitialAd"); }
  bool IsFullScreen() override { return fullScreen_; }
  void SetFullScreen(bool value) override;

  void UserInfoLoaded(const std::string& json);
  void FriendsLoaded(const std::string& json);
  void APICallback(const std::string& json);

  void Awake() override;
  void OnDestroy() override;

 protected:
  void RegisterCallbacks() override;

 private:
  bool fullScreen_ = false;
};
