#include <imgui.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ImGuiHost.h"

using namespace engine;

namespace {
// Opens a tools window at the top-left corner while ImGui runs.
class Tools : public Component {
 public:
  bool sawFrame = false;
  int clicks = 0;
  void Update() override {
    if (!ImGuiHost::FrameActive()) return;
    sawFrame = true;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(400, 300));
    ImGui::Begin("Инструменты");
    if (ImGui::Button("Сохранить")) ++clicks;
    ImGui::End();
  }
};
}  // namespace

TEST_F(UiTest, HeadlessRunsHaveNoImGuiFrame) {
  auto* tools = GameObject::Create("Tools")->AddComponent<Tools>();
  Step(3);
  EXPECT_EQ(ImGuiHost::mode(), ImGuiHost::Mode::None);
  EXPECT_FALSE(tools->sawFrame);
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(UiTest, ImGuiWindowsTakeThePointerFromTheUi) {
  ASSERT_TRUE(ImGuiHost::Start(ImGuiHost::Mode::Null));
  auto* tools = GameObject::Create("Tools")->AddComponent<Tools>();
  Canvas* canvas = MakeCanvas();
  // A button under the ImGui window, top-left of the screen.
  auto* under = MakeImage(canvas, "Under", {-440, 810}, {200, 200})->gameObject()->AddComponent<Button>();
  int uiClicks = 0;
  under->onClick.AddListener([&] { ++uiClicks; });
  Vector2 inWindow{100, 1920 - 100};
  MoveTo(inWindow);
  Step(2);
  EXPECT_TRUE(tools->sawFrame);
  EXPECT_TRUE(ImGuiHost::WantCaptureMouse());
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  Click(inWindow);
  EXPECT_EQ(uiClicks, 0);

  // Away from the window the canvas has the pointer again.
  MoveTo({540, 960});
  Step(2);
  EXPECT_FALSE(ImGuiHost::WantCaptureMouse());
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  ImGuiHost::Shutdown();
  EXPECT_FALSE(ImGuiHost::FrameActive());
}
