#include <gtest/gtest.h>

#include <imgui.h>

#include "engine/ui/ImGuiHost.h"
#include "harness/pickers/StandInPickers.h"
#include "client/IBuildConfiguration.h"
#include "client/ServerServices.h"
#include "shell/AppContext.h"
#include "ui/UiFixture.h"

namespace {

TEST_F(UiTest, TheStandInWindowDrawsEveryRegisteredPickerInDeveloperBuildsOnly) {
  FixedBuildConfiguration build;
  ServerServices::build = &build;
  build.buildMode = BuildMode::RELEASE;
  EXPECT_EQ(StandInPickerWindow::Install(), nullptr);
  build.buildMode = BuildMode::DEVELOPER;

  EXPECT_EQ(StandInPickers::All().count("Ad network"), 1u);
  EXPECT_EQ(StandInPickers::All().count("Store"), 1u);
  EXPECT_EQ(StandInPickers::All().count("Social sign-in"), 1u);
  EXPECT_EQ(StandInPickers::All().count("Apple sign-in"), 1u);
  int drawn = 0;
  // The callback captures a local by reference, so it has to be unregistered before the test ends.
  StandInPickers::Register("Sign-in", [&] {
    ++drawn;
    ImGui::TextUnformatted("next: success");
  });
  ASSERT_TRUE(engine::ImGuiHost::Start(engine::ImGuiHost::Mode::Null));
  ASSERT_NE(StandInPickerWindow::Install(), nullptr);
  Step(3);
  // Three frames are stepped but two draws suffice, which leaves one frame for the window to
  // start.
  EXPECT_GE(drawn, 2);
  StandInPickers::Unregister("Sign-in");
  engine::ImGuiHost::Shutdown();
  AppContext::Reset();
}

}  // namespace
