/*
 * Turns ad requests into calls on the shared network object and its callbacks into the bridge's
 * signals. Shows end in Play, directly or after a load that filled; when a load made for a show
 * fails, the watch error fires, not the preload error. Callbacks hold a bare this, so the bridge
 * must outlive each pending request.
 */
#include "platform/ads/PortalAdBridge.h"

#include "platform/ads/AdNetworkStandIn.h"

namespace {
AdNetworkStandIn& Network() {
  AdNetworkStandIn* n = AdNetworkStandIn::Instance();
  return n ? *n : *AdNetworkStandIn::Create();
}
}  // namespace

void PortalAdBridgeStandIn::LoadRewardedAd() {
  Network().Load(kRewardedUnit, [this](bool filled, int) {
    if (filled) rewardedVideoPreloaded.Invoke();
    else rewardedVideoPreloadError.Invoke();
  });
}

void PortalAdBridgeStandIn::Play(const char* unit, bool rewarded) {
  Network().Show(unit, [this, rewarded](AdShowAnswer answer) {
    // Rewarded ads need the exact answer Watched; for an interstitial every answer except Failed
    // counts.
    const bool watched = rewarded ? answer == AdShowAnswer::Watched : answer != AdShowAnswer::Failed;
    if (rewarded) (watched ? rewardedVideoWatched : rewardedVideoWatchError).Invoke();
    else (watched ? interstitialWatched : interstitialWatchError).Invoke();
  });
}

void PortalAdBridgeStandIn::ShowRewardedAd() {
  if (loadsBeforeShow_ && !Network().IsLoaded(kRewardedUnit)) {
    Network().Load(kRewardedUnit, [this](bool filled, int) {
      if (filled) Play(kRewardedUnit, true);
      else rewardedVideoWatchError.Invoke();
    });
    return;
  }
  Play(kRewardedUnit, true);
}

void PortalAdBridgeStandIn::ShowInterstitialAd() {
  if (!Network().IsLoaded(kInterstitialUnit)) {
    Network().Load(kInterstitialUnit, [this](bool filled, int) {
      if (filled) Play(kInterstitialUnit, false);
      else interstitialWatchError.Invoke();
    });
    return;
  }
  Play(kInterstitialUnit, false);
}
