/*
 * Checks how command line arguments become launch options and how a headless run steps the engine.
 * The parser gets plain lists of strings, first ones it must take, then ones whose error text must
 * name the trouble; the raw argument store is tested apart from it. The runner tests count updates
 * with a component, so the number Run returns can be held against the updates that took place. The
 * argument store and the input queue outlive a single test, so the tests that fill them empty them
 * again.
 */
#include <gtest/gtest.h>

#include "engine/backend/CommandLine.h"
#include "engine/backend/Input.h"
#include "engine/backend/LaunchOptions.h"
#include "engine/backend/Runner.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

TEST(LaunchOptionsTest, GoodCommandLines) {
  LaunchOptions o;
  std::string error;
  ASSERT_TRUE(LaunchOptions::Parse({}, o, error)) << error;
  EXPECT_EQ(o.backend, BackendKind::Window);
  EXPECT_EQ(o.frames, -1);
  EXPECT_FALSE(o.seed);
  EXPECT_EQ(o.scene, "Launcher");

  // The seed is 2^64 - 1, the largest value 64 unsigned bits hold; the next number up is among the
  // refused lines of the test below.
  ASSERT_TRUE(LaunchOptions::Parse({"--headless", "--frames", "600", "--seed", "18446744073709551615", "--data-dir",
                                    "/tmp/x", "-buildMode", "Editor", "--scene", "Levels/Map", "--lang", "ru"},
                                   o, error))
      << error;
  EXPECT_EQ(o.backend, BackendKind::Headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.buildMode, "Editor");
  EXPECT_EQ(o.scene, "Levels/Map");
  EXPECT_EQ(o.lang, "ru");

  ASSERT_TRUE(LaunchOptions::Parse({"--offscreen", "--frames=10", "--screenshot=out.png", "--seed=0"}, o, error));
  EXPECT_EQ(o.backend, BackendKind::Offscreen);
  EXPECT_EQ(o.frames, 10);
  EXPECT_EQ(o.screenshot, "out.png");
  // A seed of 0 is a given seed, not a missing one, which is why the option can also be empty.
  EXPECT_EQ(*o.seed, 0u);

  EXPECT_EQ(LaunchOptions{}.renderer, RendererChoice::Auto);
  for (auto [text, choice] : std::vector<std::pair<std::string, RendererChoice>>{
           {"auto", RendererChoice::Auto}, {"gl", RendererChoice::Gl}, {"software", RendererChoice::Software}}) {
    // o still holds Offscreen from the parse before the loop, and gl together with --offscreen is
    // refused, so an old backend must not count against a new line.
    ASSERT_TRUE(LaunchOptions::Parse({"--renderer", text}, o, error)) << error;
    EXPECT_EQ(o.renderer, choice) << text;
    ASSERT_TRUE(LaunchOptions::Parse({"--renderer=" + text}, o, error)) << error;
    EXPECT_EQ(o.renderer, choice) << text;
  }
}

TEST(LaunchOptionsTest, BadCommandLinesNameTheProblem) {
  struct Case {
    std::vector<std::string> args;
    // Text that must occur somewhere in the error; the wording around it may change freely.
    const char* mentions;
  };
  for (const Case& c : std::vector<Case>{
           {{"--bogus"}, "--bogus"},
           {{"headless"}, "headless"},
           {{"--frames"}, "--frames needs"},
           {{"--frames", "0"}, "--frames"},
           {{"--frames", "-3"}, "--frames"},
           {{"--frames", "10x"}, "10x"},
           {{"--frames", "99999999999"}, "--frames"},
           {{"--seed", "-1"}, "--seed"},
           {{"--seed", "18446744073709551616"}, "--seed"},
           {{"--seed", ""}, "--seed"},
           {{"--headless", "--offscreen"}, "exclude"},
           {{"--headless", "--screenshot", "a.png"}, "--offscreen"},
           {{"--screenshot="}, "--screenshot"},
           {{"--scene", "../etc/passwd"}, "--scene"},
           {{"--scene", ""}, "--scene"},
           {{"-buildMode"}, "-buildMode"},
           {{"--headless=yes"}, "no value"},
           {{"--renderer"}, "--renderer needs"},
           {{"--renderer", "GL"}, "'GL'"},
           {{"--renderer="}, "--renderer"},
           {{"--renderer", "vulkan"}, "auto, gl or software"},
           {{"--offscreen", "--renderer", "gl"}, "--offscreen"},
           {{"--renderer", "software", "--headless"}, "--headless"},
       }) {
    LaunchOptions o;
    std::string error;
    EXPECT_FALSE(LaunchOptions::Parse(c.args, o, error)) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << "'" << error << "' for " << c.args[0];
  }
}

TEST(CommandLineTest, KeepsTheRawArgumentsForLaterLookups) {
  // --frames=5 is a single argument, yet it must be found by its name alone and give 5 as its
  // value.
  CommandLine::Set({"--headless", "-buildMode", "Cheats", "--frames=5"});
  EXPECT_TRUE(CommandLine::Has("--headless"));
  EXPECT_TRUE(CommandLine::Has("--frames"));
  EXPECT_FALSE(CommandLine::Has("--offscreen"));
  EXPECT_EQ(CommandLine::Value("-buildMode"), "Cheats");
  EXPECT_EQ(CommandLine::Value("--frames"), "5");
  EXPECT_EQ(CommandLine::Value("--headless"), "-buildMode");  // whatever follows, as given
  EXPECT_FALSE(CommandLine::Value("--scene"));
  CommandLine::Set({"-buildMode"});
  EXPECT_FALSE(CommandLine::Value("-buildMode"));
  CommandLine::Set({});
}

class Counter : public Component {
 public:
  int updates = 0;
  // -1 is never reached, since updates is at least 1 when the two are compared.
  int quitAt = -1;
  void Update() override {
    ++updates;
    if (updates == quitAt) Engine::Get().Quit();
  }
};

class RunnerTest : public EngineTest {};

TEST_F(RunnerTest, HeadlessRunsFixedStepsUntilTheCountOrAQuit) {
  Runner runner(Eng(), BackendKind::Headless);
  std::string error;
  ASSERT_TRUE(runner.Open(error));
  auto* counter = GameObject::Create("C")->AddComponent<Counter>();
  EXPECT_EQ(runner.Run(600), 600);
  EXPECT_EQ(counter->updates, 600);
  EXPECT_EQ(Time::FrameCount(), 600u);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
  // 600 steps of 1/60 s add up to 10 s, however long the run takes on the wall clock.
  EXPECT_NEAR(Time::UnscaledTime(), 10.0, 1e-6);

  // The counter stands at 600, so the tenth further update makes it 610 and asks for the quit; Run
  // counts that frame too.
  counter->quitAt = 610;
  EXPECT_EQ(runner.Run(), 10);  // until the quit
  EXPECT_TRUE(runner.QuitRequested());
  // The quit request stays in force, so a later Run does no frame at all.
  EXPECT_EQ(runner.Run(5), 0);

  EXPECT_FALSE(runner.SaveScreenshot("x.png", error));
  EXPECT_NE(error.find("headless"), std::string::npos);
}

TEST_F(RunnerTest, SystemsLeaveWithTheRunner) {
  {
    Runner runner(Eng(), BackendKind::Headless);
    std::string error;
    ASSERT_TRUE(runner.Open(error));
    Step();
  }
  Input::SimulateKey(KeyCode::A, true);
  Step();  // no input system any more: the event stays queued
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::PendingEvents(), 1u);
  // Drops the event that is still queued, or it would wait there for the next test that reads
  // input.
  Input::Reset();
}

}  // namespace
