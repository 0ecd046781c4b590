// The launcher: the chain of start-up steps and its slider, the server settings by mode, the
// version gate, the hand-over (meta scene or level 1), the terms gate, the play button, the
// build-mode argument, and the whole launcher scene run headless.
#include <algorithm>

#include "StartupFixture.h"
#include "shell/StartupError.h"
#include "client/LevelsDataManager.h"
#include "field/GameFieldSaveData.h"
#include "engine/ui/RectTransform.h"
#include "shell/LauncherLoadingSlider.h"
#include "meta/MetaController.h"
#include "shell/LauncherWrongOrientationCanvas.h"
#include "platform/TermsAccept.h"
#include "shell/InstructionScreenType.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/ScreenType.h"

namespace {

// Keeps the button text of each window beside its message, so the two lists share their indexes.
// The action is stored and not run; a test presses the button by calling lastAction.
struct RecordingInfoWindow : IInfoWindow {
  std::vector<std::string> messages;
  std::vector<std::string> buttons;
  std::function<void()> lastAction;
  void Show(const std::string& header, const std::string& message, const std::string& button,
            std::function<void()> action) override {
    messages.push_back(header + ": " + message);
    buttons.push_back(button);
    lastAction = std::move(action);
  }
};

struct RecordingDevice : IDeviceServices {
  int quits = 0;
  std::string DeviceUniqueIdentifier() override { return "device-1"; }
  bool InternetReachable() override { return true; }
  void Quit() override { ++quits; }
};

// Notes each endpoint and then passes the request on unchanged, so a test can prove that nothing
// was asked without altering the answers. It holds a reference, so the wrapped server must outlive
// it.
struct CountingServer : IServerEmulator {
  LocalServerImpl& inner;
  std::vector<std::string> calls;
  explicit CountingServer(LocalServerImpl& s) : inner(s) {}
  std::optional<std::string> Handle(const std::string& endpoint, const FormData& fields) override {
    calls.push_back(endpoint);
    return inner.Handle(endpoint, fields);
  }
};

// Changing accepted does not tell the launcher anything; a test also calls TermsAccepted() to
// announce it.
struct FakeTerms : ITermsGate {
  bool accepted = false;
  bool TermsWasAccept() override { return accepted; }
};

class LauncherTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ServerServices::infoWindow = &window;
    ServerServices::device = &device;
    build->localPrefabs = true;  // no location bundles in these tests
  }

  // A launcher with n steps below it, in a scene "Launcher" of its own.
  Launcher* MakeLauncher(int n) {
    // The launcher gets a scene of its own because the hand-over unloads the scene named
    // "Launcher"; the objects a test makes elsewhere must not go with it.
    engine::Scene* scene = engine::SceneManager::CreateScene("Launcher");
    engine::SceneManager::SetActiveScene(scene);
    engine::GameObject* root = engine::GameObject::Create("Launcher");
    // The root stays inactive while it is put together. The launcher's first run then finds the
    // slider, the buttons and all the steps in place when SetActive(true) starts it at the end.
    root->SetActive(false);
    auto* launcher = root->AddComponent<Launcher>();
    engine::GameObject* sliderObject = engine::GameObject::Create("Slider", root->transform());
    slider = sliderObject->AddComponent<LoadingSlider>();
    launcher->slider = slider;
    playButton = engine::GameObject::Create("PlayButton", root->transform());
    playButton->AddComponent<engine::RectTransform>();
    playButton->SetActive(false);
    updateButton = engine::GameObject::Create("UpdateButton", root->transform());
    updateButton->SetActive(false);
    launcher->playButton = playButton;
    launcher->updateButton = updateButton;
    // Some tests build a launcher more than once; the pointers of the previous one are dropped so
    // that steps[i] refers to the new chain.
    steps.clear();
    for (int i = 0; i < n; ++i) {
      // The steps are children of the launcher's root, and the order of their creation is the
      // order in which the chain runs them. With n = 0 the chain is simply empty.
      engine::GameObject* g = engine::GameObject::Create("Step" + std::to_string(i), root->transform());
      steps.push_back(g->AddComponent<StepLoader>());
    }
    root->SetActive(true);
    return launcher;
  }

  // No frame is stepped here, so the curtain has its first run together with whatever the test
  // steps next.
  SceneLoaderCanvas* MakeCurtain() {
    auto* c = engine::Instantiate("LauncherSceneCurtain")->GetComponent<SceneLoaderCanvas>();
    return c;
  }

  // Loaded additively so that scenes already open stay open. The result is null if no meta
  // controller of this type has registered itself.
  MetaController* LoadMeta() {
    engine::SceneManager::LoadScene("MetaScene", engine::LoadSceneMode::Additive);
    return dynamic_cast<MetaController*>(ShellServices::meta);
  }

  RecordingInfoWindow window;
  RecordingDevice device;
  LoadingSlider* slider = nullptr;
  engine::GameObject* playButton = nullptr;
  engine::GameObject* updateButton = nullptr;
  std::vector<StepLoader*> steps;
};

}  // namespace

TEST_F(LauncherTest, EmptyChainCompletesInTheFirstFrame) {
  Launcher* launcher = MakeLauncher(0);
  // Read before any frame is stepped: with the fixture's server mode there is no answer to wait
  // for, so the configuration counts as loaded as soon as the launcher is activated.
  EXPECT_TRUE(launcher->configurationLoaded);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
  Step();
  EXPECT_TRUE(launcher->allLoadersComplete);
  // With no steps there is no i/n to show, yet the slider must still end full.
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  EXPECT_EQ(Launcher::LastStartup().chainCompleteFrame, engine::Time::FrameCount());
}

TEST_F(LauncherTest, OneStepAtATimeAndTheSliderShowsIOverNPlusPOverN) {
  CountingServer counting(server);
  ServerServices::emulator = &counting;
  Launcher* launcher = MakeLauncher(4);
  // Server mode None: nothing is asked before the chain, and it starts in the first frame.
  EXPECT_TRUE(counting.calls.empty());
  // Activation alone starts no step; the first Load comes with the first frame.
  EXPECT_EQ(steps[0]->loads, 0);
  Step();
  EXPECT_EQ(steps[0]->loads, 1);
  EXPECT_EQ(steps[1]->loads, 0);

  steps[0]->progress = 0.5f;
  Step();
  // Step 0 of 4 at half: 0/4 + 0.5/4 = 0.125.
  EXPECT_FLOAT_EQ(slider->Value(), 0.125f);
  EXPECT_EQ(steps[0]->loads, 1);  // a loading step is not told to load again
  steps[0]->Done();
  Step();
  EXPECT_EQ(steps[1]->loads, 1);
  steps[1]->progress = 0.2f;
  Step();
  // Step 1 of 4 at one fifth: 1/4 + 0.2/4 = 0.3.
  EXPECT_FLOAT_EQ(slider->Value(), 0.25f + 0.05f);
  slider->SetValue(0.1f);  // never back
  EXPECT_FLOAT_EQ(slider->Value(), 0.3f);

  // A step done within its Load lets the next start in the following frame.
  steps[1]->Done();
  steps[2]->finishOnLoad = steps[3]->finishOnLoad = true;
  // This frame finds step 1 done and loads step 2, which finishes inside its Load. Step 3 still
  // waits for the next frame, and completion is noticed in the frame after that, so the three
  // frames are stepped one by one.
  Step();
  EXPECT_EQ(steps[2]->loads, 1);
  EXPECT_EQ(steps[3]->loads, 0);
  Step();
  EXPECT_EQ(steps[3]->loads, 1);
  EXPECT_FALSE(launcher->allLoadersComplete);
  Step();
  EXPECT_TRUE(launcher->allLoadersComplete);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  Step(120);
  // Value() jumps to its target at once while animatedValue follows it, so it gets two seconds to
  // catch up.
  EXPECT_GT(slider->animatedValue, 0.99f);
  EXPECT_TRUE(counting.calls.empty());
}

TEST(LauncherVersions, GateComparesUpToFourNumbersAMissingOneRankingLower) {
  // The build number becomes the last part of the version. An empty version counts as "0", giving
  // "0.7" and not ".7".
  EXPECT_EQ(Launcher::AppVersion("1.4.2", 7), "1.4.2.7");
  EXPECT_EQ(Launcher::AppVersion("", 7), "0.7");
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  const Case cases[] = {{"1.4.3.0", "1.4.2.7", 1}, {"1.4.2.7", "1.4.2.7", 0}, {"1.0.0.0", "1.4.2.7", -1},
                        {"1.4.2", "1.4.2.0", -1},  {"2", "1.9.9.9", 1},      {"1.10", "1.9", 1},
                        {"1.4.2.7.9", "1.4.2.7", 0}, {"", "0", -1}};
  for (const Case& c : cases) EXPECT_EQ(Launcher::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST_F(LauncherTest, LaunchConfigurationGatesTheMobileAppAndPicksTheServer) {
  build->serverMode = ServerMode::Prod;
  NetworkHelper::prodApiURL = "https://prod.example.test";
  // The version entry is for ANDROID whatever platform the address is for, which lets the PC cases
  // below carry a version that must not concern them.
  auto config = [](const char* version, const char* platform, const char* url) {
    LaunchConfiguration c;
    c.BundleVersions = std::vector<LaunchConfiguration::BundleVersionConfiguration>{{"ANDROID", version}};
    c.PlatformURLS = std::vector<LaunchConfiguration::PlatformURL>{{platform, url}};
    return c;
  };

  build->platformMode = PlatformMode::MOBILE;
  Launcher* launcher = MakeLauncher(1);
  // In this server mode the launcher waits for the server's answer, so the chain is held until
  // OnLaunchConfiguration is called; the test hands the answers over itself.
  EXPECT_FALSE(launcher->configurationLoaded);
  launcher->OnLaunchConfiguration(config("1.4.3.0", "ANDROID", "https://android.example.test"));
  Step(40);
  EXPECT_TRUE(updateButton->activeSelf());
  EXPECT_FALSE(launcher->configurationLoaded);
  EXPECT_EQ(steps[0]->loads, 0);  // the chain never runs
  EXPECT_TRUE(NetworkHelper::host.empty());

  // The same launcher accepts a second answer. A version equal to the app's own passes the gate,
  // and only then is the host taken from the answer.
  launcher->OnLaunchConfiguration(config("1.4.2.7", "ANDROID", "https://android.example.test"));
  EXPECT_TRUE(launcher->configurationLoaded);
  EXPECT_EQ(NetworkHelper::host, "https://android.example.test");

  // The PC build is not gated; without its own entry it stays on the production host.
  build->platformMode = PlatformMode::PC;
  // Reset by hand, because it is still true from the mobile case and the next check would pass
  // without the launcher doing anything.
  launcher->configurationLoaded = false;
  launcher->OnLaunchConfiguration(config("9.0.0.0", "ANDROID", "https://android.example.test"));
  EXPECT_TRUE(launcher->configurationLoaded);
  EXPECT_EQ(NetworkHelper::host, "https://prod.example.test");
  launcher->OnLaunchConfiguration(config("9.0.0.0", "PC", "https://pc.example.test"));
  EXPECT_EQ(NetworkHelper::host, "https://pc.example.test");

  // A server the answer names must be https; the production host stands in for a refused one.
  launcher->OnLaunchConfiguration(config("1.0.0.0", "PC", "http://plain.example.test"));
  EXPECT_EQ(NetworkHelper::host, "https://prod.example.test");
  // The address is static, so it is cleared to keep it out of the tests that follow.
  NetworkHelper::prodApiURL.clear();
}

TEST_F(LauncherTest, AnAnswerOfNothingShowsTheTechnicalWorkWindowAndAnEmptyObjectGoesOnWithDefaults) {
  build->serverMode = ServerMode::Prod;
  build->platformMode = PlatformMode::MOBILE;  // gated: "{}" must pass the gate on "1.0.0.0"
  NetworkHelper::prodApiURL = "https://prod.example.test";
  struct Case {
    const char* body;
    bool goesOn;
  };
  // A body that is empty, null or not an object gives no configuration at all. An object always
  // gives one: with its members absent, null or empty, the defaults stand in and the start-up goes
  // on.
  const Case cases[] = {{"null", false}, {"", false}, {"[]", false}, {"7", false}, {"{}", true},
                        {R"({"PlatformURLS": null, "BundleVersions": []})", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("body '") + c.body + "'");
    window.messages.clear();
    device.quits = 0;
    // Emptied in each pass so that the host checked below was set by this answer and not by an
    // earlier one.
    NetworkHelper::host.clear();
    Launcher* launcher = MakeLauncher(1);
    EXPECT_FALSE(launcher->configurationLoaded);
    engine::LogCapture log(false);
    launcher->OnLaunchConfiguration(LaunchConfiguration::Read(c.body));
    Step(40);
    EXPECT_EQ(launcher->configurationLoaded, c.goesOn);
    EXPECT_FALSE(updateButton->activeSelf());
    if (c.goesOn) {
      EXPECT_TRUE(window.messages.empty());
      EXPECT_EQ(NetworkHelper::host, "https://prod.example.test");
      EXPECT_EQ(steps[0]->loads, 1);
    } else {
      EXPECT_TRUE(log.Contains("Response data is null"));
      ASSERT_EQ(window.messages.size(), 1u);
      EXPECT_EQ(window.messages[0], "Error: technical_work");
      EXPECT_EQ(window.buttons[0], "Repeat");
      ASSERT_TRUE(window.lastAction);
      window.lastAction();
      // In this window the button marked Repeat closes the app: its action raises the count from 0
      // to 1, and the chain has not loaded a step.
      EXPECT_EQ(device.quits, 1);
      EXPECT_EQ(steps[0]->loads, 0);
    }
    // The old launcher is destroyed and a frame stepped before its scene is unloaded, so the next
    // pass does not meet it when it builds a scene of the same name.
    engine::Destroy(launcher->gameObject());
    Step();
    engine::SceneManager::UnloadScene("Launcher");
  }
  NetworkHelper::prodApiURL.clear();
}

TEST_F(LauncherTest, ReturningPlayerGoesBehindTheCurtainToTheMetaScene) {
  Login();
  // A player past the first level is handed over to the meta scene and not to level 1. The level
  // is set before the launcher exists.
  UserDataManager::UserData().GameLevel = 3;
  MetaController* meta = LoadMeta();
  ASSERT_TRUE(meta);
  SceneLoaderCanvas* curtain = MakeCurtain();
  Launcher* launcher = MakeLauncher(2);
  steps[0]->finishOnLoad = steps[1]->finishOnLoad = true;
  int toComplete = StepUntil([&] { return launcher->allLoadersComplete; });
  // One frame for each of the two steps, and a third in which the launcher sees that the chain is
  // done.
  EXPECT_EQ(toComplete, 3);
  // 1 s: the curtain closes; 0.5 s later the hand-over; 0.5 s later it opens; the launcher
  // scene goes 1 s after the hand-over.
  int toClose = StepUntil([&] { return curtain->CurrentState() == SceneLoaderCanvas::State::Close; });
  EXPECT_NEAR(toClose, 60, 1);
  int toHandOver = StepUntil([&] { return launcher->HandedOver(); });
  EXPECT_NEAR(toHandOver, 30, 1);
  EXPECT_FALSE(Launcher::launchScreenIsActive);
  int toOpen = StepUntil([&] { return curtain->CurrentState() == SceneLoaderCanvas::State::Open; });
  EXPECT_NEAR(toOpen, 30, 1);
  // The launcher scene is still there when the curtain starts to open and goes half a second
  // later.
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Launcher"));
  int toUnload = StepUntil([] { return !engine::SceneManager::IsLoaded("Launcher"); });
  EXPECT_NEAR(toUnload, 30, 2);
  EXPECT_EQ(meta->readyCalls, 1);
  EXPECT_TRUE(meta->MetaShown());
  EXPECT_FALSE(engine::SceneManager::IsLoaded("GameScene"));
}

TEST_F(LauncherTest, NewPlayerWithTutorialsOnGoesStraightIntoLevelOne) {
  build->buildMode = BuildMode::RELEASE;  // a missing "TutorialIsOff" means tutorials on
  Login();
  MakeCurtain();
  Launcher* launcher = MakeLauncher(1);
  steps[0]->finishOnLoad = true;
  StepUntil([&] { return launcher->allLoadersComplete; });
  // The hand-over into the level comes after 1 s. On the way to the meta scene it takes half a
  // second longer, because the closed curtain is waited for first.
  Step(60);
  EXPECT_TRUE(launcher->HandedOver());
  // The starting field must exist by the time of the hand-over, before GameScene is loaded. Its
  // number of moves is checked against the moves table for level "1".
  ASSERT_TRUE(LauncherServices::startFieldSaveData);
  EXPECT_EQ(LauncherServices::startFieldSaveData->levelGoals.movesCount,
            LevelsDataManager::GetMovesAmount("1", MovesDataLoader::MovesData()));
  EXPECT_FALSE(Launcher::launchScreenIsActive);
  StepUntil([] { return engine::SceneManager::IsLoaded("GameScene"); });
  EXPECT_TRUE(engine::SceneManager::IsLoaded("GameScene"));

  // Tutorials switched off: the same player goes to the meta scene.
  EXPECT_FALSE(LauncherServices::TutorsIsOff());
  // The store's value overrides what the build mode implies. Just the answer of TutorsIsOff is
  // checked here; the launcher is not started a second time.
  store.SetInt("TutorialIsOff", 1);
  EXPECT_TRUE(LauncherServices::TutorsIsOff());
}

TEST_F(LauncherTest, TermsGateHoldsTheHandOverUntilAccepted) {
  FakeTerms terms;
  LauncherServices::terms = &terms;
  Login();
  UserDataManager::UserData().GameLevel = 3;
  MakeCurtain();
  Launcher* launcher = MakeLauncher(0);
  // Five seconds are well beyond the 1.5 s an ungated hand-over takes, so it is the terms that
  // hold it back.
  Step(300);
  EXPECT_FALSE(launcher->HandedOver());
  launcher->Play();  // ignored while the terms are not accepted
  EXPECT_FALSE(launcher->HandedOver());
  terms.accepted = true;
  // The announcement restarts the waiting sequence from its beginning, so the full 90 frames are
  // needed: 1 s until the curtain closes and 0.5 s more until the hand-over.
  launcher->TermsAccepted();
  Step(90);
  EXPECT_TRUE(launcher->HandedOver());
}

TEST_F(LauncherTest, PlayHandsOverOnceHoweverOftenItIsPressed) {
  Login();
  UserDataManager::UserData().GameLevel = 3;
  MetaController* meta = LoadMeta();
  MakeCurtain();
  Launcher* launcher = MakeLauncher(0);
  Step();
  launcher->Play();
  launcher->Play();
  // The launcher's own timed sequence is still running after the presses and would hand over at
  // about 90 frames. 200 frames take the test past that point, so a count of 1 covers both the
  // double press and the timer.
  Step(200);  // the sequence's own hand-over finds it done
  EXPECT_EQ(meta->readyCalls, 1);
  EXPECT_FALSE(engine::SceneManager::IsLoaded("Launcher"));
}

TEST_F(LauncherTest, PressPlayFlagPressesThePlayButtonOnceReady) {
  engine::CommandLine::Set({"--press-play"});
  Login();
  UserDataManager::UserData().GameLevel = 3;
  MakeCurtain();
  Launcher* launcher = MakeLauncher(1);
  steps[0]->finishOnLoad = true;
  StepUntil([&] { return launcher->allLoadersComplete; });
  // Checked in the very frame in which the chain completes: the flag skips the 1.5 s wait. The two
  // frame numbers compared below confirm that nothing was stepped in between.
  EXPECT_TRUE(launcher->HandedOver());
  EXPECT_TRUE(playButton->activeSelf());
  EXPECT_EQ(Launcher::LastStartup().handOverFrame, Launcher::LastStartup().chainCompleteFrame);
}

TEST_F(LauncherTest, BuildModeArgument) {
  struct Case {
    std::vector<std::string> args;
    BuildMode before, after;
    const char* log;
  };
  // The value may be a name in any case or a number, 0 for DEVELOPER and 1 for RELEASE, and may
  // follow the flag after a space or an equals sign. Most cases start from the opposite mode so
  // that the change shows; where both are the same, the log line is the proof.
  const Case cases[] = {
      {{"-buildMode", "RELEASE"}, BuildMode::DEVELOPER, BuildMode::RELEASE, "Build mode RELEASE"},
      {{"-buildMode=1"}, BuildMode::DEVELOPER, BuildMode::RELEASE, "Build mode RELEASE"},
      {{"-buildMode", "release"}, BuildMode::DEVELOPER, BuildMode::RELEASE, "Build mode RELEASE"},
      {{"-buildMode", "Developer"}, BuildMode::RELEASE, BuildMode::DEVELOPER, "Build mode DEVELOPER"},
      // The binary refuses another word; here it fails closed.
      {{"-buildMode", "Tester"}, BuildMode::DEVELOPER, BuildMode::RELEASE, "is not a build mode"},
      {{"-buildMode", "Tester"}, BuildMode::RELEASE, BuildMode::RELEASE, "is not a build mode"},
      {{"-buildMode", "DEVELOPER"}, BuildMode::RELEASE, BuildMode::DEVELOPER, "Build mode DEVELOPER"},
      {{"-buildMode", "0"}, BuildMode::DEVELOPER, BuildMode::DEVELOPER, "Build mode DEVELOPER"},
  };
  for (const Case& c : cases) {
    engine::CommandLine::Set(c.args);
    build->buildMode = c.before;
    engine::LogCapture log(false);
    // The argument is read while the launcher is being activated, so the mode is checked without
    // stepping a frame. The log capture has to exist before that.
    Launcher* launcher = MakeLauncher(0);
    EXPECT_EQ(build->buildMode, c.after) << c.args.back();
    EXPECT_TRUE(log.Contains(c.log)) << c.args.back();
    engine::Destroy(launcher->gameObject());
    engine::SceneManager::UnloadScene("Launcher");
  }
}

TEST_F(LauncherTest, WrongOrientationNoticeOnlyInTheOkBuild) {
  auto make = [&] {
    auto* canvas = MakeInactive<WrongOrientationCanvas>("Orientation");
    // The notice object is attached while the canvas is inactive, so the canvas already has it in
    // its first run.
    engine::GameObject* info = engine::GameObject::Create("Info", canvas->transform());
    canvas->infoInstance = info;
    canvas->gameObject()->SetActive(true);
    return canvas;
  };
  build->platformMode = PlatformMode::OK;
  // Held through a Ref because the canvas may destroy itself: the Ref then reads as null where a
  // plain pointer would dangle.
  engine::Ref<WrongOrientationCanvas> ok = make();
  // 800 x 600 is wider than high and hides the notice; 600 x 800 is higher than wide and brings it
  // up one frame later.
  engine::Screen::SetSize(800, 600);
  Step(2);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(ok->infoInstance->activeSelf());
  engine::Screen::SetSize(600, 800);
  Step();
  EXPECT_TRUE(ok->infoInstance->activeSelf());

  build->platformMode = PlatformMode::PC;
  engine::Ref<WrongOrientationCanvas> pc = make();
  Step(2);
  // Outside the OK build the canvas does not merely stay hidden; it removes itself within two
  // frames.
  EXPECT_EQ(pc.Get(), nullptr);
}

TEST_F(StartupTest, LauncherSceneLogsInRunsEveryStepAndHandsOverToTheMeta) {
  // The scene's own settings registry and build configuration, as the game runs it.
  BuildConfiguration::SetInstance(nullptr);
  // This test builds on StartupTest directly, without the shortcuts LauncherTest sets up, and
  // clears the fixture's configuration before the scene loads so that the scene can bring its own.
  ServerServices::build = nullptr;
  // The bundles the game ships, which the launcher checks before its steps.
  AssetBundlesLoader::shippedBundlesFolder.clear();
  engine::CommandLine::Set({"--accept-terms"});
  engine::LogCapture log(false);
  ASSERT_TRUE(engine::SceneManager::LoadScene("Launcher"));
  Launcher* launcher = Launcher::Instance();
  ASSERT_TRUE(launcher);
  const size_t n = launcher->loaders.size();
  // The chain's length is fixed by the scene. If the count is wrong, the start-up error is printed
  // with it. A step added to or taken from the scene has to change this number.
  EXPECT_EQ(n, 22u) << StartupError::Message();
  StepUntil([&] { return launcher->allLoadersComplete; }, 120);
  ASSERT_TRUE(launcher->allLoadersComplete);
  const LauncherStartupTimes& t = Launcher::LastStartup();
  // One frame a step, and the meta scene's asynchronous load two more.
  EXPECT_LE(t.chainCompleteFrame - t.createdFrame, n + 3);
  ASSERT_TRUE(UserDataManager::Instance() && UserDataManager::Instance()->HasProfile());

  // Each step in its turn, in the scene's order.
  size_t found = 0;
  std::vector<std::string> lines = log.Lines();
  for (size_t i = 1; i <= n; ++i) {
    std::string started = "step " + std::to_string(i) + "/" + std::to_string(n) + " ";
    // The search starts at the line of the previous match and not at the top, so finding all the
    // steps also proves their order in the log.
    auto it = std::find_if(lines.begin() + static_cast<long>(found), lines.end(),
                           [&](const std::string& l) { return l.find(started) != std::string::npos; });
    ASSERT_NE(it, lines.end()) << started;
    found = static_cast<size_t>(it - lines.begin());
  }
  // Looked up again on each call, because the meta controller registers itself while the test is
  // waiting; until then the result is null.
  auto meta = [] { return dynamic_cast<MetaController*>(ShellServices::meta); };
  StepUntil([&] { return meta() && meta()->MetaShown(); });
  ASSERT_TRUE(meta());
  EXPECT_TRUE(meta()->MetaShown());
  StepUntil([] { return !engine::SceneManager::IsLoaded("Launcher"); }, 60);
  EXPECT_FALSE(engine::SceneManager::IsLoaded("Launcher"));
  EXPECT_TRUE(engine::SceneManager::IsLoaded("MetaScene"));
  // The --accept-terms flag leaves its mark in the store just as an acceptance by the player
  // would.
  EXPECT_TRUE(store.HasKey("TermsWasAccept"));
}

TEST_F(LauncherTest, DeveloperFlagsAreRefusedInAReleaseBuild) {
  Login();
  UserDataManager::UserData().GameLevel = 3;
  MakeCurtain();
  for (BuildMode mode : {BuildMode::DEVELOPER, BuildMode::RELEASE}) {
    const bool release = mode == BuildMode::RELEASE;
    SCOPED_TRACE(release ? "RELEASE" : "DEVELOPER");
    build->buildMode = mode;
    // The developer pass stores an acceptance. It is deleted so that the release pass starts with
    // the terms open and the refusal of the flag can be seen.
    store.DeleteKey(TermsAccept::kTermsKey);
    engine::CommandLine::Set({"--accept-terms", "--press-play"});
    engine::LogCapture log(false);
    auto* terms = MakeInactive<TermsAccept>("Terms");
    engine::GameObject* dialog = engine::GameObject::Create("Dialog", terms->transform());
    dialog->SetActive(false);
    terms->dialog = dialog;
    // The terms object is activated after its dialog is attached and before the launcher is made,
    // so that the terms are already decided when the launcher first asks.
    terms->gameObject()->SetActive(true);
    Launcher* launcher = MakeLauncher(0);
    Step(2);
    EXPECT_EQ(TermsAccept::WasAccepted(), !release);
    EXPECT_EQ(terms->DialogShown(), release);
    EXPECT_EQ(log.Contains("--accept-terms is refused in a RELEASE build"), release);
    EXPECT_EQ(log.Contains("--press-play is refused in a RELEASE build"), release);
    // Accepted by hand, a release build still waits for the player's press (1 s, then the curtain).
    if (release) terms->AcceptAction();
    Step();
    // The developer build has handed over by now, pressed by the flag. One frame later the release
    // build has not, since its own sequence takes 1.5 s.
    EXPECT_EQ(launcher->HandedOver(), !release);
    engine::Destroy(terms->gameObject());
    engine::Destroy(launcher->gameObject());
    Step();
    engine::SceneManager::UnloadScene("Launcher");
  }
}

namespace {

// The platform services of a build with sign-in, answering as the test says.
struct FakePlatform : ILauncherPlatform {
  bool signInSucceeds = true;
  bool lite = false;
  int signIns = 0;
  void InitServices(const BuildConfiguration&) override {}
  bool SignInProcess() override { return false; }
  void SignIn(UserSignInMode, std::function<void()> complete, std::function<void()> error) override {
    // Answers inside the call with exactly one of the two callbacks, so tests see the outcome of a
    // sign-in without stepping a frame.
    ++signIns;
    (signInSucceeds ? complete : error)();
  }
  bool PlayerLite() override { return lite; }
  void CheckLoginButtonVisibility() override {}
  bool LoginButtonIsShow() override { return false; }
  void DisableLoginButtons() override {}
  void StartScreenPlay(const std::string&, const std::string&) override {}
};

// The meta controller, recording what the launcher asks of it.
struct RecordingMeta : IMetaController {
  // One list for all the calls, so tests can check their order as well as their presence.
  // SetModeChangeInProcess is not recorded.
  std::vector<std::string> calls;
  bool MetaInteractable() override { return true; }
  void SetModeChangeInProcess(bool) override {}
  void MetaIsReady(bool fromLauncher) override { calls.push_back(fromLauncher ? "ready(launcher)" : "ready"); }
  void ShowEventsPopup() override { calls.push_back("events"); }
  void SetAnimatedBuild(bool v) override { calls.push_back(v ? "animated" : "not animated"); }
};

struct RecordingTutorial : ITutorialState {
  bool active = false;
  bool TutorialIsActive() override { return active; }
  bool HasHighlightMarker(const engine::GameObject&) override { return false; }
  bool HasContinueMarker(const engine::GameObject&) override { return false; }
};

// A screen that keeps the data it was shown with.
struct RecordingScreen : ScreenBase {
  // Shows are counted, and the data of the last one is kept as it came; a test casts it back to
  // the type it expects. The base class still shows the screen, so the registry behaves as usual.
  std::any shownWith;
  int shows = 0;
  void Show(const std::any& data) override {
    shownWith = data;
    ++shows;
    ScreenBase::Show(data);
  }
};

class LauncherFlowTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    // Set after the base class has done its own set-up and before any launcher is made, so each
    // launcher in these tests finds the recording services.
    LauncherServices::platform = &platform;
    ShellServices::meta = &meta;
    ShellServices::tutorial = &tutorial;
    screensRegistry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
    for (ScreenType t : {ScreenType::MainMeta, ScreenType::DailyBonusPopup, ScreenType::InstructionScreen}) {
      engine::GameObject* g = engine::GameObject::Create(ScreenTypeName(t));
      // Each screen is inactive until its type is set, because it must know its type when it first
      // runs. The registry is created before the screens for the same reason of order.
      g->SetActive(false);
      auto* s = g->AddComponent<RecordingScreen>();
      s->screenType = t;
      g->SetActive(true);
      screens[t] = s;
    }
    Login();
    // Far past the first level, so a hand-over in these tests goes to the meta and not into level
    // 1.
    UserDataManager::UserData().GameLevel = 30;
  }
  std::vector<ScreenType> Queue() const {
    std::vector<ScreenType> q;
    for (auto& p : screensRegistry->ActivePopups()) q.push_back(p.screenType);
    return q;
  }
  void SetDailyBonusReady(bool ready) {
    UserData& p = UserDataManager::UserData();
    // The profile may come without a daily bonus, so one is created before it is written to.
    // "0,1,0" has a reward ready, "0,0,0" has none.
    if (!p.DailyBonus) p.DailyBonus.emplace();
    p.DailyBonus->DailyBonusReadyRewards = ready ? "0,1,0" : "0,0,0";
  }
  FakePlatform platform;
  RecordingMeta meta;
  RecordingTutorial tutorial;
  Screens* screensRegistry = nullptr;
  std::map<ScreenType, RecordingScreen*> screens;
};

}  // namespace

TEST_F(LauncherFlowTest, SignInRunsTheLocationStepAloneAgainThenRefreshesTheMetaViews) {
  Launcher* launcher = MakeLauncher(3);
  // Points at the middle step, so the load counts further down can tell this step from its
  // neighbours on both sides.
  launcher->locationBundlesLoader = steps[1];
  for (StepLoader* s : steps) s->finishOnLoad = true;
  StepUntil([&] { return launcher->allLoadersComplete; });
  ASSERT_TRUE(launcher->allLoadersComplete);
  EXPECT_TRUE(meta.calls.empty());

  launcher->SignInFacebook();
  EXPECT_EQ(platform.signIns, 1);
  EXPECT_FALSE(playButton->activeSelf());
  // The sign-in has cut the chain down to the location step and marked that step as not done;
  // otherwise the chain would pass over it. This all happens within the call.
  ASSERT_EQ(launcher->loaders.size(), 1u);
  EXPECT_FALSE(steps[1]->isDone);
  EXPECT_TRUE(launcher->updateUserDataOnLoadComplete);
  EXPECT_FALSE(launcher->allLoadersComplete) << "the chain runs again";
  StepUntil([&] { return launcher->allLoadersComplete; });
  EXPECT_EQ(steps[0]->loads, 1);
  // One load from the start-up and one from the sign-in, while the steps on either side stay at
  // one.
  EXPECT_EQ(steps[1]->loads, 2);
  EXPECT_EQ(steps[2]->loads, 1);
  // The views are refreshed without the build animation, then the main meta screen shows.
  EXPECT_EQ(meta.calls, (std::vector<std::string>{"not animated", "animated"}));
  EXPECT_EQ(screensRegistry->CurrentScreen(), ScreenType::MainMeta);
  EXPECT_FALSE(launcher->updateUserDataOnLoadComplete);

  // A failed sign-in gives the play button back and shows the main meta screen.
  platform.signInSucceeds = false;
  // The main meta screen is still up from the successful sign-in, so it is put away first.
  // Otherwise the check after the failure would prove nothing.
  screensRegistry->ShowScreen(ScreenType::None, false);
  launcher->SignInApple();
  EXPECT_TRUE(playButton->activeSelf());
  EXPECT_EQ(screensRegistry->CurrentScreen(), ScreenType::MainMeta);
  // The list is as the last sign-in left it: a failed one does not set the chain up again.
  EXPECT_EQ(launcher->loaders.size(), 1u);
}

TEST_F(LauncherFlowTest, PopupsAfterTheHandOverQueueTheDailyBonusUnlessATutorialRuns) {
  struct Case {
    bool ready, tutorialActive;
    std::vector<ScreenType> queue;
    std::vector<std::string> calls;
  };
  // A running tutorial holds back the events popup too, not just the daily bonus, so in the third
  // case the meta hears that it is ready and nothing more.
  const Case cases[] = {
      {true, false, {ScreenType::DailyBonusPopup}, {"ready(launcher)", "events"}},
      {false, false, {}, {"ready(launcher)", "events"}},
      {true, true, {}, {"ready(launcher)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ready ? "bonus ready" : "no bonus") + (c.tutorialActive ? ", tutorial" : ""));
    SetDailyBonusReady(c.ready);
    tutorial.active = c.tutorialActive;
    meta.calls.clear();
    Launcher* launcher = MakeLauncher(0);
    launcher->Play();
    EXPECT_TRUE(launcher->HandedOver());
    // 59 frames are one short of the second, and two more take the test just past it, which fixes
    // the moment to within a frame or two.
    Step(59);
    EXPECT_TRUE(meta.calls.empty()) << "the popups come 1 s after the hand-over";
    Step(2);
    EXPECT_EQ(Queue(), c.queue);
    EXPECT_EQ(meta.calls, c.calls);
    // Closes the bonus popup if there is one, so that the next case starts with an empty queue.
    screensRegistry->ClosePopup();
    Step(2);
  }
}

TEST_F(LauncherFlowTest, CrystalConversionNoticeComesFirstAndTheHandOverGoesOnWhenItIsClosed) {
  Launcher* launcher = MakeLauncher(0);
  launcher->showCrysConvertation = true;
  // The press brings up the notice at once and does not hand over yet; the rest waits for
  // CrysConvertationShowed.
  launcher->Play();
  RecordingScreen* notice = screens[ScreenType::InstructionScreen];
  ASSERT_EQ(notice->shows, 1);
  ASSERT_TRUE(notice->shownWith.has_value());
  EXPECT_EQ(std::any_cast<InstructionScreenType>(notice->shownWith), InstructionScreenType::CrysConvertation);
  // Cleared as soon as the notice is shown, so that it does not come up again when the hand-over
  // goes on.
  EXPECT_FALSE(launcher->showCrysConvertation);
  // Twice the second after which the popups would normally come, so their absence is due to the
  // open notice and not to a short wait.
  Step(120);
  EXPECT_TRUE(meta.calls.empty()) << "nothing goes on while the notice is up";
  EXPECT_TRUE(engine::SceneManager::IsLoaded("Launcher"));
  launcher->CrysConvertationShowed();
  // The usual second begins again when the notice is closed, so the popups and the unloading of
  // the launcher scene are due after 60 frames and checked at 61.
  Step(61);
  EXPECT_EQ(meta.calls, (std::vector<std::string>{"ready(launcher)", "events"}));
  EXPECT_FALSE(engine::SceneManager::IsLoaded("Launcher"));
}

TEST_F(LauncherFlowTest, OnTheLitePlayerTheLauncherWaitsForThePlayButton) {
  build->platformMode = PlatformMode::YA;
  platform.lite = true;
  MakeCurtain();
  Launcher* launcher = MakeLauncher(0);
  Step();
  ASSERT_TRUE(launcher->allLoadersComplete);
  // Counted from the completed chain: at 59 frames nothing has changed, at 61 the slider is gone,
  // at 87 the button is still missing, and at 91 it is there. The button is thus due at 90 frames,
  // 1 s plus 0.5 s.
  Step(59);
  EXPECT_FALSE(playButton->activeSelf());
  Step(2);
  EXPECT_FALSE(slider->gameObject()->activeSelf()) << "the slider goes after 1 s";
  Step(26);
  EXPECT_FALSE(playButton->activeSelf());
  Step(4);
  EXPECT_TRUE(playButton->activeSelf()) << "the play button 0.5 s later";
  // Elsewhere the hand-over would have come by itself long before these five seconds are over.
  // Here the curtain is still open at the end of them, and the hand-over follows within the call
  // to Play.
  Step(300);
  EXPECT_FALSE(launcher->HandedOver()) << "the launcher waits for the press";
  EXPECT_EQ(SceneLoaderCanvas::Instance()->CurrentState(), SceneLoaderCanvas::State::Open);
  launcher->Play();
  EXPECT_TRUE(launcher->HandedOver());
}
