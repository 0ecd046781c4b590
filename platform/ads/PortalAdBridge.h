// The ad part of a web portal's page bridge (OK, Yandex Games), as the portal ad managers use
// it: requests out, results back as events. The page bridges implement it; the stand-in below
// plays the portal's ads through the ad network stand-in, with the page's full-screen mode as a
// flag.
#pragma once

#include "engine/anim/Signal.h"

class IPortalAdBridge {
 public:
  virtual ~IPortalAdBridge() = default;
  engine::Signal<> rewardedVideoPreloaded;
  engine::Signal<> rewardedVideoPreloadError;
  engine::Signal<> rewardedVideoWatched;
  engine::Signal<> rewardedVideoWatchError;
  engine::Signal<> interstitialWatched;
  engine::Signal<> interstitialWatchError;

  virtual void LoadRewardedAd() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual bool IsFullScreen() = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
};

class PortalAdBridgeStandIn : public IPortalAdBridge {
 public:
  static constexpr const char* kRewardedUnit = "portal-rewarded";
  static constexpr const char* kInterstitialUnit = "portal-interstitial";
  // Yandex Games shows without a preload: the bridge loads itself before showing.
  explicit PortalAdBridgeStandIn(bool loadsBeforeShow) : loadsBeforeShow_(loadsBeforeShow) {}

  void LoadRewardedAd() override;
  void ShowRewardedAd() override;
  void ShowInterstitialAd() override;
  bool IsFullScreen() override { return fullScreen; }
  void SetFullScreen(bool value) override { fullScreen = value; }
  bool fullScreen = false;

 private:
  void Play(const char* unit, bool rewarded);
  bool loadsBeforeShow_;
};
