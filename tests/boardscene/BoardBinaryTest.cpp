// The game binary's board flags: --level and --window-size, their errors and a screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {
using game_binary::Result;
using game_binary::RunGame;
}  // namespace

TEST(BoardBinaryTest, BadLevelsAndSizesExitWithStatusTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // 2147483648 is one more than a signed 32-bit int can hold, so it must be refused and not wrap
  // round. 999 passes as a number and fails later, on the level file, whose name pads the number
  // to four digits. 0x600 asks for a width of zero.
  for (const Case& c : std::vector<Case>{{{"--level", "0"}, "--level"},
                                         {{"--level", "10000"}, "--level"},
                                         {{"--level", "2147483648"}, "--level"},
                                         {{"--level=abc"}, "abc"},
                                         {{"--level", "999"}, "Lvl_0999.xml"},
                                         {{"--level"}, "--level"},
                                         {{"--window-size", "800"}, "--window-size"},
                                         {{"--window-size", "0x600"}, "--window-size"},
                                         {{"--window-size", "800x99999999"}, "--window-size"}}) {
    std::vector<std::string> args = {"--headless", "--frames", "1", "--scene", "Board"};
    // The case's own arguments go last so that a bare --level really ends the command line; placed
    // earlier, it would have the next flag behind it to take as its value.
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = RunGame(args);
    EXPECT_EQ(r.status, 2) << c.args.front() << ": " << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
  }
}

TEST(BoardBinaryTest, ALevelDrawnIntoAFourByThreeScreenshot) {
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's picture.
  fs::path shot = fs::temp_directory_path() / ("board_binary_test_" + std::to_string(::getpid()) + ".png");
  Result r = RunGame({"--offscreen", "--scene", "Board", "--level", "35", "--window-size", "1440x1080", "--frames",
                      "10", "--screenshot", shot.string()});
  ASSERT_EQ(r.status, 0) << r.output;
  // A zero status alone does not prove a full board, so the output is also searched for complaints
  // about templates.
  EXPECT_EQ(r.output.find("No template for"), std::string::npos) << r.output;
  SDL_Surface* s = IMG_Load(shot.string().c_str());
  ASSERT_TRUE(s) << IMG_GetError();
  EXPECT_EQ(s->w, 1440);
  EXPECT_EQ(s->h, 1080);
  // The middle of the screen is board, not the camera's background colour.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_TRUE(rgba);
  // Rows are stepped by pitch, the row length in bytes, which may include padding. For 1440 x 1080
  // this is row 540 and column 720, 2880 bytes into the row. RGBA32 stores red, green, blue, alpha
  // in that byte order on every platform.
  auto* px = static_cast<Uint8*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
  EXPECT_FALSE(px[0] == 0x24 && px[1] == 0x1A && px[2] == 0x3C);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  fs::remove(shot);
}
