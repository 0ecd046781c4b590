// Real drawing without a display: SDL's software renderer draws every frame into a surface
// (1080x1920 portrait unless asked otherwise), which screenshots save and tests read back.
// Frames are fixed 1/60 s steps; only injected input arrives.
#pragma once

#include <memory>

#include "engine/backend/Backend.h"
#include "engine/core/Math.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class SdlDrawSurface;

class OffscreenBackend final : public IBackend {
 public:
  explicit OffscreenBackend(int width = Screen::kDefaultWidth, int height = Screen::kDefaultHeight);
  ~OffscreenBackend() override;

  BackendKind Kind() const override { return BackendKind::Offscreen; }
  bool Open(std::string& error) override;
  void PollEvents() override {}
  void Render() override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  bool QuitRequested() const override { return false; }
  bool FixedStep() const override { return true; }
  bool SaveScreenshot(const std::string& path, std::string& error) override;

  // The colour of a pixel of the last frame; (0, 0) is the bottom-left corner.
  Color PixelAt(int x, int y) const;
  SDL_Surface* surface() const { return surface_; }
  // Frames drawn so far (frames that changed nothing keep the last one and do not count).
  int FramesDrawn() const { return frames_; }
  bool LastFrameDrawn() const override { return drewLast_; }
  void SetDrawUnchanged(bool always) override { always_ = always; }
  // The part of the surface the last drawn frame drew (frames that change only some sprites
  // are drawn only where they changed).
  long long LastDrawnPixels() const { return shown_.lastDrawnPixels; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawSurface> draw_;
  ShownFrame shown_;
  int frames_ = 0;
  bool drewLast_ = false;
  bool always_ = false;
};

}  // namespace engine
