// Bulbs: a 2 x 2 shelf of four coloured bulbs, each broken by a hit of its colour.
#pragma once

#include <string_view>

#include "field/ItemData.h"

struct AvailableColors;
class FieldData;

class BulbData : public ItemData {
 public:
  BulbData();
  // From the level's bulb text "index:TL,TR,BR,BL"; "None" slots get colours drawn from the
  // level's colours, distinct while there are enough of them.
  BulbData(const AvailableColors& levelColors, std::string_view bulbText);

  ItemColor colors[4] = {ItemColor::None, ItemColor::None, ItemColor::None, ItemColor::None};  // TL, TR, BR, BL
  int index = 0;
  CellData* originCell = nullptr;
};

class BulbsUtils {
 public:
  static bool IsBulbsHasColor(const CellData* cell, ItemColor itemColor);
  static bool BulbsHasColor(const CellData* cell);
  // For a cell of the shelf: its own bulb still has a colour. True for any other cell.
  static bool IsBulbWhole(const CellData* cell, FieldData& fieldData);
};
