// An SDL2 window: the game's portrait picture scaled to fit the display (same aspect as the
// 1080x1920 phone screen, smaller when the display is), mouse, keyboard and touch events, and
// real frame times.
#pragma once

#include <map>
#include <memory>

#include "engine/backend/Backend.h"
#include "engine/render/Graphics.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class SdlDrawSurface;

class WindowBackend final : public IBackend {
 public:
  explicit WindowBackend(std::string title = "Match 3");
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

 private:
  void Translate(const SDL_Event& e);
  int FingerSlot(long long sdlFinger, bool create);

  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlDrawSurface> draw_;
  SDL_Surface* kept_ = nullptr;
  std::map<long long, int> fingers_;
  ShownFrame shown_;
  bool keep_ = false;
  bool drewLast_ = false;
  bool always_ = false;
  bool quit_ = false;
  bool initialised_ = false;
  bool audioOpen_ = false;
};

}  // namespace engine
