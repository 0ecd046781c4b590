// A headless engine with a key-value store of its own, a RELEASE build (a missing
// "TutorialIsOff" means tutorials on) and a tutorial manager on the shipped table whose player
// is `player`.
#pragma once

#include <memory>

#include "match/live/BoardScene.h"
#include "field/DataParser.h"
#include "engine/core/Time.h"
#include "engine/io/KeyValueStore.h"
#include "io/TempDir.h"
#include "engine/core/Scene.h"
#include "level/GameScene.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "level/TutorialManager.h"
#include "client/ServerServices.h"
#include "client/UserDataManager.h"
#include "shell/BuildConfiguration.h"
#include "support/EngineFixture.h"

class TutorialTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(store.Open(dir / "prefs.sqlite"));
    ServerServices::store = &store;
    build = std::make_shared<BuildConfiguration>();
    build->buildMode = BuildMode::RELEASE;
    BuildConfiguration::SetInstance(build);
    ServerServices::build = build.get();
  }
  void TearDown() override {
    EngineTest::TearDown();
    TutorialManager::editorPlayMode = false;
    BuildConfiguration::SetInstance(nullptr);
    ServerServices::build = nullptr;
    ServerServices::store = nullptr;
    store.Close();
  }
  TutorialManager& Manager() {
    TutorialManager* m = TutorialManager::Ensure();
    m->playerState = [this] { return player; };
    return *m;
  }
  void StepSeconds(double seconds) {
    const double end = engine::Time::GameTime() + seconds;
    while (engine::Time::GameTime() < end - 1e-6) Step();
  }
  static Tutorial* Find(TutorialManager& m, int id) {
    for (Tutorial& t : m.tutorials)
      if (t.id == id) return &t;
    return nullptr;
  }

  TempDir dir;
  engine::KeyValueStore store;
  std::shared_ptr<BuildConfiguration> build;
  TutorialPlayerState player;
};

// The same with a shipped content level opened in the game scene as a level start does.
class TutorialLevelFixture : public TutorialTest {
 protected:
  void TearDown() override {
    GameScene::levelOverride.reset();
    TutorialTest::TearDown();
  }
  GameScene* Open(int level) {
    auto record = std::make_shared<GameFieldSaveData>();
    std::string error;
    EXPECT_TRUE(DataParser::ReadLevelFile(BoardScene::LevelPath(level), *record, error)) << error;
    GameScene::levelOverride = record;
    GameScene* scene = engine::GameObject::Create("Game")->AddComponent<GameScene>();
    Step();
    return scene;
  }
  // The level in the shipped game scene, with its game screen and booster buttons, for a
  // profile at that level that owns one booster of each kind.
  GameScene* OpenWithBoosters(int level) {
    UserData profile;
    profile.GameLevel = level;
    profile.Boosters = UserBoosters{};
    profile.Boosters->HammerBooster = profile.Boosters->HandBooster = 1;
    profile.Boosters->VerticalLineBooster = profile.Boosters->HorizontalLineBooster = 1;
    UserDataManager* users = UserDataManager::Instance();
    if (!users) users = UserDataManager::Create();
    users->SetUserData(profile);
    auto record = std::make_shared<GameFieldSaveData>();
    std::string error;
    EXPECT_TRUE(DataParser::ReadLevelFile(BoardScene::LevelPath(level), *record, error)) << error;
    GameScene::levelOverride = record;
    EXPECT_TRUE(engine::SceneManager::LoadScene("GameScene"));
    Step();
    return LevelAutoplay::RunningGameScene();
  }
};
