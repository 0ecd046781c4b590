// The start-up steps of the shell: the item template cache, the download bar's text, the
// required screen scenes, the server client's loaders in the chain, and the meta scene step.
#include <mutex>

#include "StartupFixture.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Text.h"
#include "rules/TimeUtil.h"
#include "shell/BundlesLoadingSlider.h"
#include "match/views/LivesComponent.h"
#include "shell/GameItemsLoader.h"
#include "shell/MetaSceneLoader.h"
#include "shell/SceneBundlesLoader.h"
#include "support/LocalHttpServer.h"

namespace {

GameItemsLoader* MakeItemsLoader() {
  engine::GameObject* g = engine::GameObject::Create("GameItemsLoader");
  return g->AddComponent<GameItemsLoader>();
}

}  // namespace

TEST_F(StartupTest, ItemFillCompletesInTheNextFrameAtTheEarliest) {
  GameItemsLoader* items = MakeItemsLoader();
  int completions = 0;
  std::vector<float> progress;
  items->FillItemsCache({}, [&](float p) { progress.push_back(p); }, [&] { ++completions; });
  EXPECT_EQ(completions, 0);
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(items->animatedProgress, 1);
  EXPECT_TRUE(progress.empty());  // nothing was downloaded

  // Cached kinds (a missing template is cached as null too) count at once, still next frame.
  items->itemsCache[GameItem::ColorChip] = nullptr;
  items->itemsCache[GameItem::Bomb] = nullptr;
  items->FillItemsCache({GameItem::ColorChip, GameItem::Bomb}, [&](float p) { progress.push_back(p); },
                        [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  Step();
  EXPECT_EQ(completions, 2);
  EXPECT_TRUE(progress.empty());

  engine::LogCapture log(false);
  EXPECT_EQ(items->LoadPrefab(GameItem::ColorChip), nullptr);
  EXPECT_FALSE(log.Contains("doesn't exist"));
  EXPECT_EQ(items->LoadPrefab(GameItem::Snail), nullptr);
  EXPECT_TRUE(log.Contains("Prefab Snail doesn't exist!"));
}

// With no content-delivery address an obstacle's bundle cannot be had and its kind is cached
// as missing; building a level then takes the template shipped in the package, with its lives
// display (the mushroom rule reads it), instead of leaving a bare placeholder.
TEST_F(StartupTest, AKindWhoseBundleCannotBeHadIsTakenFromThePackageWhenALevelIsBuilt) {
  NetworkHelper::assetBundlesUrl.clear();
  GameItemsLoader* items = MakeItemsLoader();
  bool done = false;
  items->FillItemsCache({GameItem::Flower}, {}, [&] { done = true; });
  for (int i = 0; i < 100 && !done; ++i) Step();
  ASSERT_TRUE(done);
  ASSERT_TRUE(items->itemsCache.count(GameItem::Flower));
  EXPECT_EQ(items->LoadPrefab(GameItem::Flower), nullptr);
  items->CachePackaged({GameItem::Flower});
  auto flower = items->LoadPrefab(GameItem::Flower);
  ASSERT_NE(flower, nullptr);
  engine::GameObject* view = engine::Instantiate(*flower, nullptr);
  EXPECT_NE(view->GetComponent<LivesComponent>(), nullptr);
}

TEST_F(StartupTest, ANewFillDoesNotCompleteOnTheAnswersOfTheFillItReplaced) {
  // Item bundles answered slowly, one at a time, so answers of the first fill arrive during the second.
  LocalHttpServer cdn;
  cdn.Get("/AssetBundles2/Android/GameItems/(.*)", [&](const httplib::Request&, httplib::Response& res) {
    cdn.SleepUnlessStopping(0.05);
    res.status = 404;
  });
  NetworkHelper::assetBundlesUrl = cdn.BaseUrl() + "/AssetBundles2";
  GameItemsLoader* items = MakeItemsLoader();
  bool firstDone = false, secondDone = false;
  items->FillItemsCache({GameItem::Snail}, {}, [&] { firstDone = true; });
  items->FillItemsCache({GameItem::Jelly, GameItem::Plaid}, {}, [&] {
    secondDone = true;
    // Its own kinds are in when it completes.
    EXPECT_TRUE(items->itemsCache.count(GameItem::Jelly));
    EXPECT_TRUE(items->itemsCache.count(GameItem::Plaid));
  });
  for (int i = 0; i < 2000 && !secondDone; ++i) {
    engine::Http::PumpUntilIdle(0.01);
    Step();
  }
  EXPECT_TRUE(secondDone);
  EXPECT_FALSE(firstDone);
  EXPECT_TRUE(items->itemsCache.count(GameItem::Snail));  // the late answer still fills the cache
}

TEST(BundlesLoadingSliderText, PercentOrMegabytes) {
  EXPECT_EQ(BundlesLoadingSlider::ProgressText(0, 0.425f, "Loading"), "Loading 42%");
  EXPECT_EQ(BundlesLoadingSlider::ProgressText(-5, 1.0f, "Loading"), "Loading 100%");
  EXPECT_EQ(BundlesLoadingSlider::ProgressText(2500000, 0.425f, "Loading"), "Loading 1.06/2.50 MB");
  EXPECT_EQ(BundlesLoadingSlider::FormatN2(1234567.891), "1,234,567.89");
  EXPECT_EQ(BundlesLoadingSlider::FormatN2(0), "0.00");
}

TEST_F(StartupTest, DownloadBarIgnoresTheFirstReportAfterHide) {
  auto* bar = MakeInactive<BundlesLoadingSlider>("Bar");
  engine::GameObject* textObject = engine::GameObject::Create("Text", bar->transform());
  auto* text = textObject->AddComponent<engine::Text>();
  bar->text = text;
  bar->gameObject()->SetActive(true);
  bar->Hide();
  bar->ShowProgress(0, 0.2f, "Loading");
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "");
  bar->ShowProgress(0, 0.425f, "Loading");
  EXPECT_TRUE(bar->gameObject()->activeSelf());
  EXPECT_EQ(text->text, "Loading 42%");
}

TEST_F(StartupTest, RequiredScenesFollowEventsSeasonPassAndOffersInOrder) {
  EXPECT_TRUE(RequiredScenesManager::GetRequiredScenesPaths().Empty());  // no profile yet

  UserDataManager* users = Login();
  // No configured event: the events come from the player's own records only.
  XMLUtil::AddToCache("eventsData", "<Events></Events>");
  EventsDataLoader::Forget();
  UserData p = UserDataManager::UserData();
  p.GameLevel = 1;
  p.UserEvents.reset();
  p.UserSeasonPass.reset();
  users->SetUserData(p);
  // The player's own events: a running one gives its screen's bundle, a finished one none.
  UserEventData running;
  running.Id = std::string("NoSuchEvent");
  running.State = EventState::Active;
  UserEventData finished;
  finished.Id = std::string("WildWest");
  finished.State = EventState::Complete;
  users->userEventsDictionary = {{"NoSuchEvent", running}, {"WildWest", finished}};
  p.UserSeasonPass = UserSeasonPass{};
  p.UserSeasonPass->EndTime = 1;
  p.UserSeasonPass->SeasonPassId = "NewYearPass";
  users->userData = p;
  BundleVersions::bundlesVersions = {{"newyearseasonpassscreens", 5}, {"goldpack", 2}};
  RequiredScenesManager::pendingOfferScenes = [] { return std::vector<std::string>{"GoldPack"}; };

  RequiredScenesMap map = RequiredScenesManager::GetRequiredScenesPaths();
  RequiredScenesManager::pendingOfferScenes = nullptr;
  EXPECT_EQ(map.Entries(), (std::vector<std::pair<std::string, uint32_t>>{
                               {"Scenes/Events/none", 0},
                               {"Scenes/SeasonPass/newyearseasonpassscreens", 5},
                               {"Scenes/Offers/goldpack", 2}}));

  RequiredScenesMap order;
  order.Set("a", 1, true);
  order.Set("b", 2, true);
  order.Set("a", 3, false);
  EXPECT_EQ(order.Entries()[0], (std::pair<std::string, uint32_t>{"a", 1}));
  order.Set("a", 4, true);
  EXPECT_EQ(order.Entries()[0], (std::pair<std::string, uint32_t>{"a", 4}));
}

TEST_F(StartupTest, SceneBundlesStepWithNothingToFetchEndsInTheSameCall) {
  auto* step = MakeInactive<SceneBundlesLoader>("SceneBundles");
  step->gameObject()->SetActive(true);
  step->Load();
  EXPECT_TRUE(step->isDone);
}

TEST_F(StartupTest, SceneBundlesStepSkipsWhatCannotBeHad) {
  Login();
  RequiredScenesManager::pendingOfferScenes = [] { return std::vector<std::string>{"GoldPack", "../../x"}; };
  auto* step = MakeInactive<SceneBundlesLoader>("SceneBundles");
  step->gameObject()->SetActive(true);
  engine::LogCapture log(false);
  step->Load();
  int frames = StepUntil([&] { return step->isDone; });
  RequiredScenesManager::pendingOfferScenes = nullptr;
  EXPECT_TRUE(step->isDone);
  EXPECT_LT(frames, 10);
  EXPECT_TRUE(log.Contains("refused bundle path"));
}

TEST_F(StartupTest, ServerClientLoadersRunAsChainSteps) {
  auto* parameters = MakeInactive<ServerParametersLoader>("Parameters");
  parameters->gameObject()->SetActive(true);
  parameters->Load();
  EXPECT_TRUE(parameters->isDone);  // in process: inside Load
  EXPECT_TRUE(XMLUtil::ExistInCache("maxMetaLevel"));

  auto* moves = MakeInactive<MovesDataLoader>("Moves");
  moves->gameObject()->SetActive(true);
  moves->Load();
  EXPECT_TRUE(moves->isDone);
  EXPECT_FLOAT_EQ(moves->progress, 1.0f);
  EXPECT_TRUE(XMLUtil::ExistInCache("movesData"));
}

TEST_F(StartupTest, MetaSceneStepIsDoneWhenTheSceneIsBuilt) {
  auto* step = MakeInactive<MetaSceneLoader>("MetaScene");
  step->gameObject()->SetActive(true);
  step->Load();
  EXPECT_FALSE(step->isDone);
  int frames = StepUntil([&] { return step->isDone; });
  EXPECT_LE(frames, 3);
  EXPECT_TRUE(engine::SceneManager::IsLoaded("MetaScene"));
  EXPECT_FLOAT_EQ(step->progress, 1);
}
