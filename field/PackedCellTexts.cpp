/*
 * Parses compact texts, and one packed number, into index, flag, colour, entry and offset values.
 * The text parsers cut their input at separators with Split, read numbers through ParseInt and
 * turn names into enum values. Each returns false with a message in error on bad input and leaves
 * error untouched on success, so callers must go by the return value. No state is kept between
 * calls.
 */
#include "field/PackedCellTexts.h"

#include <charconv>

namespace {

// Strips only spaces and tabs, so a stray line break stays and makes the number or name
// unreadable. The result is a view into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Chip colours are tried first and become a ColorChip of that colour; the listed kinds carry no
// colour. Any other name returns false with entry untouched, even if it names a GameItem.
bool GeneratorEntryFromName(std::string_view name, GeneratorEntry& entry) {
  if (auto color = ParseChipColor(name)) {
    entry = {GameItem::ColorChip, *color};
    return true;
  }
  static constexpr GameItem kinds[] = {GameItem::Genarator, GameItem::LineHorizontal, GameItem::LineVertical,
                                       GameItem::LineBoth,  GameItem::Bomb,           GameItem::BigBomb,
                                       GameItem::MegaBomb,  GameItem::Airplane,       GameItem::Coin};
  for (GameItem kind : kinds) {
    if (BoardEnum::Name(kind) == name) {
      entry = {kind, ItemColor::None};
      return true;
    }
  }
  return false;
}

}  // namespace

// Always yields at least one piece: "a,,b" gives "a", "" and "b", and an empty text gives one
// empty piece. The pieces point into text, which must outlive them.
std::vector<std::string_view> PackedCellTexts::Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    // After a trailing separator start equals the text's length, where substr still validly
    // returns an empty last piece.
    start = at + 1;
  }
}

bool PackedCellTexts::ParseInt(std::string_view text, int& out) {
  text = Trim(text);
  // from_chars accepts a minus but no leading plus, so one plus is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // The whole text must be consumed: "12x" fails, though out already holds 12. An overflowing
  // number fails too and leaves out as it was.
  return ec == std::errc() && end == text.data() + text.size();
}

bool PackedCellTexts::ParseCustomGenerator(std::string_view text, CustomGeneratorText& out, std::string& error,
                                           std::vector<std::string>* skipped) {
  out = {};
  auto pieces = Split(text, '/');
  // Parts past the third are ignored.
  if (pieces.size() < 3) {
    error = "custom generator " + Quote(text) + " needs three parts \"index/loop:flag/entries\"";
    return false;
  }
  if (!ParseInt(pieces[0], out.index)) {
    error = "custom generator " + Quote(text) + " has a non-numeric index";
    return false;
  }
  size_t colon = pieces[1].find(':');
  if (colon == std::string_view::npos) {
    error = "custom generator " + Quote(text) + " has no \"loop:\" flag";
    return false;
  }
  // Whatever stands before the colon is not checked.
  const std::string_view flag = Trim(pieces[1].substr(colon + 1));
  if (flag != "true" && flag != "false") {
    error = "custom generator " + Quote(text) + " has the loop flag " + Quote(flag) + ", expected true or false";
    return false;
  }
  out.loop = flag == "true";
  const auto names = Split(pieces[2], ',');
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = Trim(names[i]);
    if (name.empty()) {
      error = "custom generator " + Quote(text) + " has an empty entry " + std::to_string(i + 1);
      out.entries.clear();
      return false;
    }
    GeneratorEntry entry;
    // An unknown name does not fail the parse, so entries may end up empty on success; the name is
    // reported only if the caller passed skipped, which is appended to, never cleared.
    if (GeneratorEntryFromName(name, entry)) out.entries.push_back(entry);
    else if (skipped) skipped->emplace_back(name);
  }
  return true;
}

bool PackedCellTexts::ParseBulb(std::string_view text, BulbText& out, std::string& error) {
  out = {};
  auto pieces = Split(text, ':');
  if (pieces.size() != 2) {
    error = "bulb " + Quote(text) + " must be \"index:colour,colour,colour,colour\"";
    return false;
  }
  if (!ParseInt(pieces[0], out.index)) {
    error = "bulb " + Quote(text) + " has a non-numeric index";
    return false;
  }
  auto names = Split(pieces[1], ',');
  if (names.size() != 4) {
    error = "bulb " + Quote(text) + " must name four colours";
    return false;
  }
  for (size_t i = 0; i < 4; ++i) {
    auto color = BoardEnum::Parse<ItemColor>(Trim(names[i]));
    if (!color) {
      error = "bulb " + Quote(text) + " names an unknown colour " + Quote(names[i]);
      return false;
    }
    out.colors[i] = *color;
  }
  return true;
}

bool PackedCellTexts::ParseSnailPath(std::string_view text, std::vector<std::pair<int, int>>& out, std::string& error) {
  out.clear();
  // "1,0:0,-1" gives (1,0) and (0,-1). An empty text or a trailing colon yields an empty entry and
  // so fails.
  for (std::string_view entry : Split(text, ':')) {
    auto numbers = Split(entry, ',');
    int dx = 0, dy = 0;
    if (numbers.size() != 2 || !ParseInt(numbers[0], dx) || !ParseInt(numbers[1], dy)) {
      error = "snail path " + Quote(text) + " has an entry " + Quote(entry) + " that is not two numbers \"dx,dy\"";
      out.clear();
      return false;
    }
    out.emplace_back(dx, dy);
  }
  return true;
}

bool PackedCellTexts::ParseColorPattern(std::string_view text, ColorPatternText& out, std::string& error,
                                        std::vector<std::string>* skipped) {
  out = {};
  auto pieces = Split(text, '/');
  if (pieces.size() != 2) {
    error = "random colour pattern " + Quote(text) + " must be \"index/colour,colour,...\"";
    return false;
  }
  if (!ParseInt(pieces[0], out.index)) {
    error = "random colour pattern " + Quote(text) + " has a non-numeric index";
    return false;
  }
  for (std::string_view name : Split(pieces[1], ',')) {
    // An empty name counts as skipped here, where a custom generator rejects it.
    if (auto color = ParseChipColor(Trim(name))) out.colors.push_back(*color);
    else if (skipped) skipped->emplace_back(Trim(name));
  }
  if (out.colors.empty()) {
    error = "random colour pattern " + Quote(text) + " names no chip colour";
    return false;
  }
  return true;
}

// 34 gives 3 lives and group 4. The range keeps lives at 1 to 9, while group may be 0.
bool PackedCellTexts::ParseMushroom(int value, int& lives, int& group, std::string& error) {
  if (value < 10 || value > 99) {
    error = "flower value " + std::to_string(value) + " must be two digits: lives then group";
    return false;
  }
  lives = value / 10;
  group = value % 10;
  return true;
}
