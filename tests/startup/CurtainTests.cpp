// The scene curtain: the sequence of a change (close, 0.3 s, pre-load, memory cleaner, hint,
// next scene, open), the screen-changed event, the interstitial pause and the failures.
#include "StartupFixture.h"
#include "field/GameFieldSaveData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/GameItemsLoader.h"
#include "shell/LocationBundlesLoader.h"
#include "shell/SceneCurtainHints.h"
#include "support/LocalHttpServer.h"


namespace {

// Keeps each message in order but just the latest button text and action. Show never runs the
// action, so a test presses the button itself by calling window.action().
struct RecordingInfoWindow : IInfoWindow {
  std::vector<std::string> messages;
  std::string button;  // the last window's
  std::function<void()> action;
  void Show(const std::string& header, const std::string& message, const std::string& buttonText,
            std::function<void()> buttonAction) override {
    messages.push_back(header + ": " + message);
    button = buttonText;
    action = std::move(buttonAction);
  }
};

// Quit adds to a counter instead of ending the process, so a test can press a Quit button and go
// on checking.
struct QuitCountingDevice : IDeviceServices {
  int quits = 0;
  std::string DeviceUniqueIdentifier() override { return "device-1"; }
  bool InternetReachable() override { return true; }
  void Quit() override { ++quits; }
};

// ShowInterstitial just counts. The ad never ends on its own: a test ends it by invoking
// interstitialWatched or interstitialWatchError, which leaves the paused state open for checks in
// between.
struct FakeAds : IInterstitialAds {
  bool ready = true;
  int shown = 0;
  bool IsInterstitialAdReady() override { return ready; }
  void ShowInterstitial() override { ++shown; }
};

class CurtainTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ServerServices::infoWindow = &window;
    // Location bundles count as loaded by default, so a change of scene does not wait for one.
    // Tests about missing locations switch this off first.
    AssetBundlesLoader::localBundles = true;
    engine::EventBus<ChangeScreenEvent>::Subscribe([this](const ChangeScreenEvent& e) { events.push_back(e.ChangeScreenDirection); });
    engine::EventBus<engine::SceneLoadedEvent>::Subscribe(
        [this](const engine::SceneLoadedEvent& e) { loadedScenes.push_back(e.scene->name()); }, this);
  }
  void TearDown() override {
    // The handler captures this fixture, so it is removed by owner before the base class takes the
    // rest down.
    engine::EventBus<engine::SceneLoadedEvent>::UnsubscribeOwner(this);
    StartupTest::TearDown();
  }

  // Steps one frame after instantiating, so callers get a curtain that has already had its first
  // run and stands open with alpha 0.
  SceneLoaderCanvas* MakeCurtain() {
    engine::GameObject* g = engine::Instantiate("LauncherSceneCurtain");
    auto* curtain = g->GetComponent<SceneLoaderCanvas>();
    Step();  // its first run
    return curtain;
  }
  float Alpha(SceneLoaderCanvas* c) { return c->canvasGroup->alpha; }
  // Steps until the scene is loaded and the curtain opened again.
  int ChangeTo(SceneLoaderCanvas* c, const std::string& scene) {
    // All three conditions are needed. The scene is loaded while the curtain is still closed, and
    // in a change to the same scene it is loaded from the start. The wait asserts nothing itself,
    // so callers check the outcome afterwards.
    return StepUntil([&] { return !c->ChangeInProgress() && engine::SceneManager::IsLoaded(scene) &&
                                  c->CurrentState() == SceneLoaderCanvas::State::Open; });
  }

  RecordingInfoWindow window;
  FakeAds ads;  // outlives the curtain, as the platform's ad manager does
  std::vector<ChangeScreenDirection> events;
  std::vector<std::string> loadedScenes;
};

}  // namespace

TEST_F(CurtainTest, ToTheGameSceneItWaitsForTheItemsAndAHintOfAtLeastOneSecond) {
  SceneLoaderCanvas* curtain = MakeCurtain();
  EXPECT_FLOAT_EQ(Alpha(curtain), 0);
  ChangeTo(curtain, "MetaScene");
  // Both records are emptied here so that the exact lists expected below hold nothing but the
  // change to the game scene.
  events.clear();
  loadedScenes.clear();
  LauncherServices::startFieldSaveData = std::make_shared<GameFieldSaveData>();

  curtain->LoadSceneAfterItems("GameScene");
  // No frame is stepped between the call and these checks: the curtain covers the screen and the
  // hint begins to show within LoadSceneAfterItems itself.
  EXPECT_FLOAT_EQ(Alpha(curtain), 1);
  EXPECT_EQ(curtain->sceneLoaderHints->State(), HintsState::ShowInProcess);
  // Instance() is tested first because the loader may not exist yet. The count of frames is the
  // measured delay: at 60 frames a second, 0.3 s is 18 frames, give or take one.
  int toFill = StepUntil([] { return GameItemsLoader::Instance() && GameItemsLoader::Instance()->FillPending(); });
  EXPECT_NEAR(toFill, 18, 1);  // 0.3 s after closing
  GameItemsLoader* items = GameItemsLoader::Instance();
  ASSERT_TRUE(items);

  // toFill is added because the second wait starts counting at zero again. The sum runs from the
  // call that closed the curtain, and 60 frames of it make the 1 s.
  int toLoaded = toFill + StepUntil([] { return engine::SceneManager::IsLoaded("GameScene"); });
  EXPECT_GE(toLoaded, 60);  // the hint was up for at least 1 s
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"MemoryCleanerScene", "GameScene"}));
  EXPECT_TRUE(events.empty());  // it opens once the hint has hidden (0.1 s)
  // Five frames are about 0.08 s, still short of the 0.1 s the hint takes to hide, so no event may
  // have come. The next wait allows ten more frames for it.
  Step(5);
  EXPECT_TRUE(events.empty());
  StepUntil([&] { return !events.empty(); }, 10);
  EXPECT_EQ(events, std::vector<ChangeScreenDirection>{ChangeScreenDirection::FromMeta});
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Open);
  Step(60);
  EXPECT_FLOAT_EQ(Alpha(curtain), 0);  // 1 s after opening

  // Back to the meta scene: FromM3, and the item templates are dropped on the way.
  items->itemsCache[GameItem::ColorChip] = nullptr;
  events.clear();
  curtain->LoadScene("MetaScene");
  ChangeTo(curtain, "MetaScene");
  EXPECT_EQ(events, std::vector<ChangeScreenDirection>{ChangeScreenDirection::FromM3});
  // One entry, even a null one, makes the cache non-empty, so finding it empty here proves that
  // the change cleared it. The same loader pointer is used before and after the change, so the
  // loader has to survive it.
  EXPECT_TRUE(items->itemsCache.empty());
}

TEST_F(CurtainTest, EveryOpeningAfterAChangeBetweenTwoScenesPostsTheEvent) {
  SceneLoaderCanvas* curtain = MakeCurtain();
  curtain->SetState(SceneLoaderCanvas::State::Close);
  curtain->SetState(SceneLoaderCanvas::State::Open);
  EXPECT_TRUE(events.empty());  // no change since the curtain was made

  curtain->LoadScene("MetaScene");
  ChangeTo(curtain, "MetaScene");
  EXPECT_EQ(events.size(), 1u);
  // Closing and opening by hand, with no new change, posts a second event. The event belongs to
  // the opening and not to the change, so a listener must expect it more than once per change.
  curtain->SetState(SceneLoaderCanvas::State::Close);
  curtain->SetState(SceneLoaderCanvas::State::Open);
  EXPECT_EQ(events.size(), 2u);

  // A change to the same scene again: its openings post nothing.
  curtain->LoadScene("MetaScene");
  ChangeTo(curtain, "MetaScene");
  Step(2);
  curtain->SetState(SceneLoaderCanvas::State::Open);
  // The count stays at 2 through both the change's own opening and the one made by hand, since the
  // scene left and the scene entered are the same.
  EXPECT_EQ(events.size(), 2u);
}

TEST_F(CurtainTest, InterstitialPausesTheChangeAndOnlyItsOwnEndContinuesIt) {
  LauncherServices::ads = &ads;
  build->platformMode = PlatformMode::VK;
  UserDataManager* users = UserDataManager::Create();
  UserData p;
  p.GameLevel = 5;
  users->SetUserData(p);
  SceneLoaderCanvas* curtain = MakeCurtain();

  // An interstitial that ends while the curtain waits for none changes nothing.
  ads.interstitialWatched.Invoke();
  // Half a second is longer than the 0.3 s a change waits before pre-loading, so a change wrongly
  // set going by the stray event would have had time to show.
  Step(30);
  EXPECT_TRUE(loadedScenes.empty());

  // The flag is static and is read by the change that follows, so it must be set before LoadScene.
  SceneLoaderCanvas::showAd = true;
  curtain->LoadScene("MetaScene");
  Step(30);
  EXPECT_EQ(ads.shown, 1);
  EXPECT_TRUE(curtain->WaitingForAd());
  EXPECT_TRUE(loadedScenes.empty());  // paused before the memory cleaner
  // The error end is used here on purpose: an ad that fails must let the change go on just as a
  // watched one does, or the player would stay under the closed curtain.
  ads.interstitialWatchError.Invoke();
  ChangeTo(curtain, "MetaScene");
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"MemoryCleanerScene", "MetaScene"}));
  ads.interstitialWatched.Invoke();  // a late second end
  Step(30);
  // Still the two scenes from before: the second end neither resumes nor repeats the finished
  // change.
  EXPECT_EQ(loadedScenes.size(), 2u);
  // The change has used up the flag, so a later change shows no ad unless the flag is set again.
  EXPECT_FALSE(SceneLoaderCanvas::showAd);

  // The mobile build never shows one at a scene change.
  build->platformMode = PlatformMode::MOBILE;
  SceneLoaderCanvas::showAd = true;
  curtain->LoadScene("GameScene");
  ChangeTo(curtain, "GameScene");
  EXPECT_EQ(ads.shown, 1);
}

TEST_F(CurtainTest, MissingLocationStopsTheChangeUnderTheClosedCurtain) {
  AssetBundlesLoader::localBundles = false;
  SceneLoaderCanvas* curtain = MakeCurtain();
  curtain->LoadSceneAfterLocation("MetaScene");
  // A fixed two seconds rather than ChangeTo, which would wait for an opening that must not
  // happen. It is far more than the 0.3 s before loading, so the failure has been reported by
  // then.
  Step(120);
  EXPECT_FALSE(engine::SceneManager::IsLoaded("MetaScene"));
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);
  EXPECT_FLOAT_EQ(Alpha(curtain), 1);
  EXPECT_EQ(window.messages, std::vector<std::string>{"Error: Resources loading error"});

  // Missing location bundles that count as loaded let it through.
  AssetBundlesLoader::localBundles = true;
  // The same curtain takes a new change after the failed one, so a failure must not leave it stuck
  // as busy.
  curtain->LoadSceneAfterLocation("MetaScene");
  ChangeTo(curtain, "MetaScene");
  EXPECT_TRUE(engine::SceneManager::IsLoaded("MetaScene"));
}

TEST_F(CurtainTest, HintsPickOneAndKeepTheirTimingsWithNoneSetUp) {
  // Made inactive so that the list of hints is filled before the component first runs.
  auto* hints = MakeInactive<SceneLoaderHints>("Hints");
  engine::GameObject* only = engine::GameObject::Create("Only", hints->transform());
  auto* animator = only->AddComponent<engine::Animator>();
  hints->hints = {animator};
  hints->gameObject()->SetActive(true);
  std::vector<HintsState> states;
  hints->HintsStateUpdate = [&](HintsState s) { states.push_back(s); };
  // With a single hint the pick is index 0 in each round. 61 frames carry it just past the 1 s of
  // showing, and 16 frames are enough for the hiding to end and switch the object off.
  for (int i = 0; i < 3; ++i) {
    hints->ShowHint();
    EXPECT_EQ(hints->activeHintIndex, 0);
    EXPECT_TRUE(only->activeSelf());
    Step(61);
    hints->HideHint();
    Step(16);
    EXPECT_FALSE(only->activeSelf());
  }
  // Each round reports four states, so three rounds give 3 x 4 = 12. The second of a round is
  // Showed (index 1) and the fourth is Hidden (index 3).
  EXPECT_EQ(states.size(), 12u);
  EXPECT_EQ(states[1], HintsState::Showed);
  EXPECT_EQ(states[3], HintsState::Hidden);

  hints->hints.clear();
  // With no hints the index is -1, yet Showed still comes after the same second. The curtain waits
  // on these states, so skipping them would hold up a change of scene.
  hints->ShowHint();
  EXPECT_EQ(hints->activeHintIndex, -1);
  Step(61);
  EXPECT_EQ(hints->State(), HintsState::Showed);
}

TEST_F(CurtainTest, SetStateAfterLocationLoadSetsTheStateOnlyOnceTheLocationIsThere) {
  SceneLoaderCanvas* curtain = MakeCurtain();
  // Location 3 is both listed and written to disk, location 4 is neither. Location 9 is not there
  // either, but its case has local bundles on and so must not look for it.
  build->streamingAssetsBundlesList = {"Locations/location3"};
  WriteBundleFolder(AssetBundlesLoader::ShippedBundlePath("Locations/location3"), BundleFiles("location3"));
  struct Case {
    const char* name;
    bool localBundles;
    int location;
    bool loaded;  // else the error
  };
  const Case cases[] = {
      {"local bundles: at once", true, 9, true},
      {"a location that is there", false, 3, true},
      {"a location that is not", false, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AssetBundlesLoader::localBundles = c.localBundles;
    window.messages.clear();
    // Each case starts from Open and asks for Close, so the final state tells whether the request
    // was carried out or, on failure, left alone.
    curtain->SetState(SceneLoaderCanvas::State::Open);
    int loaded = 0, failed = 0;
    curtain->SetStateAfterLocationLoad(SceneLoaderCanvas::State::Close, c.location, [&] {
      EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close) << "the state is set before the callback";
      ++loaded;
    }, [&] { ++failed; });
    if (c.localBundles) {
      EXPECT_EQ(loaded, 1) << "answered within the call";
    }
    // Stops at the first answer of either kind. The two counts checked next then show that exactly
    // one callback ran, and ran once.
    StepUntil([&] { return loaded + failed > 0; }, 120);
    EXPECT_EQ(loaded, c.loaded ? 1 : 0);
    EXPECT_EQ(failed, c.loaded ? 0 : 1);
    EXPECT_EQ(curtain->CurrentState(), c.loaded ? SceneLoaderCanvas::State::Close : SceneLoaderCanvas::State::Open);
    if (c.loaded) {
      EXPECT_TRUE(window.messages.empty());
    } else {
      ASSERT_EQ(window.messages.size(), 1u);
      EXPECT_EQ(window.messages[0], "Error: Resources loading error");
    }
  }
  // Either callback may be missing.
  AssetBundlesLoader::localBundles = false;
  curtain->SetState(SceneLoaderCanvas::State::Close);
  // Location 4 fails, so this runs the error path with neither callback given. The curtain stays
  // closed although Open was asked for.
  curtain->SetStateAfterLocationLoad(SceneLoaderCanvas::State::Open, 4, nullptr, nullptr);
  Step(10);
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);
}

// A location bundle that does not load is no dead end. Downloaded from the content-delivery
// address, the window offers Repeat, which loads it again and carries the start-up step (or the
// change of scene) through; the app's own copy, or no address at all, cannot be mended by
// reading again, so the window offers Quit.
TEST_F(CurtainTest, AMissingLocationOffersRepeatWhereADownloadCanMendItAndQuitElsewhere) {
  AssetBundlesLoader::localBundles = false;
  QuitCountingDevice device;
  ServerServices::device = &device;
  LocalHttpServer cdn;
  // Each request for a location gets a 404, so the download path is really taken and fails quickly
  // without a network.
  cdn.Get("/AssetBundles2/Android/Locations/(.*)", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  const std::string address = cdn.BaseUrl() + "/AssetBundles2";
  SceneLoaderCanvas* curtain = MakeCurtain();
  // Frames alone are not enough here: the request goes to a real local server, so HTTP is pumped
  // before each frame. The loop gives up after 600 rounds, and the assertions after it report a
  // window that never came.
  auto untilWindow = [&] {
    for (int i = 0; i < 600 && window.messages.empty(); ++i) {
      engine::Http::PumpUntilIdle(0.01);
      Step();
    }
  };
  // Undoes what an earlier block left behind: loaded bundles, the location cache and the location1
  // folder. Without this a block could find the location already there and show no window.
  // Clearing the messages also matters because untilWindow stops at the first one it sees.
  auto begin = [&](std::vector<std::string> shipped, const std::string& url) {
    AssetBundle::UnloadAllAssetBundles();
    AssetBundlesLoader::ClearLocationCache();
    std::filesystem::remove_all(AssetBundlesLoader::ShippedBundlePath("Locations/location1"));
    build->streamingAssetsBundlesList = std::move(shipped);
    NetworkHelper::assetBundlesUrl = url;
    window.messages.clear();
    window.action = nullptr;
  };
  // Both halves are needed: the list says the app ships the location, the folder holds its files.
  // The server goes on answering 404, so a Repeat after this succeeds through the app's own copy.
  auto shipLocation1 = [&] {
    build->streamingAssetsBundlesList = {"Locations/location1"};
    WriteBundleFolder(AssetBundlesLoader::ShippedBundlePath("Locations/location1"), BundleFiles("location1"));
  };

  {
    SCOPED_TRACE("the start-up step");
    begin({}, address);
    auto* step = engine::GameObject::Create("Steps")->AddComponent<LocationBundlesLoader>();
    step->Load();
    untilWindow();
    ASSERT_EQ(window.messages, std::vector<std::string>{"Error: Resources loading error"});
    EXPECT_EQ(window.button, "Repeat");
    ASSERT_TRUE(window.action);
    EXPECT_FALSE(step->isDone);
    shipLocation1();  // now it can be had
    window.action();
    StepUntil([&] { return step->isDone; }, 120);
    EXPECT_TRUE(step->isDone);
    // Still the one window from the first failure, so the repeated load did not report an error
    // again.
    EXPECT_EQ(window.messages.size(), 1u);
  }
  EXPECT_EQ(device.quits, 0);

  struct Case {
    const char* name;
    bool shipped;
    bool hasAddress;
  };
  for (const Case& c : {Case{"the app's own copy does not read", true, true}, Case{"no address to fetch from", false, false}}) {
    SCOPED_TRACE(c.name);
    // The first case lists location2 without writing its folder, so the shipped copy fails even
    // though an address is set. The second has neither a listing nor an address. Both must lead to
    // Quit.
    begin(c.shipped ? std::vector<std::string>{"Locations/location2"} : std::vector<std::string>{},  // no folder
          c.hasAddress ? address : "");
    // The counter runs on through the cases, so each one checks the increase and not the total.
    const int quits = device.quits;
    curtain->SetStateAfterLocationLoad(SceneLoaderCanvas::State::Open, 2, nullptr, nullptr);
    untilWindow();
    ASSERT_EQ(window.messages, std::vector<std::string>{"Error: Resources loading error"});
    EXPECT_EQ(window.button, "Quit");
    ASSERT_TRUE(window.action);
    window.action();
    EXPECT_EQ(device.quits, quits + 1);
  }

  {
    SCOPED_TRACE("a change of scene");
    begin({}, address);
    curtain->LoadSceneAfterLocation("MetaScene");
    untilWindow();
    ASSERT_EQ(window.messages, std::vector<std::string>{"Error: Resources loading error"});
    EXPECT_EQ(window.button, "Repeat");
    ASSERT_TRUE(window.action);
    EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);
    shipLocation1();
    // The action alone carries the interrupted change through; LoadSceneAfterLocation is not
    // called again.
    window.action();
    ChangeTo(curtain, "MetaScene");
    EXPECT_TRUE(engine::SceneManager::IsLoaded("MetaScene"));
    EXPECT_EQ(window.messages.size(), 1u);
  }
  // The device is a local of this test and the address belongs to its server. Both are held in
  // statics, so they are cleared before the locals go out of scope.
  ServerServices::device = nullptr;
  NetworkHelper::assetBundlesUrl.clear();
}
