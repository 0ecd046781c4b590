// The chip generator of a generator cell: weighted random chips, or a fixed sequence of kinds
// and colours from the level file, played once or in a loop.
#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "field/BoardEnums.h"
#include "field/PackedCellTexts.h"

struct AvailableColors;
class CellData;
class ItemData;

class Generator {
 public:
  // A plain generator over the level's colour weights.
  explicit Generator(const AvailableColors& colors);
  // A custom generator playing the sequence text "index/loop:flag/entries". A text that does not
  // read gives an empty sequence, which generates random chips (the level reader refuses such
  // files first).
  Generator(const AvailableColors& colors, std::string_view sequenceText);

  int weightsSum = 0;
  bool generateInProcess = false;
  // Each colour with the running total of the weights up to and including it, in first-added order.
  std::vector<std::pair<ItemColor, int>> availableColors;
  bool fieldGenerated = false;
  bool customGenerator = false;
  std::vector<GeneratorEntry> itemsList;
  bool loop = false;
  int index = 0;
  int pointer = 0;

  void SetAvailableColors(const AvailableColors& colors);
  // The next item: the custom sequence once the field is built, else a random chip. Null when
  // there is nothing to make (no colours).
  std::unique_ptr<ItemData> CreateItem(CellData* cell);
  std::unique_ptr<ItemData> CreateCustomItem(CellData* cell);
  // A chip of a colour drawn by weight; r in 0..weightsSum inclusive, so the first colour gets
  // one value more than its weight. Null without colours.
  std::unique_ptr<ItemData> CreateRandomItem(CellData* cell);
};
