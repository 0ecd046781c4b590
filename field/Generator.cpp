/*
 * Makes the items of a generator cell. The constructors turn colour weights into running totals
 * and, for a custom generator, parse a fixed sequence; CreateItem() plays that sequence once
 * `fieldGenerated` is set and otherwise draws a random chip. The place in the sequence is kept in
 * `pointer`, so each custom item depends on the calls before it.
 */
#include "field/Generator.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Random.h"
#include "field/GameFieldSaveData.h"
#include "field/ItemData.h"

Generator::Generator(const AvailableColors& colors) { SetAvailableColors(colors); }

Generator::Generator(const AvailableColors& colors, std::string_view sequenceText) : Generator(colors) {
  customGenerator = true;
  CustomGeneratorText parsed;
  std::string error;
  if (PackedCellTexts::ParseCustomGenerator(sequenceText, parsed, error)) {
    index = parsed.index;
    loop = parsed.loop;
    itemsList = std::move(parsed.entries);
  }
}

void Generator::SetAvailableColors(const AvailableColors& colors) {
  for (const AvailableColor& entry : colors.colors) {
    // Saturates: weights past the int range add nothing (the level reader refuses such lists).
    const int bound = static_cast<int>(std::clamp<long long>(static_cast<long long>(weightsSum) + entry.weight,
                                                             weightsSum, std::numeric_limits<int>::max()));
    bool found = false;
    for (auto& [color, upper] : availableColors) {
      if (color == entry.color) {
        upper = bound;
        found = true;
        break;
      }
    }
    if (!found) availableColors.emplace_back(entry.color, bound);
    weightsSum = bound;
  }
}

std::unique_ptr<ItemData> Generator::CreateItem(CellData* cell) {
  if (customGenerator && fieldGenerated) return CreateCustomItem(cell);
  return CreateRandomItem(cell);
}

std::unique_ptr<ItemData> Generator::CreateCustomItem(CellData* cell) {
  if (itemsList.empty()) return CreateRandomItem(cell);
  if (pointer < 0 || pointer >= static_cast<int>(itemsList.size())) pointer = 0;
  GeneratorEntry entry = itemsList[pointer];
  // Without `loop` the pointer stays on the last entry, which then repeats: A, B, C, C, C.
  if (pointer < static_cast<int>(itemsList.size()) - 1) ++pointer;
  else if (loop) pointer = 0;
  // Such an entry stands for a random chip; it has already used its turn in the sequence.
  if (entry.gameItem == GameItem::Genarator) return CreateRandomItem(cell);
  return std::make_unique<ItemData>(entry.gameItem, entry.itemColor);
}

std::unique_ptr<ItemData> Generator::CreateRandomItem(CellData*) {
  if (availableColors.empty()) return nullptr;
  // Weights 3 and 2 give upper bounds 3 and 5. A draw of 3 fits both ranges and goes to the first
  // colour, so 0 to 3 picks it and 4 or 5 the second.
  int r = engine::Random::RangeInclusive(0, weightsSum);
  ItemColor chosen = ItemColor::None;
  int lower = 0;
  for (const auto& [color, upper] : availableColors) {
    if (r >= lower && r <= upper) {
      chosen = color;
      break;
    }
    lower = upper;
  }
  return std::make_unique<ItemData>(GameItem::ColorChip, chosen);
}
