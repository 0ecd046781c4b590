/*
 * Moves each player's stored event records through the states Available, Active and Complete, and
 * pays the rewards on the way. UpdateEvents closes what has ended before it starts new events,
 * because a record that is not Complete blocks the other events of its conflict group. Activation
 * opens a record for counting; Count then raises its counters, and AutoGiveRewards or
 * TakeEventReward moves CurrentRewardIndex through the configured steps. The player's event list
 * is the state these steps share, so each works on a copy or a single record and must write it
 * back. UserInteractionNeeded ties the parts together: it keeps an event open while a reward still
 * waits for the player.
 */
#include "rules/EventsUtil.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/io/Log.h"
#include "protocol/CountMath.h"
#include "rules/TimeUtil.h"
#include "rules/UserDataUtil.h"

namespace {

// A record without an id reads as an empty string. The static keeps the returned reference valid
// in that case; otherwise it lives as long as the record.
const std::string& IdOf(const UserEventData& e) {
  static const std::string empty;
  return e.Id ? *e.Id : empty;
}

void WarnNotConfigured(const std::string& id) {
  engine::Log("Event " + id + " is not in the events configuration; skipped");
}

bool OpponentHoldsPlace(const std::vector<UserEventOpponentData>& opponents, int place) {
  return std::any_of(opponents.begin(), opponents.end(),
                     [place](const UserEventOpponentData& o) { return o.SavedPlace == place; });
}

// The first prize place no opponent holds; 0 when opponents hold all of them.
int FirstFreePlace(const std::vector<UserEventOpponentData>& opponents, size_t prizePlaces) {
  // Places count from 1: with three prizes and opponents on places 1 and 3 the result is 2. With
  // no prizes the loop does not run and the result is 0, which callers treat like a full table.
  for (size_t p = 1; p <= prizePlaces; ++p)
    if (!OpponentHoldsPlace(opponents, static_cast<int>(p))) return static_cast<int>(p);
  return 0;
}

// The event list of one step: read in place, copied at its first change and set back once
// (an unchanged list too, so its text is always in the writer's own form).
class EventListEdit {
 public:
  // Keeps references to the user and to the stored list, so that list must not be replaced between
  // construction and Save.
  explicit EventListEdit(UserData& user) : user_(user), read_(user.UserEventList()) {}
  size_t size() const { return read_.size(); }
  const UserEventData& operator[](size_t i) const { return read_[i]; }
  // The copy is made once, and later edits go to the same copy. Indexing with [] still shows the
  // values from before the edits, so a loop that needs its own changes has to carry them in local
  // variables.
  UserEventData& Edit(size_t i) {
    if (!changed_) changed_ = read_;
    return (*changed_)[i];
  }
  // The edited copy is moved out here, so Save belongs at the very end and is called once per
  // object.
  void Save() {
    if (changed_) user_.SetUserEvents(std::move(*changed_));
    else user_.SetUserEvents(read_);
  }

 private:
  UserData& user_;
  const std::vector<UserEventData>& read_;  // held until Save
  std::optional<std::vector<UserEventData>> changed_;
};

}  // namespace

// Two events of the same group cannot run side by side; EventConflict looks up the groups here.
const std::vector<std::vector<std::string_view>>& EventsUtil::ConflictEvents() {
  static const std::vector<std::vector<std::string_view>> groups = {
      {"AristocratTreasure", "AristocratTreasureBlue", "Aerobatics", "FasterThenRocket"},
      {"KnightsTournament", "FarmTournament"},
      {"WildWest", "Regatta"},
      {"ShootingRange", "PinataHoliday"},
      {"BoomTime", "DiscoParty"},
  };
  return groups;
}

// The match is exact and case-sensitive. A new event id has to be added here before UpdateEvents
// will start it or Count will count for it.
EventsUtil::Family EventsUtil::GetFamily(std::string_view id) {
  if (id == "WildWest" || id == "Regatta") return Family::Race;
  if (id == "FasterThenRocket" || id == "ShootingRange" || id == "AristocratTreasure" ||
      id == "AristocratTreasureBlue" || id == "Aerobatics" || id == "PinataHoliday")
    return Family::Progress;
  if (id == "KnightsTournament" || id == "FarmTournament" || id == "BoomTime" || id == "DiscoParty")
    return Family::Challenge;
  return Family::Unknown;
}

// The first entry with the id wins. The pointer leads into eventsData and is valid only while that
// configuration stays alive and unchanged.
const EventData* EventsUtil::GetEvent(const ::EventsData& eventsData, std::string_view eventId) {
  for (const auto& e : eventsData.events)
    if (e.id == eventId) return &e;
  return nullptr;
}

// ---- schedules ----

int32_t EventsUtil::HoursToMilliseconds(int hours) {
  // The product is meant to wrap like a 32-bit int; unsigned arithmetic keeps that defined.
  return static_cast<int32_t>(static_cast<uint32_t>(hours) * 3600000u);
}

void EventsUtil::GetEventEndTime(const EventSchedule& eventSchedule, const UserData& userData, int64_t& startTime,
                                 int64_t& endTime) {
  GetEventEndTime(TimeUtil::TimeNowFormat(userData), eventSchedule, startTime, endTime);
}

void EventsUtil::GetEventEndTime(const DateTime& now, const EventSchedule& schedule, int64_t& startTime,
                                 int64_t& endTime) {
  // Days from today to the scheduled weekday, with Sunday as 0. A day still ahead in the week is
  // taken from the week before, so the offset ends up between -6 and 0. For a Friday schedule (5)
  // on a Wednesday (3), 2 becomes -5; for a Monday schedule (1) it stays -2.
  int offset = static_cast<int>(schedule.day) - static_cast<int>(now.GetDayOfWeek());
  if (offset > 0) offset -= 7;
  DateTime midnight = now;
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  midnight.utc = true;
  // The time of day was cleared first, so the start hour below is added to the beginning of today.
  const int64_t day = TimeUtil::FloorDay(TimeUtil::TimeToMilliseconds(midnight));
  startTime = day + offset * TimeUtil::kDayMs + UtcStartHour * TimeUtil::kHourMs;
  // Duration is in hours and is widened before the product, so long schedules do not overflow 32
  // bits. A duration of 48 ends at noon two days after the start.
  endTime = startTime + static_cast<int64_t>(schedule.duration) * TimeUtil::kHourMs;
}

bool EventsUtil::EventAvailable(const UserData&, const EventData& eventData, int userLevel, int64_t now,
                                int64_t& eventEndTime) {
  // Cleared first, so a false result leaves 0 and not an old end time.
  eventEndTime = 0;
  if (userLevel < eventData.unlockLevel) return false;
  const DateTime nowTime = TimeUtil::TimeFromMillisecond(now);
  for (const auto& schedule : eventData.schedule) {
    int64_t start = 0, end = 0;
    GetEventEndTime(nowTime, schedule, start, end);
    // Both bounds are exclusive: at the exact start or end millisecond the event is not open.
    if (start >= now || end <= now) continue;
    // Parity is that of the week in which the occurrence started, not of the current one, so an
    // occurrence that runs into the next week stays open.
    if (schedule.evenWeek != TimeUtil::IsWeekEven(TimeUtil::TimeFromMillisecond(start))) continue;
    eventEndTime = end;
    return true;
  }
  return false;
}

// ---- starting and completing ----

void EventsUtil::UpdateEvents(const ::EventsData& eventsData, UserData& userData) {
  if (!userData.UserEvents) userData.UserEvents.emplace();
  // Must come before the starts: a record completed here no longer blocks its group, so an ended
  // WildWest that was not activated can make room for Regatta in the same call.
  CompleteEndedEvents(eventsData, userData);
  const int userLevel = userData.GameLevel;
  const int64_t now = TimeUtil::TimeNow(userData);
  // Decided on the list as it stands before any start; started after.
  std::vector<std::pair<const std::string*, int64_t>> starts;
  {
    const std::vector<UserEventData>& list = userData.UserEventList();
    for (const auto& event : eventsData.events) {
      if (GetFamily(event.id) == Family::Unknown) {
        engine::Log("Event " + event.id + " is not a known event; skipped");
        continue;
      }
      auto record = std::find_if(list.begin(), list.end(), [&](const UserEventData& e) { return IdOf(e) == event.id; });
      // An event without a record may start freely; one with a record must first be finished with.
      if (record != list.end() && !EventCanBeStarted(userData, *record, eventsData)) continue;
      int64_t end = 0;
      if (EventAvailable(userData, event, userLevel, now, end)) starts.emplace_back(&event.id, end);
    }
  }
  // StartEvent tests conflicts again, now against the starts made earlier in this loop. If
  // WildWest and Regatta are both open, the one listed first in the configuration gets the record
  // and the other is refused.
  for (const auto& [id, end] : starts) StartEvent(userData, *id, end);
}

void EventsUtil::CompleteEndedEvents(const ::EventsData& eventsData, UserData& userData) {
  const int64_t now = TimeUtil::TimeNow(userData);
  EventListEdit list(userData);
  for (size_t i = 0; i < list.size(); ++i) {
    const UserEventData& e = list[i];
    const bool ended = e.EndTime < now;
    // An event that was offered but not activated holds no progress to pay out, so it closes
    // without asking whether the player still has something to do.
    if (ended && e.State == EventState::Available) {
      list.Edit(i).State = EventState::Complete;
      continue;
    }
    if (e.State == EventState::Complete) continue;
    // An ended event with a reward still to collect stays open here; completing it would make
    // TakeEventReward refuse the claim.
    if (UserInteractionNeeded(eventsData, e, userData)) continue;
    const EventData* event = GetEvent(eventsData, IdOf(e));
    // The size is made signed before 1 is subtracted, so an event without steps compares with -1
    // and counts as fully taken. With three steps, index 3 is the first that passes. An event
    // missing from the configuration can complete only by time.
    const bool allTaken = event && e.CurrentRewardIndex > static_cast<int64_t>(event->eventRewards.size()) - 1;
    if (ended || allTaken) list.Edit(i).State = EventState::Complete;
  }
  list.Save();
}

bool EventsUtil::EventCanBeStarted(const UserData& userData, const UserEventData& userEvent,
                                   const ::EventsData& eventsData) {
  const std::string& id = IdOf(userEvent);
  // These events may start again as soon as they are complete, even within the same opening. The
  // rest fall through to the test below and wait until the stored end time has passed.
  if (userEvent.State == EventState::Complete &&
      std::find(CanBeRestartedEvents.begin(), CanBeRestartedEvents.end(), id) != CanBeRestartedEvents.end())
    return true;
  return userEvent.EndTime < TimeUtil::TimeNow(userData) && !UserInteractionNeeded(eventsData, userEvent, userData);
}

void EventsUtil::StartEvent(UserData& userData, const std::string& eventId, int64_t eventEndTime) {
  // A conflict is not reported; the event simply gets no record and is tried again at the next
  // UpdateEvents.
  if (EventConflict(eventId, userData)) return;
  // Built from scratch, so counters, reward index and opponents of an earlier run are not carried
  // over.
  UserEventData record;
  record.Id = eventId;
  record.EndTime = eventEndTime;
  record.State = EventState::Available;
  userData.SetUserEvent(record);
}

bool EventsUtil::EventConflict(std::string_view eventId, const UserData& userData) {
  const std::vector<UserEventData>& list = userData.UserEventList();
  for (const auto& group : ConflictEvents()) {
    if (std::find(group.begin(), group.end(), eventId) == group.end()) continue;
    for (const auto& e : list) {
      const std::string& other = IdOf(e);
      // The event's own record is no conflict. Another one blocks while Available as well as
      // Active, and also after its end for as long as it waits for the player.
      if (other != eventId && std::find(group.begin(), group.end(), other) != group.end() &&
          e.State != EventState::Complete)
        return true;
    }
  }
  return false;
}

// ---- activation and counting ----

void EventsUtil::ActivateEvent(const ::EventsData& eventsData, UserData& userData, const std::string& eventId) {
  auto record = userData.GetUserEvent(eventId);
  const EventData* event = GetEvent(eventsData, eventId);
  // The state test also makes the activation rewards a one-time grant: a second call finds the
  // record Active and returns.
  if (!record || record->State != EventState::Available || !event) return;
  record->State = EventState::Active;
  // Without an active duration the end time from the schedule stays. Up to 596 hours the
  // milliseconds remain positive in 32 bits; 597 hours wraps to -2,145,767,296.
  if (event->activeDuration)
    record->EndTime =
        counts::SaturatingAdd64(TimeUtil::TimeNow(userData), HoursToMilliseconds(event->activeDuration->duration));
  userData.SetUserEvent(*record);
  for (const auto& r : event->activationRewards) UserDataUtil::GiveReward(userData, r);
}

void EventsUtil::Count(const ::EventsData& eventsData, UserData& userData,
                       const std::map<EventEntityType, int>* eventEntitiesCounter,
                       std::vector<EventEntitiesData>& entitiesData, bool x2, bool saveEvents) {
  // No counter map means nothing to add, and neither the player nor entitiesData is touched.
  if (!eventEntitiesCounter) return;
  const int64_t now = TimeUtil::TimeNow(userData);
  std::vector<UserEventData> list = userData.GetUserEvents();
  for (auto& e : list) {
    const EventData* event = GetEvent(eventsData, IdOf(e));
    if (!event) continue;
    // An event collects a single kind of entity, its target; kinds missing from the map leave it
    // unchanged.
    auto found = eventEntitiesCounter->find(event->target);
    if (found == eventEntitiesCounter->end()) continue;
    if (GetFamily(event->id) == Family::Unknown) {
      engine::Log("Implement CountAvailable for event " + event->id + "; skipped");
      continue;
    }
    // Doubling is a shift of the stored bits, defined for every count.
    const int amount = x2 ? static_cast<int>(static_cast<uint32_t>(found->second) << 1) : found->second;
    // The share counter grows until the end time whatever the state, while the active counter
    // below also needs CountAvailable to agree.
    if (now < e.EndTime) e.ShareCounter = counts::SaturatingAdd(e.ShareCounter, amount);
    // Asked before the amount is added, so a race can finish above its target: at 95 of 100,
    // adding 10 stores 105, and the next call adds nothing.
    if (CountAvailable(e, *event, userData)) {
      e.ActiveEventCounter = counts::SaturatingAdd(e.ActiveEventCounter, amount);
      EventEntitiesData entity;
      entity.EventId = e.Id;
      entity.Amount = amount;
      entitiesData.push_back(entity);
    }
  }
  // Without saveEvents the new counters are dropped, but entitiesData still tells the caller what
  // would be counted.
  if (saveEvents) userData.SetUserEvents(std::move(list));
}

bool EventsUtil::CountAvailable(const UserEventData& userEvent, const EventData& eventData, const UserData& userData) {
  if (userEvent.State != EventState::Active) return false;
  const int64_t now = TimeUtil::TimeNow(userData);
  switch (GetFamily(eventData.id)) {
    case Family::Race: {
      if (now >= userEvent.EndTime || !userEvent.EventOpponentsData) return false;
      // Once opponents hold every prize place there is nothing left to win, so the race stops
      // counting before its end time.
      if (FirstFreePlace(*userEvent.EventOpponentsData, eventData.eventRewards.size()) == 0) return false;
      return userEvent.ActiveEventCounter < eventData.targetAmount;
    }
    case Family::Progress:
    // No target limit here: these events keep counting until they end, past the last step too.
    case Family::Challenge: return now < userEvent.EndTime;
    case Family::Unknown: break;
  }
  engine::Log("Implement CountAvailable for event " + eventData.id + "; skipped");
  return false;
}

// ---- rewards ----

int EventsUtil::GetEventProgressBegin(int currentRewardIndex, const EventData& eventData) {
  // Sums the targets of the steps before the index, giving the counter value at which the current
  // step begins. Targets 10, 20, 30 with index 2 give 30. An index past the end sums every step,
  // and a negative one gives 0. The sum is 64-bit and is clamped to int on return.
  int64_t sum = 0;
  for (size_t i = 0; i < eventData.eventRewards.size() && static_cast<int64_t>(i) < currentRewardIndex; ++i)
    sum += eventData.eventRewards[i].targetAmount;
  return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void EventsUtil::AutoGiveRewards(const ::EventsData& eventsData, UserData& userData,
                                 std::vector<EventRewardsData>& eventRewards) {
  EventListEdit list(userData);
  for (size_t i = 0; i < list.size(); ++i) {
    // Refers to the list as it was before any edit, which is why index and progress are kept in
    // locals below.
    const UserEventData& e = list[i];
    if (e.State != EventState::Active) continue;
    const EventData* event = GetEvent(eventsData, IdOf(e));
    if (!event) {
      WarnNotConfigured(IdOf(e));
      continue;
    }
    if (!event->autoGiveRewards) continue;
    EventRewardsData paid;
    paid.EventId = event->id;
    paid.Rewards.emplace();
    int index = e.CurrentRewardIndex;
    int64_t progress = static_cast<int64_t>(e.ActiveEventCounter) - GetEventProgressBegin(index, *event);
    // Pays step after step while the remaining progress covers the target. With targets 10, 20,
    // 30, counter 35 and index 0, it pays 10 (25 left) and 20 (5 left), then stops at index 2. The
    // end time plays no part, so reached steps are also paid after the event has ended.
    while (index >= 0 && static_cast<size_t>(index) < event->eventRewards.size() &&
           progress >= event->eventRewards[static_cast<size_t>(index)].targetAmount) {
      const EventRewards& step = event->eventRewards[static_cast<size_t>(index)];
      EventRewardsDataItem item;
      item.RewardIndex = index;
      item.Rewards.emplace();
      for (const auto& r : step.rewards) {
        UserDataUtil::GiveReward(userData, r);
        item.Rewards->push_back(r);
      }
      paid.Rewards->push_back(std::move(item));
      // Passing the last step does not complete the event here; CompleteEndedEvents does that from
      // the index.
      list.Edit(i).CurrentRewardIndex = index + 1;
      progress -= step.targetAmount;
      index += 1;
    }
    // Added even when no step was reached, so an active auto-paying event then appears with an
    // empty reward list.
    eventRewards.push_back(std::move(paid));
  }
  list.Save();
}

APITakeEventRewardMessage EventsUtil::TakeEventReward(const ::EventsData& eventsData, UserData& userData,
                                                      const std::string& eventId, int clientPlace) {
  APITakeEventRewardMessage answer;
  auto record = userData.GetUserEvent(eventId);
  if (!record) {
    answer.Code = APIMessageCodes::USER_EVENT_ISNT_EXIST;
    return answer;
  }
  // Stops a second claim: the last step or a competition result marks the record complete further
  // down.
  if (record->State == EventState::Complete) {
    answer.Code = APIMessageCodes::USER_EVENT_IS_COMPLETE;
    return answer;
  }
  const EventData* event = GetEvent(eventsData, eventId);
  if (!event || event->eventRewards.empty()) {
    answer.Code = APIMessageCodes::USER_EVENT_REWARD_IS_EMPTY;
    return answer;
  }
  const int64_t steps = static_cast<int64_t>(event->eventRewards.size());
  int64_t index = 0;
  // With several players there is one result, so the claim ends the event and the place picks the
  // reward: place 1 is index 0. Otherwise claims walk through the steps, and with three steps the
  // claim at index 2 completes the event.
  if (event->players > 1) {
    record->State = EventState::Complete;
    index = static_cast<int64_t>(clientPlace) - 1;
  } else {
    index = record->CurrentRewardIndex;
    record->CurrentRewardIndex = counts::SaturatingAdd(record->CurrentRewardIndex, 1);
    if (index + 1 >= steps) record->State = EventState::Complete;
  }
  // Stored before the answer is filled, so the event list sent back already shows the new index
  // and state.
  userData.SetUserEvent(*record);
  answer.Rewards.emplace();
  // A place behind the prizes, or an index outside the steps, yields an empty reward list and
  // still the code OK.
  if (index >= 0 && index < steps) *answer.Rewards = event->eventRewards[static_cast<size_t>(index)].rewards;
  for (const auto& r : *answer.Rewards) UserDataUtil::GiveReward(userData, r);
  answer.Code = APIMessageCodes::OK;
  // Read after the grants, so the client receives the balances with the reward included.
  answer.Live = userData.Live;
  answer.Boosters = userData.Boosters;
  answer.UserWallet = userData.Wallet;
  if (userData.UserEvents) answer.UserEvents = userData.UserEvents->Copy();
  return answer;
}

bool EventsUtil::UserInteractionNeeded(const ::EventsData& eventsData, const UserEventData& userEvent,
                                       const UserData& userData) {
  const int64_t now = TimeUtil::TimeNow(userData);
  if (userEvent.State == EventState::Complete) return false;
  if (userEvent.State == EventState::Available && userEvent.EndTime < now) return false;
  const std::string& id = IdOf(userEvent);
  const Family family = GetFamily(id);
  // Complete records and ended ones still Available have returned above, so an ended challenge
  // reaching this line is Active and waits for its result to be collected.
  if (family == Family::Challenge) return userEvent.EndTime < now;
  if (family == Family::Unknown) {
    engine::Log("Implement UserInteractionNeeded for event " + id + "; skipped");
    return false;
  }
  const EventData* event = GetEvent(eventsData, id);
  if (!event) {
    WarnNotConfigured(id);
    return false;
  }
  if (family == Family::Race) {
    // A race needs the player once time is up or the target is reached. Before that it does so
    // only when opponents hold every prize place; with no opponents stored it does not.
    if (now <= userEvent.EndTime && userEvent.ActiveEventCounter < event->targetAmount) {
      if (!userEvent.EventOpponentsData) return false;
      return FirstFreePlace(*userEvent.EventOpponentsData, event->eventRewards.size()) == 0;
    }
    return true;
  }
  const int index = userEvent.CurrentRewardIndex;
  // With no step at this index the target becomes the largest int, which progress does not reach
  // in practice, so a finished event asks for nothing.
  const int64_t stepTarget = index >= 0 && static_cast<size_t>(index) < event->eventRewards.size()
                                 ? event->eventRewards[static_cast<size_t>(index)].targetAmount
                                 : std::numeric_limits<int>::max();
  // Measured from the start of the current step, so surplus from earlier steps counts: targets 10
  // and 20, index 1 and counter 30 give progress 20 and a reward to collect.
  return userEvent.State == EventState::Active &&
         static_cast<int64_t>(userEvent.ActiveEventCounter) - GetEventProgressBegin(index, *event) >= stepTarget;
}

bool EventsUtil::AllRewardsTaken(const ::EventsData& eventsData, const UserEventData& userEvent) {
  const EventData* event = GetEvent(eventsData, IdOf(userEvent));
  if (!event) {
    WarnNotConfigured(IdOf(userEvent));
    return false;
  }
  // The same test CompleteEndedEvents uses; an event configured without steps gives true at index
  // 0.
  return userEvent.CurrentRewardIndex > static_cast<int64_t>(event->eventRewards.size()) - 1;
}

// ---- losses ----

void EventsUtil::UpdateLossStatistics(const ::EventsData& eventsData, UserData& user, const std::string& eventId,
                                      int place) {
  const EventData* event = GetEvent(eventsData, eventId);
  if (!event) {
    WarnNotConfigured(eventId);
    return;
  }
  if (!user.UserStat) user.UserStat.emplace();
  // Works on a map that has to be set back at the end. An event seen for the first time starts
  // from 0.
  std::map<std::string, int> stat = user.UserStat->GetEventsLostStat();
  int& losses = stat[eventId];
  // With three prizes, place 3 resets the streak and place 4 adds one.
  losses = static_cast<int64_t>(place) <= static_cast<int64_t>(event->eventRewards.size())
               ? 0
               : counts::SaturatingAdd(losses, 1);
  user.UserStat->SetGetEventsLostStat(stat);
}

// ---- developer tools ----

int EventsUtil::DaysToStart(const UserData& userData, bool evenWeek, DayOfWeek dayOfWeek) {
  const DateTime now = TimeUtil::TimeNowFormat(userData);
  const int diff = static_cast<int>(dayOfWeek) - static_cast<int>(now.GetDayOfWeek());
  const bool differs = evenWeek != TimeUtil::IsWeekEven(now);
  // The start is still ahead this week. On Wednesday (3) a Friday schedule (5) is 2 days away, or
  // 9 if the week's parity is wrong.
  if (diff > 0 || (diff == 0 && now.hour < UtcStartHour)) return differs ? diff + 7 : diff;
  // This week's start has passed, so the next one is a week away with the other parity and two
  // weeks with the same. On Wednesday a Monday schedule gives -2, thus 5 or 12; on the day itself
  // after noon it is 7 or 14.
  return differs ? diff + 7 : diff + 14;
}

DateTime EventsUtil::FindNearestEventTime(const ::EventsData& eventsData, const std::string& eventName,
                                          const UserData& userData) {
  // The largest int marks that nothing was found. An unknown event and one without schedules both
  // leave it in place and throw below.
  int best = std::numeric_limits<int>::max();
  for (const auto& event : eventsData.events) {
    if (event.id != eventName) continue;
    for (const auto& s : event.schedule) best = std::min(best, DaysToStart(userData, s.evenWeek, s.day));
  }
  if (best == std::numeric_limits<int>::max()) throw std::runtime_error("Not Found Date of start Event " + eventName);
  const int64_t today = TimeUtil::FloorDay(TimeUtil::TimeNow(userData));
  // Three hours after the noon start, so the date is past the exclusive start bound of
  // EventAvailable.
  return TimeUtil::TimeFromMillisecond(today + best * TimeUtil::kDayMs + 15 * TimeUtil::kHourMs);
}
