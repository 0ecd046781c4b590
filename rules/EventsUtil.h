// Timed events: when a configured event starts for a player and when it completes, which
// events exclude each other, activation, counting the items collected in a level, reward steps
// and loss statistics of competitions.
//
// Three families by id: races ("WildWest", "Regatta"), progress events and challenge events.
// A configured event whose id belongs to no family is never started, and a stored record of
// such an id, or of an event that left the configuration, is skipped with a logged warning (it
// needs nothing from the player and counts nothing), so a change of the events file never
// stops a login.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/APIMessages.h"
#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"
#include "rules/TimeUtil.h"

class EventsUtil {
 public:
  static constexpr int UtcStartHour = 12;
  static constexpr std::array<std::string_view, 4> CanBeRestartedEvents = {"WildWest", "Regatta", "BoomTime",
                                                                           "DiscoParty"};
  static const std::vector<std::vector<std::string_view>>& ConflictEvents();

  enum class Family { Race, Progress, Challenge, Unknown };
  static Family GetFamily(std::string_view eventId);

  static const EventData* GetEvent(const ::EventsData& eventsData, std::string_view eventId);

  // Completes what has ended, then starts every configured event that may start now.
  static void UpdateEvents(const ::EventsData& eventsData, UserData& userData);
  static void CompleteEndedEvents(const ::EventsData& eventsData, UserData& userData);
  static bool EventCanBeStarted(const UserData& userData, const UserEventData& userEvent,
                                const ::EventsData& eventsData);
  // The first schedule whose latest occurrence is open now, in a week of its parity.
  static bool EventAvailable(const UserData& userData, const EventData& eventData, int userLevel, int64_t now,
                             int64_t& eventEndTime);
  // A fresh Available record (replacing an earlier one) unless a conflicting event runs.
  static void StartEvent(UserData& userData, const std::string& eventId, int64_t eventEndTime);
  static bool EventConflict(std::string_view eventId, const UserData& userData);

  // The latest occurrence of a schedule: 12:00 UTC on the latest such weekday, today included
  // (so on the day itself before noon it lies in the future).
  static void GetEventEndTime(const EventSchedule& eventSchedule, const UserData& userData, int64_t& startTime,
                              int64_t& endTime);
  static void GetEventEndTime(const DateTime& dateTimeNow, const EventSchedule& eventSchedule, int64_t& startTime,
                              int64_t& endTime);

  // Available -> Active; an active duration moves the end to now + hours (formed in 32-bit
  // arithmetic that wraps); activation rewards are granted.
  static void ActivateEvent(const ::EventsData& eventsData, UserData& userData, const std::string& eventId);

  // Adds the level's collected counts (doubled with x2) to the events that count them.
  static void Count(const ::EventsData& eventsData, UserData& userData,
                    const std::map<EventEntityType, int>* eventEntitiesCounter,
                    std::vector<EventEntitiesData>& entitiesData, bool x2, bool saveEvents);
  static bool CountAvailable(const UserEventData& userEvent, const EventData& eventData, const UserData& userData);

  // Pays every reached step of active auto-paying events, carrying the surplus.
  static void AutoGiveRewards(const ::EventsData& eventsData, UserData& userData,
                              std::vector<EventRewardsData>& eventRewards);
  static int GetEventProgressBegin(int currentRewardIndex, const EventData& eventData);

  // Codes: 510 no record, 512 already complete, 511 not configured or without steps.
  static APITakeEventRewardMessage TakeEventReward(const ::EventsData& eventsData, UserData& userData,
                                                   const std::string& eventId, int clientPlace);

  static bool UserInteractionNeeded(const ::EventsData& eventsData, const UserEventData& userEvent,
                                    const UserData& userData);
  static bool AllRewardsTaken(const ::EventsData& eventsData, const UserEventData& userEvent);

  // Losses in a row per event: a prize place resets, a place past the prizes adds one.
  static void UpdateLossStatistics(const ::EventsData& eventsData, UserData& user, const std::string& eventId,
                                   int place);

  // For the developer tools: days until the schedule's next start, and that start's date at
  // 15:00 UTC. Throws std::runtime_error "Not Found Date of start Event <name>".
  static int DaysToStart(const UserData& userData, bool evenWeek, DayOfWeek dayOfWeek);
  static DateTime FindNearestEventTime(const ::EventsData& eventsData, const std::string& eventName,
                                       const UserData& userData);

  // hours x 3,600,000 wrapped to a signed 32-bit value.
  static int32_t HoursToMilliseconds(int hours);
};
