// An SDL2 window: the game's portrait picture scaled to fit the display (same aspect as the
// 1080x1920 phone screen, smaller when the display is), mouse, keyboard and touch events, and
// real frame times.
//
// The renderer: SDL's accelerated one (GL on Linux) unless asked for software, or, by default,
// when the GL driver is itself a software rasterizer (Mesa's llvmpipe under Xvfb, for one):
// drawing through it costs its shader compiler's memory and time for nothing. The software
// renderer writes straight into the window's framebuffer, with no GL under it either. The
// driver is asked in a child process, so that a window that draws in software never loads GL.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/render/Graphics.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class SdlDrawSurface;

// Whether a GL_RENDERER string names a rasterizer that runs on the CPU (llvmpipe, softpipe,
// swrast, SwiftShader, ...; any case). Null or empty says nothing: false.
bool IsSoftwareRasterizer(const char* glRenderer);

struct RendererDecision {
  bool software = false;
  std::string reason;  // for the log line
};
// The renderer a window takes for `choice`; `glRenderer` is what a GL context reported under
// Auto (null when none could be made).
RendererDecision DecideRenderer(RendererChoice choice, const char* glRenderer);

class WindowBackend final : public IBackend {
 public:
  explicit WindowBackend(std::string title = "Match 3", RendererChoice renderer = RendererChoice::Auto);
  ~WindowBackend() override;

  BackendKind Kind() const override { return BackendKind::Window; }
  bool Open(std::string& error) override;
  void PollEvents() override;
  void Render() override;
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  bool QuitRequested() const override { return quit_; }
  bool FixedStep() const override { return false; }
  void KeepFrames(bool keep) override { keep_ = keep; }
  bool LastFrameDrawn() const override { return drewLast_; }
  void SetDrawUnchanged(bool always) override { always_ = always; }
  // Waits for an event (input, a window change) or the time, whichever comes first.
  void WaitUntil(int64_t dueNs, bool wakeOnEvent) override;
  bool SaveScreenshot(const std::string& path, std::string& error) override;
  // The desktop's full-screen mode (the display's own resolution) or back to the window.
  bool SetFullScreen(bool on) override;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Whether the window draws with SDL's software renderer (after Open).
  bool SoftwareRenderer() const { return software_; }

 private:
  void PaceAsVsync();
  void Translate(const SDL_Event& e);
  int FingerSlot(long long sdlFinger, bool create);
  // `glRenderer`: what the GL driver said its renderer is (null when it was not asked or could not say).
  bool MakeRenderer(const char* glRenderer, std::string& error);

  std::string title_;
  RendererChoice choice_;
  bool software_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawSurface> draw_;
  SDL_Surface* kept_ = nullptr;
  std::map<long long, int> fingers_;
  ShownFrame shown_;
  bool keep_ = false;
  bool drewLast_ = false;
  bool always_ = false;
  // Presents of parts of the window keep the pace SDL_RenderPresent keeps (PaceAsVsync).
  uint32_t vsyncIntervalMs_ = 0;
  uint32_t lastPresentMs_ = 0;
  bool quit_ = false;
  bool initialised_ = false;
  bool audioOpen_ = false;
};

}  // namespace engine
