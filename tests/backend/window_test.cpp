// The window backend on SDL's own offscreen video driver: a real window and renderer with no
// display, fed SDL events the way a desktop would send them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/Input.h"
#include "engine/backend/Runner.h"
#include "engine/backend/WindowBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(RendererChoiceTest, SoftwareRasterizersAreToldFromGpus) {
  struct Case {
    const char* renderer;
    bool software;
  };
  // The rows mix letter case and put the telling word in the middle of longer names, so the test
  // has to search the whole string without regard to case. The radeonsi row is a real GPU whose
  // name contains "LLVM": matching on that word instead of "llvmpipe" would send it to software.
  // Null and empty names count as not software.
  for (const Case& c : std::vector<Case>{
           {nullptr, false},
           {"", false},
           {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           {"LLVMPIPE", true},
           {"softpipe", true},
           {"Mesa DRI swrast", true},
           {"Software Rasterizer", true},
           {"Google SwiftShader", true},
           {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero)), SwiftShader driver)", true},
           {"GDI Generic", true},
           {"D3D12 (Microsoft Basic Render Driver)", true},
           {"Apple Software Renderer", true},
           {"zink (llvmpipe)", true},
           {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
           {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
           {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           {"Apple M1", false},
           {"virgl", false},
       }) {
    // Streaming a null char pointer is undefined, so the message puts a word in its place.
    EXPECT_EQ(IsSoftwareRasterizer(c.renderer), c.software) << (c.renderer ? c.renderer : "(null)");
  }
}

TEST(RendererChoiceTest, AutoGoesSoftwareOnlyOnASoftwareRasterizerAndSaysWhy) {
  RendererDecision d = DecideRenderer(RendererChoice::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)");
  EXPECT_TRUE(d.software);
  // The reason has to carry the name of the GL renderer, so that a log tells what tipped the
  // choice.
  EXPECT_NE(d.reason.find("llvmpipe"), std::string::npos) << d.reason;
  EXPECT_FALSE(DecideRenderer(RendererChoice::Auto, "NVIDIA GeForce RTX 3060/PCIe/SSE2").software);
  // No context to ask: SDL's own choice, as before.
  EXPECT_FALSE(DecideRenderer(RendererChoice::Auto, nullptr).software);
  // An explicit choice holds whatever the GL is.
  EXPECT_FALSE(DecideRenderer(RendererChoice::Gl, "llvmpipe").software);
  EXPECT_TRUE(DecideRenderer(RendererChoice::Software, "NVIDIA GeForce RTX 3060").software);
}

// SDL's offscreen video driver, nothing forced through the environment.
TEST(RendererChoiceTest, ASoftwareWindowHasNoGlFramebufferAndLogsItsRendererOnce) {
  // SDL reads the variable when its video part starts, so it has to be set before Open; the last
  // argument replaces a value that is already there.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  {
    // Declared before the window, so it captures from before Open until after the window is
    // destroyed.
    LogCapture log(false);
    WindowBackend window("test", RendererChoice::Software);
    std::string error;
    if (!window.Open(error)) {
      // GTEST_SKIP leaves the function at once, so the variable has to be cleared before it.
      unsetenv("SDL_VIDEODRIVER");
      GTEST_SKIP() << "SDL's offscreen video driver is missing: " << error;
    }
    EXPECT_TRUE(window.SoftwareRenderer());
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(window.renderer(), &info), 0);
    EXPECT_STREQ(info.name, "software");
    // Without this hint SDL may back even a window surface with an accelerated texture, which
    // would bring a GL context in again behind the software renderer.
    const char* framebuffer = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    ASSERT_NE(framebuffer, nullptr);
    EXPECT_STREQ(framebuffer, "0");
    EXPECT_FALSE(SDL_GetWindowFlags(window.window()) & SDL_WINDOW_OPENGL);
    // Counts the lines instead of just looking for one, since a renderer logged twice is a failure
    // too.
    int said = 0;
    for (const std::string& line : log.Lines())
      if (line.find("Window renderer") != std::string::npos) {
        ++said;
        EXPECT_NE(line.find("--renderer software"), std::string::npos) << line;
      }
    EXPECT_EQ(said, 1);
  }
  // Hints belong to the whole process, so the one that Open left behind is put back to its default
  // for the tests that follow. This comes after the block, when the window is gone.
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  unsetenv("SDL_VIDEODRIVER");
}

class WindowTest : public EngineTest {
 protected:
  // Opens a runner on a real window for each test. The environment is filled in before Open,
  // because SDL looks at it while it starts up.
  void SetUp() override {
    EngineTest::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Software all the way down: no GL libraries to load (and leak) on a machine without GPU.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    auto backend = std::make_unique<WindowBackend>("test");
    // The plain pointer is taken before the move: the runner owns the backend from then on, and
    // window_ only looks into it.
    window_ = backend.get();
    runner_ = std::make_unique<Runner>(Eng(), std::move(backend));
    std::string error;
    // A skip in SetUp leaves out the test body but still runs TearDown, so the environment is
    // cleared on this path as well.
    if (!runner_->Open(error)) GTEST_SKIP() << "SDL's offscreen video driver is missing: " << error;
  }
  void TearDown() override {
    // The runner goes first, and the window with it, while the engine and the SDL variables are
    // still in place. window_ dangles from here on.
    runner_.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    Input::Reset();
    Screen::Reset();
    EngineTest::TearDown();
  }
  // SDL copies the event into its queue and returns 1; 0 means a filter dropped it, a negative
  // value is an error. A failed ASSERT only leaves Push, so the calling test goes on.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  WindowBackend* window_ = nullptr;
  std::unique_ptr<Runner> runner_;
};

TEST_F(WindowTest, WindowKeepsThePhoneAspect) {
  // 1080 / 1920 is 0.5625. The tolerance leaves room for a window scaled down to whole pixels.
  EXPECT_NEAR(static_cast<float>(Screen::width()) / Screen::height(), 1080.0f / 1920.0f, 0.01f);
  EXPECT_LE(Screen::height(), 1920);
  EXPECT_FALSE(window_->FixedStep());
}

TEST_F(WindowTest, FullScreenCoversTheDisplayAndGoesBackToTheWindow) {
  EXPECT_FALSE(window_->FullScreen());
  ASSERT_TRUE(window_->SetFullScreen(true));
  EXPECT_TRUE(window_->FullScreen());
  // This flag is made of two bits, one of them shared with plain full screen, so a nonzero result
  // shows that at least one is set. The check after going back needs both to be clear.
  EXPECT_TRUE(SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  ASSERT_TRUE(window_->SetFullScreen(false));
  EXPECT_FALSE(window_->FullScreen());
  EXPECT_FALSE(SDL_GetWindowFlags(window_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Queues five events of different kinds and lets a single step turn them all into input. SDL
// counts y downward from the top edge, the engine upward from the bottom, so each position has to
// be flipped on the way.
TEST_F(WindowTest, SdlEventsBecomeInputWithYUp) {
  const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  Push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  Push(e);
  // Only the key changes; the type is still SDL_KEYDOWN from the event before.
  e.key.keysym.sym = SDLK_LEFTBRACKET;
  Push(e);
  e = {};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 987654321;
  // SDL gives finger positions as fractions of the window, not pixels. 0.25 from the top is 0.75
  // from the bottom, hence h * 0.75 below.
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  e = {};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = 1.5f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  Push(e);
  runner_->Step();

  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, h - 20));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftBracket));
  EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 1.5f));
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);  // phones number touches from 0
  EXPECT_NEAR(t.position.x, w * 0.5f, 0.01f);
  EXPECT_NEAR(t.position.y, h * 0.75f, 0.01f);

  e = {};
  e.type = SDL_FINGERUP;
  e.tfinger.fingerId = 987654321;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  e.key.repeat = 1;  // auto-repeat is not a new press
  Push(e);
  runner_->Step();
  // A lifted finger can still be read during the frame that saw it go, with the phase Ended.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  // No key up was sent, so A counts as held although this frame has no new press.
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
}

TEST_F(WindowTest, ClosingTheWindowStopsTheRunAndTheLastFrameCanBeSaved) {
  GameObject* cam = GameObject::Create("Cam");
  cam->AddComponent<Camera>();
  GameObject::Create("Chip")->AddComponent<SpriteRenderer>()->sprite = "ChipRed";
  EXPECT_EQ(runner_->Run(3, true), 3);
  // The process id keeps test processes that run at the same time from writing to the same
  // picture.
  fs::path shot = fs::temp_directory_path() / ("window_test_" + std::to_string(::getpid()) + ".png");
  std::string error;
  EXPECT_TRUE(runner_->SaveScreenshot(shot.string(), error)) << error;
  // A rough floor that catches an empty or cut off file without fixing the exact size of the
  // picture.
  EXPECT_GT(fs::file_size(shot), 100u);
  fs::remove(shot);

  SDL_Event e{};
  e.type = SDL_QUIT;
  Push(e);
  EXPECT_EQ(runner_->Run(100), 1);  // the frame that read the event
  EXPECT_TRUE(runner_->QuitRequested());
}

TEST_F(WindowTest, AnIdleWindowKeepsItsFrameUntilTheWindowOrTheSceneChanges) {
  GameObject* cam = GameObject::Create("Cam");
  cam->AddComponent<Camera>();
  SpriteRenderer* chip = GameObject::Create("Chip")->AddComponent<SpriteRenderer>();
  chip->sprite = "ChipRed";
  runner_->Run(1);
  EXPECT_TRUE(window_->LastFrameDrawn());
  // Nothing changes after the first frame. LastFrameDrawn tells about the second of these two
  // frames only.
  runner_->Run(2);
  EXPECT_FALSE(window_->LastFrameDrawn());

  // The system may have dropped what the window showed.
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(window_->window());
  e.window.event = SDL_WINDOWEVENT_EXPOSED;
  Push(e);
  runner_->Run(1);
  EXPECT_TRUE(window_->LastFrameDrawn());
  // One redraw answers the exposure; the next frame is idle again, so the request must not stick.
  runner_->Run(1);
  EXPECT_FALSE(window_->LastFrameDrawn());

  chip->color = Color(0, 1, 0, 1);
  runner_->Run(1);
  EXPECT_TRUE(window_->LastFrameDrawn());
}

// The software renderer has no vsync of its own: drawn frames still wait for the display's
// refresh when the game sets no frame rate.
TEST_F(WindowTest, SoftwareFramesKeepTheDisplaysPace) {
  ASSERT_TRUE(window_->SoftwareRenderer());
  GameObject::Create("Cam")->AddComponent<Camera>();
  GameObject::Create("Chip")->AddComponent<SpriteRenderer>()->sprite = "ChipRed";
  ASSERT_LE(Time::TargetFrameRate(), 0);
  // The scene stands still, and an idle window would skip its drawing. Drawing unchanged frames
  // too makes each of the six frames present something that can be timed.
  window_->SetDrawUnchanged(true);
  // One frame before the clock starts keeps the cost of the first drawing out of the measurement.
  runner_->Run(1);
  auto start = std::chrono::steady_clock::now();
  runner_->Run(6);
  EXPECT_TRUE(window_->LastFrameDrawn());
  // Six presents at 60 Hz take 100 ms; the refresh grid may cut the first one short.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(80));
}

TEST_F(WindowTest, InputWakesAnIdleWait) {
  // Nanoseconds of the steady clock, the same scale in which WaitUntil takes its deadline.
  auto now = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_a;
  // The event is queued before the wait begins, so a wait that input may end has its reason to
  // return from the start. The 10 s limit is far from both that and the full 30 s, so a slow
  // machine does not fail the test.
  Push(e);
  int64_t start = now();
  window_->WaitUntil(start + 30'000'000'000, true);  // 30 s unless woken
  EXPECT_LT(now() - start, 10'000'000'000);
  // Without waking it sleeps its time.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // The same event is waiting again, but with false it must not shorten the 20 ms.
  Push(e);
  start = now();
  window_->WaitUntil(start + 20'000'000, false);
  EXPECT_GE(now() - start, 20'000'000);
}

}  // namespace
