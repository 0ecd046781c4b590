#include "engine/backend/WindowBackend.h"

#include "engine/audio/Audio.h"
#include "engine/core/EventBus.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>

#include "engine/backend/Input.h"
#include "engine/io/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlDraw.h"

namespace engine {

namespace {

KeyCode FromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_PLUS:
    case SDLK_KP_PLUS: return KeyCode::Plus;
    default: return KeyCode::None;
  }
}

// SDL's button numbers to ours: 0 left, 1 right, 2 middle.
int FromSdlButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// GL_RENDERER of a context on a hidden window of its own. False when no context could be made.
bool ProbeGlRenderer(std::string& name) {
  SDL_Window* probe = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool made = false;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    made = true;
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
      if (const GLubyte* text = get(GL_RENDERER)) name = reinterpret_cast<const char*>(text);
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return made;
}

// The driver is asked in a child process of its own: a GL driver, once loaded, stays in the
// process that loaded it (Mesa's llvmpipe is some 57 MB of shader compiler), and a window that
// then draws in software would carry it for nothing. The child starts before the window opens
// and answers while it does.
class GlProbe {
 public:
  GlProbe() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ < 0) {
      ::close(fds[0]);
      ::close(fds[1]);
      return;
    }
    if (pid_ == 0) {
      ::close(fds[0]);
      std::string name;
      bool made = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && ProbeGlRenderer(name);
      std::string answer = (made ? "1" : "0") + name.substr(0, kMaxName);
      ssize_t wrote = ::write(fds[1], answer.data(), answer.size());
      (void)wrote;
      // Nothing of the parent's runs here: no exit handlers, no buffers flushed twice.
      ::_exit(0);
    }
    ::close(fds[1]);
    fd_ = fds[0];
  }
  ~GlProbe() { Finish(); }
  GlProbe(const GlProbe&) = delete;
  GlProbe& operator=(const GlProbe&) = delete;

  // The child's answer: false when it could make no context, did not answer in time or could
  // not be started.
  bool Answer(std::string& name) {
    if (fd_ < 0) return false;
    std::string got;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd_, POLLIN, 0};
      int ready = ::poll(&p, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      char buf[256];
      ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        done_ = true;  // the child closed its end
        break;
      }
      got.append(buf, static_cast<size_t>(n));
      if (got.size() > kMaxName + 1) break;
    }
    Finish();
    if (!done_ || got.empty() || got[0] != '1') return false;
    name = got.substr(1);
    return true;
  }

 private:
  static constexpr size_t kMaxName = 200;
  static constexpr int kTimeoutMs = 5000;
  void Finish() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (pid_ > 0) {
      // A child that hangs in its driver is stopped.
      if (!done_) ::kill(pid_, SIGKILL);
      while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }
  pid_t pid_ = -1;
  int fd_ = -1;
  bool done_ = false;
};

}  // namespace

bool IsSoftwareRasterizer(const char* glRenderer) {
  if (!glRenderer) return false;
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Mesa's llvmpipe, softpipe and swrast ("Software Rasterizer"), Google's SwiftShader, the
  // GL 1.1 of Windows without a driver ("GDI Generic"), Microsoft's WARP ("Basic Render
  // Driver", also under Mesa's D3D12) and Apple's fallback ("Apple Software Renderer").
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "gdi generic",
                                "basic render driver", "software renderer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

RendererDecision DecideRenderer(RendererChoice choice, const char* glRenderer) {
  switch (choice) {
    case RendererChoice::Gl: return {false, "--renderer gl"};
    case RendererChoice::Software: return {true, "--renderer software"};
    case RendererChoice::Auto: break;
  }
  if (!glRenderer) return {false, "auto: no GL context to ask, SDL picks"};
  std::string quoted = std::string("'") + glRenderer + "'";
  if (IsSoftwareRasterizer(glRenderer)) return {true, "auto: GL renderer " + quoted + " is a software rasterizer"};
  return {false, "auto: GL renderer " + quoted};
}

WindowBackend::WindowBackend(std::string title, RendererChoice renderer)
    : title_(std::move(title)), choice_(renderer) {}

WindowBackend::~WindowBackend() {
  if (audioOpen_) Audio::CloseDevice();
  draw_.reset();
  if (kept_) SDL_FreeSurface(kept_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

namespace {
// Whether the window's renderer is left for SDL_RENDER_DRIVER to name (it wins whatever is asked).
bool DriverNamed() {
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return named && *named;
}
}  // namespace

bool WindowBackend::Open(std::string& error) {
  // Started first, so that the driver answers while the window opens.
  std::unique_ptr<GlProbe> probe;
  if (choice_ == RendererChoice::Auto && !DriverNamed()) probe = std::make_unique<GlProbe>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window (is there a display? use --headless or --offscreen): ") +
            SDL_GetError();
    return false;
  }
  initialised_ = true;
  // Without a display SDL falls back to drivers that show nothing; only take them on request.
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string_view d = driver ? driver : "";
  if ((d == "offscreen" || d == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
    error = "cannot open a window: no display found (use --headless or --offscreen)";
    return false;
  }
  // The portrait picture at the phone's aspect, as tall as fits on the display.
  int h = Screen::kDefaultHeight, w = Screen::kDefaultWidth;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) {
    int maxH = std::max(200, usable.h * 9 / 10);
    if (h > maxH) {
      h = maxH;
      w = h * Screen::kDefaultWidth / Screen::kDefaultHeight;
    }
  }
  window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_RESIZABLE);
  if (!window_) {
    error = std::string("cannot open a window (is there a display? use --headless or --offscreen): ") +
            SDL_GetError();
    return false;
  }
  std::string glName;
  const bool probed = probe && probe->Answer(glName);
  probe.reset();
  if (!MakeRenderer(probed ? glName.c_str() : nullptr, error)) return false;
  draw_ = std::make_unique<SdlDrawSurface>(renderer_);
  int ow = w, oh = h;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  Screen::SetSize(ow, oh);
  // Sound plays only in a window; without a device it keeps going to the recording sink.
  audioOpen_ = Audio::OpenDevice();
  return true;
}

bool WindowBackend::MakeRenderer(const char* glRenderer, std::string& error) {
  RendererDecision decision;
  if (choice_ == RendererChoice::Auto && DriverNamed()) {
    // SDL takes the driver named in its hint whatever is asked for.
    decision.reason = std::string("auto: SDL_RENDER_DRIVER names '") + SDL_GetHint(SDL_HINT_RENDER_DRIVER) + "'";
  } else {
    decision = DecideRenderer(choice_, glRenderer);
  }
  if (decision.software) {
    // No GL texture under the window's framebuffer either (a setting in the environment wins).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
      decision.reason += std::string(", which failed (") + SDL_GetError() + "): software";
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!renderer_) {
    error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
    return false;
  }
  // Software has no vsync of its own: SDL then waits for the display's refresh in each
  // present, so drawn frames keep the same pace.
  SDL_RenderSetVSync(renderer_, 1);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  Log(std::string("Window renderer: ") + (info.name ? info.name : "?") +
      ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : ", no vsync") + " (" + decision.reason + ")");
  return true;
}

int WindowBackend::ScreenWidth() const { return Screen::width(); }
int WindowBackend::ScreenHeight() const { return Screen::height(); }

int WindowBackend::FingerSlot(long long sdlFinger, bool create) {
  if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest free id, as phones number their touches.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

void WindowBackend::Translate(const SDL_Event& e) {
  const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        int ow = e.window.data1, oh = e.window.data2;
        SDL_GetRendererOutputSize(renderer_, &ow, &oh);
        Screen::SetSize(ow, oh);
        shown_.valid = false;
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
        // The system may have lost what the window showed.
        shown_.valid = false;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        EventBus<ApplicationFocusEvent>::Post({e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED});
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      shown_.valid = false;
      break;
    case SDL_MOUSEMOTION:
      Input::SimulateMouseMove({static_cast<float>(e.motion.x), h - static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = FromSdlButton(e.button.button);
      if (b >= 0)
        Input::SimulateMouse({static_cast<float>(e.button.x), h - static_cast<float>(e.button.y)}, b,
                             e.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_MOUSEWHEEL: {
      float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dx = -dx, dy = -dy;
      Input::SimulateScroll({dx, dy});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      KeyCode k = FromSdl(e.key.keysym.sym);
      if (k != KeyCode::None) Input::SimulateKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vector2 pos{e.tfinger.x * w, h - e.tfinger.y * h};
      long long finger = static_cast<long long>(e.tfinger.fingerId);
      int id = FingerSlot(finger, e.type == SDL_FINGERDOWN);
      if (id < 0) break;
      TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      Input::SimulateTouch(id, phase, pos);
      if (phase == TouchPhase::Ended) fingers_.erase(finger);
      break;
    }
    default:
      break;
  }
}

void WindowBackend::PollEvents() {
  // Everything queued, also what came after the end-of-poll marker that waiting for events
  // leaves in the queue (SDL_PollEvent would stop there and hand those over a frame late).
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(e);
}

void WindowBackend::WaitUntil(int64_t dueNs, bool wakeOnEvent) {
  if (!wakeOnEvent || !initialised_) {
    IBackend::WaitUntil(dueNs, false);
    return;
  }
  for (;;) {
    int64_t left = dueNs - std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
    if (left <= 0) return;
    // Rounded up: waking a little late beats spinning through the last millisecond.
    int ms = static_cast<int>((left + 999999) / 1000000);
    if (SDL_WaitEventTimeout(nullptr, ms) == 1) return;
  }
}

void WindowBackend::Render() {
  drewLast_ = false;
  if (!draw_) return;
  // A frame to keep is drawn, whatever it shows: the picture is gone once presented.
  if (keep_ || always_) {
    shown_.valid = false;
    Graphics::RenderFrame(*draw_);  // no signature to take
  } else if (!Graphics::RenderFrameIfChanged(*draw_, shown_, /*partial=*/software_)) {
    // The software renderer draws into the window's surface, which keeps its pixels from one
    // present to the next: a frame that changes a little is drawn only there. (A GL back
    // buffer is undefined after a present, so it is drawn whole.)
    return;
  }
  drewLast_ = true;
  if (keep_) {
    // The picture is undefined once presented: read it back first.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (kept_ && (kept_->w != w || kept_->h != h)) {
      SDL_FreeSurface(kept_);
      kept_ = nullptr;
    }
    if (!kept_) kept_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (kept_) SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, kept_->pixels, kept_->pitch);
  }
  if (software_ && !keep_ && !always_ && window_) {
    // The window's surface kept its pixels: only the parts drawn go to the screen.
    SDL_RenderFlush(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    const PixelRect whole{0, 0, w, h};
    std::vector<SDL_Rect> present;
    present.reserve(shown_.lastDrawnAreas.size());
    for (const PixelRect& a : shown_.lastDrawnAreas) {
      const PixelRect r = a.Intersect(whole);
      if (!r.Empty()) present.push_back({r.x0, h - r.y1, r.x1 - r.x0, r.y1 - r.y0});
    }
    if (present.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, present.data(), static_cast<int>(present.size())) == 0) {
      PaceAsVsync();
      return;
    }
  }
  SDL_RenderPresent(renderer_);
}

// What SDL_RenderPresent does for a renderer without vsync of its own (see SDL_RenderSetVSync
// above): waits out the rest of the display's refresh since the last present.
void WindowBackend::PaceAsVsync() {
  if (!vsyncIntervalMs_) {
    SDL_DisplayMode mode{};
    int hz = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    vsyncIntervalMs_ = static_cast<uint32_t>(std::max(1, 1000 / hz));
  }
  const uint32_t interval = vsyncIntervalMs_;
  uint32_t now = SDL_GetTicks();
  uint32_t elapsed = now - lastPresentMs_;
  if (lastPresentMs_ && elapsed < interval) {
    SDL_Delay(interval - elapsed);
    now = SDL_GetTicks();
  }
  elapsed = now - lastPresentMs_;
  if (!lastPresentMs_ || elapsed > 1000)
    lastPresentMs_ = now;
  else
    lastPresentMs_ += (elapsed / interval) * interval;
}

bool WindowBackend::SetFullScreen(bool on) {
  if (!window_) return false;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log(std::string("Full screen could not be ") + (on ? "entered: " : "left: ") + SDL_GetError());
    return false;
  }
  fullScreen_ = on;
  return true;
}

bool WindowBackend::SaveScreenshot(const std::string& path, std::string& error) {
  if (!kept_) {
    error = "cannot save " + path + ": no frame was kept";
    return false;
  }
  return SaveSurfacePng(kept_, path, error);
}

}  // namespace engine
