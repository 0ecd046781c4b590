// The headless player through the built game past game level 24, where the season pass starts
// (its screens are not loaded: their popups are skipped), and at the end of the main levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {

class LateLevelsBinaryTest : public game_binary::DataDirTest {
 protected:
  game_binary::Result Run(int level, int levels, const std::string& tutorials) const {
    return game_binary::RunGame({"--headless", "--data-dir", dir_.string(), "--accept-terms", "--tutorials", tutorials,
                                 "--level", std::to_string(level), "--autoplay-levels", std::to_string(levels),
                                 "--moves-unlimited", "--seed", "1"});
  }
};

TEST_F(LateLevelsBinaryTest, TheMetaStaysUsableWhenTheSeasonPassStarts) {
  for (const char* tutorials : {"off", "on"}) {
    SCOPED_TRACE(tutorials);
    fs::remove_all(dir_);
    // With tutorials on a new player plays level 1 first.
    game_binary::Result r = Run(24, std::string(tutorials) == "on" ? 4 : 3, tutorials);
    ASSERT_EQ(r.status, 0) << r.output;
    for (int level : {24, 25, 26})
      EXPECT_NE(r.output.find("level " + std::to_string(level) + ": won"), std::string::npos) << level;
    // The start popup of the pass (whichever the month gives) is logged and skipped.
    EXPECT_NE(r.output.find("SeasonPassStartEndScreen is null"), std::string::npos);
    EXPECT_EQ(r.output.find("soft lock"), std::string::npos);
    EXPECT_EQ(r.output.find("Tutorial 12 starts"), std::string::npos);
  }
}

TEST_F(LateLevelsBinaryTest, TheRunEndsCleanlyAfterTheLastMainLevel) {
  game_binary::Result r = Run(35, 3, "off");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("level 35: won"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("autoplay: level 36: every content level is played"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("level 36: won"), std::string::npos);
}

}  // namespace
