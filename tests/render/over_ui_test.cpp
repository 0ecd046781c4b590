// Sprites on the layers above "UI" draw over the canvases; every other layer draws under them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

const Color kPanel{1, 0, 1, 1};

class OverUiTest : public OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    if (HasFatalFailure()) return;
    // Comes after the base SetUp because the UI is handed the backend of the runner made there.
    ui::Install(Eng(), &runner_->backend());
    cam_ = MakeCamera("Cam", 5);
  }
  void TearDown() override {
    // Undone in reverse order: the UI holds a pointer to the runner's backend, so it goes before
    // the base class tears down.
    ui::Uninstall();
    OffscreenRenderTest::TearDown();
  }
  // A canvas whose one opaque image covers the middle half of the screen.
  void MakePanel(RenderMode mode) {
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = mode;
    canvas->worldCamera = cam_;
    canvas->planeDistance = 5;
    auto* rt = GameObject::Create("Panel", root->transform())->AddComponent<RectTransform>();
    // Anchors at a quarter and three quarters with no size delta stretch the panel over half of
    // each side, so the centre pixel lies inside it.
    rt->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    rt->SetSizeDelta({0, 0});
    rt->gameObject()->AddComponent<Image>()->color = kPanel;
  }
  // The panel and a chip at the default position both cover this pixel, so its colour tells which
  // was drawn last.
  Color Centre() const { return offscreen_->PixelAt(kW / 2, kH / 2); }
  static bool IsPanel(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; }
  // Cannot hold together with IsPanel: the panel's blue of 1 is not above its red of 1 plus 0.3.
  static bool IsBlueChip(Color c) { return c.b > c.r + 0.3f && c.b > c.g + 0.2f; }

  Ref<Camera> cam_;
};

TEST_F(OverUiTest, LayersAfterUiDrawOverTheCanvasesAndTheRestUnder) {
  SortingLayers::Add("Debug");  // appended layers come after "UI" too
  struct Case {
    const char* layer;
    RenderMode mode;
    bool overPanel;
  };
  const std::vector<Case> cases = {
      {"OverUIEffects", RenderMode::ScreenSpaceOverlay, true},
      {"Debug", RenderMode::ScreenSpaceOverlay, true},
      {"OverUIEffects", RenderMode::ScreenSpaceCamera, true},
      {"Default", RenderMode::ScreenSpaceOverlay, false},
      {"UI", RenderMode::ScreenSpaceOverlay, false},
      {"Effects", RenderMode::ScreenSpaceCamera, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.layer) + (c.mode == RenderMode::ScreenSpaceCamera ? ", camera canvas" : ", overlay"));
    MakePanel(c.mode);
    SpriteRenderer* chip = MakeSprite("Chip", "ChipBlue", c.layer);
    runner_->Run(1);
    Color at = Centre();
    EXPECT_EQ(IsBlueChip(at), c.overPanel);
    // Checked as well as the chip, since a frame showing neither would otherwise pass the rows
    // that expect the chip to be hidden.
    EXPECT_EQ(IsPanel(at), !c.overPanel);
    Destroy(chip->gameObject());
    // The canvas is looked up by name, so each case removes its own before the next makes another
    // with the same name.
    Destroy(GameObject::Find("Canvas"));
    runner_->Run(1);
  }
}

TEST_F(OverUiTest, OverUiSpritesKeepTheirSortingOrderAndComeBeforeLaterPasses) {
  MakePanel(RenderMode::ScreenSpaceOverlay);
  // Made before Blue but given the higher order, so drawing in order of creation would leave Blue
  // on top and fail.
  MakeSprite("Green", "ChipGreen", "OverUIEffects", 1);
  MakeSprite("Blue", "ChipBlue", "OverUIEffects", 0);
  runner_->Run(1);
  Color at = Centre();
  EXPECT_GT(at.g, at.b + 0.2f) << "the higher sorting order draws last";

  // Uses kOverUiOrder itself, not a value above it: even at that order an added pass must paint
  // over the sprites. The yellow fill covers the whole screen, so no green or blue may be left at
  // the centre.
  uint64_t pass = Graphics::AddPass(Graphics::kOverUiOrder, [](IDrawSurface& s) {
    s.FillRect({0, 0}, {static_cast<float>(kW), static_cast<float>(kH)}, Color(1, 1, 0, 1));
  });
  runner_->Run(1);
  at = Centre();
  EXPECT_GT(at.r, 0.9f);
  EXPECT_GT(at.g, 0.9f);
  EXPECT_LT(at.b, 0.1f);
  Graphics::RemovePass(pass);
}

TEST_F(OverUiTest, PassesBeforeTheOverUiSpritesMayDestroyHideOrThrow) {
  MakePanel(RenderMode::ScreenSpaceOverlay);
  struct Case {
    const char* what;
    std::function<void(SpriteRenderer*)> change;
    bool chipDrawn;
  };
  const std::vector<Case> cases = {
      {"destroys the chip", [](SpriteRenderer* r) { Destroy(r->gameObject()); }, false},
      {"hides the chip", [](SpriteRenderer* r) { r->gameObject()->SetActive(false); }, false},
      {"disables the chip", [](SpriteRenderer* r) { r->SetEnabled(false); }, false},
      {"destroys the camera", [this](SpriteRenderer*) { Destroy(cam_->gameObject()); }, false},
      {"throws", [](SpriteRenderer*) { throw std::runtime_error("broken pass"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case that destroys the camera leaves this Ref null, so the next case needs a new one.
    // The other cases keep theirs.
    if (!cam_) cam_ = MakeCamera("Cam", 5);
    // Held as a Ref because some cases destroy the chip during the frame, and the tests of chip
    // below must then see null.
    Ref<SpriteRenderer> chip = MakeSprite("Chip", "ChipBlue", "OverUIEffects");
    // Changes things in the walk that draws, between the cameras and the sprites over the UI;
    // a throw comes in the walk that signs as well.
    bool armed = true;
    uint64_t pass = Graphics::AddPass(Graphics::kUiPassOrder + 1, [&](IDrawSurface& s) {
      // The throwing case is recognised by chipDrawn, as the only row where it is true. A new row
      // that keeps the chip without throwing would need a flag of its own.
      bool throws = c.chipDrawn;
      // Signature() is null in the walk that draws. Waiting for it means the frame was signed with
      // the chip still present, and the change lands just before the chip's turn.
      if (armed && chip && (!s.Signature() || throws)) c.change(chip.Get());
    });
    LogCapture log(false);
    runner_->Run(1);
    armed = false;
    // The change has to count within this same frame, not the next one. After a throw the
    // remaining passes must still run, so the chip appears.
    EXPECT_EQ(IsBlueChip(Centre()), c.chipDrawn);
    if (c.chipDrawn) {
      EXPECT_TRUE(log.Contains("broken pass"));
      // With armed off the pass does nothing and the scene is as before, so a rise in the count
      // comes from the failed signing, not from a change.
      int drawn = offscreen_->FramesDrawn();
      runner_->Run(1);
      EXPECT_EQ(offscreen_->FramesDrawn(), drawn + 1) << "a frame a pass failed to sign is drawn again";
    }
    // The lambda captures c, armed and chip by reference, so it must be gone before this iteration
    // ends.
    Graphics::RemovePass(pass);
    if (chip) Destroy(chip->gameObject());
    runner_->Run(1);  // shows the frame without the chip, so the next case's frame differs
  }
}

}  // namespace
