// The Yandex Games page bridge "YAAPI": the player's profile (with the lite-player flag), the
// portal sign-in, and the results of the page's ads. A sign-in moves the current id to `oldId`,
// which the server client sends with every later request.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/PortalAdBridge.h"
#include "platform/portal/PageHost.h"
#include "platform/portal/PortalBridge.h"

struct YAProfileInfoData {
  bool playerLite = true;
  std::string id, photo, name;
  template <class V>
  void Fields(V& v) {
    v("playerLite", playerLite);
    v("id", id);
    v("photo", photo);
    v("name", name);
  }
};

class YAAPI : public PortalBridge, public IPortalAdBridge {
 public:
  static constexpr const char* kObjectName = "YAAPI";
  static inline PortalIdentity identity;
  static inline std::string oldId;
  static inline bool playerLite = true;


  static YAAPI* Instance();
  const char* ObjectName() const override { return kObjectName; }
  PortalIdentity& Identity() override { return identity; }

  void Init() { PageHost::Call(kObjectName, "Init"); }
  // Keeps both callbacks until the page answers; a second call replaces them.
  void SignIn(std::function<void()> signInComplete, std::function<void()> signInError);
  // The page loads a video itself before showing it.
  void LoadRewardedAd() override {}
  void ShowRewardedAd() override { PageHost::Call(kObjectName, "ShowRewardedAd"); }
  void ShowInterstitialAd() override { PageHost::Call(kObjectName, "ShowInterstitialAd"); }
  bool IsFullScreen() override { return fullScreen_; }
  void SetFullScreen(bool value) override;

  void UserInfoLoaded(const std::string& json);
  void UserSignedIn(const std::string& json);
  void UserSignInError();

  void Awake() override;
  void OnDestroy() override;

 protected:
  void RegisterCallbacks() override;

 private:
  std::function<void()> signInComplete_, signInError_;
  bool fullScreen_ = false;
};
