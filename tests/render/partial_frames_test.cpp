// Frames drawn only where they changed leave exactly what a whole frame would: a sprite moving
// under a full-screen sliced panel makes thin changed areas, and the panel is drawn in each.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

class PartialFramesTest : public RenderTest {
 protected:
  static constexpr int kW = 1080, kH = 1920;  // a panel over most of it is larger than a megapixel
  void SetUp() override {
    RenderTest::SetUp();
    auto backend = std::make_unique<OffscreenBackend>(kW, kH);
    offscreen_ = backend.get();
    runner_ = std::make_unique<Runner>(Eng(), std::move(backend));
    std::string error;
    ASSERT_TRUE(runner_->Open(error)) << error;
    ui::Install(Eng(), &runner_->backend());
  }
  void TearDown() override {
    ui::Uninstall();
    runner_.reset();
    RenderTest::TearDown();
  }
  std::vector<uint8_t> Pixels() const {
    SDL_Surface* s = offscreen_->surface();
    const auto* p = static_cast<const uint8_t*>(s->pixels);
    return {p, p + static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h)};
  }
  OffscreenBackend* offscreen_ = nullptr;
  std::unique_ptr<Runner> runner_;
};

TEST_F(PartialFramesTest, ASpriteMovingUnderAFullScreenPanelLeavesWhatAWholeFrameDraws) {
  MakeCamera("Cam", 5)->backgroundColor = {0.1f, 0.3f, 0.1f, 1};
  SpriteRenderer* mist = MakeSprite("Mist", "ChipBlue", "Default", 0, {0.3f, -1.2f, 0});
  mist->transform()->localScale = {3, 0.6f, 1};
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  auto* rt = GameObject::Create("Panel", canvas->transform())->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({-40, -40});
  Image* panel = rt->gameObject()->AddComponent<Image>();
  panel->sprite = "ChipViolet";
  panel->type = ImageType::Sliced;
  panel->border = {6, 6, 6, 6};
  runner_->Run(3);
  int partial = 0;
  for (int step = 0; step < 12; ++step) {
    Transform* t = mist->transform();
    t->localPosition = t->localPosition + Vector3{0.013f * static_cast<float>(step % 5), 0.021f, 0};
    runner_->Run(1);
    ASSERT_TRUE(offscreen_->LastFrameDrawn()) << step;
    if (offscreen_->LastDrawnPixels() >= static_cast<long long>(kW) * kH) continue;
    ++partial;
    // The same state drawn whole (no time passes) gives the same bytes.
    std::vector<uint8_t> kept = Pixels();
    offscreen_->SetDrawUnchanged(true);
    offscreen_->Render();
    offscreen_->SetDrawUnchanged(false);
    ASSERT_TRUE(kept == Pixels()) << "step " << step << ": the areas drawn differ from a frame drawn whole";
  }
  EXPECT_GE(partial, 5) << "the moves were drawn whole";
}

}  // namespace
