// The rich-text tags texts may carry, split into spans of one look:
//   <b>…</b>  <i>…</i>  <color=#RRGGBB>…</color> (also #RRGGBBAA, #RGB, a quoted value or a
//   name such as red, green, orange)  <size=40>…</size> (canvas units; "150%" is relative)
//   <sprite=0> (the text's sprite list by index)  <sprite name="ChipRed">  <br> (line break)
//   <noparse>…</noparse> (text as written, tags and all)
// A tag that is unknown or malformed stays in the text as it is written, so nothing a player
// should read disappears. Closing tags without an opening one are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RichTextSpan {
  std::string text;           // empty for an inline sprite
  std::optional<Color> color;  // none: the text's own colour
  float sizeScale = 1;        // times the text's font size, from a relative <size>
  std::optional<float> size;  // an absolute <size>, before sizeScale
  bool bold = false;
  bool italic = false;
  bool isSprite = false;
  std::string spriteName;  // <sprite name="…">
  int spriteIndex = -1;    // <sprite=N>

  bool SameLook(const RichTextSpan& o) const {
    return color == o.color && sizeScale == o.sizeScale && size == o.size && bold == o.bold && italic == o.italic;
  }
};

class RichText {
 public:
  // Spans in order; with rich off the whole text is one span, tags and all.
  static std::vector<RichTextSpan> Parse(std::string_view text, bool rich = true);
  // `text` made safe to splice into rich text: every '<' shows as itself (player names).
  static std::string Escape(std::string_view text);
  // What a reader sees: the text without the tags it understands (inline sprites vanish).
  static std::string Strip(std::string_view text);
  // "#FF0000", "#F00", "#FF000080" or a colour name; false for anything else.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
