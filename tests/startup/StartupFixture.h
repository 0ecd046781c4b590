// A headless engine for the start-up tests: a fresh persistent folder and key-value store, a
// build configuration set in code, the in-process server, the shipped configuration files, a
// content folder of bundles made by the test, and every static the start-up touches reset
// afterwards (StartupState::Reset).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/CommandLine.h"
#include "engine/core/EventBus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/render/Screen.h"
#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "localserver/LocalServerImpl.h"
#include "client/NetworkHelper.h"
#include "client/ServerParameters.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "protocol/XMLUtil.h"
#include "shell/AssetBundle.h"
#include "shell/AssetBundleArchive.h"
#include "shell/AssetBundleCache.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BuildConfiguration.h"
#include "shell/BusEvents.h"
#include "shell/Launcher.h"
#include "shell/LauncherServices.h"
#include "client/Loader.h"
#include "shell/SceneCurtain.h"
#include "shell/ShellServices.h"
#include "shell/StartupState.h"
#include "support/EngineFixture.h"

// A start-up step driven by the test.
class StepLoader : public Loader {
 public:
  int loads = 0;
  bool finishOnLoad = false;
  void Load() override {
    Loader::Load();
    ++loads;
    if (finishOnLoad) Done();
  }
};

class StartupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::string tmpl = (std::filesystem::temp_directory_path() / "startup_tests_XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    ASSERT_FALSE(dir_.empty());
    engine::Paths::SetPersistentDataPath(dir_ + "/data");
    store.Open(dir_ + "/data/prefs.sqlite");
    ServerServices::store = &store;
    build = std::make_shared<BuildConfiguration>();
    build->gameVersion = "1.4.2";
    build->buildNumber = 7;
    BuildConfiguration::SetInstance(build);
    ServerServices::build = build.get();
    ServerServices::emulator = &server;
    AssetBundleCache::SetFolder(dir_ + "/cache");
    AssetBundlesLoader::shippedBundlesFolder = dir_ + "/shipped";
    engine::Screen::Reset();
  }

  void TearDown() override {
    EngineTest::TearDown();
    StartupState::Reset();
    engine::Screen::Reset();
    store.Close();
    engine::Paths::SetPersistentDataPath("");
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  const std::string& Dir() const { return dir_; }

  // Writes a bundle folder: manifest.json and the files, each (path, text).
  static void WriteBundleFolder(const std::string& folder, const std::vector<AssetBundleArchive::Entry>& files) {
    for (const auto& f : files) ASSERT_TRUE(engine::Paths::WriteFileAtomic(engine::Paths::Join(folder, f.path), f.bytes));
  }

  // A small bundle: a template, a scene and a text asset.
  static std::vector<AssetBundleArchive::Entry> BundleFiles(const std::string& name, const std::string& marker = "v1") {
    return {
        {"manifest.json", R"({"bundle": ")" + name + R"(",
            "templates": {"Badge": "templates/Badge.json"},
            "scenes": {"BundleScene": "scenes/BundleScene.json"},
            "texts": {"Note": "texts/note.txt"}})"},
        {"templates/Badge.json", R"({"name": "Badge"})"},
        {"scenes/BundleScene.json", R"({"name": "BundleScene", "objects": [{"name": "FromBundle"}]})"},
        {"texts/note.txt", marker},
    };
  }

  // Loads the shipped configuration files into the text cache (what the start-up steps do).
  static void LoadShippedConfiguration() {
    for (const char* name : {"eventsData", "moneyEventsData", "eventsBotsData", "movesData", "seasonPassData",
                                    "buildingsPriceData", "dailyBonusData", "bankData", "chestsData",
                                    "fortuneWheelRewardsData", "offersData", "specialOffersData", "maxMetaLevel"}) {
      auto text = engine::Paths::ReadTextFile(engine::Paths::AppDataPath() + "/korrin/XML/" + std::string(name) + ".xml");
      ASSERT_TRUE(text) << name;
      XMLUtil::AddToCache(name, *text);
    }
  }

  // A logged-in player read from the in-process server.
  UserDataManager* Login() {
    LoadShippedConfiguration();
    UserDataManager* users = UserDataManager::Create();
    UserData p = server.Load();
    users->SetUserData(p);
    return users;
  }

  template <class T>
  T* MakeInactive(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->SetActive(false);
    return g->AddComponent<T>();
  }

  // Steps until `done` or `limit` frames; returns the frames run.
  template <class F>
  int StepUntil(F done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      Step();
      ++n;
    }
    return n;
  }

  engine::KeyValueStore store;
  std::shared_ptr<BuildConfiguration> build;
  LocalServerImpl server{store};

 private:
  std::string dir_;
};
