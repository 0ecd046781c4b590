// The neighbours the profile manager and the level start call: the scene curtain, the screens
// registry, the rewards presentation, analytics, the offers client, the event leaderboards, the
// language of the texts and the level flow. Installed once by whoever owns them, and by tests
// with recording fakes; while one is not installed its calls do nothing.
#pragma once

#include "server/IAnalytics.h"
#include "server/IEventsLeaderboards.h"
#include "server/ILanguage.h"
#include "server/ILevelLaunch.h"
#include "server/IOffersClient.h"
#include "server/IRewardsPresentation.h"
#include "server/ISceneCurtain.h"
#include "server/IScreens.h"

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
