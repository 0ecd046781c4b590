// Competitions in process: opponents at activation, places handed out by the leaderboard, and
// the reward's loss statistics.
#include <gtest/gtest.h>

#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

// A race of four without bots: three prize places, target 10.
constexpr const char* kRace = R"(<?xml version="1.0" encoding="utf-8"?>
<Events>
  <Event Id="Regatta" UnlockLevel="1" Target="ColorChipRed" TargetAmount="10" Players="4" AutoActivation="false" AutoGiveRewards="false">
    <Schedule Day="Wednesday" Duration="48" EvenWeek="true" />
    <Schedule Day="Wednesday" Duration="48" EvenWeek="false" />
    <EventRewards TargetAmount="0" ChestId="1"><Reward Reward="Gold" Amount="300" /></EventRewards>
    <EventRewards TargetAmount="0" ChestId="2"><Reward Reward="Gold" Amount="200" /></EventRewards>
    <EventRewards TargetAmount="0" ChestId="3"><Reward Reward="Gold" Amount="100" /></EventRewards>
  </Event>
</Events>)";

// The tests follow one path: Record() stores an event the player may join, event_activation adds
// the opponents, and the leaderboard or the reward then works on that stored record.
class EventHandlerTest : public LocalServerTest {
 public:
  void SetUp() override {
    LocalServerTest::SetUp();
    Ask<APILoginMessage>("login");
  }
  // Stores the event as available until one hour (3600000 ms) after the start time, with no
  // opponents yet. It has to come before event_activation in these tests.
  void Record(const std::string& id) {
    Edit([&](UserData& p) {
      UserEventData e;
      e.Id = id;
      e.State = EventState::Available;
      e.EndTime = kStartTime + 3600000;
      p.SetUserEvent(e);
    });
  }
  // The result of GetUserEvent is dereferenced unchecked, so the event must have been recorded
  // before.
  UserEventData Stored(const std::string& id) { return *StoredProfile().GetUserEvent(id); }
  // Changes the counters in the stored record and keeps the rest, above all the places already
  // handed out. The opponents must exist, and the list given here must not be longer than theirs.
  void SetCounters(int player, std::vector<int> opponents) {
    Edit([&](UserData& p) {
      UserEventData e = *p.GetUserEvent("Regatta");
      e.ActiveEventCounter = player;
      for (size_t i = 0; i < opponents.size(); ++i) (*e.EventOpponentsData)[i].Counter = opponents[i];
      p.SetUserEvent(e);
    });
  }
  // Rows come with the player first and the opponents after, in stored order; 0 means no place
  // yet.
  std::vector<int> Places(const APIEventLeaderboardDataMessage& a) {
    std::vector<int> places;
    for (const auto& row : *a.Content) places.push_back(row.SavedPlace);
    return places;
  }
  // Asking is not a plain read: places are handed out to those who have reached the target and are
  // stored, so each call moves the race on.
  APIEventLeaderboardDataMessage Leaderboard() {
    return Ask<APIEventLeaderboardDataMessage>("get_event_leaderboard",
                                               FormData{{"eventId", "Regatta"}, {"completeIfNeed", false}});
  }
};

TEST_F(EventHandlerTest, ARaceWithoutBotsHandsOutPlacesAsOpponentsFinish) {
  // The text replaces the cached configuration, and the parsed form has to be forgotten too, or
  // the loader would go on with the events it read before.
  XMLUtil::AddToCache("eventsData", kRace);
  EventsDataLoader::Forget();
  Record("Regatta");
  auto activated = Ask<APIEventActivateMessage>("event_activation", FormData{{"eventId", "Regatta"}});
  ASSERT_EQ(activated.Code, 200);
  UserEventData e = Stored("Regatta");
  EXPECT_EQ(e.State, EventState::Active);
  // Four players are the player and three opponents, whose ids count from 1.
  ASSERT_EQ(e.EventOpponentsData->size(), 3u);
  EXPECT_EQ((*e.EventOpponentsData)[2].UserId, 3);

  auto rows = Leaderboard();
  ASSERT_EQ(rows.Code, 200);
  ASSERT_EQ(rows.Content->size(), 4u);
  EXPECT_EQ(rows.Content->at(1).UserName, "Test user 1");

  SetCounters(5, {10, 0, 0});  // the first opponent finishes while the player is short
  EXPECT_EQ(Places(Leaderboard()), (std::vector<int>{0, 1, 0, 0}));
  // The second opponent has 12 against 10 but gets place 2: a place belongs to whoever finished
  // first and is not taken back by a higher counter.
  SetCounters(5, {10, 12, 0});
  EXPECT_EQ(Places(Leaderboard()), (std::vector<int>{0, 1, 2, 0}));
  // Player and the last opponent both past the target: the player takes the free place first.
  SetCounters(11, {10, 12, 10});
  // The player's 11 takes the third and last prize place. The last opponent has reached the target
  // of 10 as well, but no place is left and its row stays at 0.
  EXPECT_EQ(Places(Leaderboard()), (std::vector<int>{3, 1, 2, 0}));
  EXPECT_EQ(Stored("Regatta").SavedPlace, 3);
}

TEST_F(EventHandlerTest, BotsOfACompetitionGetWeakerAfterThreeLossesInARow) {
  Edit([](UserData& p) { p.GameLevel = 5; });
  // Two losses are the case just below the limit. No claim is made there about the bots' strength,
  // as weak bots may come up anyway; with three all of them must have level 1.
  for (int losses : {2, 3}) {
    Edit([&](UserData& p) {
      p.UserStat->SetGetEventsLostStat({{"WildWest", losses}});
      // Drops the event of the pass before, so the second pass activates it anew and gets new
      // bots.
      p.UserEvents.reset();
    });
    Record("WildWest");
    auto a = Ask<APIEventActivateMessage>("event_activation", FormData{{"eventId", "WildWest"}});
    ASSERT_EQ(a.Code, 200);
    const auto bots = *Stored("WildWest").EventOpponentsData;
    ASSERT_EQ(bots.size(), 4u);
    bool allWeakest = true;
    for (const auto& b : bots) {
      allWeakest &= b.BotLevelHard == 1;
      ASSERT_TRUE(b.GetBotPlayerData());
      EXPECT_EQ(b.GetBotPlayerData()->UserName, "FakePlayer_HardLevel_" + std::to_string(b.BotLevelHard));
    }
    if (losses == 3) {
      EXPECT_TRUE(allWeakest);
    }
  }
}

TEST_F(EventHandlerTest, TakingARewardCountsTheResultOnce) {
  Edit([](UserData& p) { p.GameLevel = 5; });
  Record("WildWest");
  Ask<APIEventActivateMessage>("event_activation", FormData{{"eventId", "WildWest"}});
  // Without "place" the player is tenth: past every prize, a loss.
  auto lost = Ask<APITakeEventRewardMessage>("event_take_reward", FormData{{"eventId", "WildWest"}});
  EXPECT_EQ(lost.Code, 200);
  EXPECT_TRUE(lost.Rewards->empty());
  // The loss is counted when the reward is taken, so the repeated request, refused with 512, must
  // leave the count at 1.
  EXPECT_EQ(StoredProfile().UserStat->GetEventsLostStat().at("WildWest"), 1);
  auto again = Ask<APITakeEventRewardMessage>("event_take_reward", FormData{{"eventId", "WildWest"}});
  EXPECT_EQ(again.Code, 512);
  EXPECT_EQ(StoredProfile().UserStat->GetEventsLostStat().at("WildWest"), 1);
  EXPECT_EQ(Ask<APIEventActivateMessage>("event_activation", FormData{{"eventId", "Nope"}}).Code, 510);
}

}  // namespace
}  // namespace inprocess_test
