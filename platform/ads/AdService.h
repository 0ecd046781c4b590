// The ad manager of the build, chosen on first use from the platform mode and kept for the run
// (FB, OK, YA and MOBILE: their component singleton, created here when the platform's start-up
// has not made it yet; every other mode: a manager without ads). The choice is logged and
// installed as the curtain's interstitial ads. The portal managers get the page bridge's ad
// part from `okBridge` / `yaBridge`, or the stand-in bridge while those are not set.
#pragma once

#include "platform/ads/IAdManager.h"

class IPortalAdBridge;

class AdService {
 public:
  static IAdManager& AdManager();
  // Set by the platform start-up before the first use (the page bridges).
  static inline IPortalAdBridge* okBridge = nullptr;
  static inline IPortalAdBridge* yaBridge = nullptr;
  // The stand-in bridges (the desktop's portal pages).
  static IPortalAdBridge& OkBridgeStandIn();
  static IPortalAdBridge& YaBridgeStandIn();
  // Tests: forgets the choice (the component managers stay where they live).
  static void Reset();

 private:
  static inline IAdManager* _adManager = nullptr;
};
