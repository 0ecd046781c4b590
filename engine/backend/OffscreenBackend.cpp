#include "engine/backend/OffscreenBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/render/Graphics.h"
#include "engine/render/SdlDraw.h"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height)
    : width_(width < 1 ? 1 : width), height_(height < 1 ? 1 : height) {}

OffscreenBackend::~OffscreenBackend() {
  draw_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenBackend::Open(std::string& error) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error = std::string("cannot make the offscreen surface: ") + SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    error = std::string("cannot make the software renderer: ") + SDL_GetError();
    return false;
  }
  draw_ = std::make_unique<SdlDrawSurface>(renderer_);
  Screen::SetSize(width_, height_);
  // Until the first frame the picture is black, not undefined.
  SDL_FillRect(surface_, nullptr, SDL_MapRGBA(surface_->format, 0, 0, 0, 255));
  return true;
}

void OffscreenBackend::Render() {
  drewLast_ = false;
  if (!draw_) return;
  if (always_) {
    // Drawn whatever it shows: no signature to take.
    shown_.valid = false;
    shown_.lastDrawnPixels = static_cast<long long>(width_) * height_;
    Graphics::RenderFrame(*draw_);
  } else if (!Graphics::RenderFrameIfChanged(*draw_, shown_, /*partial=*/true)) {
    // The surface keeps the last frame, so a frame that changes nothing needs no drawing, and
    // one that changes a little is drawn only there.
    return;
  }
  SDL_RenderPresent(renderer_);
  drewLast_ = true;
  ++frames_;
}

bool OffscreenBackend::SaveScreenshot(const std::string& path, std::string& error) {
  return SaveSurfacePng(surface_, path, error);
}

Color OffscreenBackend::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  int row = height_ - 1 - y;
  uint32_t v = 0;
  std::memcpy(&v, static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4, 4);
  uint8_t r, g, b, a;
  SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace engine
