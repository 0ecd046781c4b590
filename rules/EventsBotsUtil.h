// Bots of competitions: filling the opponent list with random or weak bots, advancing each
// bot's points by random actions for the time that has passed, and whether bots hold every
// prize place.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/ConfigRecords.h"
#include "protocol/UserData.h"

class EventsBotsUtil {
 public:
  // The first bot entry of the event, or nullptr.
  static const EventBots* GetEventBots(const ::EventsBotsData& botsData, std::string_view eventId);
  static bool HasBotsConfigForEvent(const ::EventsBotsData& botsData, std::string_view eventName);

  // Appends bots -1, -2, ... drawn from the event's bots (random) or all of its weakest kind.
  // The event must have a bot entry (std::runtime_error otherwise).
  static void FillRandomOpponentsDataBots(const ::EventsBotsData& botsData, UserData& userData,
                                          std::vector<UserEventOpponentData>& opponents, int opponentsAmount,
                                          const std::string& eventId);
  static void FillWeakOpponentsDataBots(const ::EventsBotsData& botsData, UserData& userData,
                                        std::vector<UserEventOpponentData>& opponents, int opponentsAmount,
                                        const std::string& eventId);

  // Catches every bot up to the smaller of now and the event's end, in whole action steps
  // (the remainder carries over). The cap is tested before each action, so the last action
  // may pass it.
  static void UpdateBotsState(const ::EventsBotsData& botsData, UserData& userData,
                              std::vector<UserEventOpponentData>& opponents, const std::string& eventId,
                              int64_t eventEndTime);

  // At least as many bots at the cap as there are prize places (never with no cap, unless the
  // event has no prizes).
  static bool IsAllRewardsTaken(const ::EventsBotsData& botsData, const EventsData& eventsData,
                                const std::vector<UserEventOpponentData>& opponents, const std::string& eventId);

  static const Bot* GetBotData(const std::vector<Bot>& eventBots, int botID);
  static int GetActionCount(int64_t botLastUpdateTime, int botDataActionTime, int64_t botsActionUntilTime);
  static const BotAction& GetBotRandomAction(const Bot& botData);
  // Points, or a draw in the "a-b" range (b never drawn). Throws std::invalid_argument for a
  // range that is not two integers joined by "-".
  static int GetActionResult(const BotAction& botAction);
  static void EventsBotsLogger(const std::string&) {}
};
