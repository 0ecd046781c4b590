// Sprites drawn through SDL's software renderer land on whole pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlDraw.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;

namespace {

TEST(SdlDrawEdgesTest, SpritesThatMeetAtAFractionalEdgeLeaveNoGap) {
  ASSERT_TRUE(SpriteLibrary::SetPixels("EdgeWhite", 4, 4, std::vector<uint8_t>(4 * 4 * 4, 255)));
  const Vector2 pivot = SpriteLibrary::Get("EdgeWhite").pivot;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 8, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  {
    SdlDrawSurface draw(renderer);
    draw.Clear(Color(0, 0, 0, 1));
    // 10.6 px wide from x = 3.7, the next from where it ends (14.3), the last from 24.9 to 35.5.
    const Vector2 size{10.6f, 8};
    for (float left : {3.7f, 14.3f, 24.9f})
      draw.DrawSprite("EdgeWhite", {left + pivot.x * size.x, pivot.y * size.y}, size, 0, false, false,
                      Color(1, 1, 1, 1));
    SDL_RenderPresent(renderer);
  }
  SDL_LockSurface(surface);
  const auto* row = static_cast<const uint8_t*>(surface->pixels) + 4 * surface->pitch;
  std::string line;
  for (int x = 0; x < 40; ++x) line += row[x * 4] > 128 ? '#' : '.';
  SDL_UnlockSurface(surface);
  EXPECT_EQ(line, "...################################.....");
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  SpriteLibrary::Remove("EdgeWhite");
}

// One colour of a 4x4 sprite, RGBA.
std::vector<uint8_t> Solid(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> px;
  for (int i = 0; i < 16; ++i) px.insert(px.end(), {r, g, b, 255});
  return px;
}

struct SoftwareTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~SoftwareTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  // The red, green and blue of the pixel at (x, y) from the top left, as "r,g,b".
  std::string At(int x, int y) const {
    SDL_LockSurface(surface);
    const auto* p = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
    std::string out = std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    SDL_UnlockSurface(surface);
    return out;
  }
};

TEST(SdlDrawEdgesTest, ASpriteDrawnOnlyUnturnedKeepsNoPlainCopyAndATurnedOneMakesIt) {
  ASSERT_TRUE(SpriteLibrary::SetPixels("CopyRed", 4, 4, Solid(255, 0, 0)));
  SoftwareTarget t;
  ASSERT_NE(t.renderer, nullptr);
  SdlDrawSurface draw(t.renderer);
  draw.Clear(Color(0, 0, 0, 1));
  draw.DrawSprite("CopyRed", {8, 24}, {16, 16}, 0, false, false, Color(1, 1, 1, 1));
  EXPECT_EQ(draw.PlainTextureCount(), 0u);
  EXPECT_EQ(draw.ScaledTextureCount(), 1u);
  EXPECT_EQ(t.At(8, 8), "255,0,0");
  draw.DrawSprite("CopyRed", {24, 8}, {8, 8}, 90, false, false, Color(1, 1, 1, 1));
  draw.DrawSprite("CopyRed", {24, 24}, {8, 8}, 0, true, false, Color(1, 1, 1, 1));
  EXPECT_EQ(draw.PlainTextureCount(), 1u);
  EXPECT_EQ(t.At(24, 24), "255,0,0");
  EXPECT_EQ(t.At(24, 8), "255,0,0");
  SpriteLibrary::Remove("CopyRed");
}

// The scaled copies are keyed by the library's record of a sprite: a record replaced (and its
// memory given to the next one) must never show the old pixels.
TEST(SdlDrawEdgesTest, ASpriteReplacedOrRemovedAndMadeAgainIsDrawnWithItsNewPixels) {
  SoftwareTarget t;
  ASSERT_NE(t.renderer, nullptr);
  SdlDrawSurface draw(t.renderer);
  struct Step {
    const char* how;
    std::vector<uint8_t> pixels;
    const char* seen;
  };
  const Step steps[] = {{"made", Solid(255, 0, 0), "255,0,0"},
                        {"replaced", Solid(0, 0, 255), "0,0,255"},
                        {"removed then made", Solid(0, 255, 0), "0,255,0"},
                        {"replaced by the same", Solid(0, 255, 0), "0,255,0"},
                        {"cleared then made", Solid(255, 255, 0), "255,255,0"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.how);
    if (std::string(s.how) == "removed then made") SpriteLibrary::Remove("CopySwap");
    if (std::string(s.how) == "cleared then made") SpriteLibrary::Clear();
    ASSERT_TRUE(SpriteLibrary::SetPixels("CopySwap", 4, 4, s.pixels));
    for (float turn : {0.0f, 180.0f}) {
      draw.Clear(Color(0, 0, 0, 1));
      draw.DrawSprite("CopySwap", {16, 16}, {16, 16}, turn, false, false, Color(1, 1, 1, 1));
      EXPECT_EQ(t.At(16, 16), s.seen) << "turned " << turn;
    }
  }
  SpriteLibrary::Remove("CopySwap");
}

// A sprite far larger than the screen is drawn from the texels under the screen only: the same
// texels land where the whole sprite would put them.
TEST(SdlDrawEdgesTest, ASpriteFarLargerThanTheScreenShowsTheTexelsUnderTheScreen) {
  std::vector<uint8_t> px;  // texel (col, row) from the top left is (60 col, 60 row, 0)
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) px.insert(px.end(), {uint8_t(60 * col), uint8_t(60 * row), 0, 255});
  ASSERT_TRUE(SpriteLibrary::SetPixels("HugeQuads", 4, 4, px));
  SoftwareTarget t;
  ASSERT_NE(t.renderer, nullptr);
  SdlDrawSurface draw(t.renderer);
  // Centred on the screen, texels of 1000 px: the edge between columns 1 and 2 (and rows 1 and
  // 2) is the screen's middle, give or take SDL's nearest-pixel steps (under 1% of a texel; the
  // whole sprite drawn at once puts it past the screen's edge).
  for (Color tint : {Color(1, 1, 1, 1), Color(1, 1, 1, 0.5f)}) {
    SCOPED_TRACE(tint.a);
    draw.Clear(Color(0, 0, 0, 1));
    draw.DrawSprite("HugeQuads", {16, 16}, {4000, 4000}, 0, false, false, tint);
    const std::string a = tint.a < 1 ? "30,30,0" : "60,60,0", b = tint.a < 1 ? "60,30,0" : "120,60,0",
                      c = tint.a < 1 ? "30,60,0" : "60,120,0";
    EXPECT_EQ(t.At(1, 1), a);
    EXPECT_EQ(t.At(14, 14), a);
    EXPECT_EQ(t.At(30, 1), b);
    EXPECT_EQ(t.At(1, 30), c);
  }
  SpriteLibrary::Remove("HugeQuads");
}

TEST(SdlDrawEdgesTest, OnlyADrawFarLargerThanTheScreenIsNarrowed) {
  ASSERT_TRUE(SpriteLibrary::SetPixels("HugeRed", 4, 4, Solid(255, 0, 0)));
  SoftwareTarget t;
  ASSERT_NE(t.renderer, nullptr);
  SDL_Texture* tex = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4);
  ASSERT_NE(tex, nullptr);
  SDL_Rect part{};
  SDL_FRect normal{-8, -8, 48, 48};  // crosses the edges, but 2.25 screens: left whole
  EXPECT_FALSE(SdlDrawSurface::VisiblePart(tex, 32, 32, normal, part));
  EXPECT_EQ(normal.w, 48);
  SDL_FRect atFour{0, 0, 64, 64};  // exactly 4 screens: left whole
  EXPECT_FALSE(SdlDrawSurface::VisiblePart(tex, 32, 32, atFour, part));
  SDL_FRect huge{-100, -100, 400, 400};  // texels of 100 px, the screen under texel (1, 1)
  ASSERT_TRUE(SdlDrawSurface::VisiblePart(tex, 32, 32, huge, part));
  EXPECT_EQ(part.x, 1);
  EXPECT_EQ(part.y, 1);
  EXPECT_EQ(part.w, 1);
  EXPECT_EQ(part.h, 1);
  EXPECT_FLOAT_EQ(huge.x, 0);
  EXPECT_FLOAT_EQ(huge.w, 100);
  SDL_FRect away{-1000, -1000, 400, 400};  // entirely off the screen
  EXPECT_FALSE(SdlDrawSurface::VisiblePart(tex, 32, 32, away, part));
  SDL_DestroyTexture(tex);
  SpriteLibrary::Remove("HugeRed");
}

class SdlDrawCacheTest : public RenderTest {};

// A spark that grows a pixel a frame makes a copy per size: the copies of sizes gone by are
// dropped, the ones still drawn stay.
TEST_F(SdlDrawCacheTest, CopiesOfSizesNoLongerDrawnAreDroppedAndTheDrawnOnesKept) {
  ASSERT_TRUE(SpriteLibrary::SetPixels("CacheSteady", 4, 4, Solid(255, 0, 0)));
  ASSERT_TRUE(SpriteLibrary::SetPixels("CacheSpark", 4, 4, Solid(0, 0, 255)));
  SoftwareTarget t;
  ASSERT_NE(t.renderer, nullptr);
  SdlDrawSurface draw(t.renderer);
  const int frames = 600;
  size_t most = 0;
  for (int f = 0; f < frames; ++f) {
    Graphics::Sign(draw);  // a frame goes by
    draw.DrawSprite("CacheSteady", {8, 24}, {16, 16}, 0, false, false, Color(1, 1, 1, 1));
    const float spark = 1.0f + static_cast<float>(f % 500);
    draw.DrawSprite("CacheSpark", {24, 8}, {spark, spark}, 0, false, false, Color(1, 1, 1, 1));
    most = std::max(most, draw.ScaledTextureCount());
  }
  // 120 frames kept, a sweep every 64 copies made, the steady sprite.
  EXPECT_LE(most, 120u + 64u + 1u);
  EXPECT_GE(draw.ScaledTextureCount(), 2u);
  draw.Clear(Color(0, 0, 0, 1));
  draw.DrawSprite("CacheSteady", {8, 24}, {16, 16}, 0, false, false, Color(1, 1, 1, 1));
  EXPECT_EQ(t.At(8, 8), "255,0,0");
  SpriteLibrary::Remove("CacheSteady");
  SpriteLibrary::Remove("CacheSpark");
}

}  // namespace
