// What the shell asks of the subsystems built after it: the meta scene's controller, the
// tutorial, the rewards presentation and the reward screen, analytics, the developer console
// and the system browser. Each owner installs its implementation once; while one is missing,
// the shell gets the answer of a game without it (no meta scene, no tutorial, no queued
// rewards, no console, analytics and chest flights dropped, addresses opened through SDL).
#pragma once

#include <string>

#include "engine/core/Math.h"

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

// Opens an address in the system browser.
class ISystemBrowser {
 public:
  virtual ~ISystemBrowser() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

struct ShellServices {
  static inline IMetaController* meta = nullptr;
  static inline ITutorialState* tutorial = nullptr;
  static inline IRewardsState* rewards = nullptr;
  static inline IScreenAnalytics* analytics = nullptr;
  static inline IDeveloperConsole* console = nullptr;
  static inline ISystemBrowser* browser = nullptr;

  static bool MetaSceneLoaded() { return meta != nullptr; }
  static bool TutorialIsActive() { return tutorial && tutorial->TutorialIsActive(); }
  static bool HasHighlightMarker(const engine::GameObject& g) { return tutorial && tutorial->HasHighlightMarker(g); }
  static bool HasContinueMarker(const engine::GameObject& g) { return tutorial && tutorial->HasContinueMarker(g); }
  static int RewardsAmount() { return rewards ? rewards->RewardsAmount() : 0; }
  static bool ConsoleOpen() { return console && console->ConsoleOpen(); }
  // Only http and https addresses are opened; others are logged and dropped.
  static void OpenUrl(const std::string& url);
  static bool CanOpenUrl(const std::string& url);

  // Cleared through AppContext::Reset, which orders it among the other registries.
  static void Reset() {
    meta = nullptr;
    tutorial = nullptr;
    rewards = nullptr;
    analytics = nullptr;
    console = nullptr;
    browser = nullptr;
  }
  static bool Empty() { return !meta && !tutorial && !rewards && !analytics && !console && !browser; }
};
