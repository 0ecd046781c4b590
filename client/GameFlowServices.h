// The neighbours the profile manager and the level start call: the scene curtain, the screens
// registry, the rewards presentation, analytics, the offers client, the event leaderboards, the
// language of the texts and the level flow. Installed once by whoever owns them, and by tests
// with recording fakes; while one is not installed its calls do nothing.
#pragma once

#include "client/IAnalytics.h"
#include "client/IEventsLeaderboards.h"
#include "client/ILanguage.h"
#include "client/ILevelLaunch.h"
#include "client/IOffersClient.h"
#include "client/IRewardsPresentation.h"
#include "client/ISceneCurtain.h"
#include "client/IScreens.h"

struct GameFlowServices {
  static inline ISceneCurtain* curtain = nullptr;
  static inline IScreens* screens = nullptr;
  static inline IRewardsPresentation* rewards = nullptr;
  static inline IAnalytics* analytics = nullptr;
  static inline IOffersClient* offers = nullptr;
  static inline IEventsLeaderboards* leaderboards = nullptr;
  static inline ILanguage* language = nullptr;
  static inline ILevelLaunch* level = nullptr;

  // Cleared through AppContext::Reset, which orders it among the other registries.
  static void Reset() {
    curtain = nullptr;
    screens = nullptr;
    rewards = nullptr;
    analytics = nullptr;
    offers = nullptr;
    leaderboards = nullptr;
    language = nullptr;
    level = nullptr;
  }
  static bool Empty() {
    return !curtain && !screens && !rewards && !analytics && !offers && !leaderboards && !language && !level;
  }
};
