// What the running events count in one level, by kind of thing (the form field "event_entities"
// of "level_complete"): bonus pieces created, red and blue chips destroyed, cells reached by a
// colour bomb, the won level. Counts go in whatever events the player has (the server decides
// who gains) and stop at INT_MAX.
//
//   LevelEvents::CountGameItemInit(counts, GameItem::LineVertical, 1);  // RocketInit and BonusInit
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "field/BoardEnums.h"
#include "protocol/ServerEnums.h"

struct EventsData;
struct UserData;
struct UserEventData;

namespace LevelEvents {

using Counts = std::map<EventEntityType, int>;

// Adds `amount` to the kind's count (the key appears with its first count).
void CountEventEntity(Counts& counts, EventEntityType kind, int amount);
// What a made piece of `kind` counts as (the specific kind first, then BonusInit); nothing for
// other kinds.
std::vector<EventEntityType> InitEntities(GameItem kind);
// What a destroyed piece counts as: red and blue chips, None for anything else.
EventEntityType KillEntity(GameItem kind, ItemColor color);
// A piece of `kind` was made on the board: lines count as rockets, airplanes as airplanes, and
// these and the bombs and colour bombs as bonuses; anything else counts nothing.
void CountGameItemInit(Counts& counts, GameItem kind, int amount);
// `amount` pieces of that kind and colour were destroyed: only red and blue chips count.
void CountGameItemKill(Counts& counts, GameItem kind, ItemColor color, int amount);
// `amount` cells were reached by a colour bomb.
void CountGameItemAffectedByRainbow(Counts& counts, int amount);

// Whether one of the player's events (in the profile index's order) counts `kind` right now:
// its configuration targets that kind and it may count (EventsUtil::CountAvailable). Never
// for None.
bool HasActiveEventForEntity(EventEntityType kind, const EventsData& eventsData,
                             const std::vector<std::pair<std::string, UserEventData>>& userEvents,
                             const UserData& profile);
// The same for the current profile and the loaded events configuration; false without either.
bool HasActiveEventForEntity(EventEntityType kind);

// The floating text of a count: the kind's inline sprite, "+" and the amount,
// `<sprite name="ColorChipRed">+3`.
std::string CountText(EventEntityType kind, int amount);

// The count of the configured target of event `eventId` (0 when that kind was not counted or
// the event is not configured).
int EventEntityAmount(const Counts& counts, const EventsData& eventsData, const std::string& eventId);

}  // namespace LevelEvents
