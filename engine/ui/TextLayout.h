// Measuring and breaking text into lines: the numbers layout and best fit read, and what the
// renderer draws. Sizes are in the units the caller gives (canvas units for layout, screen
// pixels for drawing); a font of size S opens at S pixels.
//
// Text is shaped (Arabic letters join, Thai marks stack) run by run: a run is a stretch of one
// look, one direction, one script and one font. A character the text's font lacks is drawn
// with the first fallback font that has it (FontLibrary::FallbackFonts), so Latin words inside
// Arabic text and Thai names in a Latin font still draw. Right-to-left text follows the
// bidirectional rules: lines break in reading order, then each line's runs are placed from
// left to right in visual order, so the words of an Arabic line read from right to left while
// digits and Latin words inside it read from left to right.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiEnums.h"

namespace engine {

struct TextSettings {
  std::string font = "DejaVuSans";
  FontStyle style = FontStyle::Normal;
  float fontSize = 36;
  bool richText = true;
  float lineSpacing = 1;
  // Lines break at word boundaries to stay within this width; <= 0: only at line breaks.
  float wrapWidth = 0;
  // Sprites of <sprite=N>, by index.
  std::vector<std::string> sprites;
  // When set, lines break before these characters (a layout's wrapBreaks) and nowhere else but
  // at line breaks, whatever the widths: a text drawn at another size keeps the lines it was
  // fitted with.
  std::optional<std::vector<uint32_t>> breaks;
};

// One drawn piece of a line: text of one look, or an inline sprite.
struct TextPiece {
  size_t span = 0;   // index into TextLayoutResult::spans
  std::string text;  // empty for a sprite
  std::string sprite;
  float x = 0;       // from the line's left edge
  float width = 0;
  float fontSize = 0;
  bool bold = false, italic = false;
  std::string font;       // the font it is drawn with: the text's own or a fallback
  bool rtl = false;       // shaped right to left
  std::string script = "Zzzz";  // the script it is shaped as ("Arab", "Thai", ...)
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
  float height = 0;  // line advance
  float ascent = 0;
  float top = 0;     // from the block's top edge, down
};

struct TextLayoutResult {
  std::vector<RichTextSpan> spans;
  std::vector<TextLine> lines;
  float width = 0;   // widest line
  float height = 0;  // all lines
  // The widest unbreakable word, for wrapping checks.
  float widestWord = 0;
  // The text's direction: that of its first letter with a direction (Arabic, Hebrew: right
  // to left). Left and right alignment swap in right-to-left text.
  bool rtl = false;
  // Characters that no font has (they draw as boxes).
  int missingGlyphs = 0;
  // Where wrapping began a line: the index of its first character, counting the characters
  // of every span (an inline sprite counts as one) without the line breaks.
  std::vector<uint32_t> wrapBreaks;
};

class TextLayout {
 public:
  static TextLayoutResult Layout(std::string_view text, const TextSettings& settings);
  // Width and height of the text laid out with these settings.
  static Vector2 Measure(std::string_view text, const TextSettings& settings);
  // Whether the text fits a box of this size at this font size, wrapping at the box's width
  // when `wrap` is set; the search behind best fit.
  static bool Fits(std::string_view text, TextSettings settings, Vector2 box, bool wrap);
  // The largest integer size in [minSize, maxSize] at which the text fits (minSize when none does).
  static int BestFitSize(std::string_view text, TextSettings settings, Vector2 box, bool wrap, int minSize,
                         int maxSize);
  // Where a line of `lineWidth` starts in a box of `boxWidth`. Left and right alignment mean
  // the start and the end of the line, so in right-to-left text they swap.
  static float LineStart(TextAnchor alignment, bool rightToLeft, float lineWidth, float boxWidth);
};

}  // namespace engine
