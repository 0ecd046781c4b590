// The built game binary with tutorials on: a new player goes straight into level 1, and the
// headless player does every tutorial step of the first levels (never held by one), which the
// store then remembers as complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/io/KeyValueStore.h"
#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {

class TutorialFlowBinaryTest : public game_binary::DataDirTest {};

TEST_F(TutorialFlowBinaryTest, TheFirstLevelsArePlayedThroughEveryTutorialStep) {
  game_binary::Result r = game_binary::RunGame({"--headless", "--data-dir", dir_.string(), "--accept-terms",
                                                "--tutorials", "on", "--autoplay-levels", "5", "--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  for (int id : {1, 2, 3, 4, 5}) {
    std::string done = "Tutorial " + std::to_string(id) + " complete";
    EXPECT_NE(r.output.find(done), std::string::npos) << done << "\n" << r.output;
  }
  for (int level : {1, 2, 3, 4}) EXPECT_NE(r.output.find("level " + std::to_string(level) + ": "), std::string::npos);
  engine::KeyValueStore store;
  ASSERT_TRUE(store.Open((dir_ / "prefs.sqlite").string()));
  EXPECT_EQ(store.GetInt("Tutorial3Complete", 0), 1);
  EXPECT_EQ(store.GetInt("TutorialIsOff", -1), 0);
}

TEST_F(TutorialFlowBinaryTest, SwitchedOffNoTutorialStartsAndABadValueIsRefused) {
  game_binary::Result r = game_binary::RunGame({"--headless", "--data-dir", dir_.string(), "--accept-terms",
                                                "--tutorials", "off", "--autoplay-levels", "1", "--seed", "1"});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("Tutorial 1 starts"), std::string::npos) << r.output;
  r = game_binary::RunGame({"--headless", "--tutorials", "maybe"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--tutorials: 'maybe' is not on or off"), std::string::npos) << r.output;
}

}  // namespace
