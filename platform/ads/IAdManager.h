// The one contract every ad manager serves: rewarded videos (the player asks for one and is
// rewarded once it was watched) and interstitials (between scenes; the scene curtain uses the
// interstitial half through IInterstitialAds). Events are multicast callbacks that
// subscribers add when created and remove when destroyed.
#pragma once

#include "engine/anim/Signal.h"
#include "shell/LauncherServices.h"

enum class VideoAdPlacement { Meta = 0, LevelComplete = 1, GetContinue = 2, General = 10 };

class IAdManager : public IInterstitialAds {
 public:
  // The rewarded video became ready or stopped being ready.
  engine::Signal<VideoAdPlacement, bool> rewardedVideoStateChanged;
  // Watched to its reward.
  engine::Signal<VideoAdPlacement> rewardedVideoWatched;
  // Failed to show, or ended before its reward.
  engine::Signal<VideoAdPlacement> rewardedVideoWatchError;
  // interstitialWatched and interstitialWatchError come from IInterstitialAds.

  virtual bool IsRewardedAdReady(VideoAdPlacement placement) = 0;
  virtual void ShowRewardedVideo(VideoAdPlacement placement) = 0;
  // IsInterstitialAdReady() and ShowInterstitial() come from IInterstitialAds.
};
