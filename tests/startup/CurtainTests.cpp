// The scene curtain: the sequence of a change (close, 0.3 s, pre-load, memory cleaner, hint,
// next scene, open), the screen-changed event, the interstitial pause and the failures.
#include "StartupFixture.h"
#include "field/GameFieldSaveData.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/GameItemsLoader.h"
#include "shell/SceneCurtainHints.h"


namespace {

struct RecordingInfoWindow : IInfoWindow {
  std::vector<std::string> messages;
  void Show(const std::string& header, const std::string& message, const std::string&, std::function<void()>) override {
    messages.push_back(header + ": " + message);
  }
};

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
    AssetBundlesLoader::localBundles = true;
    engine::EventBus<ChangeScreenEvent>::Subscribe([this](const ChangeScreenEvent& e) { events.push_back(e.ChangeScreenDirection); });
    engine::EventBus<engine::SceneLoadedEvent>::Subscribe(
        [this](const engine::SceneLoadedEvent& e) { loadedScenes.push_back(e.scene->name()); }, this);
  }
  void TearDown() override {
    engine::EventBus<engine::SceneLoadedEvent>::UnsubscribeOwner(this);
    StartupTest::TearDown();
  }

  SceneLoaderCanvas* MakeCurtain() {
    engine::GameObject* g = engine::Instantiate("LauncherSceneCurtain");
    auto* curtain = g->GetComponent<SceneLoaderCanvas>();
    Step();  // its first run
    return curtain;
  }
  float Alpha(SceneLoaderCanvas* c) { return c->canvasGroup->alpha; }
  // Steps until the scene is loaded and the curtain opened again.
  int ChangeTo(SceneLoaderCanvas* c, const std::string& scene) {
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
  events.clear();
  loadedScenes.clear();
  LauncherServices::startFieldSaveData = std::make_shared<GameFieldSaveData>();

  curtain->LoadSceneAfterItems("GameScene");
  EXPECT_FLOAT_EQ(Alpha(curtain), 1);
  EXPECT_EQ(curtain->sceneLoaderHints->State(), HintsState::ShowInProcess);
  int toFill = StepUntil([] { return GameItemsLoader::Instance() && GameItemsLoader::Instance()->FillPending(); });
  EXPECT_NEAR(toFill, 18, 1);  // 0.3 s after closing
  GameItemsLoader* items = GameItemsLoader::Instance();
  ASSERT_TRUE(items);

  int toLoaded = toFill + StepUntil([] { return engine::SceneManager::IsLoaded("GameScene"); });
  EXPECT_GE(toLoaded, 60);  // the hint was up for at least 1 s
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"MemoryCleanerScene", "GameScene"}));
  EXPECT_TRUE(events.empty());  // it opens once the hint has hidden (0.1 s)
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
  curtain->SetState(SceneLoaderCanvas::State::Close);
  curtain->SetState(SceneLoaderCanvas::State::Open);
  EXPECT_EQ(events.size(), 2u);

  // A change to the same scene again: its openings post nothing.
  curtain->LoadScene("MetaScene");
  ChangeTo(curtain, "MetaScene");
  Step(2);
  curtain->SetState(SceneLoaderCanvas::State::Open);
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
  Step(30);
  EXPECT_TRUE(loadedScenes.empty());

  SceneLoaderCanvas::showAd = true;
  curtain->LoadScene("MetaScene");
  Step(30);
  EXPECT_EQ(ads.shown, 1);
  EXPECT_TRUE(curtain->WaitingForAd());
  EXPECT_TRUE(loadedScenes.empty());  // paused before the memory cleaner
  ads.interstitialWatchError.Invoke();
  ChangeTo(curtain, "MetaScene");
  EXPECT_EQ(loadedScenes, (std::vector<std::string>{"MemoryCleanerScene", "MetaScene"}));
  ads.interstitialWatched.Invoke();  // a late second end
  Step(30);
  EXPECT_EQ(loadedScenes.size(), 2u);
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
  Step(120);
  EXPECT_FALSE(engine::SceneManager::IsLoaded("MetaScene"));
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);
  EXPECT_FLOAT_EQ(Alpha(curtain), 1);
  EXPECT_EQ(window.messages, std::vector<std::string>{"Error: Resources loading error"});

  // Missing location bundles that count as loaded let it through.
  AssetBundlesLoader::localBundles = true;
  curtain->LoadSceneAfterLocation("MetaScene");
  ChangeTo(curtain, "MetaScene");
  EXPECT_TRUE(engine::SceneManager::IsLoaded("MetaScene"));
}

TEST_F(CurtainTest, HintsPickOneAndKeepTheirTimingsWithNoneSetUp) {
  auto* hints = MakeInactive<SceneLoaderHints>("Hints");
  engine::GameObject* only = engine::GameObject::Create("Only", hints->transform());
  auto* animator = only->AddComponent<engine::Animator>();
  hints->hints = {animator};
  hints->gameObject()->SetActive(true);
  std::vector<HintsState> states;
  hints->HintsStateUpdate = [&](HintsState s) { states.push_back(s); };
  for (int i = 0; i < 3; ++i) {
    hints->ShowHint();
    EXPECT_EQ(hints->activeHintIndex, 0);
    EXPECT_TRUE(only->activeSelf());
    Step(61);
    hints->HideHint();
    Step(16);
    EXPECT_FALSE(only->activeSelf());
  }
  EXPECT_EQ(states.size(), 12u);
  EXPECT_EQ(states[1], HintsState::Showed);
  EXPECT_EQ(states[3], HintsState::Hidden);

  hints->hints.clear();
  hints->ShowHint();
  EXPECT_EQ(hints->activeHintIndex, -1);
  Step(61);
  EXPECT_EQ(hints->State(), HintsState::Showed);
}

TEST_F(CurtainTest, SetStateAfterLocationLoadSetsTheStateOnlyOnceTheLocationIsThere) {
  SceneLoaderCanvas* curtain = MakeCurtain();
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
    curtain->SetState(SceneLoaderCanvas::State::Open);
    int loaded = 0, failed = 0;
    curtain->SetStateAfterLocationLoad(SceneLoaderCanvas::State::Close, c.location, [&] {
      EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close) << "the state is set before the callback";
      ++loaded;
    }, [&] { ++failed; });
    if (c.localBundles) {
      EXPECT_EQ(loaded, 1) << "answered within the call";
    }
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
  curtain->SetStateAfterLocationLoad(SceneLoaderCanvas::State::Open, 4, nullptr, nullptr);
  Step(10);
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);
}
