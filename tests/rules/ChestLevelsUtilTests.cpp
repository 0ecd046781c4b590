/*
 * Follows a chest run from its start, past the last main level, through its eight hours and its
 * keys, to the next group or to completion. UpdateChestLevels decides each step: from the moves
 * data, the user and the clock it creates, keeps, replaces or completes u.UserChestLevels. The
 * tests steer it by changing GameLevel, advancing the clock and passing data with more or fewer
 * levels. UserDataUtil::GetLevelIdToRun shows the outcome, a chest level id during a run and the
 * main level number otherwise.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/io/Log.h"
#include "rules/RulesFixture.h"
#include "rules/ChestLevelsUtil.h"
#include "rules/ChestUtils.h"
#include "rules/UserDataUtil.h"

using namespace rules_test;

namespace {

// Builds main levels with ids from 1 and fifteen levels for each chest group. Ids are padded to
// two digits, as in Chest_02_15, and groups rise in order, so the last entry carries the highest
// group.
MovesData Moves(int mainLevels, int groups) {
  MovesData m;
  for (int i = 1; i <= mainLevels; ++i) m.moves.push_back({std::to_string(i), 20, 0});
  for (int g = 1; g <= groups; ++g)
    for (int l = 1; l <= 15; ++l) {
      char id[32];
      std::snprintf(id, sizeof id, "Chest_%02d_%02d", g, l);
      m.chestMoves.push_back({id, 15, 0});
    }
  return m;
}

class ChestLevelsUtilTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    // A fixed clock lets end times be compared exactly.
    SetNow(Utc(2024, 3, 4, 10));
  }
};

TEST_F(ChestLevelsUtilTest, LevelIdsParseGroupAndLevel) {
  // Group and level are read from the parts between underscores, and the Chest prefix may be
  // absent. A part that is not a number reads as 0 and still parses, so Chest_x_07 gives 0 and 7.
  // Only an id without enough parts is refused.
  struct Case {
    const char* id;
    bool ok;
    int group, level;
  } cases[] = {{"Chest_03_07", true, 3, 7}, {"Chest_x_07", true, 0, 7}, {"Chest_12_15", true, 12, 15},
               {"3_4", true, 3, 4},         {"Chest", false, 0, 0},     {"Chest_05_", true, 5, 0}};
  for (const auto& c : cases) {
    // Starting at -1 shows that both outputs are written even when parsing fails: Chest leaves 0
    // in each.
    int group = -1, level = -1;
    EXPECT_EQ(ChestLevelsUtil::ParseLevelId(c.id, group, level), c.ok) << c.id;
    EXPECT_EQ(group, c.group) << c.id;
    EXPECT_EQ(level, c.level) << c.id;
  }
  EXPECT_EQ(ChestLevelsUtil::GetChestMaxGroup(Moves(3, 5)), 5);
  EXPECT_EQ(ChestLevelsUtil::GetChestMaxGroup(MovesData{}), 0);
}

TEST_F(ChestLevelsUtilTest, RunsStartOnlyPastTheLastMainLevel) {
  const auto moves = Moves(300, 5);
  UserData u;
  // Level 300 is still in the data and left to play; 301 is the first number past it.
  u.GameLevel = 300;
  ChestLevelsUtil::UpdateChestLevels(moves, u, false);
  EXPECT_FALSE(u.UserChestLevels);
  u.GameLevel = 301;
  ChestLevelsUtil::UpdateChestLevels(moves, u, false);
  ASSERT_TRUE(u.UserChestLevels);
  const auto& c = *u.UserChestLevels;
  EXPECT_EQ(c.State, static_cast<int>(ChestsState::Available));
  EXPECT_EQ(c.LevelGroup, 1);
  EXPECT_EQ(c.Level, 1);
  EXPECT_EQ(c.KeysAmount, 0);
  EXPECT_EQ(c.EndTime, Now() + 8 * kHour);
  EXPECT_EQ(UserDataUtil::GetLevelIdToRun(u), "Chest_01_01");
}

TEST_F(ChestLevelsUtilTest, ARunLastsEightHoursThenTheNextGroupStarts) {
  const auto moves = Moves(10, 5);
  UserData u;
  u.GameLevel = 11;
  // The last argument sets the state a new run starts in: true gives Active, where false gave
  // Available in the test above.
  ChestLevelsUtil::UpdateChestLevels(moves, u, true);
  EXPECT_EQ(u.UserChestLevels->State, static_cast<int>(ChestsState::Active));
  // Progress is set by hand so that a kept run can be told from a new one, which starts again at
  // level 1 with no keys.
  u.UserChestLevels->Level = 9;
  u.UserChestLevels->KeysAmount = 7;

  // Now() equals EndTime here, and that moment still belongs to the run; the single tick added
  // below ends it.
  Advance(8 * kHour);  // the last moment of the run
  ChestLevelsUtil::UpdateChestLevels(moves, u, false);
  EXPECT_EQ(u.UserChestLevels->LevelGroup, 1);
  EXPECT_EQ(u.UserChestLevels->Level, 9);

  Advance(1);
  ChestLevelsUtil::UpdateChestLevels(moves, u, false);
  EXPECT_EQ(u.UserChestLevels->LevelGroup, 2);
  EXPECT_EQ(u.UserChestLevels->Level, 1);
  EXPECT_EQ(u.UserChestLevels->KeysAmount, 0);  // a new run counts keys from 0
  // The new eight hours count from this update, not from the end of the old run.
  EXPECT_EQ(u.UserChestLevels->EndTime, Now() + 8 * kHour);
}

TEST_F(ChestLevelsUtilTest, AnEndedRunWithAChestWaitingIsKept) {
  const auto moves = Moves(10, 5);
  UserData u;
  u.GameLevel = 11;
  ChestLevelsUtil::UpdateChestLevels(moves, u, false);
  // The fourth key makes the first chest available. While that reward waits, the run is not
  // replaced, even an hour past its end.
  for (int i = 0; i < 4; ++i) ChestLevelsUtil::AddKeyChestLevels(moves, u);
  ASSERT_TRUE(u.UserChestLevels->RewardTakeAvailable());
  Advance(9 * kHour);
  ChestLevelsUtil::UpdateChestLevels(moves, u, false);
  EXPECT_EQ(u.UserChestLevels->LevelGroup, 1);
  EXPECT_EQ(u.UserChestLevels->KeysAmount, 4);
}

TEST_F(ChestLevelsUtilTest, NewMainLevelsCompleteAnEndedRun) {
  UserData u;
  u.GameLevel = 11;
  ChestLevelsUtil::UpdateChestLevels(Moves(10, 5), u, false);
  Advance(9 * kHour);
  // With twenty main levels, level 11 exists again, so the ended run is completed instead of being
  // followed by group 2.
  ChestLevelsUtil::UpdateChestLevels(Moves(20, 5), u, false);
  EXPECT_EQ(u.UserChestLevels->State, static_cast<int>(ChestsState::Complete));
  EXPECT_EQ(UserDataUtil::GetLevelIdToRun(u), "11");
}

TEST_F(ChestLevelsUtilTest, GroupsWrapAroundAndReturnToGroupsAddedSince) {
  UserData u;
  u.GameLevel = 11;
  u.UserChestLevels.emplace();
  u.UserChestLevels->LevelGroup = 5;
  u.UserChestLevels->State = static_cast<int>(ChestsState::Complete);
  ChestLevelsUtil::UpdateChestLevels(Moves(10, 5), u, false);
  // Group 6 does not exist yet, so the count wraps to 1 and LastMaxGroup remembers that there were
  // 5 groups.
  EXPECT_EQ(u.UserChestLevels->LevelGroup, 1);
  EXPECT_EQ(u.UserChestLevels->LastMaxGroup, 5);
  // With the same groups the runs after a wrap-around go on in order.
  UserData same = u;
  // The clock is shared, so this also ends the run that u itself still holds.
  Advance(9 * kHour);
  ChestLevelsUtil::UpdateChestLevels(Moves(10, 5), same, false);
  EXPECT_EQ(same.UserChestLevels->LevelGroup, 2);
  EXPECT_EQ(same.UserChestLevels->LastMaxGroup, 5);

  // Seven groups now stand against the remembered five, so u goes to 5 + 1 = 6, the first one
  // added, and not to 2. The remembered number is then cleared, and a later wrap past 7 stores 7.
  ChestLevelsUtil::UpdateChestLevels(Moves(10, 7), u, false);
  EXPECT_EQ(u.UserChestLevels->LevelGroup, 6);
  EXPECT_EQ(u.UserChestLevels->LastMaxGroup, 0);
  Advance(9 * kHour);
  ChestLevelsUtil::UpdateChestLevels(Moves(10, 7), u, false);
  EXPECT_EQ(u.UserChestLevels->LevelGroup, 7);
  Advance(9 * kHour);
  ChestLevelsUtil::UpdateChestLevels(Moves(10, 7), u, false);
  EXPECT_EQ(u.UserChestLevels->LevelGroup, 1);
  EXPECT_EQ(u.UserChestLevels->LastMaxGroup, 7);
}

// A run needs its configuration and its level files; without them no chest level is offered.
TEST_F(ChestLevelsUtilTest, ARunStartsOnlyWithItsConfigurationAndItsFiles) {
  MovesData noChests = Moves(10, 0);
  MovesData badLastId = Moves(10, 2);
  // Group 1 is complete here, yet a last entry without a readable group is enough to stop a run.
  badLastId.chestMoves.back().levelId = "Chest_x_15";
  MovesData groupCut = Moves(10, 2);
  groupCut.chestMoves.erase(groupCut.chestMoves.begin() + 3);  // Chest_01_04
  struct Case {
    const char* what;
    // The braces below bind temporaries to this reference, which keeps them alive as long as the
    // array. That holds only while Case is an aggregate; a constructor would end it.
    const MovesData& moves;
    std::string missingFile;  // a level file reported absent
    bool starts;
  } cases[] = {
      {"no chest entries", noChests, "", false},
      {"a last chest id without a group", badLastId, "", false},
      {"group 1 lacks a level", groupCut, "", false},
      {"a level file of group 1 is missing", Moves(10, 2), "Chest_01_15", false},
      {"a file of another group is missing", Moves(10, 2), "Chest_02_01", true},
      {"everything there", Moves(10, 2), "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lambda refers to c, so it is good only while the case exists. The next pass replaces it.
    ChestLevelsUtil::SetLevelFileCheck([&](const std::string& id) { return id != c.missingFile; });
    engine::LogCapture log(false);
    UserData u;
    u.GameLevel = 11;
    ChestLevelsUtil::UpdateChestLevels(c.moves, u, true);
    EXPECT_EQ(u.UserChestLevels.has_value(), c.starts);
    EXPECT_EQ(UserDataUtil::GetLevelIdToRun(u), c.starts ? "Chest_01_01" : "11");
    if (!c.starts) {
      EXPECT_TRUE(log.Contains("No chest run starts"));
    }
    // An ended run is completed rather than followed by one that cannot be played.
    UserData ended;
    ended.GameLevel = 11;
    ended.UserChestLevels.emplace();
    ended.UserChestLevels->State = static_cast<int>(ChestsState::Active);
    // In the two-group data group 2 is the last, so the next run would be group 1, the one whose
    // levels and files are checked.
    ended.UserChestLevels->LevelGroup = 2;
    ended.UserChestLevels->EndTime = Now() - 1;
    ChestLevelsUtil::UpdateChestLevels(c.moves, ended, true);
    EXPECT_EQ(ended.UserChestLevels->State,
              static_cast<int>(c.starts ? ChestsState::Active : ChestsState::Complete));
  }
  // The check is static and would otherwise stay in force for later tests, still referring to a
  // case that is gone.
  ChestLevelsUtil::SetLevelFileCheck({});
}

TEST_F(ChestLevelsUtilTest, KeysFourEightAndFifteenOpenTheThreeChests) {
  const auto moves = Moves(10, 5);
  UserData u;
  // This call also counts its own key, so the loop below begins with the second.
  ChestLevelsUtil::AddKeyChestLevels(moves, u);  // starts a run when there is none
  ASSERT_TRUE(u.UserChestLevels);
  const ChestsRewardsData chests = u.UserChestLevels->GetChestsRewards();
  for (int keys = 2; keys <= 16; ++keys) {
    // Empties the waiting reward, so that whatever is found after the next key comes from that key
    // alone. The sixteenth key shows that nothing follows the third chest.
    u.UserChestLevels->SetRewardForGiven(std::nullopt);
    ChestLevelsUtil::AddKeyChestLevels(moves, u);
    auto waiting = u.UserChestLevels->GetRewardForGiven();
    SCOPED_TRACE(keys);
    if (keys == 4)
      EXPECT_EQ(waiting, chests.chest1Reward);
    else if (keys == 8)
      EXPECT_EQ(waiting, chests.chest2Reward);
    else if (keys == 15)
      EXPECT_EQ(waiting, chests.chest3Reward);
    else
      EXPECT_FALSE(waiting);
  }
  const int level = u.UserChestLevels->Level;
  ChestLevelsUtil::IncreaseChestLevel(moves, u);
  EXPECT_EQ(u.UserChestLevels->Level, level + 1);
}

TEST_F(ChestLevelsUtilTest, ChestContentsAreDrawnWithinTheirRanges) {
  const std::set<RewardType> kinds = {RewardType::BoosterHammer,         RewardType::BoosterHand,
                                      RewardType::BoosterHorizontalLine, RewardType::BoosterVerticalLine,
                                      RewardType::StartBonuses1,         RewardType::StartBonuses2,
                                      RewardType::StartBonuses3};
  std::set<int> gold2, gold3;
  // Contents are drawn when a run starts, so each pass uses a new user. If the draw is even, 500
  // passes miss one of the 30 larger gold amounts only about once in a million runs of the test.
  for (int i = 0; i < 500; ++i) {
    UserData u;
    ChestLevelsUtil::StartUserChestLevels(Moves(1, 2), u, false);
    const auto c = u.UserChestLevels->GetChestsRewards();
    ASSERT_EQ(c.chest1Reward, (std::vector<RewardData>{{RewardType::Gold, 100}}));
    ASSERT_EQ(c.chest2Reward->size(), 2u);
    ASSERT_EQ(c.chest3Reward->size(), 3u);
    const int g2 = (*c.chest2Reward)[0].rewardAmount, g3 = (*c.chest3Reward)[0].rewardAmount;
    ASSERT_TRUE(g2 >= 220 && g2 <= 390 && g2 % 10 == 0) << g2;
    ASSERT_TRUE(g3 >= 500 && g3 <= 790 && g3 % 10 == 0) << g3;
    gold2.insert(g2);
    gold3.insert(g3);
    ASSERT_TRUE(kinds.count((*c.chest2Reward)[1].reward));
    ASSERT_TRUE(kinds.count((*c.chest3Reward)[1].reward));
    ASSERT_TRUE(kinds.count((*c.chest3Reward)[2].reward));
    // The two extras in the third chest are drawn without repeating a kind.
    ASSERT_NE((*c.chest3Reward)[1].reward, (*c.chest3Reward)[2].reward);
    for (size_t k = 1; k < 3; ++k) ASSERT_EQ((*c.chest3Reward)[k].rewardAmount, 1);
  }
  // Steps of 10 from 220 to 390 make 18 amounts, and from 500 to 790 they make 30. Full sets prove
  // that both ends of each range can occur.
  EXPECT_EQ(gold2.size(), 18u);
  EXPECT_EQ(gold3.size(), 30u);
}

TEST_F(ChestLevelsUtilTest, ChestsAreLookedUpInTheChestsFile) {
  InstallXml("chestsData", R"(<Chests><Chests Id="LocationComplete"><Reward Reward="Gold" Amount="300"/></Chests>
      <Chests Id="Other"/></Chests>)");
  const ChestsData chests = ChestsDataLoader::ChestsData();
  auto chest = ChestUtils::GetChest(chests, "LocationComplete");
  ASSERT_TRUE(chest);
  EXPECT_EQ(chest->rewards, (std::vector<RewardData>{{RewardType::Gold, 300}}));
  // The id has to match in case as well, and an unknown one gives an empty result.
  EXPECT_FALSE(ChestUtils::GetChest(chests, "locationcomplete"));
}

}  // namespace
