// The ad managers, one per kind of platform: the mediation SDK of the mobile build, the OK and
// Yandex Games page bridges, the Facebook web build (no ads) and the manager without ads of
// every other build. AdService picks one for the run.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "platform/ads/IAdManager.h"

class IPortalAdBridge;

// The portal managers (OK with its preload loop, Yandex Games without) over a page bridge.
class PortalAdManager : public IAdManager {
 public:
  IPortalAdBridge* api = nullptr;
  bool inited = false;
  bool fullScreenWasEnable = false;
  void CheckForFullScreenUsage();
  void ReturnToFullScreenUsage();

 protected:
  void Subscribe(bool withPreload);
  void Unsubscribe();
  virtual void OnPreloaded(bool) {}
  virtual void OnWatched(bool watched);

 private:
  uint64_t tokens_[6] = {};
  IPortalAdBridge* subscribed_ = nullptr;
};

// Base of the component managers: the first instance wins and survives scene loads; later
// ones destroy themselves.
template <class T, class Base = IAdManager>
class AdManager : public engine::Component, public Base {
 public:
  static T* Instance() { return instance_; }
  void Awake() override {
    if (instance_ && instance_ != static_cast<T*>(this)) {
      engine::Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    engine::SceneManager::DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

 protected:
  static inline T* instance_ = nullptr;
};

// A player profile exists (the managers start only after the first login).
bool AdsProfileExists();

class MediationAdManager : public AdManager<MediationAdManager> {
 public:
  // Settings of the build (stand-in values of the right shape).
  static inline std::string SdkKey =
      "StandInSdkKey_000000000000000000000000000000000000000000000000000000000000000000000";
  static inline std::string InterstitialAdUnitId = "0000000000000001";
  static inline std::string RewardedAdUnitId = "0000000000000002";
  static constexpr float kRetrySeconds = 3;

  bool inited = false;

  bool IsRewardedAdReady(VideoAdPlacement placement) override;
  void ShowRewardedVideo(VideoAdPlacement placement) override;
  bool IsInterstitialAdReady() override;
  void ShowInterstitial() override;
  // 90 on tablets, 50 otherwise (SDK units). The stand-in counts a screen whose long side is
  // less than 1.6 times its short side (4:3, 16:10) as a tablet's.
  static int BannerHeight();
  // A banner at the top centre when `top`, else at the bottom centre; made hidden. The banner
  // calls pass "" as their unit id.
  void CreateBanner(bool top);
  void DestroyBanner();
  void ShowBanner();
  void HideBanner();

  void Update() override;

 private:
  void Initialise();
  void LoadInterstitial();
  void LoadRewarded();
  engine::Task Retry(bool interstitial);
};

class OkAdManager : public AdManager<OkAdManager, PortalAdManager> {
 public:
  static constexpr float kPreloadSeconds = 60;
  bool rewardedVideoLoaded = false;
  bool rewardedVideoEverLoaded = false;

  bool IsRewardedAdReady(VideoAdPlacement placement) override;
  void ShowRewardedVideo(VideoAdPlacement placement) override;
  bool IsInterstitialAdReady() override;
  void ShowInterstitial() override;

  void Update() override;
  void OnDestroy() override;

 protected:
  void OnPreloaded(bool ok) override;
  void OnWatched(bool watched) override;

 private:
  engine::Task PreloadLoop();
};

class YaAdManager : public AdManager<YaAdManager, PortalAdManager> {
 public:
  bool IsRewardedAdReady(VideoAdPlacement) override { return true; }
  void ShowRewardedVideo(VideoAdPlacement placement) override;
  bool IsInterstitialAdReady() override;
  void ShowInterstitial() override;

  void Update() override;
  void OnDestroy() override;
};

class FBAdManager : public AdManager<FBAdManager> {
 public:
  bool IsRewardedAdReady(VideoAdPlacement) override { return false; }
  void ShowRewardedVideo(VideoAdPlacement) override {}
  bool IsInterstitialAdReady() override { return false; }
  void ShowInterstitial() override {}
};

class EmptyAdManager : public IAdManager {
 public:
  bool IsRewardedAdReady(VideoAdPlacement) override;
  void ShowRewardedVideo(VideoAdPlacement) override;
  bool IsInterstitialAdReady() override;
  void ShowInterstitial() override;
  void LoadRewardAd();
};
