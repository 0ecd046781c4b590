// Frames that change nothing on screen are not drawn, and what stays on the surface is exactly
// what drawing them would have given; every kind of change is drawn in the frame it happens.
#include <SDL.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/anim/Particles.h"
#include "engine/anim/Tween.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImGuiHost.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {


// A tools window while `open`.
struct ToolWindow : Component {
  bool open = false;
  int counter = 0;
  void Update() override {
    if (!open || !ImGuiHost::Use()) return;
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(150, 80));
    ImGui::Begin("Tools");
    ImGui::Text("%d", counter);
    ImGui::End();
  }
};

class IdleFramesTest : public OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (HasFatalFailure()) return;
    ui::Install(Eng(), &runner_->backend());
    MakeCamera("Cam", 5)->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
    sprite_ = MakeSprite("Chip", "ChipBlue", "Default", 0, {-1, -2, 0});
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    group_ = canvas->AddComponent<CanvasGroup>();
    image_ = Element(canvas, "Image", {20, 20}, {60, 60})->gameObject()->AddComponent<Image>();
    image_->sprite = "ChipRed";
    text_ = Element(canvas, "Label", {20, 120}, {180, 40})->gameObject()->AddComponent<Text>();
    text_->text = "Score 10";
    text_->fontSize = 30;
    tools_ = GameObject::Create("Tools")->AddComponent<ToolWindow>();
  }
  void TearDown() override {
    ui::Uninstall();
    OffscreenRenderTest::TearDown();
  }
  static RectTransform* Element(GameObject* parent, const std::string& name, Vector2 topLeft, Vector2 size) {
    auto* rt = GameObject::Create(name, parent->transform())->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({topLeft.x, -topLeft.y});
    return rt;
  }
  std::vector<uint8_t> Pixels() const {
    SDL_Surface* s = offscreen_->surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
  }
  // Runs frames until one draws nothing; false if none of `limit` frames was idle.
  bool RunUntilIdle(int limit = 10) {
    for (int i = 0; i < limit; ++i) {
      runner_->Run(1);
      if (!offscreen_->LastFrameDrawn()) return true;
    }
    return false;
  }
  // What is on the surface equals a frame drawn now from scratch.
  void ExpectKeptFrameIsCurrent(const std::string& what) {
    std::vector<uint8_t> kept = Pixels();
    offscreen_->SetDrawUnchanged(true);
    runner_->Run(1);
    offscreen_->SetDrawUnchanged(false);
    EXPECT_TRUE(offscreen_->LastFrameDrawn());
    EXPECT_TRUE(kept == Pixels()) << what << ": the kept frame differs from a frame drawn anew";
  }

  SpriteRenderer* sprite_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Image* image_ = nullptr;
  Text* text_ = nullptr;
  ToolWindow* tools_ = nullptr;
};

TEST_F(IdleFramesTest, AnUnchangedSceneIsDrawnOnceAndKeptAsDrawn) {
  ASSERT_TRUE(RunUntilIdle());
  int drawn = offscreen_->FramesDrawn();
  EXPECT_GE(drawn, 1);
  runner_->Run(30);
  EXPECT_EQ(offscreen_->FramesDrawn(), drawn) << "idle frames drew";
  ExpectKeptFrameIsCurrent("idle scene");
}

TEST_F(IdleFramesTest, EveryKindOfChangeIsDrawnInItsFrame) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"sprite moved", [&] { sprite_->transform()->localPosition = {1, -2, 0}; }},
      {"sprite recoloured", [&] { sprite_->color = {1, 1, 0, 1}; }},
      {"sprite faded", [&] { sprite_->color.a = 0.5f; }},
      {"sprite swapped", [&] { sprite_->sprite = "ChipGreen"; }},
      {"image recoloured", [&] { image_->color = {0, 1, 0, 1}; }},
      {"image filled less", [&] {
         image_->type = ImageType::Filled;
         image_->fillAmount = 0.5f;
       }},
      {"image moved", [&] { image_->rectTransform()->SetAnchoredPosition({40, -20}); }},
      {"text changed", [&] { text_->text = "Score 11"; }},
      {"text recoloured", [&] { text_->color = {1, 0, 0, 1}; }},
      {"canvas faded", [&] { group_->alpha = 0.4f; }},
      {"ImGui window opened", [&] { tools_->open = true; }},
      {"ImGui window changed", [&] { tools_->counter = 7; }},
      {"ImGui window closed", [&] { tools_->open = false; }},
      // The image's middle is at (-2.55, 4.74) in the world.
      {"sprite moved under the image", [&] { sprite_->transform()->localPosition = {-2.55f, 4.74f, 0}; }},
      {"sprite raised over the UI", [&] { sprite_->sortingLayerName = "OverUIEffects"; }},
      {"sprite moved over the UI", [&] { sprite_->transform()->localPosition = {-2.45f, 4.64f, 0}; }},
  };
  ASSERT_TRUE(RunUntilIdle());
  for (const Case& c : cases) {
    std::vector<uint8_t> before = Pixels();
    int drawn = offscreen_->FramesDrawn();
    c.change();
    runner_->Run(1);
    EXPECT_EQ(offscreen_->FramesDrawn(), drawn + 1) << c.what << " was not drawn in its frame";
    EXPECT_FALSE(before == Pixels()) << c.what << " left the picture as it was";
    ASSERT_TRUE(RunUntilIdle()) << c.what << ": frames keep drawing after the change";
    ExpectKeptFrameIsCurrent(c.what);
  }
}

TEST_F(IdleFramesTest, RunningTweensAndParticlesDrawEveryFrameThenStop) {
  ASSERT_TRUE(RunUntilIdle());
  Tweens::Move(sprite_->transform(), {2, 2, 0}, 0.25f);
  int drawn = offscreen_->FramesDrawn();
  runner_->Run(10);
  // The tween steps from the frame after its creation.
  EXPECT_GE(offscreen_->FramesDrawn(), drawn + 9);
  ASSERT_TRUE(RunUntilIdle(30)) << "the finished tween keeps frames drawing";
  ExpectKeptFrameIsCurrent("after the tween");

  auto* ps = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  ps->Emit(20);
  drawn = offscreen_->FramesDrawn();
  runner_->Run(5);
  EXPECT_EQ(offscreen_->FramesDrawn(), drawn + 5);
}

}  // namespace
