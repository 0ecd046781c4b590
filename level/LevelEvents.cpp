/*
 * Turns what happens to pieces on the board into tallies by entity kind, and matches those tallies
 * with the events that want them. Made and destroyed pieces are first mapped to kinds, then added
 * through CountEventEntity, so one piece can raise two tallies. The queries go the other way, from
 * an event's configuration to its target kind. The caller owns the map; nothing is kept here
 * between calls.
 */
#include "level/LevelEvents.h"

#include <algorithm>
#include <climits>
#include <exception>

#include "client/DataLoaders.h"
#include "client/UserDataManager.h"
#include "rules/EventsUtil.h"

namespace LevelEvents {

void CountEventEntity(Counts& counts, EventEntityType kind, int amount) {
  // Indexing inserts a zero for a kind not seen before, so even an amount of 0 leaves an entry in
  // the map.
  int& count = counts[kind];
  // The sum is made in long long because the int addition could overflow: INT_MAX plus 1 stays
  // INT_MAX, and a negative amount stops at INT_MIN.
  count = static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + amount, INT_MIN, INT_MAX));
}

std::vector<EventEntityType> InitEntities(GameItem kind) {
  switch (kind) {
    case GameItem::LineHorizontal:
    case GameItem::LineVertical: return {EventEntityType::RocketInit, EventEntityType::BonusInit};
    case GameItem::Airplane: return {EventEntityType::AirplaneInit, EventEntityType::BonusInit};
    case GameItem::SmallBomb:
    case GameItem::Bomb:
    case GameItem::BigBomb:
    case GameItem::MegaBomb:
    case GameItem::Rainbow:
    case GameItem::ColorBomb: return {EventEntityType::BonusInit};
    default: return {};
  }
}

EventEntityType KillEntity(GameItem kind, ItemColor color) {
  if (kind != GameItem::ColorChip) return EventEntityType::None;
  if (color == ItemColor::Red) return EventEntityType::ColorChipRed;
  if (color == ItemColor::Blue) return EventEntityType::ColorChipBlue;
  return EventEntityType::None;
}

void CountGameItemInit(Counts& counts, GameItem kind, int amount) {
  for (EventEntityType entity : InitEntities(kind)) CountEventEntity(counts, entity, amount);
}

void CountGameItemKill(Counts& counts, GameItem kind, ItemColor color, int amount) {
  EventEntityType entity = KillEntity(kind, color);
  if (entity != EventEntityType::None) CountEventEntity(counts, entity, amount);
}

void CountGameItemAffectedByRainbow(Counts& counts, int amount) {
  CountEventEntity(counts, EventEntityType::GatherByRainbow, amount);
}

bool HasActiveEventForEntity(EventEntityType kind, const EventsData& eventsData,
                             const std::vector<std::pair<std::string, UserEventData>>& userEvents,
                             const UserData& profile) {
  if (kind == EventEntityType::None) return false;
  for (const auto& [id, userEvent] : userEvents) {
    const EventData* config = EventsUtil::GetEvent(eventsData, id);
    // An event without a configuration is skipped, not an error, and availability is asked only
    // once the target kind matches.
    if (config && config->target == kind && EventsUtil::CountAvailable(userEvent, *config, profile)) return true;
  }
  return false;
}

bool HasActiveEventForEntity(EventEntityType kind) {
  if (kind == EventEntityType::None) return false;
  UserDataManager* users = UserDataManager::Instance();
  const UserData* profile = users ? users->CurrentUserData() : nullptr;
  if (!profile) return false;
  try {
    return HasActiveEventForEntity(kind, EventsDataLoader::EventsData(), users->UserEventsDictionary(), *profile);
  } catch (const std::exception&) {
    return false;  // no events configuration loaded: no text
  }
}

std::string CountText(EventEntityType kind, int amount) {
  return "<sprite name=\"" + std::string(EnumName(kind)) + "\">+" + std::to_string(amount);
}

int EventEntityAmount(const Counts& counts, const EventsData& eventsData, const std::string& eventId) {
  const EventData* config = EventsUtil::GetEvent(eventsData, eventId);
  if (!config) return 0;
  // Uses find, since the map is const and reading must not add a key.
  auto it = counts.find(config->target);
  return it == counts.end() ? 0 : it->second;
}

}  // namespace LevelEvents
