// Recording fakes of the profile manager's and the level start's neighbours, and a fixture with
// a headless engine, a key-value store in a fresh folder, the in-process server on it, the
// server client, the profile manager and a hand-set clock.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "field/GameFieldSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/io/Http.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Paths.h"
#include "protocol/APIMessages.h"
#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "localserver/LocalServerImpl.h"
#include "client/NetworkHelper.h"
#include "rules/OffersUtil.h"
#include "client/ServerParameters.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "shell/AppContext.h"
#include "rules/TimeUtil.h"
#include "client/UserDataManager.h"
#include "protocol/XMLUtil.h"
#include "support/EngineFixture.h"
#include "tests/io/TempDir.h"
#include "tests/server/ServerFakes.h"

namespace inprocess_test {

struct FakeCurtain : ISceneCurtain {
  std::vector<std::string> loaded;
  void LoadSceneAfterItems(const std::string& sceneName) override { loaded.push_back(sceneName); }
};

struct FakeScreens : IScreens {
  bool mainMetaExists = true;
  std::vector<std::string> calls;
  bool HasScreen(int screenType) override { return screenType == MainMeta && mainMetaExists; }
  void ShowScreen(int screenType) override { calls.push_back("show " + std::to_string(screenType)); }
  void CloseAll() override { calls.push_back("closeAll"); }
  void CloseCurrentScreen() override { calls.push_back("closeCurrent"); }
};

struct FakeRewards : IRewardsPresentation {
  std::vector<RewardData> queued;
  std::vector<std::string> calls;
  void AddReward(RewardType type, int amount, int buildingIndex) override {
    queued.push_back({type, amount});
    EXPECT_EQ(buildingIndex, -1);
  }
  void ShowReward(float delay) override { calls.push_back("show " + std::to_string(delay)); }
  void ResetRewardsAndUpdateUserData() override {
    queued.clear();
    calls.push_back("reset");
  }
};

struct FakeAnalytics : IAnalytics {
  struct LevelStartCall {
    std::string userId, platform;
    int levelId;
    bool b1, b2, b3;
    int tryCount, lives;
  };
  std::vector<LevelStartCall> levelStarts;
  std::vector<std::pair<int, int>> gold;  // count, total
  void LevelStart(const std::string& userId, const std::string& platform, int levelId, bool b1, bool b2, bool b3,
                  int tryCount, int lives) override {
    levelStarts.push_back({userId, platform, levelId, b1, b2, b3, tryCount, lives});
  }
  std::vector<std::string> goldFrom;
  void GetGold(const std::string&, const std::string&, int count, int total, const std::string& from) override {
    // Visits pay from "raid" and "attack", a won level's bonus from "final_blast"; everything
    // else the fixture sees is a purchase.
    if (from != "raid" && from != "attack" && from != "final_blast") {
      EXPECT_EQ(from, "in_app");
    }
    gold.emplace_back(count, total);
    goldFrom.push_back(from);
  }
};

struct FakeOffersClient : IOffersClient {
  int updates = 0;
  void UpdateReceivedOffersData(const std::vector<Offer>&, const std::vector<Offer>&) override { ++updates; }
};

struct FakeLeaderboards : IEventsLeaderboards {
  int resets = 0;
  void ResetEventsCache() override { ++resets; }
};

struct FakeLanguage : ILanguage {
  std::string current = "en";
  std::string CurrentLanguage() override { return current; }
  void SetCurrentLanguage(const std::string& language) override { current = language; }
};

struct FakeLevelLaunch : ILevelLaunch {
  bool selected[3] = {false, false, false};
  std::shared_ptr<GameFieldSaveData> level;
  int tries = 1;
  bool StartBoosterSelected(int index) override { return index >= 0 && index < 3 && selected[index]; }
  void SetLevelToPlay(std::shared_ptr<GameFieldSaveData> l) override { level = std::move(l); }
  int TryCount() override { return tries; }
};

// Drops the parsed configuration records kept for the run.
inline void ForgetConfiguration() {
  XMLUtil::xmlCache.clear();
  ForgetParsedConfiguration();
}

// 2024-03-06 10:00 UTC (a Wednesday).
constexpr int64_t kStartTime = 1709719200000;

// Members are public so session scripts shared by several tests can drive them.
class InProcessTest : public EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_FALSE(folder.Path().empty());
    engine::Paths::SetPersistentDataPath(folder / "data");
    engine::WallClock::Set(&clock);
    ForgetConfiguration();
    OpenStore();
    ServerServices::build = &build;
    ServerServices::infoWindow = &window;
    ServerServices::localization = &localization;
    ServerServices::device = &device;
    ServerServices::store = &store;
    ServerServices::emulator = &server;
    GameFlowServices::curtain = &curtain;
    GameFlowServices::screens = &screens;
    GameFlowServices::rewards = &rewards;
    GameFlowServices::analytics = &analytics;
    GameFlowServices::offers = &offers;
    GameFlowServices::leaderboards = &leaderboards;
    GameFlowServices::language = &language;
    GameFlowServices::level = &level;
    StartClient();
  }
  void TearDown() override {
    engine::Http::CancelAll();
    EngineTest::TearDown();
    AppContext::Reset();
    engine::WallClock::Set(nullptr);
    ForgetConfiguration();
    LocalServerImpl::onUnreadableProfile = nullptr;
    store.Close();
  }

  void OpenStore() { ASSERT_TRUE(store.Open(folder / "data/prefs.sqlite")); }
  // The singletons of a run: the server client and the profile manager.
  void StartClient() {
    net = NetworkHelper::Create();
    users = UserDataManager::Create();
  }

  // Runs the start-up loaders of the configuration as the launcher does: the server
  // parameters first, then one loader per file.
  void LoadConfiguration() {
    // The start-up steps, on one object of their own as the launcher holds them.
    engine::GameObject* steps = engine::GameObject::Create("ConfigurationSteps");
    auto* parameters = steps->AddComponent<ServerParametersLoader>();
    parameters->Load();
    ASSERT_TRUE(parameters->isDone);
    std::vector<DataLoader*> loaders = {
        steps->AddComponent<EventsDataLoader>(),       steps->AddComponent<MoneyEventsDataLoader>(),
        steps->AddComponent<EventsBotsDataLoader>(),   steps->AddComponent<MovesDataLoader>(),
        steps->AddComponent<SeasonPassDataLoader>(),   steps->AddComponent<BuildingsPriceDataLoader>(),
        steps->AddComponent<DailyBonusDataLoader>(),   steps->AddComponent<BankDataLoader>(),
        steps->AddComponent<ChestsDataLoader>(),       steps->AddComponent<FortuneWheelDataLoader>(),
        steps->AddComponent<OffersDataLoader>(),       steps->AddComponent<SpecialOfferDataLoader>()};
    for (DataLoader* l : loaders) {
      l->Load();
      ASSERT_TRUE(l->isDone) << l->fileName();
    }
    engine::Destroy(steps);
  }

  // Parses every kept configuration record now, so later reads only read (the HTTP rules
  // server reads them from its own thread).
  void WarmConfiguration() {
    EventsDataLoader::EventsData();
    MoneyEventsDataLoader::MoneyEventsData();
    EventsBotsDataLoader::EventsBotsData();
    MovesDataLoader::MovesData();
    SeasonPassDataLoader::SeasonPassData();
    BuildingsPriceDataLoader::BuildingsPriceData();
    DailyBonusDataLoader::DailyBonusData();
    OffersDataLoader::OffersData();
    FortuneWheelDataLoader::FortuneWheelData();
  }

  // Posts through the client and returns the answer (mode None answers within Post; other
  // modes step frames until it arrives).
  template <class T>
  T Post(const std::string& endpoint, FormData data = {}) {
    std::optional<T> answer;
    net->Post<T>(endpoint, std::move(data), [&](const T& a) { answer = a; });
    EXPECT_TRUE(StepUntilIdle([&] { return answer.has_value(); })) << endpoint << " was never answered";
    return answer.value_or(T{});
  }

  // Logs in and makes the answer's profile the current one, as the login step does.
  APILoginMessage Login() {
    APILoginMessage a = Post<APILoginMessage>("login");
    EXPECT_EQ(a.Code, 200);
    UserData profile;
    std::string error;
    EXPECT_TRUE(a.ReadContent(profile, &error)) << error;
    users->SetUserData(profile);
    return a;
  }

  // Steps frames (pumping the sockets) until `done` holds; true when it does.
  bool StepUntilIdle(const std::function<bool()>& done, int maxFrames = 20000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      if (engine::Http::PendingCount() > 0) engine::Http::PumpUntilIdle(0.002);
      Step();
    }
    return done();
  }

  // The profile as the server keeps it.
  virtual UserData StoredProfile() { return server.Load(); }

  // A new process over the same data folder: a new engine and store connection, the run's
  // caches empty, new singletons.
  void Restart() {
    EngineTest::TearDown();
    ForgetConfiguration();
    store.Close();
    OpenStore();
    EngineTest::SetUp();
    StartClient();
  }
  std::string ProfileJson() { return Converter::Write(UserDataManager::UserData()); }

  TempDir folder;
  engine::ManualWallClock clock{kStartTime};
  engine::KeyValueStore store;
  LocalServerImpl server{store};
  FixedBuildConfiguration build;
  FakeInfoWindow window;
  FakeLocalization localization;
  FakeDevice device;
  FakeCurtain curtain;
  FakeScreens screens;
  FakeRewards rewards;
  FakeAnalytics analytics;
  FakeOffersClient offers;
  FakeLeaderboards leaderboards;
  FakeLanguage language;
  FakeLevelLaunch level;
  NetworkHelper* net = nullptr;
  UserDataManager* users = nullptr;
};

}  // namespace inprocess_test
