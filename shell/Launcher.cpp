/*
 * Takes the game from process start to the meta scene or to level 1. Awake checks the data folder,
 * content and save, gathers the active loading steps and begins the configuration; Update then
 * runs those steps one after another once the configuration is there. ChainComplete starts
 * ShowPlayButton, which ends in Unload or StartFirstLevel, and the shared flag handedOver_ lets
 * only one of them proceed. A sign-in can start the chain again with a single step, and a reported
 * start-up error stops it for good.
 */
#include "shell/Launcher.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "client/LevelsDataManager.h"
#include "client/Loader.h"
#include "client/NetworkHelper.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/backend/CommandLine.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/io/Record.h"
#include "engine/ui/RectTransform.h"
#include "field/GameFieldSaveData.h"
#include "localserver/LocalServerHandlers.h"
#include "localserver/LocalServerImpl.h"
#include "protocol/Converter.h"
#include "protocol/ServerEnums.h"
#include "rules/LevelsUtils.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"
#include "shell/InstructionScreenType.h"
#include "shell/LauncherContentCheck.h"
#include "shell/LauncherLoadingSlider.h"
#include "shell/SceneCurtain.h"
#include "shell/Screens.h"
#include "shell/ShellServices.h"
#include "shell/StartupError.h"
#include "shell/Utils.h"

ENGINE_COMPONENT(Launcher, "Launcher");

namespace {

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Up to four numbers; a piece that is not a number ends the version.
std::vector<long long> VersionNumbers(const std::string& text) {
  std::vector<long long> out;
  size_t pos = 0;
  while (out.size() < 4 && pos <= text.size()) {
    size_t dot = text.find('.', pos);
    std::string piece = text.substr(pos, dot == std::string::npos ? std::string::npos : dot - pos);
    // Twelve digits fit a long long, so std::stoll cannot overflow below. "1.2.x.4" yields {1, 2},
    // and the empty piece after the last dot of "1.2." ends the list in the same way.
    if (piece.empty() || !std::all_of(piece.begin(), piece.end(), [](unsigned char c) { return std::isdigit(c); }) ||
        piece.size() > 12)
      break;
    out.push_back(std::stoll(piece));
    if (dot == std::string::npos) break;
    pos = dot + 1;
  }
  return out;
}

std::string StepName(const Loader* l) {
  std::string type(l->TypeName());
  return (type.empty() ? std::string("Loader") : type) + " '" + l->gameObject()->name + "'";
}

}  // namespace

// ---- launch configuration ----

namespace {
// What the server client hands over for the launch configuration request: the record, or none
// when the answer holds nothing of one.
struct LaunchConfigurationAnswer {
  std::optional<LaunchConfiguration> record;
};
}  // namespace

template <>
struct JsonCodec<LaunchConfigurationAnswer> {
  // A value that is no object or fails to convert leaves the record empty instead of raising an
  // error, so the receiver has one case to test for an unusable answer.
  static void Read(const Json& j, LaunchConfigurationAnswer& out, const std::string&) {
    out.record.reset();
    if (!j.is_object()) return;
    LaunchConfiguration c;
    try {
      Converter::FromJson(j, c);
    } catch (const ConverterError& e) {
      engine::Log(std::string("Launch configuration: ") + e.what());
      return;
    }
    out.record = std::move(c);
  }
  static Json Write(const LaunchConfigurationAnswer& a) { return a.record ? Converter::ToJson(*a.record) : Json(); }
};

std::optional<LaunchConfiguration> LaunchConfiguration::Read(std::string_view text) {
  LaunchConfigurationAnswer a;
  // Text that cannot be read and text that holds no record both come back as nullopt.
  if (!Converter::Read(text, a)) return std::nullopt;
  return a.record;
}

std::string LaunchConfiguration::GetBundleVersion(const std::string& platform) const {
  if (BundleVersions)
    for (const auto& e : *BundleVersions)
      if (e.Platform == platform) return e.Version;
  return "1.0.0.0";
}

std::string LaunchConfiguration::GetServerURL(const std::string& platform, const std::string& defaultUrl) const {
  if (!PlatformURLS) return defaultUrl;
  // The configuration lists the MOBILE platform under ANDROID; other names are looked up
  // unchanged.
  std::string key = platform == "MOBILE" ? "ANDROID" : platform;
  for (const auto& e : *PlatformURLS)
    if (e.Platform == key) return e.ServerURL;
  return defaultUrl;
}

int Launcher::CompareVersions(const std::string& a, const std::string& b) {
  std::vector<long long> x = VersionNumbers(a), y = VersionNumbers(b);
  for (size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
    // When all shared numbers are equal, the shorter version is the lower one: "1.2" comes before
    // "1.2.0". Numbers compare by value, so "1.10" is above "1.9", and text without a leading
    // number is below any version that has one.
    if (i >= x.size()) return -1;
    if (i >= y.size()) return 1;
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

std::string Launcher::AppVersion(const std::string& gameVersion, int buildNumber) {
  // An unset version still reads as a version ("0.7"), so the gate compares numbers.
  return (gameVersion.empty() ? std::string("0") : gameVersion) + "." + std::to_string(buildNumber);
}

// ---- creation ----

void Launcher::Awake() {
  instance_ = this;
  created_ = std::chrono::steady_clock::now();
  startup_ = LauncherStartupTimes{};
  startup_.createdFrame = engine::Time::FrameCount();
  launchScreenIsActive = true;
  // Both are scheduled by name from CrysConvertationShowed.
  RegisterMethod("_Unload", &Launcher::_Unload);
  RegisterMethod("ShowPopups", &Launcher::ShowPopups);

  engine::Time::SetTargetFrameRate(60);
  // Nothing starts on a data folder that cannot keep the player's progress, or on settings
  // that could not be read.
  // One game process per data folder: a second copy stops before it opens the store.
  const std::string folder = engine::Paths::PersistentDataPath();
  // Only a folder in use by another process is reported here. Other lock failures are left to the
  // folder check, which can name the problem more closely, and to the second attempt after it.
  if (std::string why; engine::Paths::FolderExists(folder) && !engine::Paths::LockFolder(folder, &why) &&
                       why.find("is in use") != std::string::npos)
    StartupError::Report(why);
  if (!StartupError::Failed())
    if (std::string problem = StartupError::CheckDataFolder(); !problem.empty()) StartupError::Report(problem);
  // A folder the check has just made.
  if (std::string why; !StartupError::Failed() && !engine::Paths::LockFolder(folder, &why)) StartupError::Report(why);
  if (!StartupError::Failed())
    if (std::string problem = LauncherContentCheck::Problem(); !problem.empty()) StartupError::Report(problem);
  // A save found damaged when the store opened: its last good copy, or a stop that says so.
  if (!StartupError::Failed() && BuildConfiguration::Current().serverMode == ServerMode::None) {
    std::string notice, problem;
    LocalServerImpl::Default().RecoverDamagedStore(notice, problem);
    if (!problem.empty()) StartupError::Report(problem);
    else if (!notice.empty())
      ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), notice, ServerServices::Localize("OK"), {});
  }
  // Returns before any step is gathered or any configuration requested; with chainRunning_ off,
  // Update does nothing either.
  if (StartupError::Failed()) {
    engine::Log("Launcher: the start-up stops: " + StartupError::Message());
    StartupError::ShowPending();
    chainRunning_ = false;
    return;
  }
  // Applied before InitServices below receives the build configuration, so the platform sees the
  // overridden mode.
  ApplyBuildModeArgument();
  // A configuration file that cannot be read stops the start-up, named.
  DataLoader::onUnreadableFile = [](const std::string& message) { StartupError::Report(message); };
  // Active by their own flags up to here (the hierarchy flags may not be settled while this
  // object wakes), enabled, in hierarchy order.
  for (Loader* l : GetComponentsInChildren<Loader>(true)) {
    bool active = l->enabled();
    // Walks from the step's object up to and including the launcher's own and stops there, so one
    // inactive parent in between excludes the step while objects above the launcher have no say.
    for (engine::GameObject* g = l->gameObject(); active && g; g = g == gameObject() ? nullptr : g->parent())
      active = g->activeSelf();
    if (active) loaders.emplace_back(l);
  }
  // These lists run parallel to loaders, with one entry per step at the same index.
  stepStart_.assign(loaders.size(), 0);
  stepLogged_.assign(loaders.size(), false);
  startup_.stepFrames.assign(loaders.size(), 0);
  pressPlay_ = Utils::DeveloperFlag("--press-play");
  engine::Log("Launcher: " + std::to_string(loaders.size()) + " start-up steps");
  LoadConfiguration();
  if (LauncherServices::platform) LauncherServices::platform->InitServices(BuildConfiguration::Current());
}

void Launcher::OnDestroy() {
  // A launcher that is no longer the current instance must not clear the pointer or the error
  // handler of the one that replaced it.
  if (instance_.Get() == this) {
    instance_ = nullptr;
    DataLoader::onUnreadableFile = nullptr;
  }
}

bool Launcher::ParseBuildMode(std::string_view word, BuildMode& out) {
  // Upper-cased first, so "release" and "RELEASE" select the same mode; the digits stand for the
  // numeric enum values.
  std::string upper(word);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "0" || upper == "1") {
    out = static_cast<BuildMode>(upper == "1");
    return true;
  }
  return engine::fields::EnumFromName(std::string_view(upper), out);
}

void Launcher::ApplyBuildModeArgument() {
  std::optional<std::string> word = engine::CommandLine::Value("-buildMode");
  // Without the argument, or with an empty value, the configured build mode stays in force.
  if (!word || word->empty()) return;
  BuildConfiguration& build = BuildConfiguration::Current();
  BuildMode mode = BuildMode::RELEASE;
  if (!ParseBuildMode(*word, mode)) {
    // The binary refuses such a word with status 2; anything else that gets here fails closed.
    engine::Log("-buildMode: '" + *word +
                "' is not a build mode (DEVELOPER, RELEASE, 0 or 1); the build mode is RELEASE");
    build.buildMode = BuildMode::RELEASE;
    return;
  }
  build.buildMode = mode;
  engine::Log("Build mode " + std::string(EnumName(mode)) + " (from the command line)");
}

void Launcher::LoadConfiguration() {
  BuildConfiguration& build = BuildConfiguration::Current();
  AssetBundlesLoader::localBundles = build.localPrefabs;
  NetworkHelper::assetBundlesUrl = contentDeliveryUrl + "/AssetBundles2";
  if (!NetworkHelper::Instance()) NetworkHelper::Create();
  // The modes other than Prod know their server at once and set configurationLoaded here. Prod
  // must ask for the launch configuration first, and Update starts no step until
  // OnLaunchConfiguration has accepted the answer.
  switch (build.serverMode) {
    case ServerMode::None:
      // An emulator that was installed earlier is kept.
      if (!ServerServices::emulator) ServerServices::emulator = &LocalServerImpl::Default();
      // Read by the in-process server on each build, not by a step: checked here.
      try {
        ReadMaxMetaLevel();
      } catch (const XmlDataError& e) {
        // configurationLoaded is still set below, but Update tests for a failed start-up first, so
        // no step runs after this report.
        StartupError::Report(std::string("the configuration file maxMetaLevel cannot be read: ") + e.what());
      }
      configurationLoaded = true;
      break;
    case ServerMode::Local:
      NetworkHelper::SetHost(localServerUrl);
      configurationLoaded = true;
      break;
    case ServerMode::Test:
      NetworkHelper::SetHost(testServerUrl.empty() ? NetworkHelper::testApiURL : testServerUrl);
      configurationLoaded = true;
      break;
    case ServerMode::Prod: {
      std::string prod = prodServerUrl.empty() ? NetworkHelper::prodApiURL : prodServerUrl;
      std::string address = prod + "/" + NetworkHelper::GetApiPath(build.platformMode) + "/load_launch_configuration";
      // The answer may arrive after this component is destroyed; the reference then yields null
      // and the answer is dropped.
      engine::Ref<Launcher> self(this);
      NetworkHelper::Instance()->Get<LaunchConfigurationAnswer>(address, [self](const LaunchConfigurationAnswer& a) {
        if (Launcher* me = self.Get()) me->OnLaunchConfiguration(a.record);
      });
      break;
    }
  }
}

void Launcher::OnLaunchConfiguration(const std::optional<LaunchConfiguration>& answer) {
  // This exit and the update exit below leave configurationLoaded false, so the loading steps
  // never start on a configuration that was not accepted.
  if (!answer) {
    engine::Log("Response data is null");
    ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), ServerServices::Localize("technical_work"),
                                      ServerServices::Localize("Repeat"), [] { ServerServices::Device().Quit(); });
    return;
  }
  const LaunchConfiguration& configuration = *answer;
  BuildConfiguration& build = BuildConfiguration::Current();
  std::string key;
  if (build.platformMode == PlatformMode::AMAZON_ANDROID) key = "AMAZON_ANDROID";
  else if (build.platformMode == PlatformMode::MOBILE) key = "ANDROID";
  // Platforms other than these two have no key and skip the version gate.
  if (!key.empty()) {
    std::string app = AppVersion(build.gameVersion, build.buildNumber);
    std::string required = configuration.GetBundleVersion(key);
    if (CompareVersions(required, app) > 0) {
      engine::Log("Launcher: version " + app + " is below the required " + required + "; showing the update button");
      StartCoroutine(ShowUpdateButton());
      return;
    }
  }
  std::string prod = prodServerUrl.empty() ? NetworkHelper::prodApiURL : prodServerUrl;
  std::string host = configuration.GetServerURL(std::string(EnumName(build.platformMode)), prod);
  // The host must be settled before configurationLoaded lets the steps run, since they may send
  // requests. A refused address falls back to the production one.
  if (!NetworkHelper::SetHost(host)) {
    engine::Log("Launcher: the launch configuration's server was refused; using " + prod);
    NetworkHelper::SetHost(prod);
  }
  configurationLoaded = true;
}

// ---- the chain ----

void Launcher::LogStep(size_t index, const char* what) {
  Loader* l = loaders[index].Get();
  engine::Log("Launcher: step " + std::to_string(index + 1) + "/" + std::to_string(loaders.size()) + " " +
              (l ? StepName(l) : std::string("(gone)")) + " " + what + " (frame " +
              std::to_string(engine::Time::FrameCount()) + ")");
}

void Launcher::Update() {
  // Tested before anything else, so an error reported by a step or by the unreadable-file handler
  // stops the chain before another step is started.
  if (chainRunning_ && StartupError::Failed()) {
    engine::Log("Launcher: the start-up stops: " + StartupError::Message());
    chainRunning_ = false;
  }
  if (!chainRunning_ || !configurationLoaded) return;
  if (LoadingSlider* s = slider.Get()) {
    engine::GameObject* g = s->gameObject();
    if (!g->activeSelf()) g->SetActive(true);
  }
  // Worked out anew each frame: it stays true only if the loop finds no unfinished step. With no
  // steps at all the chain completes on the first pass.
  allLoadersComplete = true;
  const size_t n = loaders.size();
  for (size_t i = 0; i < n; ++i) {
    Loader* l = loaders[i].Get();
    // A step destroyed under the launcher can never finish; it is passed over, with a word.
    if (!l || l->isDone) {
      // Finished steps are walked over again every frame; the flag keeps each one's time and log
      // line to a single entry.
      if (i < stepLogged_.size() && !stepLogged_[i]) {
        stepLogged_[i] = true;
        if (i < startup_.stepFrames.size()) startup_.stepFrames[i] = engine::Time::FrameCount() - stepStart_[i];
        LogStep(i, l ? "done" : "is gone; passed over");
      }
      continue;
    }
    allLoadersComplete = false;
    // Each step owns an equal share of the bar. With 4 steps, the second (i = 1) at half progress
    // shows 0.25 + 0.125 = 0.375.
    if (l->loadingInProcess) {
      if (LoadingSlider* s = slider.Get())
        s->SetValue(static_cast<float>(i) / static_cast<float>(n) + l->progress / static_cast<float>(n));
    } else {
      stepStart_[i] = engine::Time::FrameCount();
      LogStep(i, "started");
      l->Load();
    }
    // Nothing behind the first unfinished step is touched, so a step can rely on those before it
    // being done. A step that finishes inside Load is noticed in the next frame.
    break;
  }
  if (allLoadersComplete) ChainComplete();
}

void Launcher::ChainComplete() {
  if (LoadingSlider* s = slider.Get()) s->SetValue(1);
  // Switched off here so that Update cannot complete the same chain twice; ReloadBundles switches
  // it on again.
  chainRunning_ = false;
  // Filled on the first completion only, so a reload after a sign-in does not overwrite the
  // measured start-up time.
  if (startup_.chainCompleteFrame == 0) {
    startup_.chainCompleteFrame = engine::Time::FrameCount();
    startup_.chainWallMs = MsSince(created_);
    engine::Log("Launcher: start-up complete: " + std::to_string(loaders.size()) + " steps in " +
                std::to_string(startup_.chainCompleteFrame - startup_.createdFrame) + " frames, " +
                std::to_string(static_cast<int>(startup_.chainWallMs)) + " ms");
  }
  // Set by ReloadBundles: the run after a sign-in has to tell listeners about the new user data.
  // Animated building is off while the event is sent and is switched back on right after it.
  if (updateUserDataOnLoadComplete) {
    updateUserDataOnLoadComplete = false;
    if (ShellServices::meta) ShellServices::meta->SetAnimatedBuild(false);
    if (UserDataManager* users = UserDataManager::Instance()) users->SendDataUpdatedEvent();
    if (ShellServices::meta) ShellServices::meta->SetAnimatedBuild(true);
    if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::MainMeta, true);
  }
  StartCoroutine(ShowPlayButton());
}

bool Launcher::NewPlayerWithTutorials() const {
  UserDataManager* users = UserDataManager::Instance();
  // Without a profile the player is not treated as new, so the launcher goes to the meta scene
  // instead of level 1.
  if (!users || !users->HasProfile()) return false;
  return UserDataManager::UserData().GameLevel == 1 && !LauncherServices::TutorsIsOff();
}

engine::Task Launcher::ShowPlayButton() {
  // Ends the coroutine instead of polling; TermsAccepted starts a fresh one later.
  if (!LauncherServices::TermsWasAccept()) {
    engine::Log("Launcher: waiting for the terms to be accepted");
    co_return;
  }
  if (pressPlay_) {
    engine::Log("Launcher: the play button is pressed (--press-play)");
    // The button is made visible as in a normal start, and then Play runs without the waits below.
    ShowPlayButtonFast();
    Play();
    co_return;
  }
  engine::Log("Launcher: ready to play");
  co_await engine::WaitForSeconds(1);
  // Play can be pressed during a wait and finish the hand-over itself, so the flag is read again
  // after the waits that lead to one.
  if (handedOver_) co_return;
  startup_.fixedWaitSeconds = 1;
  const BuildConfiguration& build = BuildConfiguration::Current();
  // Only this case stops at the play button and waits for a press; the other paths go on by
  // themselves.
  if (build.platformMode == PlatformMode::YA && LauncherServices::platform &&
      LauncherServices::platform->PlayerLite()) {
    if (LoadingSlider* s = slider.Get()) s->gameObject()->SetActive(false);
    co_await engine::WaitForSeconds(0.5f);
    if (engine::Animator* a = launcherBackground.Get()) a->SetTrigger("Show");
    if (engine::GameObject* b = playButton.Get()) b->SetActive(true);
    CheckLoginButtonVisibility();
    co_return;
  }
  if (!NewPlayerWithTutorials()) {
    SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance();
    // The curtain gets half a second to close before Unload changes the screens behind it, and
    // opens half a second after that.
    if (curtain) curtain->SetState(SceneLoaderCanvas::State::Close);
    co_await engine::WaitForSeconds(0.5f);
    if (handedOver_) co_return;
    startup_.fixedWaitSeconds += 0.5;
    Unload();
    co_await engine::WaitForSeconds(0.5f);
    // Fetched again, since the curtain seen before the wait may be gone by now.
    if ((curtain = SceneLoaderCanvas::Instance())) curtain->SetState(SceneLoaderCanvas::State::Open);
  } else {
    StartFirstLevel();
  }
}

engine::Task Launcher::ShowUpdateButton() {
  // The update button takes the place of the play and login buttons and the loading bar, leaving
  // the player no way into the game from this screen.
  if (engine::GameObject* b = playButton.Get()) b->SetActive(false);
  if (LauncherServices::platform) LauncherServices::platform->DisableLoginButtons();
  if (LoadingSlider* s = slider.Get()) s->gameObject()->SetActive(false);
  co_await engine::WaitForSeconds(0.5f);
  if (engine::GameObject* b = updateButton.Get()) b->SetActive(true);
}

void Launcher::TermsAccepted() {
  // If the terms are accepted while steps are still loading, nothing starts here: ChainComplete
  // calls ShowPlayButton itself when they are done.
  if (configurationLoaded && allLoadersComplete) StartCoroutine(ShowPlayButton());
}

void Launcher::Play() {
  // A press is ignored without accepted terms, during a sign-in or once a hand-over has begun,
  // which also covers a double press.
  if (!LauncherServices::TermsWasAccept() || LauncherServices::SignInProcess() || handedOver_) return;
  UserDataManager* users = UserDataManager::Instance();
  if (LauncherServices::platform && users && users->HasProfile())
    LauncherServices::platform->StartScreenPlay(users->UserId(), UserDataManager::Platform());
  if (!NewPlayerWithTutorials()) Unload();
  else StartFirstLevel();
}

void Launcher::ShowPlayButtonFast() {
  if (engine::GameObject* b = playButton.Get()) b->SetActive(true);
  CheckLoginButtonVisibility();
}

void Launcher::CheckLoginButtonVisibility() {
  // Called from several places, some of them possibly too early; until loading is complete and the
  // terms are accepted, the buttons stay as they are.
  if (!allLoadersComplete || !configurationLoaded || !LauncherServices::TermsWasAccept()) return;
  bool loginShown = false;
  if (LauncherServices::platform) {
    LauncherServices::platform->CheckLoginButtonVisibility();
    loginShown = LauncherServices::platform->LoginButtonIsShow();
  }
  if (engine::GameObject* b = playButton.Get())
    if (auto* rect = dynamic_cast<engine::RectTransform*>(b->transform()))
      rect->SetAnchoredPosition({0, loginShown ? 390.0f : 200.0f});
}

// ---- the hand-over ----

void Launcher::Unload() {
  // The flag is shared with StartFirstLevel, so the automatic hand-over and a button press cannot
  // both take effect.
  if (handedOver_) return;
  handedOver_ = true;
  startup_.handOverFrame = engine::Time::FrameCount();
  engine::Log("Launcher: handing over to the meta scene");
  if (engine::Animator* a = launcherCanvas.Get()) a->SetBool("Show", false);
  launchScreenIsActive = false;
  if (showCrysConvertation) {
    // Cleared before the screen opens, so the notice is shown once. The early return leaves the
    // rest of the hand-over to InstructionScreen::Leave, which calls CrysConvertationShowed;
    // without that screen the call is made directly below.
    showCrysConvertation = false;
    Screens* screens = Screens::Instance();
    if (screens && screens->GetScreen(ScreenType::InstructionScreen)) {
      screens->ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::CrysConvertation), true);
      return;
    }
    engine::Log("Launcher: no instruction screen for the crystal-conversion notice; going on");
  }
  CrysConvertationShowed();
}

void Launcher::CrysConvertationShowed() {
  // Both are due together; the popups go first, since unloading this scene ends this component
  // and every call it still has pending.
  Invoke("ShowPopups", 1);
  Invoke("_Unload", 1);
}

void Launcher::_Unload() {
  engine::Scene* scene = gameObject()->scene();
  // The persistent scene is never unloaded, so a launcher living there simply stays.
  if (!scene || scene == engine::SceneManager::PersistentScene()) return;
  // A copy: unloading frees the scene record that holds the name.
  std::string name = scene->name();
  engine::Log("Launcher: unloading the scene " + name);
  engine::SceneManager::UnloadSceneAsync(name);
}

void Launcher::ShowPopups() {
  IMetaController* meta = ShellServices::meta;
  if (!meta) {
    engine::Log("Launcher: no meta controller in the loaded scenes");
    return;
  }
  // The meta controller hears that it is ready even when a tutorial is active; the tutorial holds
  // back only the popups. The daily bonus is requested before the event popups.
  meta->MetaIsReady(true);
  if (ShellServices::TutorialIsActive()) return;
  UserDataManager* users = UserDataManager::Instance();
  if (users && users->HasProfile() && UserDataManager::DailyBonusAvailableForTake())
    if (Screens* screens = Screens::Instance()) screens->ShowPopup(ScreenType::DailyBonusPopup, std::any{}, false);
  meta->ShowEventsPopup();
}

void Launcher::StartFirstLevel() {
  // Claims the hand-over before the level is requested, so a second press while the data is on its
  // way starts nothing.
  if (handedOver_) return;
  handedOver_ = true;
  startup_.handOverFrame = engine::Time::FrameCount();
  engine::Log("Launcher: starting level 1");
  engine::Ref<Launcher> self(this);
  LevelsDataManager::GetLevelData(
      "1",
      [](GameFieldSaveData level) {
        // One shared record goes both to LauncherServices and to the level flow, so they see the
        // same moves and difficulty.
        auto record = std::make_shared<GameFieldSaveData>(std::move(level));
        try {
          const MovesData& moves = MovesDataLoader::MovesData();
          record->levelGoals.movesCount = LevelsDataManager::GetMovesAmount("1", moves);
          record->levelGoals.hard = LevelsUtils::LevelIsHard("1", moves);
        } catch (const std::exception& e) {
          // An unreadable moves configuration is logged and does not keep the level from starting.
          engine::Log(std::string("Launcher: the moves configuration is not readable; level 1 keeps its own moves: ") +
                      e.what());
        }
        LauncherServices::startFieldSaveData = record;
        ILevelLaunch* flow = GameFlowServices::level;
        // The flow is optional here; without it the analytics call reports no boosters and a try
        // count of 0.
        if (flow) flow->SetLevelToPlay(record);
        UserDataManager* users = UserDataManager::Instance();
        if (GameFlowServices::analytics && users && users->HasProfile())
          GameFlowServices::analytics->LevelStart(
              users->UserId(), UserDataManager::Platform(), UserDataManager::UserData().GameLevel,
              flow && flow->StartBoosterSelected(0), flow && flow->StartBoosterSelected(1),
              flow && flow->StartBoosterSelected(2), flow ? flow->TryCount() : 0, users->LivesAmount());
        launchScreenIsActive = false;
        // The record is in place before the curtain begins to load the game scene.
        if (SceneLoaderCanvas* curtain = SceneLoaderCanvas::Instance())
          curtain->LoadSceneAfterLocationAndItems(SceneLoaderCanvas::kGameScene);
        else engine::Log("Launcher: no scene curtain; cannot load " + std::string(SceneLoaderCanvas::kGameScene));
      },
      [self](const std::string& message) {
        // Without level 1 there is nothing to start; the player may ask again.
        ServerServices::InfoWindow().Show(ServerServices::Localize("Error"), message,
                                          ServerServices::Localize("Repeat"), [self] {
                                            if (Launcher* me = self.Get()) {
                                              // Reopens the hand-over first, because
                                              // StartFirstLevel returns at once while the flag is
                                              // set.
                                              me->handedOver_ = false;
                                              me->StartFirstLevel();
                                            }
                                          });
      });
}

// ---- sign-in from the launcher ----

void Launcher::SignIn(UserSignInMode mode) {
  // The buttons are off while the sign-in runs. An error brings the play button back through
  // SignInError; a success runs the location step again, and ShowPlayButton follows once it is
  // done.
  DisableButtons();
  if (!LauncherServices::platform) {
    engine::Log("Launcher: no sign-in service in this build");
    SignInError();
    return;
  }
  engine::Ref<Launcher> self(this);
  LauncherServices::platform->SignIn(
      mode,
      [self] {
        if (Launcher* me = self.Get()) me->SingInComplete();
      },
      [self] {
        if (Launcher* me = self.Get()) me->SignInError();
      });
}

void Launcher::SingInComplete() { ReloadBundles(); }

void Launcher::ReloadBundles() {
  Loader* location = locationBundlesLoader.Get();
  if (!location) {
    engine::Log("Launcher: no location step to run again after the sign-in");
    return;
  }
  // Update passes over steps marked done, so the mark has to go before the step can load again.
  // The list shrinks to this single step, and the start and log entries are resized with it to
  // keep their indices matching.
  location->isDone = false;
  loaders = {engine::Ref<Loader>(location)};
  stepStart_.assign(1, 0);
  stepLogged_.assign(1, false);
  updateUserDataOnLoadComplete = true;
  // Until the step is done again nothing may take the chain for complete (the play button,
  // the login buttons).
  allLoadersComplete = false;
  chainRunning_ = true;
}

void Launcher::SignInError() {
  // The button returns before the visibility check, which then places it according to whether a
  // login button is shown.
  if (engine::GameObject* b = playButton.Get()) b->SetActive(true);
  CheckLoginButtonVisibility();
  if (Screens* screens = Screens::Instance()) screens->ShowScreen(ScreenType::MainMeta, true);
}

void Launcher::DisableButtons() {
  if (engine::GameObject* b = playButton.Get()) b->SetActive(false);
  if (LauncherServices::platform) LauncherServices::platform->DisableLoginButtons();
}

// ---- services ----

bool LauncherServices::TutorsIsOff() {
  // A level flow, when there is one, decides alone. Otherwise the stored setting counts, and the
  // fallback applies only where nothing is stored: tutorials are then off in a DEVELOPER build and
  // on in others.
  if (levelFlow) return levelFlow->TutorsIsOff();
  int fallback = BuildConfiguration::Current().buildMode == BuildMode::DEVELOPER ? 1 : 0;
  return ServerServices::Store().GetInt("TutorialIsOff", fallback) == 1;
}
