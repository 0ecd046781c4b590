// The numbers of the reward presentations: icon counts, the doubled event gain's split, where
// a progress bar's new items begin, the hint's cells and the taken rewards' grid.
#include <gtest/gtest.h>

#include <climits>

#include "liveops/RewardPlans.h"

namespace {

using namespace reward_plans;

// Checks the functions of reward_plans as plain input and output, with no scene or frames. Steps
// turns a list of targets into event data for GetBeginAndTarget, and Cells flattens the hint's
// cells into a string, so that expectations read like the layout itself. The tests share no state
// and can run in any order.
TEST(RewardPlansTest, IconCounts) {
  struct Case {
    RewardType type;
    int amount, icons;
  };
  // The count follows the amount up to a ceiling of six: 6 and 7 both give six. Stars count by
  // magnitude, so -2 gives two icons, while a negative StartBonuses3 gives none. INT_MIN is there
  // because its magnitude does not fit an int, so a plain negation would overflow.
  for (const Case& c : std::vector<Case>{{RewardType::Gold, 3, 3},
                                          {RewardType::Gold, 40, 6},
                                          {RewardType::Gold, 6, 6},
                                          {RewardType::Gold, 7, 6},
                                          {RewardType::Gold, 0, 0},
                                          {RewardType::Star, -12, 6},
                                          {RewardType::Star, -2, 2},
                                          {RewardType::Star, INT_MIN, 6},
                                          {RewardType::EndlessLives, 1, 1},
                                          {RewardType::StartBonuses1, 2, 2},
                                          {RewardType::StartBonuses2, 9, 6},
                                          {RewardType::StartBonuses3, -3, 0},
                                          {RewardType::StartBonuses1, 0, 0}})
    EXPECT_EQ(IconCount(c.type, c.amount), c.icons) << EnumName(c.type) << " " << c.amount;
}

TEST(RewardPlansTest, TheDoubledEventGainSplit) {
  // Twelve: one icon carrying 6, held back 0.8 s, joined by the marker, shows 12 after 0.8 s.
  auto twelve = EventGainIcons(12, true);
  ASSERT_EQ(twelve.size(), 1u);
  EXPECT_EQ(twelve[0].number, 6);
  EXPECT_FLOAT_EQ(twelve[0].extraFlyDelay, 0.8f);
  EXPECT_TRUE(twelve[0].marker);
  EXPECT_FLOAT_EQ(twelve[0].showX2After, 0.8f);
  // Undoubled, the single icon carries the full 12 from the start instead of half of it.
  EXPECT_EQ(EventGainIcons(12, false)[0].number, 12);
  EXPECT_FALSE(EventGainIcons(12, false)[0].marker);

  // Four: icons 0 and 1 held back, the marker with icon 1, a 0.8 s pause after it.
  auto four = EventGainIcons(4, true);
  ASSERT_EQ(four.size(), 4u);
  const float delays[] = {0.8f, 0.8f, 0, 0};
  const bool markers[] = {false, true, false, false};
  // The long pause follows the marker's icon, here index 1, and separates the held-back half from
  // the rest.
  const float waits[] = {0.1f, 0.8f, 0.1f, 0.1f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(four[i].extraFlyDelay, delays[i]) << i;
    EXPECT_EQ(four[i].marker, markers[i]) << i;
    EXPECT_FLOAT_EQ(four[i].waitAfter, waits[i]) << i;
    EXPECT_EQ(four[i].number, 0) << "small gains carry no number";
    // A negative showX2After means that the icon shows no doubling; zero would fail here.
    EXPECT_LT(four[i].showX2After, 0) << i;
  }
  // Five: icons 0 and 1 held back (5 / 2 = 2), marker with icon 1; three: icon 0, marker on it.
  auto five = EventGainIcons(5, true);
  // 5 / 2 rounds down to 2, so icons 0 and 1 are held back, the marker goes with the last of them,
  // and icon 2 is the first without a delay.
  EXPECT_TRUE(five[1].marker);
  EXPECT_FLOAT_EQ(five[2].extraFlyDelay, 0);
  auto three = EventGainIcons(3, true);
  EXPECT_TRUE(three[0].marker);
  EXPECT_FLOAT_EQ(three[0].extraFlyDelay, 0.8f);
  EXPECT_FLOAT_EQ(three[1].extraFlyDelay, 0);
  // One: held back, marker, shows the doubling.
  auto one = EventGainIcons(1, true);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(one[0].marker);
  EXPECT_FLOAT_EQ(one[0].showX2After, 0.8f);
  // Nothing and less: no icons.
  EXPECT_TRUE(EventGainIcons(0, true).empty());
  EXPECT_TRUE(EventGainIcons(-3, false).empty());
  // Without doubling, icons 0.1 s apart and none held back.
  for (const EventGainIcon& icon : EventGainIcons(5, false)) {
    EXPECT_FLOAT_EQ(icon.waitAfter, 0.1f);
    EXPECT_FLOAT_EQ(icon.extraFlyDelay, 0);
  }
}

// Makes one step per target. The other two fields stay the same for every step, so the cases
// differ in their targets alone.
EventData Steps(std::vector<int> targets) {
  EventData d;
  for (int t : targets) d.eventRewards.push_back(EventRewards{t, -1, {}});
  return d;
}

TEST(RewardPlansTest, GetBeginAndTargetCases) {
  struct Case {
    const char* what;
    std::vector<int> steps;
    int counter, index, newAmount;
    BeginAndTarget expected;
  };
  // Expected values read progressBegin, currentProgress, target, newRewardIndex. In the first case
  // step 2 begins at 10 + 20 = 30 points. Going back 12 from 37 gives 25, which is 15 into step 1,
  // hence 10, 15, 20, 1. With 7 new the start is exactly 30, and a boundary belongs to the later
  // step. Progress is not capped at the target: 65 - 2 - 30 = 33 of 30.
  const std::vector<Case> cases = {
      {"12 new reach back from step 2 into step 1: 15/20", {10, 20, 30}, 37, 2, 12, {10, 15, 20, 1}},
      {"after filling step 1 the rest starts step 2 at 0/30", {10, 20, 30}, 37, 2, 7, {30, 0, 30, 2}},
      {"10 new inside a step with 12 points: 2/target", {10, 20, 30}, 22, 1, 10, {10, 2, 20, 1}},
      {"nothing new: the progress as it stands", {10, 20, 30}, 37, 2, 0, {30, 7, 30, 2}},
      {"spanning two whole steps back", {10, 20, 30}, 35, 2, 32, {0, 3, 10, 0}},
      {"an index past the last step reads the last", {10, 20, 30}, 65, 7, 2, {30, 33, 30, 2}},
      {"a negative index reads the first", {10, 20, 30}, 4, -3, 2, {0, 2, 10, 0}},
      {"more new items than points stop at the first step", {10, 20, 30}, 5, 1, 40, {0, 0, 10, 0}},
      {"no steps: zeros", {}, 5, 0, 3, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BeginAndTarget got = GetBeginAndTarget(Steps(c.steps), c.counter, c.index, c.newAmount);
    EXPECT_EQ(got.progressBegin, c.expected.progressBegin);
    EXPECT_EQ(got.currentProgress, c.expected.currentProgress);
    EXPECT_EQ(got.target, c.expected.target);
    EXPECT_EQ(got.newRewardIndex, c.expected.newRewardIndex);
  }
}

// Writes an icon as its reward's index, a plus as + and a blank as _. Indices are not separated,
// so the string is unambiguous up to ten rewards.
std::string Cells(int n) {
  std::string out;
  for (const HintCell& c : HintPanelCells(n))
    out += c.kind == HintCell::Icon ? std::to_string(c.reward) : c.kind == HintCell::Plus ? "+" : "_";
  return out;
}

TEST(RewardPlansTest, HintPanelCells) {
  EXPECT_EQ(Cells(1), "0");
  EXPECT_EQ(Cells(4), "0+1+2+3");
  EXPECT_EQ(HintPanelLines(4), 1);
  EXPECT_EQ(Cells(5), "0+1+2_3+4") << "the end of the first line: a blank cell, no plus";
  EXPECT_EQ(HintPanelLines(5), 2);
  EXPECT_EQ(Cells(6), "0+1+23+4+5") << "even: nothing after icon 2";
  EXPECT_EQ(Cells(7), "0+1+2+3_4+5+6");
  EXPECT_EQ(Cells(0), "");
}

TEST(RewardPlansTest, TakenRewardGrid) {
  using V = engine::Vector2;
  // The start point is the centre of a full first row.
  const V s{100, 200};
  EXPECT_EQ(TakenRewardPositions(1, s), (std::vector<V>{{100, 200}}));
  EXPECT_EQ(TakenRewardPositions(2, s), (std::vector<V>{{60, 200}, {140, 200}}));
  // Columns are 80 apart and rows 70. The second row starts again at the leftmost column, 20, and
  // is not centred on its two icons.
  EXPECT_EQ(TakenRewardPositions(5, s), (std::vector<V>{{20, 200}, {100, 200}, {180, 200}, {20, 130}, {100, 130}}));
  EXPECT_TRUE(TakenRewardPositions(0, s).empty());
}

}  // namespace
