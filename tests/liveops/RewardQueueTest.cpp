// The reward queue's rules: how rewards are grouped, merged and stored, and what stays pending.
#include <gtest/gtest.h>

#include <map>
#include <tuple>
#include <vector>

#include "liveops/RewardQueue.h"

namespace {

using Queue = RewardItemsAnimationController;

// Tests the queue's bookkeeping without a scene. Rewards go in through AddReward and are read back
// from two lists: Rewards, those still to present, and AnimatedRewards, those still pending, which
// GetRewardAmount sums. The queue is static, so it is reset before and after each test to keep one
// test's elements out of the next.
struct RewardQueueTest : ::testing::Test {
  void SetUp() override { Queue::ResetForTests(); }
  void TearDown() override { Queue::ResetForTests(); }
};

struct Add {
  RewardType type;
  int amount;
  int building;
};
// What a case compares of a queued element. The id is left out because ids run on from case to
// case and have no fixed value.
struct Element {
  RewardType type;
  int amount;
  int building;
  bool operator==(const Element&) const = default;
};
// Lets a failed comparison print its elements by name and number; it sits in Element's namespace,
// where the test library looks it up.
std::ostream& operator<<(std::ostream& o, const Element& e) {
  return o << EnumName(e.type) << " " << e.amount << " b" << e.building;
}

TEST_F(RewardQueueTest, TheQueueRules) {
  struct Case {
    const char* what;
    std::vector<Add> added;
    std::vector<Element> queued;
    // Types not listed here go unchecked.
    std::map<RewardType, int> pending;
  };
  // Gold joins the plain gold element, the one with building -1, wherever it stands in the queue;
  // without one, a building's gold gets its own element. So with 30 for building 2, then 5 plain,
  // then 6 for building 3, the 30 stays alone, the 5 opens the plain element and the 6 joins it:
  // 30 and 11, with 41 pending. Endless kinds become 1 even from 0 or -4. In the last case the
  // sum, 2147484000, passes the int maximum and stops at 2147483647.
  const std::vector<Case> cases = {
      {"gold merges: one element of 120, 120 pending",
       {{RewardType::Gold, 50, -1}, {RewardType::Gold, 70, -1}},
       {{RewardType::Gold, 120, -1}},
       {{RewardType::Gold, 120}}},
      {"a building's gold joins the queued plain gold",
       {{RewardType::Gold, 50, -1}, {RewardType::Star, 1, -1}, {RewardType::Gold, 30, 2}},
       {{RewardType::Gold, 80, -1}, {RewardType::Star, 1, -1}},
       {{RewardType::Gold, 80}, {RewardType::Star, 1}}},
      {"with no plain gold it is the building's own",
       {{RewardType::Gold, 30, 2}, {RewardType::Gold, 20, 2}},
       {{RewardType::Gold, 30, 2}, {RewardType::Gold, 20, 2}},
       {{RewardType::Gold, 50}}},
      {"gold after a building's gold is plain and merges into nothing older",
       {{RewardType::Gold, 30, 2}, {RewardType::Gold, 5, -1}, {RewardType::Gold, 6, 3}},
       {{RewardType::Gold, 30, 2}, {RewardType::Gold, 11, -1}},
       {{RewardType::Gold, 41}}},
      {"the endless kinds are stored as 1",
       {{RewardType::EndlessLives, 120, -1}, {RewardType::StartBonuses1Endless, 30, -1},
        {RewardType::StartBonuses2Endless, 0, -1}, {RewardType::StartBonuses3Endless, -4, -1},
        {RewardType::MultiplierX2, 60, -1}},
       {{RewardType::EndlessLives, 1, -1}, {RewardType::StartBonuses1Endless, 1, -1},
        {RewardType::StartBonuses2Endless, 1, -1}, {RewardType::StartBonuses3Endless, 1, -1},
        {RewardType::MultiplierX2, 1, -1}},
       {{RewardType::EndlessLives, 1}, {RewardType::MultiplierX2, 1}}},
      {"attack and steal points are dropped",
       {{RewardType::AttackPoints, 3, -1}, {RewardType::StealPoints, 2, 1}},
       {},
       {{RewardType::AttackPoints, 0}, {RewardType::StealPoints, 0}}},
      {"stars spent are queued but never pending",
       {{RewardType::Star, -5, 2}, {RewardType::Star, 2, -1}},
       {{RewardType::Star, -5, 2}, {RewardType::Star, 2, -1}},
       {{RewardType::Star, 2}}},
      {"other kinds keep their amounts, one element each",
       {{RewardType::BoosterHammer, 2, -1}, {RewardType::BoosterHammer, 3, -1}, {RewardType::ChestKey, 1, -1}},
       {{RewardType::BoosterHammer, 2, -1}, {RewardType::BoosterHammer, 3, -1}, {RewardType::ChestKey, 1, -1}},
       {{RewardType::BoosterHammer, 5}, {RewardType::ChestKey, 1}}},
      {"gold near the int limit saturates",
       {{RewardType::Gold, 2147483000, -1}, {RewardType::Gold, 1000, -1}},
       {{RewardType::Gold, 2147483647, -1}},
       {{RewardType::Gold, 2147483647}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases run on the same static queue, so each must start from an empty one.
    Queue::ResetRewards();
    for (const Add& a : c.added) Queue::AddReward(a.type, a.amount, a.building);
    std::vector<Element> queued;
    for (const RewardElement& e : Queue::Rewards()) queued.push_back({e.rewardType, e.rewardAmount, e.buildingIndex});
    EXPECT_EQ(queued, c.queued);
    EXPECT_EQ(Queue::AnimatedRewards().size(), Queue::Rewards().size()) << "each enters both lists";
    EXPECT_EQ(Queue::RewardsAmount(), static_cast<int>(c.queued.size()));
    for (const auto& [type, amount] : c.pending) EXPECT_EQ(Queue::GetRewardAmount(type), amount) << EnumName(type);
  }
}

TEST_F(RewardQueueTest, EventStepsKeepEveryRewardWithItsStepAndMergeNothing) {
  EventRewardsData data;
  data.EventId = "AristocratTreasure";
  data.Rewards = std::vector<EventRewardsDataItem>{
      {1, std::vector<RewardData>{{RewardType::Gold, 100}, {RewardType::AttackPoints, 2}}},
      {2, std::vector<RewardData>{{RewardType::Gold, 50}, {RewardType::EndlessLives, 30}, {RewardType::StealPoints, 1}}}};
  // Queued first on purpose: the steps' gold then has a plain element it could wrongly join.
  Queue::AddReward(RewardType::Gold, 10, -1);
  Queue::AddReward(data);
  // One plain element, two from step 1 and three from step 2, in the order they were given.
  ASSERT_EQ(Queue::RewardsAmount(), 6);
  const auto& r = Queue::Rewards();
  EXPECT_EQ(r[0].rewardAmount, 10) << "the plain gold takes no step gold";
  EXPECT_EQ(r[1].eventId, "AristocratTreasure");
  EXPECT_EQ(r[1].eventRewardIndex, 1);
  EXPECT_EQ(r[2].rewardType, RewardType::AttackPoints) << "kept by the step form";
  EXPECT_EQ(r[2].rewardAmount, 2);
  EXPECT_EQ(r[4].rewardAmount, 1) << "endless lives stored as 1";
  EXPECT_EQ(r[5].rewardType, RewardType::StealPoints);
  EXPECT_EQ(r[5].eventRewardIndex, 2);
  EXPECT_FALSE(r[1].Plain());
  // A plain gold queued now merges into the plain element, not into a step's.
  Queue::AddReward(RewardType::Gold, 5, -1);
  EXPECT_EQ(Queue::Rewards()[0].rewardAmount, 15);
  // Pending gold counts plain and step elements alike: 10 + 5 + 100 + 50.
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::Gold), 165);
}

TEST_F(RewardQueueTest, IdsRunOnAcrossResetsAndRemovalsTakeTheFirstOfEachList) {
  Queue::AddReward(RewardType::Star, 1, -1);
  Queue::AddReward(RewardType::Star, 2, -1);
  // Read before the reset empties the list; the next element's id must follow this one.
  const int last = Queue::Rewards().back().rewardId;
  Queue::ResetRewards();
  EXPECT_EQ(Queue::RewardsAmount(), 0);
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::Star), 0);
  Queue::AddReward(RewardType::Star, 3, -1);
  EXPECT_EQ(Queue::Rewards()[0].rewardId, last + 1);

  // An element already presented (off `rewards`) is still the first of the pending list.
  Queue::AddReward(RewardType::Star, 4, -1);
  // Takes the 3 off Rewards but leaves it in AnimatedRewards, as for an element presented but not
  // yet landed. The lists now differ: 4 in the first, 3 and 4 in the second.
  RewardQueue::Instance().TakeFirstPlain();
  // Each list loses its own first star, not the same element: the 4 leaves Rewards and the 3
  // leaves AnimatedRewards.
  Queue::RemoveRewardWithType(RewardType::Star);
  ASSERT_EQ(Queue::RewardsAmount(), 0) << "the 4 was the first star still to present";
  ASSERT_EQ(Queue::AnimatedRewards().size(), 1u);
  EXPECT_EQ(Queue::AnimatedRewards()[0].rewardAmount, 4) << "the 3 was the first star still pending";
  Queue::RemoveReward(12345);  // unknown: nothing
  // The one star element left pending is the 4, untouched by the unknown id.
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::Star), 4);
}

TEST_F(RewardQueueTest, EventGainsAddUpPerEvent) {
  Queue::AddEventEntities({{std::string("Aerobatics"), 4}, {std::string("WildWest"), 2}});
  Queue::AddEventEntities({{std::string("Aerobatics"), 3}});
  // 4 + 3 under the same name; an event that was never added reads 0.
  EXPECT_EQ(Queue::GetEventEntityAmount("Aerobatics"), 7);
  EXPECT_EQ(Queue::GetEventEntityAmount("Regatta"), 0);
  ASSERT_TRUE(Queue::GetEventEntity("WildWest"));
  EXPECT_EQ(Queue::GetEventEntity("WildWest")->Amount, 2);
  // The accessor returns a reference, so the flag is set through it.
  Queue::X2WasActive() = true;
  Queue::ResetRewards();
  EXPECT_TRUE(Queue::EventEntities().empty());
  EXPECT_TRUE(Queue::X2WasActive()) << "a reset leaves the doubling flag";
}

}  // namespace
