#include "level/LevelEvents.h"

#include <algorithm>
#include <climits>

namespace LevelEvents {

void CountEventEntity(Counts& counts, EventEntityType kind, int amount) {
  int& count = counts[kind];
  count = static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + amount, INT_MIN, INT_MAX));
}

void CountGameItemInit(Counts& counts, GameItem kind, int amount) {
  switch (kind) {
    case GameItem::LineHorizontal:
    case GameItem::LineVertical: CountEventEntity(counts, EventEntityType::RocketInit, amount); break;
    case GameItem::Airplane: CountEventEntity(counts, EventEntityType::AirplaneInit, amount); break;
    case GameItem::SmallBomb:
    case GameItem::Bomb:
    case GameItem::BigBomb:
    case GameItem::MegaBomb:
    case GameItem::Rainbow:
    case GameItem::ColorBomb: break;
    default: return;
  }
  CountEventEntity(counts, EventEntityType::BonusInit, amount);
}

void CountGameItemKill(Counts& counts, GameItem kind, ItemColor color, int amount) {
  if (kind != GameItem::ColorChip) return;
  if (color == ItemColor::Red) CountEventEntity(counts, EventEntityType::ColorChipRed, amount);
  else if (color == ItemColor::Blue) CountEventEntity(counts, EventEntityType::ColorChipBlue, amount);
}

void CountGameItemAffectedByRainbow(Counts& counts, int amount) {
  CountEventEntity(counts, EventEntityType::GatherByRainbow, amount);
}

}  // namespace LevelEvents
