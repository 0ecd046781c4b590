/*
 * Exercises the simulated opponents of an event: filling the opponent list, letting bots score as
 * time passes, and deciding whether they hold every prize. An opponent record carries only a
 * BotLevelHard, and that number leads back to the configured bot whose action time and points
 * apply. Updates change the counter and the last update time together, so repeated calls continue
 * where the previous one stopped. The random helpers are tested here as well, with scripted draws
 * where the exact choice matters.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "rules/RulesFixture.h"
#include "rules/EventsBotsUtil.h"
#include "rules/RandomExtension.h"

using namespace rules_test;

namespace {

Bot MakeBot(int levelHard, int actionTime, std::vector<BotAction> actions) {
  Bot b;
  b.LevelHard = levelHard;
  b.ActionTime = actionTime;
  b.Actions = std::move(actions);
  return b;
}

// The weakest bot stands second on purpose of the checks below: taking the first entry would give
// LevelHard 3, not the lowest. LevelHard 3 scores a fixed 4 points every 60 seconds, which makes
// its counters predictable. A maxPoints of 0 means no cap.
EventsBotsData Bots(int maxPoints) {
  EventsBotsData d;
  EventBots entry;
  entry.EventID = "WildWest";
  entry.MaxPoints = maxPoints;
  entry.Bots = {MakeBot(3, 60, {{4, "", 1.0f}}), MakeBot(1, 60, {{0, "2-5", 1.0f}}),
                MakeBot(2, 30, {{1, "", 0.0f}, {7, "", 0.5f}})};
  d.EventsBots = {entry};
  return d;
}

EventsData Events(int prizes) {
  EventsData d;
  EventData e;
  e.id = "WildWest";
  e.players = 5;
  e.targetAmount = 100;
  // The number of reward entries is the number of prize places, which is what the prize tests
  // vary.
  for (int i = 0; i < prizes; ++i) e.eventRewards.push_back({1, 0, {{RewardType::Gold, 10}}});
  d.events = {e};
  return d;
}

class EventsBotsUtilTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    SetNow(Utc(2024, 3, 6, 13));
  }
  // BotLevelHard selects the bot that plays for this record, and lastUpdate is the moment in
  // milliseconds from which its unplayed time is counted.
  UserEventOpponentData Opponent(int levelHard, int64_t lastUpdate, int counter = 0) {
    UserEventOpponentData o;
    o.UserId = -1;
    o.BotLevelHard = levelHard;
    o.BotLastUpdateTime = lastUpdate;
    o.Counter = counter;
    return o;
  }
};

TEST_F(EventsBotsUtilTest, BotsActInWholeStepsAndCarryTheRemainder) {
  const auto bots = Bots(0);
  UserData u;
  // Action time is in seconds, the clock in milliseconds: 150000 ms hold two whole steps of 60 s.
  // An action time of 0 gives no actions instead of a division by zero.
  EXPECT_EQ(EventsBotsUtil::GetActionCount(0, 60, 150000), 2);
  EXPECT_EQ(EventsBotsUtil::GetActionCount(0, 0, 150000), 0);

  std::vector<UserEventOpponentData> list = {Opponent(3, Now() - 150000)};
  EventsBotsUtil::UpdateBotsState(bots, u, list, "WildWest", Now() + kDay);
  // Two steps of 4 points make 8. The last update time moves by 120000 ms only, so the unused
  // 30000 ms count towards the next step.
  EXPECT_EQ(list[0].Counter, 8);
  EXPECT_EQ(list[0].BotLastUpdateTime, Now() - 30000);
  Advance(30000);
  EventsBotsUtil::UpdateBotsState(bots, u, list, "WildWest", Now() + kDay);
  EXPECT_EQ(list[0].Counter, 8);  // a step acts only once it has fully passed
  Advance(1);
  EventsBotsUtil::UpdateBotsState(bots, u, list, "WildWest", Now() + kDay);
  EXPECT_EQ(list[0].Counter, 12);
}

TEST_F(EventsBotsUtilTest, BotsNeverActAfterTheEventsEnd) {
  const auto bots = Bots(0);
  UserData u;
  // The bot's last update lies 15 minutes back, but only the 5 minutes before the end may count.
  // The fifth step finishes exactly at the end and still scores, giving 5 x 4 = 20.
  const int64_t end = Now() - 10 * kMinute;
  std::vector<UserEventOpponentData> list = {Opponent(3, end - 5 * kMinute)};
  EventsBotsUtil::UpdateBotsState(bots, u, list, "WildWest", end);
  EXPECT_EQ(list[0].Counter, 20);  // 5 actions up to the end, not 15 up to now
  Advance(kHour);
  EventsBotsUtil::UpdateBotsState(bots, u, list, "WildWest", end);
  EXPECT_EQ(list[0].Counter, 20);
}

TEST_F(EventsBotsUtilTest, TheCapIsTestedBeforeEachActionSoTheLastMayPassIt) {
  const auto bots = Bots(10);
  UserData u;
  // An hour offers far more steps than needed. The counter goes 4, 8, 12: at 8 it is still below
  // the cap of 10, so a third action runs, and at 12 the bot stops.
  std::vector<UserEventOpponentData> list = {Opponent(3, Now() - kHour)};
  EventsBotsUtil::UpdateBotsState(bots, u, list, "WildWest", Now());
  EXPECT_EQ(list[0].Counter, 12);
  // The whole hour is used up, not just the three minutes in which the bot acted, so no idle time
  // is saved for later.
  EXPECT_EQ(list[0].BotLastUpdateTime, Now());
  // A bot that lands exactly on its cap stops there; one point short, it acts once more.
  struct Case {
    int cap, counter;
  } cases[] = {{8, 8}, {9, 12}, {7, 8}};
  for (const auto& c : cases) {
    std::vector<UserEventOpponentData> one = {Opponent(3, Now() - kHour)};
    EventsBotsUtil::UpdateBotsState(Bots(c.cap), u, one, "WildWest", Now());
    EXPECT_EQ(one[0].Counter, c.counter) << c.cap;
  }
}

TEST_F(EventsBotsUtilTest, AllPrizesTakenNeedsAsManyCappedBotsAsPrizePlaces) {
  UserData u;
  // Against a cap of 10 the counters 10 and 12 qualify and 9 does not, so two places are filled
  // but not three.
  std::vector<UserEventOpponentData> list = {Opponent(3, 0, 10), Opponent(3, 0, 12), Opponent(3, 0, 9)};
  EXPECT_TRUE(EventsBotsUtil::IsAllRewardsTaken(Bots(10), Events(2), list, "WildWest"));
  EXPECT_FALSE(EventsBotsUtil::IsAllRewardsTaken(Bots(10), Events(3), list, "WildWest"));
  // Without a cap bots never take every prize, unless there is none.
  EXPECT_FALSE(EventsBotsUtil::IsAllRewardsTaken(Bots(0), Events(1), list, "WildWest"));
  // With the cap at 0, a plain comparison would find each counter at its cap, so the uncapped case
  // needs its own answer.
  EXPECT_TRUE(EventsBotsUtil::IsAllRewardsTaken(Bots(0), Events(0), list, "WildWest"));
}

TEST_F(EventsBotsUtilTest, RandomFillDrawsDistinctBotsWhileThereAreEnough) {
  const auto bots = Bots(0);
  UserData u;
  std::vector<UserEventOpponentData> list;
  EventsBotsUtil::FillRandomOpponentsDataBots(bots, u, list, 3, "WildWest");
  ASSERT_EQ(list.size(), 3u);
  std::set<int> kinds;
  for (size_t i = 0; i < list.size(); ++i) {
    // Bot ids run downwards from -1, one for each place in the list.
    EXPECT_EQ(list[i].UserId, -1 - static_cast<int>(i));
    EXPECT_EQ(list[i].BotLastUpdateTime, Now());
    EXPECT_EQ(list[i].Counter, 0);
    kinds.insert(list[i].BotLevelHard);
  }
  // Comparing sets leaves the order of drawing open and still proves that no bot was drawn twice.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3}));

  // Five from three: five opponents, some of one kind.
  list.clear();
  EventsBotsUtil::FillRandomOpponentsDataBots(bots, u, list, 5, "WildWest");
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[4].UserId, -5);
}

TEST_F(EventsBotsUtilTest, WeakFillUsesTheLowestLevelHard) {
  UserData u;
  std::vector<UserEventOpponentData> list;
  EventsBotsUtil::FillWeakOpponentsDataBots(Bots(0), u, list, 4, "WildWest");
  ASSERT_EQ(list.size(), 4u);
  for (const auto& o : list) EXPECT_EQ(o.BotLevelHard, 1);
  EXPECT_EQ(list[3].UserId, -4);
  // Filling for an event without bots throws, so HasBotsConfigForEvent is the question to ask
  // first.
  EXPECT_THROW(EventsBotsUtil::FillWeakOpponentsDataBots(Bots(0), u, list, 1, "Regatta"), std::runtime_error);
  EXPECT_TRUE(EventsBotsUtil::HasBotsConfigForEvent(Bots(0), "WildWest"));
  EXPECT_FALSE(EventsBotsUtil::HasBotsConfigForEvent(Bots(0), "Regatta"));
}

TEST_F(EventsBotsUtilTest, RangesDrawBelowTheirUpperEnd) {
  std::set<int> seen;
  // The upper end is exclusive: "2-5" gives 2, 3 or 4. With 300 draws, an evenly drawn value has
  // practically no chance of being missed.
  for (int i = 0; i < 300; ++i) seen.insert(EventsBotsUtil::GetActionResult({0, "2-5", 1.0f}));
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
  EXPECT_EQ(EventsBotsUtil::GetActionResult({6, "", 1.0f}), 6);
  // A range needs exactly two readable numbers around one dash; anything else throws.
  for (const char* bad : {"5", "a-b", "2-", "2-5-7", "-3"})
    EXPECT_THROW(EventsBotsUtil::GetActionResult({0, bad, 1.0f}), std::invalid_argument) << bad;
}

TEST_F(EventsBotsUtilTest, ProbabilityDrawTakesTheFirstRangeHoldingRAndFallsBackToTheFirst) {
  struct Case {
    std::vector<std::pair<float, char>> pairs;
    uint64_t r;  // drawn 0..99, then / 100
    char expected;
  } cases[] = {
      {{{0.5f, 'a'}, {0.5f, 'b'}}, 50, 'a'},  // a tie goes to the earlier pair
      {{{0.5f, 'a'}, {0.5f, 'b'}}, 60, 'b'},
      {{{0.5f, 'a'}, {0.5f, 'b'}}, 0, 'a'},
      {{{0.2f, 'a'}, {0.3f, 'b'}}, 90, 'a'},  // sums below r: the first
      {{{0.2f, 'a'}, {0.3f, 'b'}}, 40, 'b'},
  };
  // The draw is compared with running sums. For 0.5 and 0.5 the sums are 0.5 and 1.0, so 0.60
  // passes the first and takes 'b'. For 0.2 and 0.3 they end at 0.5, so 0.90 finds no range and
  // falls back to 'a'.
  for (const auto& c : cases) {
    Script({c.r});
    EXPECT_EQ(RandomExtension::TakeRandomWithProbability(c.pairs), c.expected) << c.r;
  }
  EXPECT_THROW(RandomExtension::TakeRandomWithProbability(std::vector<std::pair<float, int>>{}),
               std::invalid_argument);

  // An action of probability 0 is never chosen.
  const Bot bot = MakeBot(2, 30, {{1, "", 0.0f}, {7, "", 0.5f}});
  // 0.99 lies above the sum of 0.5 and forces the fallback to the first entry. The answer is 7, so
  // the entry of probability 0 must be gone before the draw, or the fallback would pick it.
  Script({99});
  EXPECT_EQ(EventsBotsUtil::GetBotRandomAction(bot).Points, 7);
  EXPECT_THROW(EventsBotsUtil::GetBotRandomAction(MakeBot(1, 1, {{1, "", 0.0f}})), std::runtime_error);
}

TEST_F(EventsBotsUtilTest, RandomElementsRedrawRepeatsAtMostThirtyTimes) {
  const std::vector<char> source = {'a', 'b', 'c'};
  // The first 0 picks 'a', the second repeats it, the third is a redraw that repeats again, and 2
  // gives 'c'.
  Script({0, 0, 0, 2});
  EXPECT_EQ(RandomExtension::TakeRandomElements(source, 2), (std::vector<char>{'a', 'c'}));
  Script({});  // every draw answers 'a': after 30 redraws the repeat is kept
  EXPECT_EQ(RandomExtension::TakeRandomElements(source, 2), (std::vector<char>{'a', 'a'}));
  // The second pick: a repeat, then r repeated redraws, then 'c'. The 30th redraw still counts.
  struct Case {
    int repeats;
    char second;
  } cases[] = {{29, 'c'}, {30, 'c'}, {31, 'a'}};
  for (const auto& c : cases) {
    // The two zeros are the first pick and its repeat. After repeats - 1 further zeros, 'c' comes
    // at redraw number repeats: 30 is still drawn, 31 is never reached.
    std::vector<uint64_t> script = {0, 0};
    script.insert(script.end(), static_cast<size_t>(c.repeats - 1), 0);
    script.push_back(2);
    Script(script);
    EXPECT_EQ(RandomExtension::TakeRandomElements(source, 2)[1], c.second) << c.repeats;
  }
  EXPECT_THROW(RandomExtension::TakeRandomElements(std::vector<char>{}, 1), std::invalid_argument);
}

TEST_F(EventsBotsUtilTest, BotsAreReadFromTheBotsFile) {
  InstallXml("eventsBotsData", R"(<EventsBotsData><EventBots EventID="Regatta" MaxPoints="50">
      <Bot LevelHard="4" ActionTime="10"><Action Points="3" Probability="1"/></Bot></EventBots></EventsBotsData>)");
  InstallXml("eventsData", R"(<Events><Event Id="Regatta" Players="3"><EventRewards TargetAmount="1"/></Event></Events>)");
  const EventsBotsData& bots = EventsBotsDataLoader::EventsBotsData();
  const EventsData& events = EventsDataLoader::EventsData();
  UserData u;
  std::vector<UserEventOpponentData> list;
  EXPECT_TRUE(EventsBotsUtil::HasBotsConfigForEvent(bots, "Regatta"));
  EventsBotsUtil::FillRandomOpponentsDataBots(bots, u, list, 2, "Regatta");
  // 35000 ms hold three steps of 10 s, worth 3 points each: 9. The file gives one prize place, so
  // a single bot at the cap of 50 is enough below.
  Advance(35000);
  EventsBotsUtil::UpdateBotsState(bots, u, list, "Regatta", Now() + kHour);
  EXPECT_EQ(list[0].Counter, 9);
  EXPECT_FALSE(EventsBotsUtil::IsAllRewardsTaken(bots, events, list, "Regatta"));
  list[1].Counter = 50;
  EXPECT_TRUE(EventsBotsUtil::IsAllRewardsTaken(bots, events, list, "Regatta"));
}

}  // namespace
