// The launcher: the first scene's component that starts the game. When created it fixes the
// frame rate at 60, applies the "-buildMode" word of the command line, collects the start-up
// steps (Loader components) below it, settles the game server (server mode None: the
// in-process server; Local and Test: fixed hosts; Prod: one GET of the launch configuration,
// with the app-version gate) and starts the platform services. Every frame it then takes one
// action at the first step that is not done (starts it, or shows its progress on the slider
// as i/n + p/n), so the steps run one at a time in scene order. When all are done and the
// terms are accepted it waits 1 s and hands over: a new player (level 1) with tutorials on
// goes straight into level 1, anyone else sees the curtain close, the launcher scene unload
// (the meta scene is already loaded) and the curtain open, with the meta popups 1 s later.
// On the Yandex page's lite player it shows the play button and waits for it instead.
//
// The hand-over runs once: a second press of play, or the play button during the 1 s wait,
// does nothing. "--press-play" on the command line presses the play button as soon as the
// steps are done (refused in a RELEASE build).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/IBuildConfiguration.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/LauncherServices.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class Loader;
class LoadingSlider;

// The launch configuration answer (server mode Prod).
struct LaunchConfiguration {
  struct PlatformURL {
    std::string Platform;
    std::string ServerURL;
    template <class V>
    void Fields(V& v) {
      v("Platform", Platform);
      v("ServerURL", ServerURL);
    }
  };
  struct BundleVersionConfiguration {
    std::string Platform;
    std::string Version = "1.0.0.0";
    template <class V>
    void Fields(V& v) {
      v("Platform", Platform);
      v("Version", Version);
    }
  };

  // Accepted and not used: the content-delivery base stays the one of the build.
  std::optional<std::string> AssetBundlesUrl;
  std::optional<std::vector<PlatformURL>> PlatformURLS;
  std::optional<std::vector<BundleVersionConfiguration>> BundleVersions;

  template <class V>
  void Fields(V& v) {
    v("AssetBundlesUrl", AssetBundlesUrl);
    v("PlatformURLS", PlatformURLS);
    v("BundleVersions", BundleVersions);
  }

  // The record of an answer text: none when it parses to nothing (null, empty, not a JSON
  // object, or an object that does not fit); "{}" is a record with every default.
  static std::optional<LaunchConfiguration> Read(std::string_view text);
  // The lowest app version allowed for the platform key; "1.0.0.0" without an entry.
  std::string GetBundleVersion(const std::string& platform) const;
  // The server of the platform ("MOBILE" is looked up as "ANDROID"), else defaultUrl.
  std::string GetServerURL(const std::string& platform, const std::string& defaultUrl) const;
};

// What the last start-up took, for logs, tests and the start-up benchmark.
struct LauncherStartupTimes {
  uint64_t createdFrame = 0;         // frames run before the launcher was created
  uint64_t chainCompleteFrame = 0;   // the frame in which every step was done (0: not yet)
  double chainWallMs = 0;            // from creation to that frame
  uint64_t handOverFrame = 0;        // the frame the hand-over (unload or level 1) began
  double fixedWaitSeconds = 0;       // the sequence's own waits before the hand-over
  std::vector<uint64_t> stepFrames;  // frames each step took, from its start to done
};

class Launcher : public engine::Component {
 public:
  // True from program start until the launcher unloads itself or starts level 1.
  static inline bool launchScreenIsActive = true;

  engine::Ref<LoadingSlider> slider;
  engine::Ref<engine::GameObject> playButton;
  engine::Ref<engine::GameObject> updateButton;
  engine::Ref<engine::Animator> launcherCanvas;
  engine::Ref<engine::Animator> launcherBackground;
  // The location step of the chain, run again alone after a sign-in.
  engine::Ref<Loader> locationBundlesLoader;
  // Deployment settings: the content-delivery address (without "/AssetBundles2") and the
  // game servers of server modes Local, Test and Prod (empty: NetworkHelper's settings).
  std::string contentDeliveryUrl;
  std::string localServerUrl = "http://127.0.0.1:5000";
  std::string testServerUrl;
  std::string prodServerUrl;

  template <class V>
  void Fields(V& v) {
    v("slider", slider);
    v("playButton", playButton);
    v("updateButton", updateButton);
    v("launcherCanvas", launcherCanvas);
    v("launcherBackground", launcherBackground);
    v("locationBundlesLoader", locationBundlesLoader);
    v("contentDeliveryUrl", contentDeliveryUrl);
    v("localServerUrl", localServerUrl);
    v("testServerUrl", testServerUrl);
    v("prodServerUrl", prodServerUrl);
  }

  // Set by the login step when the answer asks for the crystal-conversion notice.
  bool showCrysConvertation = false;
  std::vector<engine::Ref<Loader>> loaders;
  bool configurationLoaded = false;
  bool allLoadersComplete = false;
  bool updateUserDataOnLoadComplete = false;

  // The launcher of the loaded scenes, or nullptr.
  static Launcher* Instance() { return instance_.Get(); }

  void SignInApple() { SignIn(UserSignInMode::Apple); }
  void SignInFacebook() { SignIn(UserSignInMode::Facebook); }
  void SignInYandex() { SignIn(UserSignInMode::Yandex); }
  void SignIn(UserSignInMode mode);
  void Play();
  void ShowPlayButtonFast();
  // The terms window calls it once the player has accepted.
  void TermsAccepted();
  void CheckLoginButtonVisibility();
  // The instruction screen calls it when the crystal-conversion notice is closed.
  void CrysConvertationShowed();
  // The answer of the launch configuration request (server mode Prod); nullopt: it parsed to
  // nothing.
  void OnLaunchConfiguration(const std::optional<LaunchConfiguration>& configuration);

  // -1 when a < b, 0 when equal, 1 when a > b: up to four dot-separated numbers compared
  // from the left, a missing number ranking below any present one.
  static int CompareVersions(const std::string& a, const std::string& b);
  // A build mode word of the command line: DEVELOPER or RELEASE in any case, or 0 / 1.
  static bool ParseBuildMode(std::string_view word, BuildMode& out);
  // The app version the gate compares: GameVersion + "." + build number.
  static std::string AppVersion(const std::string& gameVersion, int buildNumber);

  // What the last start-up took.
  static const LauncherStartupTimes& LastStartup() { return startup_; }
  bool HandedOver() const { return handedOver_; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyBuildModeArgument();
  void LoadConfiguration();
  void ChainComplete();
  engine::Task ShowPlayButton();
  engine::Task ShowUpdateButton();
  void Unload();
  void _Unload();
  void ShowPopups();
  void StartFirstLevel();
  void ReloadBundles();
  void SingInComplete();
  void SignInError();
  void DisableButtons();
  bool NewPlayerWithTutorials() const;
  void LogStep(size_t index, const char* what);

  bool chainRunning_ = true;
  bool handedOver_ = false;
  bool pressPlay_ = false;
  std::vector<uint64_t> stepStart_;
  std::vector<bool> stepLogged_;
  std::chrono::steady_clock::time_point created_;
  static inline engine::Ref<Launcher> instance_;
  static inline LauncherStartupTimes startup_;
};
