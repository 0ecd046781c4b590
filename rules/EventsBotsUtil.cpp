/*
 * Simulates event opponents with configured bots. The fill methods append opponents that store
 * only a bot's LevelHard, a start time and a score; UpdateBotsState later finds the bot again by
 * that LevelHard and plays all the actions due since the last update. No timer runs between calls:
 * progress is worked out from the elapsed time whenever an update is asked for. Configuration that
 * cannot be played raises an exception, while the plain queries answer null or false.
 */
#include "rules/EventsBotsUtil.h"

#include "protocol/CountMath.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <stdexcept>

#include "rules/EventsUtil.h"
#include "rules/RandomExtension.h"
#include "rules/TimeUtil.h"

namespace {

// For callers that cannot go on without bots: an entry that is returned has at least one, which
// makes front() valid in FillWeakOpponentsDataBots. The reference points into botsData, which must
// outlive it.
const EventBots& RequireBots(const EventsBotsData& botsData, const std::string& eventId) {
  const EventBots* entry = EventsBotsUtil::GetEventBots(botsData, eventId);
  if (!entry) throw std::runtime_error("No bots configured for event " + eventId);
  if (entry->Bots.empty()) throw std::runtime_error("The bots entry of event " + eventId + " has no bot");
  return *entry;
}

}  // namespace

const EventBots* EventsBotsUtil::GetEventBots(const ::EventsBotsData& botsData, std::string_view eventId) {
  for (const auto& e : botsData.EventsBots)
    if (e.EventID == eventId) return &e;
  return nullptr;
}

bool EventsBotsUtil::HasBotsConfigForEvent(const ::EventsBotsData& botsData, std::string_view eventName) {
  return GetEventBots(botsData, eventName) != nullptr;
}

void EventsBotsUtil::FillRandomOpponentsDataBots(const ::EventsBotsData& botsData, UserData& userData,
                                                 std::vector<UserEventOpponentData>& opponents, int opponentsAmount,
                                                 const std::string& eventId) {
  const EventBots& entry = RequireBots(botsData, eventId);
  // The loop below indexes by opponentsAmount, so this selection must hold at least that many
  // bots.
  const std::vector<Bot> chosen = RandomExtension::TakeRandomElements(entry.Bots, opponentsAmount);
  const int64_t now = TimeUtil::TimeNow(userData);
  for (int b = 0; b < opponentsAmount; ++b) {
    UserEventOpponentData o;
    // Bots get the ids -1, -2, -3 and so on. Numbering starts again with each call, so filling the
    // same list twice would repeat ids.
    o.UserId = -1 - b;
    o.BotLevelHard = chosen[static_cast<size_t>(b)].LevelHard;
    o.BotLastUpdateTime = now;
    opponents.push_back(o);
  }
}

void EventsBotsUtil::FillWeakOpponentsDataBots(const ::EventsBotsData& botsData, UserData& userData,
                                               std::vector<UserEventOpponentData>& opponents, int opponentsAmount,
                                               const std::string& eventId) {
  const EventBots& entry = RequireBots(botsData, eventId);
  int lowest = entry.Bots.front().LevelHard;
  // Every opponent gets this one lowest level, so all of them play by the same bot's settings,
  // with no random choice.
  for (const auto& bot : entry.Bots) lowest = std::min(lowest, bot.LevelHard);
  const int64_t now = TimeUtil::TimeNow(userData);
  for (int i = 0; i < opponentsAmount; ++i) {
    UserEventOpponentData o;
    o.UserId = -1 - i;
    o.BotLevelHard = lowest;
    o.BotLastUpdateTime = now;
    opponents.push_back(o);
  }
}

void EventsBotsUtil::UpdateBotsState(const ::EventsBotsData& botsData, UserData& userData,
                                     std::vector<UserEventOpponentData>& opponents, const std::string& eventId,
                                     int64_t eventEndTime) {
  const EventBots& entry = RequireBots(botsData, eventId);
  // Bots stop acting when the event ends, however late the update comes.
  const int64_t until = std::min(eventEndTime, TimeUtil::TimeNow(userData));
  for (auto& opponent : opponents) {
    // LevelHard is the only link to the configuration, so removing a level from the file makes
    // updates of running events that use it throw.
    const Bot* bot = GetBotData(entry.Bots, opponent.BotLevelHard);
    if (!bot)
      throw std::runtime_error("Event " + eventId + " has no bot of LevelHard " +
                               std::to_string(opponent.BotLevelHard));
    const int64_t step = static_cast<int64_t>(bot->ActionTime) * 1000;
    // An action due exactly at the limit waits for a later update when it is the only one due.
    if (counts::SaturatingAdd64(opponent.BotLastUpdateTime, step) >= until) continue;
    const int count = GetActionCount(opponent.BotLastUpdateTime, bot->ActionTime, until);
    // Moves on by whole steps and not to the limit, so the unused time counts towards the next
    // action. With ActionTime 60, a last update at 0 and a limit of 150000 ms, two actions are
    // played, the time becomes 120000 and 30000 ms carry over.
    opponent.BotLastUpdateTime =
        counts::SaturatingAdd64(opponent.BotLastUpdateTime, counts::SaturatingMul64(step, count));
    for (int i = 0; i < count; ++i) {
      // A MaxPoints of 0 means no cap. The test comes before the points are added, so the last
      // action may end above the cap; actions after that are dropped although their time has been
      // used up.
      if (entry.MaxPoints != 0 && opponent.Counter >= entry.MaxPoints) continue;
      opponent.Counter = counts::SaturatingAdd(opponent.Counter, GetActionResult(GetBotRandomAction(*bot)));
    }
  }
}

// Treats a prize as taken for each opponent that has reached MaxPoints: with 3 prizes, the third
// such opponent makes this true. Without a cap no opponent counts, so the answer is true only for
// an event with no prizes.
bool EventsBotsUtil::IsAllRewardsTaken(const ::EventsBotsData& botsData, const EventsData& eventsData,
                                       const std::vector<UserEventOpponentData>& opponents,
                                       const std::string& eventId) {
  const EventBots* entry = GetEventBots(botsData, eventId);
  const EventData* event = EventsUtil::GetEvent(eventsData, eventId);
  if (!entry || !event) return false;
  const size_t prizes = event->eventRewards.size();
  size_t capped = 0;
  if (entry->MaxPoints != 0)
    capped = static_cast<size_t>(std::count_if(opponents.begin(), opponents.end(), [&](const UserEventOpponentData& o) {
      return o.Counter >= entry->MaxPoints;
    }));
  return capped >= prizes;
}

// The id is matched against LevelHard, and the first match wins if two bots share a level.
const Bot* EventsBotsUtil::GetBotData(const std::vector<Bot>& eventBots, int botID) {
  for (const auto& bot : eventBots)
    if (bot.LevelHard == botID) return &bot;
  return nullptr;
}

int EventsBotsUtil::GetActionCount(int64_t botLastUpdateTime, int botDataActionTime, int64_t botsActionUntilTime) {
  const int64_t step = static_cast<int64_t>(botDataActionTime) * 1000;
  // An action time of 0 or less means no actions, and it must be caught before the division.
  if (step <= 0) return 0;
  const int64_t count = counts::SaturatingSub64(botsActionUntilTime, botLastUpdateTime) / step;
  // The count is negative when the last update lies after the limit, and becomes 0. The upper
  // bound keeps a very long gap within int.
  return static_cast<int>(std::clamp<int64_t>(count, 0, std::numeric_limits<int>::max()));
}

const BotAction& EventsBotsUtil::GetBotRandomAction(const Bot& botData) {
  // Holds pointers to the bot's own actions, so the returned reference stays valid after this list
  // is gone, for as long as botData lives.
  std::vector<std::pair<float, const BotAction*>> choices;
  for (const auto& action : botData.Actions)
    if (action.Probability != 0) choices.emplace_back(action.Probability, &action);
  if (choices.empty())
    throw std::runtime_error("Bot of LevelHard " + std::to_string(botData.LevelHard) +
                             " has no action with a probability");
  return *RandomExtension::TakeRandomWithProbability(choices);
}

int EventsBotsUtil::GetActionResult(const BotAction& botAction) {
  if (botAction.Range.empty()) return botAction.Points;
  const std::string_view range = botAction.Range;
  // A non-empty Range takes the place of Points. "5-10" splits at position 1 into 5 and 10. The
  // split is at the first dash, so the lower bound cannot be negative.
  const size_t dash = range.find('-');
  int low = 0, high = 0;
  if (dash == std::string_view::npos || !counts::ParseWhole(range.substr(0, dash), low) ||
      !counts::ParseWhole(range.substr(dash + 1), high))
    throw std::invalid_argument("Bot action range \"" + botAction.Range + "\" is not two integers joined by -");
  return RandomExtension::GetRandomInRange(low, high);
}
