// Readers of the small texts packed into level cell attributes: custom generators, bulbs, snail
// paths, random-colour patterns and the flower's lives-and-group number. Each reader checks the
// whole text and says what is wrong, so a bad level file is refused instead of misread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "field/BoardEnums.h"

// One entry of a custom generator's sequence; kind Genarator stands for a random chip.
struct GeneratorEntry {
  GameItem gameItem = GameItem::EmptyCell;
  ItemColor itemColor = ItemColor::None;
  bool operator==(const GeneratorEntry&) const = default;
};

struct CustomGeneratorText {
  int index = 0;
  bool loop = false;
  std::vector<GeneratorEntry> entries;  // unknown names are skipped, as the editor may add kinds
};

struct BulbText {
  int index = 0;
  ItemColor colors[4] = {ItemColor::None, ItemColor::None, ItemColor::None, ItemColor::None};
};

struct ColorPatternText {
  int index = 0;
  std::vector<ItemColor> colors;  // only the six chip colours; other names are skipped
};

class PackedCellTexts {
 public:
  // "index/loop:true|false/Entry,Entry,...". An empty entry or a flag other than true or false
  // is an error; names the sequence does not know are skipped and, when `skipped` is given,
  // listed there.
  static bool ParseCustomGenerator(std::string_view text, CustomGeneratorText& out, std::string& error,
                                   std::vector<std::string>* skipped = nullptr);
  // "index:TL,TR,BR,BL" with four ItemColor names ("None" = chosen at construction).
  static bool ParseBulb(std::string_view text, BulbText& out, std::string& error);
  // "dx,dy:dx,dy:..." offsets from the snail's cell, y upward.
  static bool ParseSnailPath(std::string_view text, std::vector<std::pair<int, int>>& out, std::string& error);
  // "index/Colour,Colour,..." naming at least one chip colour; other names are skipped and,
  // when `skipped` is given, listed there.
  static bool ParseColorPattern(std::string_view text, ColorPatternText& out, std::string& error,
                                std::vector<std::string>* skipped = nullptr);
  // Lives digit then group digit: 23 is 2 lives in group 3.
  static bool ParseMushroom(int value, int& lives, int& group, std::string& error);

  // A decimal integer filling the whole text (blanks around it allowed).
  static bool ParseInt(std::string_view text, int& out);
  static std::vector<std::string_view> Split(std::string_view text, char separator);
};
