// The continue table, the run's reward queue and the level-complete screen's event items.
#include <gtest/gtest.h>

#include <climits>

#include "client/DataLoaders.h"
#include "level/LevelCompleteScreen.h"
#include "protocol/XMLUtil.h"
#include "rules/PriceUtils.h"
#include "shell/RewardItemsAnimationController.h"

namespace {

using Items = std::vector<GameItem>;
// Short names keep each row of the table below on one line.
constexpr GameItem H = GameItem::LineHorizontal, V = GameItem::LineVertical, A = GameItem::Airplane,
                   C = GameItem::ColorBomb, B = GameItem::Bomb;

// The rows fix the table's limits: counters 0 to 6 have their own rows, and 7, INT_MAX, -1 and
// INT_MIN all give what 6 gives. The lists are compared as vectors, so the order of the pieces
// counts too.
TEST(ContinueTableTest, PriceMovesAndPiecesRiseWithTheCounterAndANegativeOneTakesTheLastRow) {
  struct Row {
    int c, price, moves;
    Items pieces;  // with the line drawn horizontal
  };
  // The pieces do not simply pile up: from counter 4 to 5 they fall from three to two while the
  // moves rise from 5 to 15. The two extreme ints check that the row choice copes with both ends
  // of the range.
  for (const Row& r : std::vector<Row>{{0, 900, 5, {}},
                                       {1, 1200, 5, {H}},
                                       {2, 2000, 5, {H, A}},
                                       {3, 2800, 5, {C, A}},
                                       {4, 3300, 5, {C, B, H}},
                                       {5, 3800, 15, {C, B}},
                                       {6, 3800, 50, {C, B, H}},
                                       {7, 3800, 50, {C, B, H}},
                                       {INT_MAX, 3800, 50, {C, B, H}},
                                       {-1, 3800, 50, {C, B, H}},
                                       {INT_MIN, 3800, 50, {C, B, H}}}) {
    // The checks in the loop print no counter of their own, so the trace tells which row failed.
    SCOPED_TRACE(r.c);
    EXPECT_EQ(PriceUtils::GetContinuePrice(r.c), r.price);
    EXPECT_EQ(PriceUtils::GetContinueMoves(r.c), r.moves);
    // The second argument stands in for the random draw; 0.2 is below one half, so a line comes
    // out horizontal and the result is repeatable.
    EXPECT_EQ(PriceUtils::GetStartBoosters(r.c, 0.2f), r.pieces);
  }
  // The line is vertical only above one half.
  EXPECT_EQ(PriceUtils::GetStartBoosters(1, 0.5f), Items{H});
  EXPECT_EQ(PriceUtils::GetStartBoosters(1, 0.5001f), Items{V});
}

class RewardQueueTest : public ::testing::Test {
 protected:
  // The queue is static and outlives a test, so it is cleared before and after each one; otherwise
  // rewards left by one test would change the counts in the next.
  void SetUp() override { RewardItemsAnimationController::ResetForTests(); }
  void TearDown() override { RewardItemsAnimationController::ResetForTests(); }
  using Q = RewardItemsAnimationController;
};

// A third argument of -1 means gold tied to no building. 50 and 70 merge into one element of 120,
// and a building's 5 then raises it to 125.
TEST_F(RewardQueueTest, PlainGoldMergesAndCountsAsPendingUntilItLands) {
  Q::AddReward(RewardType::Gold, 50, -1);
  Q::AddReward(RewardType::Gold, 70, -1);
  ASSERT_EQ(Q::RewardsAmount(), 1);
  EXPECT_EQ(Q::GetRewardAmount(RewardType::Gold), 120);
  // A building's gold joins the plain element while there is one.
  Q::AddReward(RewardType::Gold, 5, 2);
  EXPECT_EQ(Q::RewardsAmount(), 1);
  EXPECT_EQ(Q::GetRewardAmount(RewardType::Gold), 125);
  // The id is read while the element exists, both to remove it and to compare it with a later one.
  const int id = Q::GetGoldReward(-1)->rewardId;
  Q::RemoveReward(id);
  EXPECT_EQ(Q::GetRewardAmount(RewardType::Gold), 0);
  // With none, it waits for its building.
  Q::AddReward(RewardType::Gold, 5, 2);
  EXPECT_FALSE(Q::GetGoldReward(-1));
  ASSERT_TRUE(Q::GetGoldReward(2));
  // A new element gets a higher id even though the earlier one was removed, so an old id cannot
  // match a new reward.
  EXPECT_GT(Q::GetGoldReward(2)->rewardId, id) << "ids go on";
}

// Attack and steal points never enter the queue, and 120 of endless lives is stored as an amount
// of 1. For stars the -5 is skipped in the sum, which gives 1 and not -4.
TEST_F(RewardQueueTest, KindsThatAreDroppedCountedAsOneOrNotSubtracted) {
  Q::AddReward(RewardType::AttackPoints, 3, -1);
  Q::AddReward(RewardType::StealPoints, 3, -1);
  EXPECT_EQ(Q::RewardsAmount(), 0);
  Q::AddReward(RewardType::EndlessLives, 120, -1);
  EXPECT_EQ(Q::Rewards().back().rewardAmount, 1);
  Q::AddReward(RewardType::Star, -5, 1);
  Q::AddReward(RewardType::Star, 1, -1);
  EXPECT_EQ(Q::GetRewardAmount(RewardType::Star), 1) << "stars spent are not subtracted";
  // Adding these two amounts as plain ints would overflow, so the total has to stop at INT_MAX.
  Q::AddReward(RewardType::Gold, INT_MAX, -1);
  Q::AddReward(RewardType::Gold, INT_MAX, -1);
  EXPECT_EQ(Q::GetRewardAmount(RewardType::Gold), INT_MAX) << "saturates";
}

TEST_F(RewardQueueTest, EventStepRewardsKeepTheirStepAndWithoutAPresenterTheQueueWaits) {
  EventRewardsData e;
  e.EventId = "Race";
  // Step 2 carries two rewards, and each becomes its own queue element with the event's id and
  // step.
  e.Rewards = std::vector<EventRewardsDataItem>{{2, std::vector<RewardData>{{RewardType::Gold, 10}, {RewardType::MultiplierX2, 9}}}};
  Q::AddReward(RewardType::Gold, 30, -1);
  Q::AddReward(e);
  Q::AddReward(RewardType::BuildingPoint, 1, 4);
  ASSERT_EQ(Q::RewardsAmount(), 4) << "event gold is not merged";
  EXPECT_EQ(Q::Rewards()[1].eventId, "Race");
  EXPECT_EQ(Q::Rewards()[1].eventRewardIndex, 2);
  // This element is the multiplier, queued with 9 but kept as 1.
  EXPECT_EQ(Q::Rewards()[2].rewardAmount, 1);
  // Entities are summed by event id, 3 + 4 = 7, apart from the rewards, so the queue still holds 4
  // elements afterwards.
  Q::AddEventEntities({{std::string("Race"), 3}});
  Q::AddEventEntities({{std::string("Race"), 4}});
  EXPECT_EQ(Q::GetEventEntityAmount("Race"), 7);

  // The game scene has no presenter: everything waits for the meta's.
  Q::ShowReward(0);
  EXPECT_EQ(Q::RewardsAmount(), 4);
  // The sum covers plain and event gold alike: 30 + 10.
  EXPECT_EQ(Q::GetRewardAmount(RewardType::Gold), 40);
  EXPECT_EQ(Q::GetEventEntityAmount("Race"), 7);
  Q::ResetRewards();
  EXPECT_EQ(Q::RewardsAmount(), 0);
  EXPECT_EQ(Q::GetRewardAmount(RewardType::Gold), 0);
}

TEST(LevelCompleteScreenTest, EventItemsAreHalvedWithX2AndABonusOnlyOrCompleteOnlyEventStillShows) {
  const std::vector<EventEntitiesData> complete = {{std::string("A"), 7}, {std::string("B"), 4}};
  const std::vector<EventEntitiesData> bonus = {{std::string("A"), 3}, {std::string("C"), 2}};
  using Out = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(LevelCompleteScreen::EventItemAmounts(complete, bonus, false), (Out{{"A", 10}, {"B", 4}, {"C", 2}}));
  // Each list is halved by itself with integer division before adding: 7 / 2 + 3 / 2 = 3 + 1 = 4,
  // whereas halving the sum of 10 would give 5.
  EXPECT_EQ(LevelCompleteScreen::EventItemAmounts(complete, bonus, true), (Out{{"A", 3 + 1}, {"B", 2}, {"C", 1}}));
  EXPECT_TRUE(LevelCompleteScreen::EventItemAmounts({}, {}, true).empty());
}

TEST(LevelCompleteScreenTest, AnEventItemShowsThePictureOfWhatItsEventCounts) {
  // The text goes into the cache first and the loader forgets its parsed events after, so the next
  // lookup parses this text.
  XMLUtil::AddToCache("eventsData", R"(<?xml version="1.0" encoding="utf-8"?>
<Events>
  <Event Id="Red" UnlockLevel="1" Target="ColorChipRed" TargetAmount="0" Players="1" />
  <Event Id="Blue" UnlockLevel="1" Target="ColorChipBlue" TargetAmount="0" Players="1" />
  <Event Id="Wins" UnlockLevel="1" Target="LevelComplete" TargetAmount="0" Players="1" />
  <Event Id="Rainbow" UnlockLevel="1" Target="GatherByRainbow" TargetAmount="0" Players="1" />
  <Event Id="Nothing" UnlockLevel="1" Target="None" TargetAmount="0" Players="1" />
</Events>)");
  EventsDataLoader::Forget();
  // An event whose target is None and an id that is not in the data both give an empty sprite
  // name.
  for (auto [id, sprite] : {std::pair{"Red", "GoalRed"}, {"Blue", "GoalBlue"}, {"Wins", "starIcon"},
                            {"Rainbow", "Rainbow"}, {"Nothing", ""}, {"Unknown", ""}})
    EXPECT_EQ(LevelCompleteScreen::EventEntitySprite(id), sprite) << id;
  XMLUtil::AddToCache("eventsData", "<Events");  // a damaged file: no picture, no throw
  EventsDataLoader::Forget();
  EXPECT_EQ(LevelCompleteScreen::EventEntitySprite("Red"), "");
  // Both the cached text and the parsed events are dropped, or later tests in this process would
  // see the damaged data.
  XMLUtil::xmlCache.erase("eventsData");
  EventsDataLoader::Forget();
}

}  // namespace
