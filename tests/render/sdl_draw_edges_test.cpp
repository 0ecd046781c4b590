// Sprites drawn through SDL's software renderer land on whole pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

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

}  // namespace
