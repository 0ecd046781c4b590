// What the running events count in one level, by kind of thing (the form field "event_entities"
// of "level_complete"): bonus pieces created, red and blue chips destroyed, cells reached by a
// colour bomb, the won level. Counts go in whatever events the player has (the server decides
// who gains) and stop at INT_MAX.
//
//   LevelEvents::CountGameItemInit(counts, GameItem::LineVertical, 1);  // RocketInit and BonusInit
#pragma once

#include <map>

#include "board/BoardEnums.h"
#include "server/ServerEnums.h"

namespace LevelEvents {

using Counts = std::map<EventEntityType, int>;

// Adds `amount` to the kind's count (the key appears with its first count).
void CountEventEntity(Counts& counts, EventEntityType kind, int amount);
// A piece of `kind` was made on the board: lines count as rockets, airplanes as airplanes, and
// these and the bombs and colour bombs as bonuses; anything else counts nothing.
void CountGameItemInit(Counts& counts, GameItem kind, int amount);
// `amount` pieces of that kind and colour were destroyed: only red and blue chips count.
void CountGameItemKill(Counts& counts, GameItem kind, ItemColor color, int amount);
// `amount` cells were reached by a colour bomb.
void CountGameItemAffectedByRainbow(Counts& counts, int amount);

}  // namespace LevelEvents
