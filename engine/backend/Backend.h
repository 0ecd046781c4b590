// What the frame loop needs from the platform: events into Input, drawing the frame, the
// screen size and a quit request. Three kinds: headless (no drawing, no SDL video at all),
// offscreen (SDL software renderer into a surface, no display needed) and window (SDL2).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

enum class BackendKind { Headless, Offscreen, Window };

// How a window draws: `Auto` through the GPU unless its GL is itself a software rasterizer,
// `Gl` always through SDL's accelerated renderer, `Software` always through SDL's own.
enum class RendererChoice { Auto, Gl, Software };

// Posted on the event bus when the window gains or loses the input focus.
struct ApplicationFocusEvent {
  bool hasFocus;
};

class IBackend {
 public:
  virtual ~IBackend() = default;
  virtual BackendKind Kind() const = 0;
  // Sets up the platform side and the Screen size; false with a reason when it cannot
  // (no display for a window).
  virtual bool Open(std::string& error) = 0;
  // Queues the platform's events into Input (Input::Update applies them).
  virtual void PollEvents() = 0;
  // Draws the frame and shows it when it differs from the one shown (see
  // Graphics::RenderFrameIfChanged), else keeps the one shown; headless does nothing.
  virtual void Render() = 0;
  // Whether the last Render drew and showed a frame (false: the picture was kept).
  virtual bool LastFrameDrawn() const { return false; }
  // Draw and show every frame even when nothing changed (for benchmarks of drawing).
  virtual void SetDrawUnchanged(bool always) { (void)always; }
  // Sleeps until the steady clock reads `dueNs`; a backend with events may return earlier
  // when one arrives and `wakeOnEvent` is set.
  virtual void WaitUntil(int64_t dueNs, bool wakeOnEvent);
  virtual int ScreenWidth() const = 0;
  virtual int ScreenHeight() const = 0;
  // The window was closed (or the system asked the game to quit).
  virtual bool QuitRequested() const = 0;
  // Whether the frame loop runs fixed 1/60 s steps as fast as it can.
  virtual bool FixedStep() const = 0;
  // Keep a copy of the next frame(s) drawn, for a screenshot (the window's picture is gone
  // once shown). The offscreen surface always holds the last frame.
  virtual void KeepFrames(bool keep) { (void)keep; }
  // Writes the last frame drawn as a PNG; false with a reason (headless draws nothing).
  virtual bool SaveScreenshot(const std::string& path, std::string& error) = 0;
  // Full screen: the window covers the display; headless and offscreen only remember it.
  // False when the platform refused (the state stays as it was).
  virtual bool SetFullScreen(bool on) {
    fullScreen_ = on;
    return true;
  }
  virtual bool FullScreen() const { return fullScreen_; }

 protected:
  bool fullScreen_ = false;
};

// `renderer` is the window's choice; the other backends draw in software anyway.
std::unique_ptr<IBackend> CreateBackend(BackendKind kind, RendererChoice renderer = RendererChoice::Auto);
const char* BackendName(BackendKind kind);

}  // namespace engine
