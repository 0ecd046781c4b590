// Offscreen frames read back pixel by pixel: what is drawn where, not how it looks exactly.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "RenderFixture.h"
#include "engine/backend/OffscreenBackend.h"
#include "engine/backend/Runner.h"
#include "engine/render/Graphics.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

const Color kBackground{0.1f, 0.1f, 0.1f, 1};

class OffscreenTest : public OffscreenRenderTest {
 protected:
  void SetUp() override {
    OffscreenRenderTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // camera would be made on a half-built fixture.
    if (HasFatalFailure()) return;
    cam_ = MakeCamera("Cam", 5);  // 38.4 px per unit
    cam_->backgroundColor = kBackground;
  }
  // Reads the frame drawn last, so Run has to come first. The casts drop the fraction of the
  // projected point.
  Color At(Vector2 world) {
    Vector3 s = cam_->WorldToScreenPoint(world);
    return offscreen_->PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
  }
  // The tolerance absorbs rounding to 8 bits: 0.1 is 25.5 of 255, so it reads back as about 0.098
  // or 0.102. Alpha is not compared.
  static bool IsBackground(Color c) {
    return std::fabs(c.r - kBackground.r) < 0.02f && std::fabs(c.g - kBackground.g) < 0.02f &&
           std::fabs(c.b - kBackground.b) < 0.02f;
  }

  Camera* cam_ = nullptr;
};

TEST_F(OffscreenTest, SpritesLandWhereTheCameraPutsThemInSortingOrder) {
  MakeSprite("Blue", "ChipBlue", "Chips", 0, {0, 0, 0});
  MakeSprite("Red", "ChipRed", "Chips", 0, {2, 0, 0});
  // Same place as Blue but on a lower layer: hidden behind it.
  SpriteRenderer* under = MakeSprite("Under", "ChipGreen", "Cells", 10, {0, 0, 0});
  runner_->Run(1);
  EXPECT_EQ(Screen::width(), kW);
  EXPECT_EQ(offscreen_->FramesDrawn(), 1);

  Color blue = At({0, 0}), red = At({2, 0});
  // Channels are compared with each other, not with exact values, so the checks hold for any
  // clearly blue or red chip.
  EXPECT_GT(blue.b, blue.r + 0.3f);
  EXPECT_GT(blue.b, blue.g + 0.2f);
  EXPECT_GT(red.r, red.b + 0.3f);
  EXPECT_TRUE(IsBackground(At({-2, 3})));
  EXPECT_TRUE(IsBackground(At({1, 0})));  // between the chips

  // Raising Under above the chips' layer shows it instead.
  under->sortingLayerName = "Effects";
  // The layer is changed on a live renderer, so this frame also shows that sorting is not fixed
  // when the sprite is made.
  runner_->Run(1);
  Color green = At({0, 0});
  EXPECT_GT(green.g, green.b + 0.2f);
}

TEST_F(OffscreenTest, ColourTintsAndAlphaBlends) {
  SpriteRenderer* hidden = MakeSprite("Hidden", "ChipYellow", "Chips", 0, {-2, 0, 0});
  hidden->color = Color(1, 1, 1, 0);
  SpriteRenderer* half = MakeSprite("Half", "ChipYellow", "Chips", 0, {0, 0, 0});
  half->color = Color(1, 1, 1, 0.5f);
  SpriteRenderer* tinted = MakeSprite("Tinted", "ChipYellow", "Chips", 0, {2, 0, 0});
  tinted->color = Color(0, 0, 1, 1);  // yellow times blue: almost nothing left but blue
  runner_->Run(1);
  EXPECT_TRUE(IsBackground(At({-2, 0})));
  Color h = At({0, 0});
  // For a chip whose red is near 1, half alpha over 0.1 gives about 0.55, inside both bounds. An
  // opaque chip would break the upper one, an undrawn chip the lower.
  EXPECT_GT(h.r, kBackground.r + 0.2f);
  EXPECT_LT(h.r, 0.9f);  // half way between background and the chip
  Color t = At({2, 0});
  EXPECT_LT(t.r, 0.05f);
  EXPECT_LT(t.g, 0.05f);
}

TEST_F(OffscreenTest, ScaleAndFlipChangeTheDrawnArea) {
  SpriteRenderer* wide = MakeSprite("Wide", "ChipGreen", "Chips", 0, {0, 2, 0});
  wide->transform()->localScale = {-3, 1, 1};  // mirrored and three units wide
  runner_->Run(1);
  // Both sides are sampled because a negative scale must mirror the sprite about its centre, not
  // drop it or shift it to one side.
  EXPECT_FALSE(IsBackground(At({1.0f, 2})));
  EXPECT_FALSE(IsBackground(At({-1.0f, 2})));
  EXPECT_TRUE(IsBackground(At({0, 2.6f})));
  // Undoing the scale, 1.3 / 3 is 0.43 of a unit from the centre, already past the visible part of
  // the chip, while 1.0 / 3 = 0.33 is still inside it.
  EXPECT_TRUE(IsBackground(At({1.3f, 2})));
}

TEST_F(OffscreenTest, PassesDrawAfterTheCamerasAndNoCameraMeansBlack) {
  MakeSprite("Chip", "ChipBlue", "Chips");
  // Magenta in a 20x20 corner, away from the chip in the centre, so the pixel at (5, 5) can only
  // get this colour from the pass.
  uint64_t pass = Graphics::AddPass(10, [](IDrawSurface& s) { s.FillRect({0, 0}, {20, 20}, Color(1, 0, 1, 1)); });
  runner_->Run(1);
  Color c = offscreen_->PixelAt(5, 5);
  EXPECT_NEAR(c.r, 1, 0.01f);
  EXPECT_NEAR(c.g, 0, 0.01f);
  // Passes are registered through static calls, not on the runner, so this one is taken out by its
  // id before the next frame.
  Graphics::RemovePass(pass);

  Destroy(cam_->gameObject());
  runner_->Run(1);
  // The chip still exists at this pixel, but with no camera neither it nor kBackground may show.
  c = offscreen_->PixelAt(kW / 2, kH / 2);
  EXPECT_EQ(c, Color(0, 0, 0, 1));
}

TEST_F(OffscreenTest, ScreenshotIsAPngOfTheLastFrame) {
  MakeSprite("Chip", "ChipRed", "Chips");
  MakeSprite("Tile", "Box_3", "Chips", 0, {0, 2, 0});
  runner_->Run(3, true);
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("shot_test_" + std::to_string(::getpid()));
  // The test creates neither directory, so SaveScreenshot has to make the whole path.
  fs::path file = dir / "nested" / "frame.png";
  std::string error;
  ASSERT_TRUE(runner_->SaveScreenshot(file.string(), error)) << error;
  SDL_Surface* img = IMG_Load(file.c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, kW);
  EXPECT_EQ(img->h, kH);
  // The loaded PNG may have another pixel layout. Converting it first makes each pixel four bytes,
  // as the uint32_t read below needs.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  int drawn = 0;
  for (int y = 0; y < rgba->h; ++y)
    for (int x = 0; x < rgba->w; ++x) {
      uint8_t r, g, b, a;
      // The pitch is in bytes and may include padding, so the row offset comes from it and not
      // from the width.
      SDL_GetRGBA(static_cast<uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x], rgba->format, &r, &g, &b, &a);
      if (!IsBackground(Color(r / 255.0f, g / 255.0f, b / 255.0f))) ++drawn;
    }
  // One sprite covers at most about 38.4 * 38.4 = 1475 px, so passing 1500 takes both.
  EXPECT_GT(drawn, 1500);  // two sprites of about 38x38 px
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(img);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "nested"), fs::directory_iterator{}), 1);
  fs::remove_all(dir);

  // Directories cannot be created under /proc, which makes the save fail even for root.
  EXPECT_FALSE(runner_->SaveScreenshot("/proc/no/such/place.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
