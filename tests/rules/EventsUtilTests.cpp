/*
 * Follows an event record through its life: a schedule opens, the record is started as Available,
 * activated, counted, rewarded and finally set to Complete. The configuration says what an event
 * is, while the user's records hold state, end time, counters and the index of the next reward;
 * most calls need both. Events fall into three behaviours that differ in when they count and pay:
 * progress events with steps, races against opponents, and competitions judged by place. Many
 * tests probe the exact millisecond of a limit, because the rules differ there. UpdateEvents and
 * the other calls change the UserData in place, so later checks in a test depend on earlier calls.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/io/Log.h"
#include "rules/RulesFixture.h"
#include "rules/EventsUtil.h"

using namespace rules_test;

namespace {

// Entry i pays 10 x (i + 1) gold, so the wallet shows which steps or places were paid. For
// progress events a step is the amount needed on top of the previous steps; for races and
// competitions the number of entries is the number of prize places.
EventData Event(const std::string& id, std::vector<EventSchedule> schedule, std::vector<int> steps = {},
                int players = 1) {
  EventData e;
  e.id = id;
  e.schedule = std::move(schedule);
  e.players = players;
  e.target = EventEntityType::ColorChipRed;
  for (size_t i = 0; i < steps.size(); ++i)
    e.eventRewards.push_back({steps[i], 0, {{RewardType::Gold, 10 * static_cast<int>(i + 1)}}});
  return e;
}

// 2024: week 10 (Mon 4 - Sun 10 March) is even, week 11 odd.
EventsData Config() {
  // Order matters here. Of two conflicting events the earlier one is started, and some tests
  // address entries by position: 0 is BoomTime and 4 is FasterThenRocket. Add new events at the
  // end.
  EventsData d;
  const EventSchedule wednesdayEven{DayOfWeek::Wednesday, 48, true};
  d.events.push_back(Event("BoomTime", {wednesdayEven}, {50}));
  d.events.push_back(Event("DiscoParty", {wednesdayEven}, {50}));
  // Three prize places for five players; reaching 100 finishes the race.
  EventData race = Event("WildWest", {wednesdayEven}, {1, 1, 1}, 5);
  race.targetAmount = 100;
  d.events.push_back(race);
  EventData regatta = race;
  regatta.id = "Regatta";
  d.events.push_back(regatta);
  // Because steps add up, the totals to reach are 10, 30 and 60. Once activated, the event lasts
  // 24 hours from that moment instead of keeping the end of its 48-hour schedule.
  EventData rocket = Event("FasterThenRocket", {wednesdayEven}, {10, 20, 30});
  rocket.autoGiveRewards = true;
  rocket.activeDuration = ActiveDuration{24};
  rocket.activationRewards = {{RewardType::Gold, 7}};
  d.events.push_back(rocket);
  EventData knights = Event("KnightsTournament", {wednesdayEven}, {5, 5}, 4);
  // A target other than red chips, so that counting chips must leave this event alone.
  knights.target = EventEntityType::LevelComplete;
  d.events.push_back(knights);
  return d;
}

class EventsUtilTest : public RulesTest {
 protected:
  void SetUp() override {
    RulesTest::SetUp();
    SetNow(Utc(2024, 3, 6, 13));  // Wednesday of an even week, an hour after the start
    config_ = Config();
  }
  // Sets only id, state and end; a test that needs counters, a reward index or opponents adds them
  // itself.
  UserEventData Record(const std::string& id, EventState state, int64_t end) {
    UserEventData e;
    e.Id = id;
    e.State = state;
    e.EndTime = end;
    return e;
  }
  // Returns a copy, so changing it does not touch the profile. A missing record fails the test but
  // yields an empty record, which lets the remaining checks run.
  UserEventData Get(const UserData& u, const std::string& id) {
    auto e = u.GetUserEvent(id);
    EXPECT_TRUE(e) << id;
    return e ? *e : UserEventData{};
  }
  // A SavedPlace of 0 marks an opponent still racing; 1 and above is the place it finished in.
  std::vector<UserEventOpponentData> Opponents(std::vector<int> places) {
    std::vector<UserEventOpponentData> list;
    for (int p : places) {
      UserEventOpponentData o;
      o.SavedPlace = p;
      list.push_back(o);
    }
    return list;
  }
  // Built anew for each test, which is why tests may append events or alter durations freely.
  EventsData config_;
};

// ---- schedules ----

TEST_F(EventsUtilTest, LatestOccurrenceIsTodayNoonOrTheLatestSuchWeekdayBefore) {
  struct Case {
    DayOfWeek day;
    int64_t now, start;
  } cases[] = {
      {DayOfWeek::Wednesday, Utc(2024, 3, 6, 13), Utc(2024, 3, 6, 12)},
      {DayOfWeek::Wednesday, Utc(2024, 3, 6, 11), Utc(2024, 3, 6, 12)},  // today's, not yet begun
      {DayOfWeek::Wednesday, Utc(2024, 3, 5, 23), Utc(2024, 2, 28, 12)}, // Tuesday: last week's
      {DayOfWeek::Sunday, Utc(2024, 3, 9, 12), Utc(2024, 3, 3, 12)},
      {DayOfWeek::Saturday, Utc(2024, 3, 10, 1), Utc(2024, 3, 9, 12)},
  };
  for (const auto& c : cases) {
    int64_t start = 0, end = 0;
    // Neither parity nor the current time filters anything here. The schedule asks for odd weeks,
    // yet 6 March in even week 10 is returned, and at 11:00 the start is still an hour ahead.
    // Judging whether the occurrence is open is left to EventAvailable.
    EventsUtil::GetEventEndTime(TimeUtil::TimeFromMillisecond(c.now), EventSchedule{c.day, 30, false}, start, end);
    EXPECT_EQ(start, c.start) << TimeUtil::TimeToString(c.now);
    EXPECT_EQ(end, c.start + 30 * kHour);
  }
}

TEST_F(EventsUtilTest, EventsStartAtNoonOnTheirWeekdayInWeeksOfTheirParity) {
  // Weeks begin on Monday and week 1 is the one holding 1 January, however short, which differs
  // from ISO numbering. Since week 53 and week 1 are both odd, an odd schedule runs in two
  // successive weeks at that turn of the year.
  struct Case {
    const char* name;
    EventSchedule schedule;
    int64_t now;
    int64_t end;  // 0: not available
  } cases[] = {
      {"even Wednesday 13:00", {DayOfWeek::Wednesday, 48, true}, Utc(2024, 3, 6, 13), Utc(2024, 3, 8, 12)},
      {"even Friday 11:59", {DayOfWeek::Wednesday, 48, true}, Utc(2024, 3, 8, 11, 59), Utc(2024, 3, 8, 12)},
      {"at the end", {DayOfWeek::Wednesday, 48, true}, Utc(2024, 3, 8, 12), 0},
      {"even Wednesday 11:00", {DayOfWeek::Wednesday, 48, true}, Utc(2024, 3, 6, 11), 0},
      // Last week's week-long occurrence is still open, yet only today's counts.
      {"week-long, Wednesday 11:00", {DayOfWeek::Wednesday, 168, false}, Utc(2024, 3, 6, 11), 0},
      {"week-long, Tuesday", {DayOfWeek::Wednesday, 168, false}, Utc(2024, 3, 5, 11), Utc(2024, 3, 6, 12)},
      {"odd Wednesday, even schedule", {DayOfWeek::Wednesday, 48, true}, Utc(2024, 3, 13, 13), 0},
      {"odd Wednesday, odd schedule", {DayOfWeek::Wednesday, 48, false}, Utc(2024, 3, 13, 13),
       Utc(2024, 3, 15, 12)},
      // Parity is the week of the start: Sunday 10 March is still week 10.
      {"Sunday of an even week", {DayOfWeek::Sunday, 30, true}, Utc(2024, 3, 11, 1), Utc(2024, 3, 11, 18)},
      // 2023 began on a Sunday: 1 January is week 1, Monday 2 January week 2.
      {"2023-01-01, odd", {DayOfWeek::Sunday, 24, false}, Utc(2023, 1, 1, 13), Utc(2023, 1, 2, 12)},
      {"2023-01-02, even", {DayOfWeek::Monday, 24, true}, Utc(2023, 1, 2, 13), Utc(2023, 1, 3, 12)},
      // Week 53 of 2023 and week 1 of 2024 are both odd.
      {"2023-12-25, odd", {DayOfWeek::Monday, 24, false}, Utc(2023, 12, 25, 13), Utc(2023, 12, 26, 12)},
      {"2024-01-01, odd", {DayOfWeek::Monday, 24, false}, Utc(2024, 1, 1, 13), Utc(2024, 1, 2, 12)},
  };
  for (const auto& c : cases) {
    SetNow(c.now);
    UserData u;
    EventData e = Event("BoomTime", {c.schedule});
    // Starting from -1 shows that a refusal really writes 0 into the end time. For the Sunday case
    // the end is 10 March 12:00 plus 30 hours, 11 March 18:00: the event stays open although the
    // current week is already odd.
    int64_t end = -1;
    EXPECT_EQ(EventsUtil::EventAvailable(u, e, 1, Now(), end), c.end != 0) << c.name;
    EXPECT_EQ(end, c.end) << c.name;
  }
}

TEST_F(EventsUtilTest, TheFirstOpenScheduleDecidesAndTheUnlockLevelGates) {
  UserData u;
  // On Wednesday 13:00 the Monday window has closed, while the other two are both open. Wednesday
  // stands first in the list and wins with its end on Thursday noon, although Tuesday began
  // earlier and runs until Friday.
  EventData e = Event("BoomTime", {{DayOfWeek::Monday, 24, true}, {DayOfWeek::Wednesday, 24, true},
                                    {DayOfWeek::Tuesday, 72, true}});
  e.unlockLevel = 5;
  int64_t end = 0;
  EXPECT_FALSE(EventsUtil::EventAvailable(u, e, 4, Now(), end));
  EXPECT_EQ(end, 0);
  EXPECT_TRUE(EventsUtil::EventAvailable(u, e, 5, Now(), end));
  EXPECT_EQ(end, Utc(2024, 3, 7, 12));
}

// ---- starting, conflicts, restarts ----

TEST_F(EventsUtilTest, UpdateStartsScheduledEventsWithoutConflicts) {
  UserData u;
  // All six events are open at this hour, so only the conflicts hold two of them back. The check
  // must see records added earlier in the same pass, or both events of a pair would start.
  EventsUtil::UpdateEvents(config_, u);
  // BoomTime and DiscoParty exclude each other, as do WildWest and Regatta: the first wins.
  std::vector<std::string> ids;
  for (const auto& e : u.GetUserEvents()) ids.push_back(*e.Id);
  EXPECT_EQ(ids, (std::vector<std::string>{"BoomTime", "WildWest", "FasterThenRocket", "KnightsTournament"}));
  const auto boom = Get(u, "BoomTime");
  // Starting only makes the event Available; becoming Active takes a separate ActivateEvent. The
  // end is Wednesday noon plus 48 hours.
  EXPECT_EQ(boom.State, EventState::Available);
  EXPECT_EQ(boom.EndTime, Utc(2024, 3, 8, 12));
}

TEST_F(EventsUtilTest, ARaceStartsOnlyOnceTheConflictingRaceIsComplete) {
  UserData u;
  for (EventState state : {EventState::Available, EventState::Active}) {
    u.SetUserEvents({Record("WildWest", state, Now() + kDay)});
    // StartEvent checks for conflicts itself and adds nothing when it finds one, without throwing.
    EventsUtil::StartEvent(u, "Regatta", Now() + kDay);
    EXPECT_FALSE(u.GetUserEvent("Regatta"));
    EXPECT_TRUE(EventsUtil::EventConflict("Regatta", u));
  }
  // The state decides, not the time: a Complete race frees its group even though its end is still
  // a day away.
  u.SetUserEvents({Record("WildWest", EventState::Complete, Now() + kDay)});
  EXPECT_FALSE(EventsUtil::EventConflict("Regatta", u));
  EventsUtil::StartEvent(u, "Regatta", Now() + kDay);
  EXPECT_TRUE(u.GetUserEvent("Regatta"));
  EXPECT_FALSE(EventsUtil::EventConflict("BoomTime", u));
}

TEST_F(EventsUtilTest, ACompleteRestartableEventStartsAgainFromZero) {
  UserData u;
  UserEventData boom = Record("BoomTime", EventState::Complete, Now() + kDay);
  // The two counters differ and the index is not 0, so each of the three resets is visible on its
  // own.
  boom.ActiveEventCounter = 40;
  boom.ShareCounter = 41;
  boom.CurrentRewardIndex = 1;
  UserEventData knights = Record("KnightsTournament", EventState::Complete, Now() + kDay);
  knights.ActiveEventCounter = 9;
  u.SetUserEvents({boom, knights});
  EventsUtil::UpdateEvents(config_, u);
  const auto restarted = Get(u, "BoomTime");
  EXPECT_EQ(restarted.State, EventState::Available);
  EXPECT_EQ(restarted.ActiveEventCounter, 0);
  EXPECT_EQ(restarted.ShareCounter, 0);
  EXPECT_EQ(restarted.CurrentRewardIndex, 0);
  // Not restartable: stays Complete until its end has passed.
  EXPECT_EQ(Get(u, "KnightsTournament").ActiveEventCounter, 9);
}

TEST_F(EventsUtilTest, CompleteEndedEventsClosesWhatNeedsNothingMore) {
  const int64_t past = Now() - kHour, future = Now() + kHour;
  UserEventData rocketDone = Record("FasterThenRocket", EventState::Active, future);
  // The index names the next step to pay, so 3 in a table of three steps means none is left. That
  // closes the event before its end.
  rocketDone.CurrentRewardIndex = 3;  // every step paid
  UserEventData rocketReady = Record("ShootingRange", EventState::Active, past);
  config_.events.push_back(Event("ShootingRange", {}, {10}));
  // Completing this record would lose the earned reward, since taking one requires an Active
  // record. It therefore outlives its end.
  rocketReady.ActiveEventCounter = 10;  // a step reached but not taken
  UserData u;
  u.SetUserEvents({Record("BoomTime", EventState::Available, past), Record("KnightsTournament", EventState::Active, past),
                   Record("DiscoParty", EventState::Active, future), rocketDone, rocketReady});
  EventsUtil::CompleteEndedEvents(config_, u);
  EXPECT_EQ(Get(u, "BoomTime").State, EventState::Complete);            // ended, never activated
  EXPECT_EQ(Get(u, "KnightsTournament").State, EventState::Active);     // ended: its result waits
  EXPECT_EQ(Get(u, "DiscoParty").State, EventState::Active);            // still running
  EXPECT_EQ(Get(u, "FasterThenRocket").State, EventState::Complete);    // all rewards taken
  EXPECT_EQ(Get(u, "ShootingRange").State, EventState::Active);         // a reward waits

  // The end itself: a record whose end is this very ms has not ended; 1 ms later it has.
  struct Case {
    int64_t end;
    EventState after;
    bool canStart;
  } ends[] = {{Now() + 1, EventState::Available, false},
              {Now(), EventState::Available, false},
              {Now() - 1, EventState::Complete, true}};
  // Ended means the end is strictly before now. EventCanBeStarted and CompleteEndedEvents have to
  // agree on this, so both are asked about the same three milliseconds.
  for (const auto& c : ends) {
    UserData one;
    one.SetUserEvents({Record("BoomTime", EventState::Available, c.end)});
    EXPECT_EQ(EventsUtil::EventCanBeStarted(one, Record("BoomTime", EventState::Available, c.end), config_), c.canStart)
        << c.end - Now();
    EventsUtil::CompleteEndedEvents(config_, one);
    EXPECT_EQ(Get(one, "BoomTime").State, c.after) << c.end - Now();
  }
}

// ---- activation ----

TEST_F(EventsUtilTest, ActivationMovesTheEndByTheActiveDurationAndPaysActivationRewards) {
  UserData u;
  u.SetUserEvents({Record("FasterThenRocket", EventState::Available, Now() + 2 * kDay)});
  EventsUtil::ActivateEvent(config_, u, "FasterThenRocket");
  EXPECT_EQ(Get(u, "FasterThenRocket").State, EventState::Active);
  // The new end is counted from the activation and replaces the old one; here it falls a day
  // earlier.
  EXPECT_EQ(Get(u, "FasterThenRocket").EndTime, Now() + 24 * kHour);
  // A new profile holds 3000 gold, and the activation reward adds 7. The second call finds the
  // event Active and must not pay again.
  EXPECT_EQ(u.Wallet->MoneyAmount, 3007);
  EventsUtil::ActivateEvent(config_, u, "FasterThenRocket");  // only from Available
  EXPECT_EQ(u.Wallet->MoneyAmount, 3007);

  u.SetUserEvents({Record("BoomTime", EventState::Available, Now() + kHour)});
  EventsUtil::ActivateEvent(config_, u, "BoomTime");  // no active duration: the schedule's end stays
  EXPECT_EQ(Get(u, "BoomTime").EndTime, Now() + kHour);
}

TEST_F(EventsUtilTest, ActiveDurationHoursWrapIn32Bits) {
  // 596 hours is the most that fits: 597 would make 2,149,200,000 ms, above the limit of
  // 2,147,483,647. For 600, the result is 2,160,000,000 - 4,294,967,296.
  EXPECT_EQ(EventsUtil::HoursToMilliseconds(596), 2145600000);
  // 600 h = 2,160,000,000 ms passes the signed 32-bit range and wraps.
  EXPECT_EQ(EventsUtil::HoursToMilliseconds(600), -2134967296);
  config_.events[4].activeDuration = ActiveDuration{600};
  UserData u;
  u.SetUserEvents({Record("FasterThenRocket", EventState::Available, Now() + kDay)});
  EventsUtil::ActivateEvent(config_, u, "FasterThenRocket");
  EXPECT_EQ(Get(u, "FasterThenRocket").EndTime, Now() - 2134967296LL);
}

// ---- counting ----

TEST_F(EventsUtilTest, CountAddsTheCollectedItemsDoubledWithX2) {
  UserData u;
  u.SetUserEvents({Record("BoomTime", EventState::Active, Now() + kHour),
                   Record("DiscoParty", EventState::Available, Now() + kHour),
                   Record("KnightsTournament", EventState::Active, Now() + kHour)});
  const std::map<EventEntityType, int> counter = {{EventEntityType::ColorChipRed, 6}};
  std::vector<EventEntitiesData> entities;
  // The first flag doubles the amounts, 6 chips becoming 12, and the second stores them in the
  // profile.
  EventsUtil::Count(config_, u, &counter, entities, true, true);
  EXPECT_EQ(Get(u, "BoomTime").ActiveEventCounter, 12);
  EXPECT_EQ(Get(u, "BoomTime").ShareCounter, 12);
  // Not active: the share counter grows all the same.
  EXPECT_EQ(Get(u, "DiscoParty").ActiveEventCounter, 0);
  EXPECT_EQ(Get(u, "DiscoParty").ShareCounter, 12);
  // Counts another item kind.
  EXPECT_EQ(Get(u, "KnightsTournament").ShareCounter, 0);
  // Only the event that really counted is reported. DiscoParty's share counter grew, but it gets
  // no entry.
  ASSERT_EQ(entities.size(), 1u);
  EXPECT_EQ(entities[0].EventId, "BoomTime");
  EXPECT_EQ(entities[0].Amount, 12);

  entities.clear();
  EventsUtil::Count(config_, u, &counter, entities, false, false);  // not saved
  EXPECT_EQ(Get(u, "BoomTime").ActiveEventCounter, 12);
  // Without saving, the amount is still reported, here undoubled, while the profile keeps its 12.
  EXPECT_EQ(entities.at(0).Amount, 6);
  // A null counter means nothing was collected: the list keeps its one entry and nothing is added.
  EventsUtil::Count(config_, u, nullptr, entities, false, true);
  EXPECT_EQ(entities.size(), 1u);

  // The end itself: a challenge ending this very ms no longer counts, nor grows its share.
  struct Case {
    int64_t end;
    int counted;
  } ends[] = {{Now() + 1, 6}, {Now(), 0}, {Now() - 1, 0}};
  // Counting needs an end strictly after now, whereas completing needs one strictly before. In the
  // very millisecond of the end an event therefore no longer counts but is not yet ended either.
  for (const auto& c : ends) {
    UserData one;
    one.SetUserEvents({Record("BoomTime", EventState::Active, c.end)});
    EXPECT_EQ(EventsUtil::CountAvailable(Get(one, "BoomTime"), config_.events[0], one), c.counted > 0) << c.end - Now();
    std::vector<EventEntitiesData> counted;
    EventsUtil::Count(config_, one, &counter, counted, false, true);
    EXPECT_EQ(Get(one, "BoomTime").ActiveEventCounter, c.counted) << c.end - Now();
    EXPECT_EQ(Get(one, "BoomTime").ShareCounter, c.counted) << c.end - Now();
  }
}

TEST_F(EventsUtilTest, ARaceStopsCountingOnceOpponentsHoldEveryPrizePlace) {
  const EventData& race = *EventsUtil::GetEvent(config_, "WildWest");
  UserData u;
  UserEventData e = Record("WildWest", EventState::Active, Now() + kHour);
  EXPECT_FALSE(EventsUtil::CountAvailable(e, race, u));  // no opponents yet
  // Two of the three prize places are taken, so one can still be won and counting goes on.
  e.EventOpponentsData = Opponents({1, 0, 3, 0});
  EXPECT_TRUE(EventsUtil::CountAvailable(e, race, u));
  e.ActiveEventCounter = 100;  // finished the race
  EXPECT_FALSE(EventsUtil::CountAvailable(e, race, u));
  // Back below the target of 100, so that the next refusal can only come from the opponents.
  e.ActiveEventCounter = 10;
  e.EventOpponentsData = Opponents({1, 2, 3, 0});
  EXPECT_FALSE(EventsUtil::CountAvailable(e, race, u));
  // Every place is free again, which leaves the end time as the sole reason to refuse.
  e.EventOpponentsData = Opponents({0});
  e.EndTime = Now();
  EXPECT_FALSE(EventsUtil::CountAvailable(e, race, u));
}

// ---- rewards ----

TEST_F(EventsUtilTest, AutoRewardsPayEveryReachedStepCarryingTheSurplus) {
  UserData u;
  UserEventData rocket = Record("FasterThenRocket", EventState::Active, Now() + kHour);
  rocket.ActiveEventCounter = 35;  // steps of 10, 20, 30: two reached, 5 towards the third
  u.SetUserEvents({rocket, Record("BoomTime", EventState::Active, Now() + kHour)});
  std::vector<EventRewardsData> paid;
  // Of the 35, the first step uses 10 and the second 20; the remaining 5 do not reach 30. Paying
  // 10 + 20 gold turns 3000 into 3030.
  EventsUtil::AutoGiveRewards(config_, u, paid);
  ASSERT_EQ(paid.size(), 1u);  // BoomTime does not pay automatically
  ASSERT_EQ(paid[0].Rewards->size(), 2u);
  EXPECT_EQ((*paid[0].Rewards)[0].RewardIndex, 0);
  EXPECT_EQ((*paid[0].Rewards)[1].RewardIndex, 1);
  EXPECT_EQ(u.Wallet->MoneyAmount, 3030);
  EXPECT_EQ(Get(u, "FasterThenRocket").CurrentRewardIndex, 2);
  // Progress of step index 2 begins at 10 + 20 = 30, the sum of the steps before it.
  EXPECT_EQ(EventsUtil::GetEventProgressBegin(2, config_.events[4]), 30);

  paid.clear();
  EventsUtil::AutoGiveRewards(config_, u, paid);  // nothing new: an empty entry, nothing paid twice
  // An entry alone does not mean that something was paid; a caller has to look into its Rewards.
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_TRUE(paid[0].Rewards->empty());
  EXPECT_EQ(u.Wallet->MoneyAmount, 3030);
}

TEST_F(EventsUtilTest, TakingRewardsAnswersTheRefusalCodesAndChangesNothingThen) {
  UserData u;
  // 510 means that the user has no such record, so this is asked before any record is set.
  EXPECT_EQ(EventsUtil::TakeEventReward(config_, u, "BoomTime", 1).Code, 510);
  u.SetUserEvents({Record("BoomTime", EventState::Complete, Now()), Record("Unknown", EventState::Active, Now()),
                   Record("BoomTime2", EventState::Active, Now())});
  config_.events.push_back(Event("BoomTime2", {}));  // configured without steps
  // Comparing the profile as a whole catches any change a refusal might make, not only in the
  // wallet or the event records.
  const std::string before = Json(u);
  // 512 answers for a record that is not Active, and 511 for an event that is not configured or
  // has no reward steps.
  EXPECT_EQ(EventsUtil::TakeEventReward(config_, u, "BoomTime", 1).Code, 512);
  EXPECT_EQ(EventsUtil::TakeEventReward(config_, u, "Unknown", 1).Code, 511);
  EXPECT_EQ(EventsUtil::TakeEventReward(config_, u, "BoomTime2", 1).Code, 511);
  EXPECT_EQ(Json(u), before);
}

TEST_F(EventsUtilTest, ProgressStepsAreTakenOneByOneAndCompleteAtTheLast) {
  UserData u;
  u.SetUserEvents({Record("FasterThenRocket", EventState::Active, Now() + kHour)});
  // Each call pays one step and moves the index on, giving 10, 20 and 30 gold. The third completes
  // the record, so a fourth call gets 512 and the wallet stays at 3060.
  for (int step = 0; step < 3; ++step) {
    auto answer = EventsUtil::TakeEventReward(config_, u, "FasterThenRocket", 0);
    ASSERT_EQ(answer.Code, 200);
    EXPECT_EQ(answer.Rewards, (std::vector<RewardData>{{RewardType::Gold, 10 * (step + 1)}}));
    EXPECT_EQ(Get(u, "FasterThenRocket").State, step == 2 ? EventState::Complete : EventState::Active);
    ASSERT_TRUE(answer.UserEvents);
  }
  EXPECT_EQ(u.Wallet->MoneyAmount, 3060);
  EXPECT_EQ(EventsUtil::TakeEventReward(config_, u, "FasterThenRocket", 0).Code, 512);
}

TEST_F(EventsUtilTest, CompetitionPaysThePlacesPrizeOnceAndNothingOutsideThePrizes) {
  // Two prize places paying 10 and 20 gold.
  struct Case {
    // Places count from 1, so place 1 pays entry 0. The range has to be tested before 1 is
    // subtracted: for the smallest int that subtraction would overflow.
    int place;
    int gold;
  } cases[] = {{1, 10}, {2, 20}, {0, 0}, {3, 0}, {10, 0}, {-5, 0}, {std::numeric_limits<int>::min(), 0}};
  for (const auto& c : cases) {
    UserData u;
    u.SetUserEvents({Record("KnightsTournament", EventState::Active, Now())});
    auto answer = EventsUtil::TakeEventReward(config_, u, "KnightsTournament", c.place);
    SCOPED_TRACE(c.place);
    // A place without a prize is no error. The answer is still 200 and the record completes,
    // otherwise the result would wait forever.
    EXPECT_EQ(answer.Code, 200);
    EXPECT_EQ(Get(u, "KnightsTournament").State, EventState::Complete);
    EXPECT_EQ(u.Wallet->MoneyAmount, 3000 + c.gold);
    EXPECT_EQ(EventsUtil::TakeEventReward(config_, u, "KnightsTournament", c.place).Code, 512);
    EXPECT_EQ(u.Wallet->MoneyAmount, 3000 + c.gold);
  }
}

TEST_F(EventsUtilTest, InteractionIsNeededForAPrizeOrAResultToShow) {
  const int64_t past = Now() - kHour, future = Now() + kHour;
  // Leaving places out keeps the opponents field unset, meaning none were assigned yet. An empty
  // list is a different case: opponents are set, but there are none.
  auto race = [&](EventState state, int64_t end, int counter, std::optional<std::vector<int>> places) {
    UserEventData e = Record("WildWest", state, end);
    e.ActiveEventCounter = counter;
    if (places) e.EventOpponentsData = Opponents(*places);
    return e;
  };
  // The end always lies ahead here, so only state, counter and index can decide.
  auto progress = [&](EventState state, int counter, int index) {
    UserEventData e = Record("FasterThenRocket", state, future);
    e.ActiveEventCounter = counter;
    e.CurrentRewardIndex = index;
    return e;
  };
  // A competition needs the user only after its end. A race needs them also when they finish or
  // when opponents hold all prizes. A progress event needs them when the counter reaches the
  // running total: 10 for index 0, 30 for index 1. Past the last step no total is left, so even
  // 900 asks for nothing.
  struct Case {
    const char* name;
    UserEventData record;
    bool needed;
  } cases[] = {
      {"complete", Record("KnightsTournament", EventState::Complete, past), false},
      {"available and ended", Record("KnightsTournament", EventState::Available, past), false},
      {"challenge running", Record("KnightsTournament", EventState::Active, future), false},
      {"challenge ended", Record("KnightsTournament", EventState::Active, past), true},
      {"challenge ending this very ms", Record("KnightsTournament", EventState::Active, Now()), false},
      {"challenge ended 1 ms ago", Record("KnightsTournament", EventState::Active, Now() - 1), true},
      {"available, ending this very ms", Record("FasterThenRocket", EventState::Available, Now()), false},
      {"race without opponents", race(EventState::Active, future, 10, std::nullopt), false},
      {"race with a free prize", race(EventState::Active, future, 10, std::vector<int>{1, 0, 2}), false},
      {"race, prizes all taken", race(EventState::Active, future, 10, std::vector<int>{2, 1, 3}), true},
      {"race finished", race(EventState::Active, future, 100, std::vector<int>{}), true},
      {"race ended", race(EventState::Active, past, 10, std::nullopt), true},
      {"race ending this very ms", race(EventState::Active, Now(), 10, std::nullopt), false},
      {"race ended 1 ms ago", race(EventState::Active, Now() - 1, 10, std::nullopt), true},
      {"progress below the step", progress(EventState::Active, 9, 0), false},
      {"progress step reached", progress(EventState::Active, 10, 0), true},
      {"progress second step", progress(EventState::Active, 29, 1), false},
      {"progress second step reached", progress(EventState::Active, 30, 1), true},
      {"progress, all steps passed", progress(EventState::Active, 900, 3), false},
      {"progress not active", progress(EventState::Available, 10, 0), false},
  };
  UserData u;
  for (const auto& c : cases) EXPECT_EQ(EventsUtil::UserInteractionNeeded(config_, c.record, u), c.needed) << c.name;
  // The counter is 0 in both calls, so the index alone gives the answer.
  EXPECT_TRUE(EventsUtil::AllRewardsTaken(config_, progress(EventState::Active, 0, 3)));
  EXPECT_FALSE(EventsUtil::AllRewardsTaken(config_, progress(EventState::Active, 0, 2)));
}

// ---- unknown and unconfigured events ----

TEST_F(EventsUtilTest, UnknownAndUnconfiguredRecordsAreSkippedWithAWarning) {
  // A new id in the file (no rules for it yet) and a profile record of an event since removed.
  config_.events.push_back(Event("SpringFestival", {{DayOfWeek::Wednesday, 48, true}}, {10}));
  // Copied after the append, so the new event is in this configuration as well. Its schedule is
  // open now, which leaves the unknown id as the only reason for not starting it.
  EventsData withoutRocket = config_;
  std::erase_if(withoutRocket.events, [](const EventData& e) { return e.id == "FasterThenRocket"; });
  UserData u;
  // Three records that cannot be handled normally: two have ended and must be closed, one is still
  // running and must be kept.
  u.SetUserEvents({Record("FasterThenRocket", EventState::Active, Now() - kHour),
                   Record("AristocratTreasure", EventState::Active, Now() + kHour),
                   Record("Mystery", EventState::Active, Now() - kHour)});
  // The capture has to exist before the update, since the warnings are logged during that call.
  engine::LogCapture log(false);
  ASSERT_NO_THROW(EventsUtil::UpdateEvents(withoutRocket, u));
  EXPECT_TRUE(log.Contains("FasterThenRocket is not in the events configuration"));
  EXPECT_TRUE(log.Contains("Implement UserInteractionNeeded for event Mystery"));
  EXPECT_TRUE(log.Contains("Event SpringFestival is not a known event"));
  // Ended ones complete, so they no longer block their conflict group.
  EXPECT_EQ(Get(u, "FasterThenRocket").State, EventState::Complete);
  EXPECT_EQ(Get(u, "Mystery").State, EventState::Complete);
  EXPECT_EQ(Get(u, "AristocratTreasure").State, EventState::Active);
  EXPECT_FALSE(u.GetUserEvent("SpringFestival"));  // no rules for it: not started
  EXPECT_TRUE(u.GetUserEvent("BoomTime"));

  // A stored record of it counts nothing and pays nothing automatically; nothing throws.
  u.SetUserEvent(Record("SpringFestival", EventState::Active, Now() + kHour));
  const std::map<EventEntityType, int> counter = {{EventEntityType::ColorChipRed, 3}};
  std::vector<EventEntitiesData> entities;
  std::vector<EventRewardsData> paid;
  ASSERT_NO_THROW(EventsUtil::Count(withoutRocket, u, &counter, entities, false, true));
  ASSERT_NO_THROW(EventsUtil::AutoGiveRewards(withoutRocket, u, paid));
  EXPECT_EQ(Get(u, "SpringFestival").ActiveEventCounter, 0);
  EXPECT_TRUE(log.Contains("Implement CountAvailable for event SpringFestival"));
  EXPECT_TRUE(log.Contains("AristocratTreasure is not in the events configuration"));
  EXPECT_FALSE(EventsUtil::CountAvailable(Get(u, "SpringFestival"), *EventsUtil::GetEvent(withoutRocket, "SpringFestival"), u));
  EXPECT_FALSE(EventsUtil::UserInteractionNeeded(withoutRocket, Get(u, "SpringFestival"), u));
  ASSERT_NO_THROW(EventsUtil::UpdateLossStatistics(withoutRocket, u, "FasterThenRocket", 9));
}

// ---- losses ----

TEST_F(EventsUtilTest, LossStatisticsCountLossesInARow) {
  UserData u;
  // Places 4 and 10 both miss the three prizes, so each adds one loss to the row.
  EventsUtil::UpdateLossStatistics(config_, u, "WildWest", 4);
  EventsUtil::UpdateLossStatistics(config_, u, "WildWest", 10);
  EXPECT_EQ(u.UserStat->GetEventsLostStat().at("WildWest"), 2);
  EventsUtil::UpdateLossStatistics(config_, u, "KnightsTournament", 1);
  // A win writes a 0 even when no loss was stored before; without the entry, at() would throw.
  EXPECT_EQ(u.UserStat->GetEventsLostStat().at("KnightsTournament"), 0);
  // Place 3 is the last that wins a prize, and one win clears the entire row.
  EventsUtil::UpdateLossStatistics(config_, u, "WildWest", 3);  // three prize places
  EXPECT_EQ(u.UserStat->GetEventsLostStat().at("WildWest"), 0);
}

TEST_F(EventsUtilTest, LossStatisticsReadTheEventsFile) {
  InstallXml("eventsData", R"(<Events><Event Id="WildWest" Players="5" TargetAmount="100">
      <Schedule Day="Monday" Duration="72" EvenWeek="true"/>
      <EventRewards TargetAmount="1"><Reward Reward="Gold" Amount="100"/></EventRewards></Event></Events>)");
  const EventsData& events = EventsDataLoader::EventsData();
  UserData u;
  // The file gives a single prize place, so place 2 loses. With the three places of the fixture's
  // own configuration it would win, which shows that the file was read.
  EventsUtil::UpdateLossStatistics(events, u, "WildWest", 2);
  EXPECT_EQ(u.UserStat->GetEventsLostStat().at("WildWest"), 1);
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_EQ(events.events[0].schedule[0].day, DayOfWeek::Monday);
}

// ---- developer tools ----

TEST_F(EventsUtilTest, DaysToStartTheNextOccurrence) {
  SetNow(Utc(2024, 3, 4, 13));  // Monday of an even week, after noon
  UserData u;
  // Parity adds a week where needed: Wednesday is 2 days ahead in the even week and 2 + 7 = 9 in
  // the odd one. This Monday's noon has passed, so the next even Monday is a full 14 days away.
  struct Case {
    bool even;
    DayOfWeek day;
    int days;
  } cases[] = {
      {true, DayOfWeek::Wednesday, 2},  {true, DayOfWeek::Monday, 14}, {false, DayOfWeek::Wednesday, 9},
      {false, DayOfWeek::Monday, 7},    {true, DayOfWeek::Sunday, -1 + 14}, {false, DayOfWeek::Sunday, 6},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EventsUtil::DaysToStart(u, c.even, c.day), c.days) << static_cast<int>(c.day) << c.even;
  SetNow(Utc(2024, 3, 4, 11));  // before noon, the day itself is still ahead
  EXPECT_EQ(EventsUtil::DaysToStart(u, true, DayOfWeek::Monday), 0);
  EXPECT_EQ(EventsUtil::DaysToStart(u, false, DayOfWeek::Monday), 7);
  // Noon itself belongs to the occurrence that starts then: the day is no longer ahead.
  struct Edge {
    int64_t now;
    int days;
  } edges[] = {{Utc(2024, 3, 4, 12) - 1, 0}, {Utc(2024, 3, 4, 12), 14}, {Utc(2024, 3, 4, 12) + 1, 14}};
  // One millisecond decides between 0 and 14 days, so a slip in the comparison at noon would show
  // here.
  for (const auto& e : edges) {
    SetNow(e.now);
    EXPECT_EQ(EventsUtil::DaysToStart(u, true, DayOfWeek::Monday), e.days) << e.now - Utc(2024, 3, 4, 12);
  }
}

TEST_F(EventsUtilTest, NearestEventTimeIsAt1500OfThatDay) {
  SetNow(Utc(2024, 3, 4, 13));
  UserData u;
  // A second schedule to choose from. Friday of an odd week is 15 March, so the even Wednesday, 6
  // March, is nearer although both are valid.
  config_.events[0].schedule.push_back({DayOfWeek::Friday, 24, false});
  DateTime t = EventsUtil::FindNearestEventTime(config_, "BoomTime", u);
  EXPECT_EQ(TimeUtil::TimeToMilliseconds(t), Utc(2024, 3, 6, 15));
  EXPECT_THROW(
      {
        try {
          EventsUtil::FindNearestEventTime(config_, "Nothing", u);
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "Not Found Date of start Event Nothing");
          // Thrown on so that the outer EXPECT_THROW still sees the exception; the inner catch
          // only compares its message, which EXPECT_THROW cannot do.
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
