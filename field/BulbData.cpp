/*
 * Fills the four colours of a bulb shelf and answers colour questions about the cells it covers.
 * The constructor takes the colours given in the level text and draws the open slots from the
 * level's colours. The BulbsUtils queries start from a cell's main item and answer for the whole
 * shelf, except IsBulbWhole, which maps the cell to its own slot.
 */
#include "field/BulbData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameFieldSaveData.h"
#include "field/PackedCellTexts.h"

BulbData::BulbData() { gameItem = GameItem::Bulbs; }

BulbData::BulbData(const AvailableColors& levelColors, std::string_view bulbText) : BulbData() {
  lives = 4;
  BulbText parsed;
  std::string error;
  // When the text does not parse, all slots stay None and are drawn below.
  if (PackedCellTexts::ParseBulb(bulbText, parsed, error)) {
    index = parsed.index;
    std::copy(std::begin(parsed.colors), std::end(parsed.colors), colors);
  }
  std::vector<ItemColor> all;
  for (const auto& entry : levelColors.colors) all.push_back(entry.color);
  std::vector<ItemColor> pool = all;
  // Each given colour leaves the pool once, so draws avoid it. With level colours A to E and A
  // given, the three open slots draw from B to E.
  for (ItemColor given : colors) {
    auto it = std::find(pool.begin(), pool.end(), given);
    if (it != pool.end()) pool.erase(it);
  }
  for (ItemColor& slot : colors) {
    if (slot != ItemColor::None) continue;
    // With three level colours and four open slots, the fourth draw starts from the full list
    // again, so one colour repeats.
    if (pool.empty()) pool = all;
    if (pool.empty()) break;  // a level without colours leaves the slot empty
    int pick = engine::Random::Range(0, static_cast<int>(pool.size()));
    slot = pool[pick];
    pool.erase(pool.begin() + pick);
  }
}

bool BulbsUtils::IsBulbsHasColor(const CellData* cell, ItemColor itemColor) {
  const auto* bulbs = cell ? dynamic_cast<const BulbData*>(cell->itemData) : nullptr;
  if (bulbs == nullptr) return false;
  return std::find(std::begin(bulbs->colors), std::end(bulbs->colors), itemColor) != std::end(bulbs->colors);
}

bool BulbsUtils::BulbsHasColor(const CellData* cell) {
  const auto* bulbs = cell ? dynamic_cast<const BulbData*>(cell->itemData) : nullptr;
  if (bulbs == nullptr) return false;
  return std::any_of(std::begin(bulbs->colors), std::end(bulbs->colors),
                     [](ItemColor c) { return c != ItemColor::None; });
}

bool BulbsUtils::IsBulbWhole(const CellData* cell, FieldData& fieldData) {
  const auto* bulbs = cell ? dynamic_cast<const BulbData*>(cell->itemData) : nullptr;
  if (bulbs == nullptr) return false;
  const CellData* origin = bulbs->originCell ? bulbs->originCell : bulbs->cellData;
  if (origin == nullptr) return true;
  // Clockwise from the origin, the same order as colors, so one index serves both.
  const CellData* slots[4] = {origin, fieldData.GetCellByCoords(origin->x + 1, origin->y),
                              fieldData.GetCellByCoords(origin->x + 1, origin->y + 1),
                              fieldData.GetCellByCoords(origin->x, origin->y + 1)};
  for (int i = 0; i < 4; ++i)
    if (slots[i] == cell) return bulbs->colors[i] != ItemColor::None;
  return true;
}
