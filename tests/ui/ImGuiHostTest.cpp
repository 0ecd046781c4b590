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
  bool open = true;
  bool sawFrame = false;
  int clicks = 0;
  void Update() override {
    if (!open || !ImGuiHost::Use()) return;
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

TEST_F(UiTest, ImGuiExistsOnlyWhileAToolWindowIsOpen) {
  ASSERT_TRUE(ImGuiHost::Start(ImGuiHost::Mode::Null));
  Step(3);
  EXPECT_FALSE(ImGuiHost::HasContext());
  EXPECT_EQ(ImGuiHost::FrameCount(), 0);

  auto* tools = GameObject::Create("Tools")->AddComponent<Tools>();
  MoveTo({100, 1920 - 100});
  Step(3);
  EXPECT_TRUE(ImGuiHost::HasContext());
  EXPECT_TRUE(tools->sawFrame);
  EXPECT_TRUE(ImGuiHost::WantCaptureMouse());

  // Closed: no more frames, the pointer is the UI's at once, and the context goes in time.
  tools->open = false;
  int frames = ImGuiHost::FrameCount();
  Step(2);
  EXPECT_EQ(ImGuiHost::FrameCount(), frames + 1);
  EXPECT_FALSE(ImGuiHost::FrameActive());
  EXPECT_FALSE(ImGuiHost::WantCaptureMouse());
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Step(ImGuiHost::kIdleFramesBeforeRelease);
  EXPECT_FALSE(ImGuiHost::HasContext());

  // Opened again: a new context, and the window draws again.
  tools->open = true;
  tools->sawFrame = false;
  Step(2);
  EXPECT_TRUE(ImGuiHost::HasContext());
  EXPECT_TRUE(tools->sawFrame);
  ImGuiHost::Shutdown();
  EXPECT_FALSE(ImGuiHost::HasContext());
}
