// The headless player: it replays a seed exactly, ends on a shuffle loss or a soft lock, plays
// every content level without either, and drives the game binary's --autoplay.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "LiveBoardFixture.h"
#include "harness/autoplay/AutoPlayer.h"
#include "match/live/LiveFieldLoop.h"
#include "engine/io/Paths.h"
#include "support/GameBinary.h"

namespace {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kSoakSeeds = 1;  // a sanitizer build runs several times slower
#else
constexpr int kSoakSeeds = 2;
#endif

std::vector<int> ContentLevels() {
  std::vector<int> levels;
  for (const auto& e : std::filesystem::directory_iterator(engine::Paths::ContentPath() + "/korrin/XML/Levels/Main")) {
    std::string name = e.path().filename().string();
    if (name.rfind("Lvl_", 0) == 0 && e.path().extension() == ".xml") levels.push_back(std::stoi(name.substr(4, 4)));
  }
  std::sort(levels.begin(), levels.end());
  return levels;
}

std::string LastLine(const std::string& output) {
  std::string line;
  size_t end = output.find_last_not_of('\n');
  if (end == std::string::npos) return line;
  size_t start = output.rfind('\n', end);
  return output.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}
}  // namespace

// Headless against offscreen: AutoplayBinaryTest.
TEST(AutoPlayerTest, TheSameLevelSeedAndMovesGiveTheSameBoard) {
  std::string error;
  auto a = AutoPlayer::PlayLevel(engine::BackendKind::Headless, 35, 7, 30, error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->end, AutoPlayer::End::Done);
  EXPECT_EQ(a->moves, 30);
  EXPECT_GT(a->kills[GameItem::ColorChip], 90) << "every move kills at least three";
  auto b = AutoPlayer::PlayLevel(engine::BackendKind::Headless, 35, 7, 30, error);
  ASSERT_TRUE(b) << error;
  EXPECT_EQ(a->hash, b->hash);
  EXPECT_EQ(a->gameSeconds, b->gameSeconds);
  EXPECT_EQ(a->kills, b->kills);
  auto other = AutoPlayer::PlayLevel(engine::BackendKind::Headless, 35, 8, 30, error);
  ASSERT_TRUE(other) << error;
  EXPECT_NE(a->hash, other->hash) << "another seed plays another game";
}

// Every content level plays 60 moves without a soft lock: the levels in six parts (every
// sixth one), so that the parts run side by side.
constexpr size_t kSoakParts = 6;
class AutoPlayerSoak : public ::testing::TestWithParam<size_t> {};

TEST_P(AutoPlayerSoak, EveryContentLevelPlaysSixtyMovesWithoutASoftLock) {
  std::vector<int> levels = ContentLevels();
  ASSERT_FALSE(levels.empty());
  int combos = 0, fired = 0;
  for (size_t i = GetParam(); i < levels.size(); i += kSoakParts)
    for (uint64_t seed = 1; seed <= kSoakSeeds; ++seed) {
      int level = levels[i];
      std::string error;
      auto r = AutoPlayer::PlayLevel(engine::BackendKind::Headless, level, seed, 60, error);
      ASSERT_TRUE(r) << error;
      EXPECT_NE(r->end, AutoPlayer::End::SoftLock) << "level " << level << " seed " << seed << ": " << r->reason << "\n"
                                                   << r->board;
      if (r->end == AutoPlayer::End::Done) {
        EXPECT_EQ(r->moves, 60) << "level " << level << " seed " << seed;
      }
      for (const auto& [name, n] : r->combos) combos += n;
      for (const auto& [kind, n] : r->bonusesFired) fired += n;
    }
  // The player swaps bonuses that stand side by side and taps others now and then.
  EXPECT_GT(combos, 0);
  EXPECT_GT(fired, 0);
}
INSTANTIATE_TEST_SUITE_P(Parts, AutoPlayerSoak, ::testing::Range<size_t>(0, kSoakParts));

TEST(AutoPlayerTest, AMissingLevelSaysWhy) {
  std::string error;
  EXPECT_FALSE(AutoPlayer::PlayLevel(engine::BackendKind::Headless, 999, 1, 5, error));
  EXPECT_NE(error.find("Lvl_0999.xml"), std::string::npos) << error;
}

class AutoPlayerFieldTest : public LiveBoardTest {};

TEST_F(AutoPlayerFieldTest, ABoardWithoutAMoveIsReshuffledAndThePlayerGoesOn) {
  GameField* f = BuildPainted(5, 5);  // its colours leave no move
  LiveFieldLoop::Of(*f)->shuffleCounter = 0;
  AutoPlayer player(*f, board, 1, [this] { Step(); });
  AutoPlayer::Result r = player.Play(3);
  EXPECT_GE(r.reshuffles, 1);
  EXPECT_EQ(r.end, AutoPlayer::End::Done) << r.reason;
  EXPECT_EQ(r.moves, 3);
}

TEST_F(AutoPlayerFieldTest, AFieldThatNeverCalmsIsASoftLockAfterThirtySecondsOfGameTime) {
  GameField* f = BuildPortalLoop();
  AutoPlayer player(*f, board, 1, [this] { Step(); });
  AutoPlayer::Result r = player.Play(5);
  EXPECT_EQ(r.end, AutoPlayer::End::SoftLock);
  EXPECT_NE(r.reason.find("not calm for 30 s"), std::string::npos) << r.reason;
  EXPECT_NE(r.reason.find("(ColorChip at (1,"), std::string::npos) << "names what keeps moving: " << r.reason;
  EXPECT_GT(r.gameSeconds, AutoPlayer::kMaxBusySeconds);
  EXPECT_LT(r.gameSeconds, AutoPlayer::kMaxBusySeconds + 0.1);
  EXPECT_NE(r.board.find('#'), std::string::npos) << "the board is shown";
}

TEST(AutoplayBinaryTest, PlaysAndReportsTheSameLastLineHeadlessAndOffscreen) {
  using game_binary::RunGame;
  std::vector<std::string> args = {"--scene", "Board", "--level", "35", "--seed", "7", "--autoplay", "30"};
  std::vector<std::string> headless = args, offscreen = args;
  headless.insert(headless.begin(), "--headless");
  // A small surface: drawing every frame at full size takes a minute.
  offscreen.insert(offscreen.begin(), {"--offscreen", "--window-size", "54x96"});
  auto h = RunGame(headless, "");
  auto o = RunGame(offscreen, "");
  ASSERT_EQ(h.status, 0) << h.output;
  ASSERT_EQ(o.status, 0) << o.output;
  std::string last = LastLine(h.output);
  EXPECT_TRUE(std::regex_match(last, std::regex("autoplay: level 35 seed 7 moves 30 reshuffles 0 hash [0-9a-f]{16}")))
      << last;
  EXPECT_EQ(last, LastLine(o.output));
  EXPECT_NE(h.output.find("autoplay: move 30: "), std::string::npos);
  EXPECT_NE(h.output.find("autoplay: killed ColorChip "), std::string::npos);
}

TEST(AutoplayBinaryTest, BadMoveCountsAndAnotherSceneExitWithStatusTwo) {
  using game_binary::RunGame;
  for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
           {"--scene", "Board", "--autoplay", "0"},
           {"--scene", "Board", "--autoplay", "abc"},
           {"--scene", "Board", "--autoplay", "2147483648"},
           {"--scene", "Board", "--autoplay"},
           {"--scene", "Start", "--autoplay", "5"}}) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = RunGame(args, "");
    EXPECT_EQ(r.status, 2) << extra.back() << ": " << r.output;
    EXPECT_NE(r.output.find("--autoplay"), std::string::npos) << r.output;
  }
}

TEST(AutoplayBinaryTest, AScreenshotIsTakenFramesAfterTheLastMoveAndAPathThatCannotBeWrittenFails) {
  using game_binary::RunGame;
  std::filesystem::path shot = std::filesystem::temp_directory_path() / "autoplay_mid_move.png";
  std::filesystem::remove(shot);
  std::vector<std::string> args = {"--offscreen", "--window-size", "54x96", "--scene", "Board", "--level", "35",
                                   "--seed",      "7",             "--autoplay", "3",  "--frames", "5",
                                   "--screenshot", shot.string()};
  auto r = RunGame(args, "");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_GT(std::filesystem::file_size(shot), 0u);
  std::filesystem::remove(shot);

  // A plain file where the folder should be.
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("autoplay_not_a_folder_" + std::to_string(::getpid()));
  { std::ofstream(file) << "x"; }
  args.back() = (file / "shot.png").string();
  auto bad = RunGame(args, "");
  std::filesystem::remove(file);
  EXPECT_EQ(bad.status, 1) << bad.output;
  EXPECT_NE(bad.output.find("--screenshot"), std::string::npos) << bad.output;
}

namespace {
// A plain level of width x height cells in five colours, generators along the top row.
GameFieldSaveData PlainLevel(int width, int height) {
  GameFieldSaveData level;
  for (int c = 0; c < 5; ++c) level.availableColors.colors.emplace_back(kChipColors[c], 100);
  level.levelGoals.goals.emplace_back(GameItem::ColorChip, kChipColors[0], 1000000);
  for (int y = 0; y < height; ++y) {
    Line line;
    line.cells.resize(static_cast<size_t>(width));
    if (y == 0)
      for (CellSaveData& cell : line.cells) cell.generator = true;
    level.lines.push_back(std::move(line));
  }
  return level;
}
}  // namespace

// The busy bound is 30 s up to 256 cells (every content level) and grows with the cell count.
TEST(AutoPlayerTest, TheBusyBoundFollowsTheFieldsCellCountPastSixteenBySixteen) {
  EXPECT_EQ(AutoPlayer::MaxBusySeconds(81), 30);
  EXPECT_EQ(AutoPlayer::MaxBusySeconds(255), 30);
  EXPECT_EQ(AutoPlayer::MaxBusySeconds(256), 30);
  EXPECT_DOUBLE_EQ(AutoPlayer::MaxBusySeconds(257), 30.0 * 257 / 256);
  EXPECT_EQ(AutoPlayer::MaxBusySeconds(32 * 32), 120);
  EXPECT_EQ(AutoPlayer::MaxBusySeconds(64 * 64), 480);
}

// A plain 64x64 level in five colours: its refill cascades last 30 to 70 game seconds after a
// move, and they do end. Minutes of wall time a seed, so it runs from scripts/large_board_soak.sh
// (MATCH3_SOAK_SEED picks the seed) and skips otherwise.
TEST(AutoPlayerTest, APlainSixtyFourBySixtyFourLevelPlaysTwentyFiveMovesWithoutASoftLock) {
  const char* seedText = std::getenv("MATCH3_SOAK_SEED");
  if (!seedText) GTEST_SKIP() << "a soak: scripts/large_board_soak.sh";
  const uint64_t seed = std::strtoull(seedText, nullptr, 10);
  std::string error;
  auto r = AutoPlayer::PlayLevel(engine::BackendKind::Headless, PlainLevel(64, 64), seed, 25, error);
  ASSERT_TRUE(r) << error;
  std::printf("64x64 seed %llu: moves %d, %.1f game s\n", static_cast<unsigned long long>(seed), r->moves, r->gameSeconds);
  EXPECT_EQ(r->end, AutoPlayer::End::Done) << "seed " << seed << ": " << r->reason << "\n" << r->board;
  EXPECT_EQ(r->moves, 25);
}
