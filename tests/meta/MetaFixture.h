// The in-process server with a signed-in new player, ready for the meta layer: configuration
// read, the rewards queue empty, the launcher's screen gone.
#pragma once

#include "engine/backend/Input.h"
#include "meta/MetaRewards.h"
#include "server/UserDataManager.h"
#include "shell/Launcher.h"
#include "tests/inprocess/InProcessFixture.h"

class MetaTest : public inprocess_test::InProcessTest {
 public:
  void SetUp() override {
    InProcessTest::SetUp();
    LoadConfiguration();
    Login();
    MetaRewards::Queue().Clear();
    Launcher::launchScreenIsActive = false;
  }
  void TearDown() override {
    MetaRewards::Queue().Clear();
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
