// The headless player builds as it plays, through the built game binary: from a fresh data
// folder, runs of a few levels each, restarted over the same folder, until location 2 opens.
// Every build it prints must be in the profile on disk after the run, and the next run goes on
// from there. The player cannot win level 5 yet, so stars are topped up between runs through
// the in-process server's developer cheat.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "rules/BuildingsUtil.h"
#include "protocol/FormData.h"
#include "localserver/LocalServerImpl.h"
#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {

class MetaBuildBinaryTest : public game_binary::DataDirTest {
 protected:
  game_binary::Result Run(int levels, int seed) const {
    return game_binary::RunGame({"--headless", "--data-dir", dir_.string(), "--accept-terms", "--autoplay-levels",
                                 std::to_string(levels), "--seed", std::to_string(seed)});
  }
  UserData StoredProfile() const {
    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open((dir_ / "prefs.sqlite").string()));
    return LocalServerImpl(store).Load();
  }
  void AddStars(int stars) const {
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((dir_ / "prefs.sqlite").string()));
    LocalServerImpl server(store);
    server.allowCheats = true;
    FormData form;
    form.Set("moneyAmount", FormValue(static_cast<int64_t>(stars)));
    ASSERT_TRUE(server.Handle("cheat_add_stars", form));
  }
};

TEST_F(MetaBuildBinaryTest, ThePlayerBuildsAsItPlaysUntilLocationTwoOpensAcrossRestarts) {
  const std::regex buildLine(R"(build location (\d+) spot (\d+) level (\d+) stars (-?\d+))");
  std::map<int, int> levels;  // spot -> level, as printed in the current location
  int location = 1, builds = 0, runs = 0, lastStars = -1;
  bool opened = false;
  for (int run = 0; run < 12 && !opened; ++run) {
    if (run > 0) AddStars(3);
    game_binary::Result r = Run(2, run + 1);
    ASSERT_EQ(r.status, 0) << r.output;
    ++runs;
    lastStars = -1;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      std::smatch m;
      if (std::regex_match(line, m, buildLine)) {
        ASSERT_EQ(std::stoi(m[1]), location) << line;
        const int spot = std::stoi(m[2]), level = std::stoi(m[3]);
        EXPECT_EQ(level, levels[spot] + 1) << "one level a build: " << line;
        levels[spot] = level;
        lastStars = std::stoi(m[4]);
        if (location == 1) ++builds;
      } else if (line == "location 2 opens") {
        ASSERT_EQ(levels.size(), 4u) << r.output;
        for (auto [spot, level] : levels) EXPECT_EQ(level, 2) << "spot " << spot;
        location = 2;
        levels.clear();
        opened = true;
      }
    }
    // What was printed is what the next run reads back.
    UserData stored = StoredProfile();
    ASSERT_EQ(stored.MetaLevel, location) << r.output;
    for (int spot = 1; spot <= 5; ++spot)
      EXPECT_EQ(BuildingsUtil::GetBuildingLevel(stored, spot - 1), levels.count(spot) ? levels[spot] : 0)
          << "spot " << spot << " after run " << run << "\n" << r.output;
    // Every visit (the last one after the last level) builds until no spot is affordable.
    if (!opened) {
      int cheapest = 2;  // location 1: level 1 costs 1, level 2 costs 2
      for (int spot = 1; spot <= 4; ++spot)
        if (!levels.count(spot)) cheapest = 1;
      ASSERT_TRUE(stored.Wallet);
      EXPECT_LT(stored.Wallet->StarsAmount, cheapest) << r.output;
      if (lastStars >= 0) {
        EXPECT_LT(lastStars, cheapest) << r.output;
      }
    }
  }
  ASSERT_TRUE(opened) << builds << " builds in " << runs << " runs";
  EXPECT_EQ(builds, 8);
  EXPECT_GT(runs, 2);

  // The next start is in location 2 (the run that opened it may have built there already), and
  // stars build there.
  auto builtLevels = [&] {
    int sum = 0;
    for (int spot = 0; spot < 5; ++spot) sum += BuildingsUtil::GetBuildingLevel(StoredProfile(), spot);
    return sum;
  };
  const int before = builtLevels();
  AddStars(2);
  game_binary::Result r = Run(1, 99);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("build location 2 spot "), std::string::npos) << r.output;
  EXPECT_EQ(StoredProfile().MetaLevel, 2);
  EXPECT_GT(builtLevels(), before) << r.output;
}

}  // namespace
