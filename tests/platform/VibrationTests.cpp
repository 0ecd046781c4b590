#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "platform/vibration/VibrationController.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

class VibrationTest : public PlatformTest {
 public:
  void SetUp() override {
    PlatformTest::SetUp();
    VibrationController::plugin = &vibrator;
    LoadConfiguration();
    Login();
  }
  void TearDown() override {
    VibrationController::plugin = nullptr;
    PlatformTest::TearDown();
  }
  // Reads the stored profile, not the controller's own state, so a change that stayed in memory
  // would show here.
  int StoredSetting() { return StoredProfile().Settings->VibrationEnabled; }
  VibratorStandIn vibrator;
};

TEST_F(VibrationTest, SwitchingOnVibratesOnceAsASampleAndEveryChangeReachesTheServer) {
  ASSERT_TRUE(VibrationController::VibrationEnabled());  // a fresh profile has it on
  VibrationController::SetVibrationState(false);
  EXPECT_FALSE(VibrationController::VibrationEnabled());
  EXPECT_TRUE(vibrator.patterns.empty());
  EXPECT_EQ(StoredSetting(), 0);

  VibrationController::Vibrate({0, 50, 100, 50});
  EXPECT_TRUE(vibrator.patterns.empty()) << "the setting is off: the plugin is not touched";
  VibrationController::PatternVibrate({0, 30});
  EXPECT_EQ(vibrator.patterns.size(), 1u) << "regardless of the setting";

  VibrationController::SetVibrationState(true);
  EXPECT_EQ(StoredSetting(), 1);
  ASSERT_EQ(vibrator.patterns.size(), 2u);
  // Index 0 holds the PatternVibrate call above, so the sample from switching on is index 1.
  EXPECT_EQ(vibrator.patterns[1], (std::vector<int64_t>{0, 200}));
  VibrationController::Vibrate({0, 50, 100, 50});
  EXPECT_EQ(vibrator.patterns.back(), (std::vector<int64_t>{0, 50, 100, 50}));
}

TEST_F(VibrationTest, TheToggleShowsTheStateAndFlipsIt) {
  engine::GameObject* go = engine::GameObject::Create("VibroButton");
  go->SetActive(false);
  engine::GameObject* off = engine::GameObject::Create("Off", go->transform());
  engine::GameObject* on = engine::GameObject::Create("On", go->transform());
  auto* button = go->AddComponent<VibrationSettingsButton>();
  button->vibroOffIcon = off;
  button->vibroOnIcon = on;
  // Activated only after both icons are assigned; the expectations that follow need no click, so
  // activation itself must show the state.
  go->SetActive(true);
  EXPECT_FALSE(off->activeSelf());
  EXPECT_TRUE(on->activeSelf());
  button->OnClick();
  EXPECT_TRUE(off->activeSelf());
  EXPECT_FALSE(on->activeSelf());
  EXPECT_EQ(StoredSetting(), 0);
  EXPECT_TRUE(vibrator.patterns.empty());
  button->OnClick();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_EQ(vibrator.patterns.size(), 1u);
}

}  // namespace
}  // namespace platform_test
