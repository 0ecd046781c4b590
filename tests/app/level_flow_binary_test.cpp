// The whole level flow through the built game binary: a fresh data folder, the start-up, the
// meta scene's play, a level played to its end by the player and back; the profile on disk
// after it, and after a kill during a level.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "localserver/LocalServerImpl.h"
#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {

class LevelFlowBinaryTest : public game_binary::DataDirTest {
 protected:
  std::vector<std::string> Args(int levels, int seed) const {
    return {"--headless", "--data-dir", dir_.string(), "--accept-terms", "--autoplay-levels", std::to_string(levels),
            "--seed", std::to_string(seed)};
  }
  // The profile as the in-process server stored it.
  UserData StoredProfile() const {
    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open((dir_ / "prefs.sqlite").string()));
    LocalServerImpl server(store);
    return server.Load();
  }
};

TEST_F(LevelFlowBinaryTest, FreshPlayerWinsLevelOneAndTheProfileOnDiskSaysLevelTwo) {
  game_binary::Result r = game_binary::RunGame(Args(1, 1));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("level 1: won moves "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Meta scene is shown"), std::string::npos);
  UserData p = StoredProfile();
  EXPECT_EQ(p.GameLevel, 2);
  // A new profile's 3000 coins and the 20 of a level that is not hard.
  ASSERT_TRUE(p.Wallet);
  // Plus the level bonus: the 8 coins of its final blast (seed 1 on the shipped level 1).
  EXPECT_EQ(p.Wallet->MoneyAmount, 3000 + 20 + 8);
  // Its star went on the first building, back in the meta.
  EXPECT_EQ(p.Wallet->StarsAmount, 0);
  ASSERT_TRUE(p.Buildings);
  EXPECT_EQ(p.Buildings->Building1, 1);

  // A restart goes on from there.
  r = game_binary::RunGame(Args(1, 1));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("level 2: "), std::string::npos) << r.output;
}

TEST_F(LevelFlowBinaryTest, BadLevelPlayerFlagsExitWithStatusTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  for (const Case& c : std::vector<Case>{{{"--autoplay-levels", "0"}, "--autoplay-levels: '0'"},
                                         {{"--autoplay-levels", "many"}, "'many'"},
                                         {{"--autoplay-levels"}, "needs a level count"},
                                         {{"--autoplay-levels", "2", "--scene", "Board"}, "starts from the launcher"},
                                         {{"--autoplay-levels", "2", "--autoplay", "5"}, "cannot go together"},
                                         {{"--moves-unlimited"}, "goes with --autoplay-levels"}}) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    game_binary::Result r = game_binary::RunGame(args);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
  }
}

TEST_F(LevelFlowBinaryTest, KillDuringALevelLeavesTheProfileIntact) {
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    std::vector<std::string> args = Args(50, 1);
    std::vector<char*> argv;
    std::string path = game_binary::Path().string();
    argv.push_back(path.data());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(path.c_str(), argv.data());
    std::_Exit(127);
  }
  ::close(out[1]);
  // Killed as soon as the second level's scene is loaded: inside that level.
  std::string output;
  char buf[4096];
  size_t scenes = 0;
  for (;;) {
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    output.append(buf, static_cast<size_t>(n));
    scenes = 0;
    for (size_t at = output.find("GameScene loaded"); at != std::string::npos;
         at = output.find("GameScene loaded", at + 1))
      ++scenes;
    if (scenes >= 2) break;
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::close(out[0]);
  ASSERT_GE(scenes, 2u) << output;
  ASSERT_TRUE(WIFSIGNALED(status)) << output;

  UserData p = StoredProfile();
  EXPECT_EQ(p.GameLevel, 2) << "the won level 1 is kept, the level killed is not counted";
  ASSERT_TRUE(p.Wallet);
  EXPECT_EQ(p.Wallet->MoneyAmount, 3028);
  game_binary::Result again = game_binary::RunGame(Args(1, 2));
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("level 2: "), std::string::npos) << again.output;
}

}  // namespace
