// The in-process server with a signed-in new player, ready for the meta layer: configuration
// read, the rewards queue empty, the launcher's screen gone.
#pragma once

#include <string>

#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "shell/AssetBundle.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/LocalizationService.h"
#include "shell/RewardItemsAnimationController.h"
#include "client/UserDataManager.h"
#include "shell/Launcher.h"
#include "tests/inprocess/InProcessFixture.h"

class MetaTest : public inprocess_test::InProcessTest {
 public:
  void SetUp() override {
    InProcessTest::SetUp();
    LoadConfiguration();
    Login();
    RewardItemsAnimationController::ResetForTests();
    Launcher::launchScreenIsActive = false;
  }
  void TearDown() override {
    RewardItemsAnimationController::ResetForTests();
    InProcessTest::TearDown();
  }
  void StepSeconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) Step();
  }
  UserData& Me() { return UserDataManager::UserData(); }
  // A press of the pointer, released in the next frame (no backend here: the events are
  // applied by hand, as the input phase would).
  void Tap() {
    engine::Input::SimulateMouse({540, 400}, 0, true);
    engine::Input::Update();
    Step();
    engine::Input::SimulateMouse({540, 400}, 0, false);
    engine::Input::Update();
    Step();
  }
};

// MetaTest with the shipped first location's bundle and the shipped text table (in English
// unless a test switches), for tests of the meta scene itself.
class MetaSceneFixture : public MetaTest {
 public:
  void SetUp() override {
    MetaTest::SetUp();
    std::string error;
    auto bundle = AssetBundle::LoadFromFolder(
        std::string(MATCH3_SOURCE_DIR) + "/content/bundles/Android/Locations/location1", "Locations/location1", &error);
    ASSERT_TRUE(bundle) << error;
    AssetBundle::Register(bundle);
    engine::GameObject* l = engine::GameObject::Create("Localization");
    l->SetActive(false);
    localization = l->AddComponent<LocalizationService>();
    l->SetActive(true);
    localization->CurrentLanguage("EN");
    localization->UpdateStrings();
  }
  void TearDown() override {
    AssetBundlesLoader::Reset();
    AssetBundle::UnloadAllAssetBundles();
    MetaTest::TearDown();
  }
  LocalizationService* localization = nullptr;
};
