// What the shell asks of the subsystems built after it: the meta scene's controller, the
// tutorial, the rewards presentation and the reward screen, analytics, the developer console
// and the system browser. Each owner installs its implementation once; while one is missing,
// the shell gets the answer of a game without it (no meta scene, no tutorial, no queued
// rewards, no console, analytics and chest flights dropped, addresses opened through SDL).
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "protocol/ServerEnums.h"

namespace engine {
class GameObject;
}

// The meta scene's controller (MetaController): the one seam of the meta layer for the shell
// and the launcher. Installed while it lives; its presence marks the meta scene as loaded.
class IMetaController {
 public:
  virtual ~IMetaController() = default;
  // False while the location is complete or a mode change, an attack or a stealing runs.
  virtual bool MetaInteractable() = 0;
  virtual void SetModeChangeInProcess(bool value) = 0;
  // Marks the meta as shown; from the launcher the event popups are left to the launcher.
  virtual void MetaIsReady(bool fromLauncherScreen) = 0;
  virtual void ShowEventsPopup() = 0;
  // Whether a profile refresh rebuilds the buildings with their build animation.
  virtual void SetAnimatedBuild(bool value) = 0;
};

// The running tutorial and its interface markers.
class ITutorialState {
 public:
  virtual ~ITutorialState() = default;
  virtual bool TutorialIsActive() = 0;
  // The object carries the tutorial highlight marker (the continue marker counts as one).
  virtual bool HasHighlightMarker(const engine::GameObject& object) = 0;
  virtual bool HasContinueMarker(const engine::GameObject& object) = 0;
};

// The rewards presentation and the reward screen.
class IRewardsState {
 public:
  virtual ~IRewardsState() = default;
  // Rewards waiting in the presentation's queue.
  virtual int RewardsAmount() = 0;
  // The reward screen flies the chest of that id from a world position.
  virtual void ShowChestFly(const std::string& chestId, engine::Vector3 startPosition) = 0;
  virtual void SetAddRewardsToAnimationController(bool value) = 0;
  // The non-negative amounts of that type among the rewards whose items are in the air.
  virtual int GetRewardAmount(RewardType type) {
    (void)type;
    return 0;
  }
  // The reward of that id has landed: it no longer counts as in the air.
  virtual void RemoveReward(int rewardId) { (void)rewardId; }
};

// The screen registered as the reward screen: it flies a chest in before it is shown. Found
// through the registry (Screens::GetScreen(ScreenType::RewardScreen)).
class IChestRewardScreen {
 public:
  virtual ~IChestRewardScreen() = default;
  // The chest of that id flies from a world position to its place on the screen.
  virtual void ShowChestFly(const std::string& chestId, engine::Vector3 startPosition) = 0;
  // Whether the rewards shown next are also queued for presentation.
  virtual void SetAddRewardsToAnimationController(bool value) = 0;
};

// Live-ops screens the shell opens.
class ILiveOpsScreens {
 public:
  virtual ~ILiveOpsScreens() = default;
  virtual void ShowSeasonPassPopup() = 0;
};

// The display of the desktop and web builds.
class IDisplayMode {
 public:
  virtual ~IDisplayMode() = default;
  virtual bool FullScreen() = 0;
  virtual void SetFullScreen(bool value) = 0;
};

// The level being played: whether its goals are met.
class ILevelGoals {
 public:
  virtual ~ILevelGoals() = default;
  virtual bool GoalsComplete() = 0;
};

// Analytics of shown screens ("popup_open").
class IScreenAnalytics {
 public:
  virtual ~IScreenAnalytics() = default;
  virtual void ScreenShown(const std::string& userId, const std::string& screenType) = 0;
};

// The developer console window.
class IDeveloperConsole {
 public:
  virtual ~IDeveloperConsole() = default;
  virtual bool ConsoleOpen() = 0;
};

// Opens an address in the system browser; false when no browser took it.
class ISystemBrowser {
 public:
  virtual ~ISystemBrowser() = default;
  virtual bool OpenUrl(const std::string& url) = 0;
};

struct ShellServices {
  static inline IMetaController* meta = nullptr;
  static inline ITutorialState* tutorial = nullptr;
  static inline IRewardsState* rewards = nullptr;
  static inline IScreenAnalytics* analytics = nullptr;
  static inline IDeveloperConsole* console = nullptr;
  static inline ISystemBrowser* browser = nullptr;
  static inline ILevelGoals* goals = nullptr;
  static inline ILiveOpsScreens* liveOps = nullptr;
  static inline IDisplayMode* display = nullptr;

  static bool MetaSceneLoaded() { return meta != nullptr; }
  static bool TutorialIsActive() { return tutorial && tutorial->TutorialIsActive(); }
  static bool HasHighlightMarker(const engine::GameObject& g) { return tutorial && tutorial->HasHighlightMarker(g); }
  static bool HasContinueMarker(const engine::GameObject& g) { return tutorial && tutorial->HasContinueMarker(g); }
  static int RewardsAmount() { return rewards ? rewards->RewardsAmount() : 0; }
  static int RewardAmountInFlight(RewardType type) { return rewards ? rewards->GetRewardAmount(type) : 0; }
  static void RemoveReward(int rewardId) {
    if (rewards) rewards->RemoveReward(rewardId);
  }
  static bool GoalsComplete() { return goals && goals->GoalsComplete(); }
  static void ShowSeasonPassPopup() {
    if (liveOps) liveOps->ShowSeasonPassPopup();
  }
  static bool ConsoleOpen() { return console && console->ConsoleOpen(); }
  // Only http and https addresses are opened; others are logged and dropped. When no browser
  // takes the address the player is told so in the info window, with the address to type.
  static bool OpenUrl(const std::string& url);
  static bool CanOpenUrl(const std::string& url);

  // Cleared through AppContext::Reset, which orders it among the other registries.
  static void Reset() {
    meta = nullptr;
    tutorial = nullptr;
    rewards = nullptr;
    analytics = nullptr;
    console = nullptr;
    browser = nullptr;
    goals = nullptr;
    liveOps = nullptr;
    display = nullptr;
  }
  static bool Empty() {
    return !meta && !tutorial && !rewards && !analytics && !console && !browser && !goals && !liveOps && !display;
  }
};
