// The run's one reward queue as the meta sees it: rewards by building presented apart from the
// level's, the building points pending until they land, and a listener that queues more.
#include <gtest/gtest.h>

#include "meta/MetaRewards.h"
#include "shell/RewardItemsAnimationController.h"

namespace {

using Queue = RewardItemsAnimationController;

struct RewardQueueTest : ::testing::Test {
  void SetUp() override { Queue::ResetForTests(); }
  void TearDown() override {
    Queue::presentReward = nullptr;
    Queue::rewardShown = nullptr;
    Queue::ResetForTests();
  }
};

TEST_F(RewardQueueTest, TheMetasBuildingRewardsShareTheRunsQueueAndComeOutByBuilding) {
  MetaRewards& meta = MetaRewards::Queue();
  Queue::AddReward(RewardType::Gold, 50, -1);  // the level's coins
  Queue::AddReward(RewardType::Star, 1, -1);   // the level's star
  meta.Add(RewardType::Star, -3, 2);           // a building's price
  meta.Add(RewardType::BuildingPoint, 1, 2);
  meta.Add(RewardType::BuildingPoint, 1, 4);
  ASSERT_EQ(Queue::RewardsAmount(), 5);
  EXPECT_EQ(Queue::Rewards()[3].buildingIndex, 2);
  EXPECT_EQ(meta.PendingAmount(RewardType::BuildingPoint), 2);

  // Building 2 alone, in queue order; on their way until they land.
  std::vector<RewardElement> flown, heard;
  Queue::presentReward = [&](const RewardElement& e) { flown.push_back(e); };
  Queue::rewardShown = [&](const RewardElement& e) { heard.push_back(e); };
  meta.ShowBuildingRewards(2);
  ASSERT_EQ(flown.size(), 2u);
  EXPECT_EQ(flown[0].rewardType, RewardType::Star);
  EXPECT_EQ(flown[0].rewardAmount, -3);
  EXPECT_EQ(flown[1].rewardType, RewardType::BuildingPoint);
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(Queue::RewardsAmount(), 3);
  EXPECT_EQ(meta.PendingAmount(RewardType::BuildingPoint), 2) << "the point of building 2 still flies";
  Queue::RemoveReward(flown[1].rewardId);
  EXPECT_EQ(meta.PendingAmount(RewardType::BuildingPoint), 1);

  // The meta scene drops the level's star; without a presenter the plain ones land at once.
  meta.RemoveFirst(RewardType::Star);
  Queue::presentReward = nullptr;
  heard.clear();
  meta.ShowRewards();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].rewardType, RewardType::Gold);
  EXPECT_EQ(Queue::GetRewardAmount(RewardType::Gold), 0);
  ASSERT_EQ(Queue::RewardsAmount(), 1);
  EXPECT_EQ(Queue::Rewards()[0].buildingIndex, 4) << "another building's point waits for its own turn";
}

TEST_F(RewardQueueTest, ARewardQueuedWhilePresentingWaitsForTheNextPresentation) {
  Queue::AddReward(RewardType::BuildingPoint, 1, 1);
  int heard = 0;
  Queue::rewardShown = [&](const RewardElement&) {
    ++heard;
    Queue::AddReward(RewardType::BuildingPoint, 1, 1);  // would never end if taken in the same pass
  };
  Queue::ShowBuildingRewards(1);
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Queue::RewardsAmount(), 1);
  Queue::ShowBuildingRewards(1);
  EXPECT_EQ(heard, 2);
}

}  // namespace
