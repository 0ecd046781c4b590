// Runs the built game binary with its flags and checks exit codes, messages and screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/Paths.h"
#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {

using game_binary::Result;
using game_binary::RunGame;
inline fs::path GameBinary() { return game_binary::Path(); }

// Each test gets a scratch folder of its own: SetUp names it after the process id, so test
// processes running side by side do not share one, and TearDown empties the name again for the
// next test of the same process.
class GameBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs, with dir_ still an empty
    // path.
    ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary() << " is missing: build the game target first";
    dir_ = fs::temp_directory_path() / ("game_binary_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(GameBinaryTest, HeadlessRunOfSixHundredFramesGoesThroughTheStartUpToTheMetaScene) {
  // The data folder is named two levels below dir_, and neither level exists yet, so the run also
  // has to create the whole path.
  Result r = RunGame({"--headless", "--frames", "600", "--seed", "7", "-buildMode", "DEVELOPER", "--accept-terms",
                      "--data-dir", (dir_ / "data" / "fresh").string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::is_directory(dir_ / "data" / "fresh"));
  // Each milestone of the start-up, in order: the exit status alone would pass a stuck one.
  size_t at = 0;
  // Each search begins where the last match began, which turns a set of texts into an ordered
  // list: if "Login: player" is found at 900, "Launcher: start-up complete" counts only from 900
  // on, even if it was also printed earlier.
  for (const char* milestone : {"Build mode DEVELOPER (from the command line)", "Terms accepted from the command line",
                                "Login: player", "Launcher: start-up complete", "Launcher: handing over to the meta scene",
                                "Meta scene is shown", "Launcher: unloading the scene Launcher"}) {
    size_t found = r.output.find(milestone, at);
    // This has to be fatal: npos must not become the starting point of the next search.
    ASSERT_NE(found, std::string::npos) << "missing after the earlier ones: " << milestone << "\n" << r.output;
    at = found;
  }
  EXPECT_EQ(r.output.find("Start-up error"), std::string::npos) << r.output;
}

TEST_F(GameBinaryTest, DataFolderWhoseStoreCannotOpenStopsTheStartUpWithStatusOne) {
  // A folder named as the store file: the store cannot open (root may write anywhere else).
  fs::path data = dir_ / "data";
  // This call makes the data folder too, so the folder itself is usable and only the store inside
  // it is blocked.
  fs::create_directories(data / "prefs.sqlite");
  Result r = RunGame({"--headless", "--frames", "600", "--accept-terms", "--data-dir", data.string()});
  EXPECT_EQ(r.status, 1) << r.output;
  // The expected text stops right after the path, which leaves the wording of the reason open.
  EXPECT_NE(r.output.find("game: start-up error: the key-value store '" + (data / "prefs.sqlite").string()),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("Launcher: step 1/"), std::string::npos) << "no step may start: " << r.output;
}

// Status 2 stands for a refused command line, as against the 1 that other tests expect from a
// failed start-up.
TEST_F(GameBinaryTest, BadFlagsAndValuesExitWithStatusTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // In the last two rows the value game-over itself is well formed and only its companions are
  // missing. The first of them lacks both --autoplay-levels and --screenshot and must be told
  // about the former; the second adds --autoplay-levels and must then be told about --screenshot.
  for (const Case& c : std::vector<Case>{{{"--headless", "--bogus"}, "--bogus"},
                                         {{"--headless", "--frames", "many"}, "many"},
                                         {{"--headless", "--seed"}, "--seed"},
                                         {{"--headless", "--offscreen"}, "--offscreen"},
                                         {{"--headless", "--frames", "1", "--scene", "NoSuchScene"}, "NoSuchScene"},
                                         {{"--offscreen", "--screenshot-at", "midway"}, "'midway' is not game-over"},
                                         {{"--offscreen", "--screenshot-at", "game-over:0"}, "'game-over:0' is not"},
                                         {{"--offscreen", "--screenshot-at", "level-settings:2"}, "'level-settings:2' is not"},
                                         {{"--offscreen", "--screenshot-at", "game-over"}, "goes with --autoplay-levels"},
                                         {{"--offscreen", "--autoplay-levels", "1", "--screenshot-at", "game-over"},
                                          "needs --screenshot"}}) {
    Result r = RunGame(c.args);
    EXPECT_EQ(r.status, 2) << c.args.back() << ": " << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
  }
}

// The mode is accepted in several spellings: "release", "RELEASE", "Release" and "1" must all lead
// to the RELEASE refusals, while an unknown word is itself an error.
TEST_F(GameBinaryTest, BuildModeWordsAndDeveloperFlagsOfAReleaseBuild) {
  const std::string data = (dir_ / "data").string();
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* mentions;
  };
  // The last two rows are the accepted ones: --accept-terms passes in DEVELOPER, and RELEASE runs
  // when no developer flag comes with it.
  for (const Case& c : std::vector<Case>{
           {{"-buildMode", "Bogus"}, 2, "'Bogus' is not a build mode"},
           {{"-buildMode", "release", "--accept-terms"}, 2, "--accept-terms is refused in a RELEASE build"},
           {{"-buildMode", "1", "--press-play"}, 2, "--press-play is refused in a RELEASE build"},
           {{"-buildMode", "RELEASE", "--tutorials", "on"}, 2, "--tutorials is refused in a RELEASE build"},
           {{"-buildMode", "Release", "--visit", "map"}, 2, "--visit is refused in a RELEASE build"},
           {{"-buildMode", "release", "--autoplay-levels", "1"}, 2, "--autoplay-levels is refused in a RELEASE build"},
           {{"-buildMode", "release", "--screenshot-at", "game-over"}, 2, "--screenshot-at is refused in a RELEASE build"},
           {{"-buildMode", "developer", "--accept-terms"}, 0, "Build mode DEVELOPER (from the command line)"},
           {{"-buildMode", "release"}, 0, "Build mode RELEASE (from the command line)"}}) {
    // The rows share one data folder and run in order, so a later accepted row starts on whatever
    // an earlier one left there.
    std::vector<std::string> args = {"--headless", "--frames", "3", "--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = RunGame(args);
    // The label is the mode word, the second argument of a row, so a new row needs at least two
    // arguments.
    EXPECT_EQ(r.status, c.status) << c.args[1] << ": " << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
  }
  // A refused --tutorials writes nothing into the data folder.
  Result r = RunGame({"--headless", "--frames", "1", "-buildMode", "release", "--tutorials", "off", "--data-dir",
                      (dir_ / "other").string()});
  EXPECT_EQ(r.status, 2) << r.output;
  // The rows above never use this folder, so a store found here could only come from the refused
  // run. The accepted rows may have left one in "data", which would make the check useless there.
  EXPECT_FALSE(fs::exists(dir_ / "other" / "prefs.sqlite"));
}

TEST_F(GameBinaryTest, ASecondCopyOnTheSameDataFolderSaysItIsInUseAndExitsOne) {
  const fs::path data = dir_ / "data";
  fs::create_directories(data);
  // This process holds the folder as a running game would.
  std::string error;
  // The lock must be held before the game starts; without it the run below would meet no conflict,
  // hence the fatal check.
  ASSERT_TRUE(engine::Paths::LockFolder(data.string(), &error)) << error;
  Result r = RunGame({"--headless", "--frames", "3", "--accept-terms", "--data-dir", data.string()});
  EXPECT_EQ(r.status, 1) << r.output;
  // The process number expected is that of this test, the holder of the folder, not that of the
  // game just started.
  EXPECT_NE(r.output.find("game: start-up error: the data folder '" + data.string() +
                          "' is in use by another copy of the game (process " + std::to_string(::getpid()) + ")"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(fs::exists(data / "prefs.sqlite")) << "the second copy must not touch the store";
  // Another folder is free.
  Result other = RunGame({"--headless", "--frames", "3", "--data-dir", (dir_ / "other").string()});
  EXPECT_EQ(other.status, 0) << other.output;
}

TEST_F(GameBinaryTest, WithoutADisplayAWindowRunFailsWithAClearMessage) {
  // The prefix changes the environment of the child only. SDL_VIDEODRIVER goes as well because a
  // value such as "dummy" would let SDL start without a display. The trailing space separates the
  // prefix from the command after it.
  Result r = RunGame({"--frames", "1"}, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(r.status, 1) << r.output;
  // The message has to name the flag that lets the game run without a window.
  EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST_F(GameBinaryTest, OffscreenScreenshotShowsTheFirstScene) {
  fs::path shot = dir_ / "out.png";
  Result r = RunGame({"--offscreen", "--frames", "10", "--screenshot", shot.string(), "--data-dir", (dir_ / "data").string()});
  ASSERT_EQ(r.status, 0) << r.output;
  SDL_Surface* img = IMG_Load(shot.c_str());
  ASSERT_NE(img, nullptr) << IMG_GetError();
  EXPECT_EQ(img->w, 1080);
  EXPECT_EQ(img->h, 1920);
  // Conversion gives every pixel four bytes whatever format the PNG was loaded in, which the
  // 32-bit reads below rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(img, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // The corner holds the camera's background; count pixels that differ from it.
  auto px = [&](int x, int y) { return static_cast<uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x]; };
  uint32_t background = px(0, 0);
  long drawn = 0;
  // Every second column of every second row gives 540 * 960 = 518400 samples, so the limit of
  // 20000 asks for roughly 4 percent of them to differ from the corner.
  for (int y = 0; y < rgba->h; y += 2)
    for (int x = 0; x < rgba->w; x += 2) drawn += px(x, y) != background;
  EXPECT_GT(drawn, 20000) << "a quarter of the pixels sampled; the scene draws a board of chips";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(img);
}

}  // namespace
