// Character properties the text layout needs for right-to-left and complex scripts: the
// direction class of a character and a small form of the Unicode bidirectional algorithm
// (no explicit embeddings, overrides or isolates), the script a run is shaped as, and where a
// long word may be broken without splitting a letter from its marks.
//
//   auto cps = bidi::Decode("عدد 123 abc");
//   int level = bidi::ParagraphLevel(cps, 0);              // 1: the first strong letter is Arabic
//   std::vector<uint8_t> levels = bidi::ResolveLevels(cps, level);  // digits and Latin at 2
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::bidi {

// Bidirectional character types (boundary neutrals count as marks).
enum class Class : uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, B, S, WS, ON };

enum class Script : uint8_t { Common, Other, Arabic, Hebrew, Thai };

struct Codepoint {
  char32_t cp = 0;
  uint32_t offset = 0;  // byte offset in the decoded text
  uint8_t length = 1;   // bytes
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD of length 1.
std::vector<Codepoint> Decode(std::string_view text);

Class ClassOf(char32_t c);
// Script of a character; Common for digits, punctuation, spaces and combining marks, which take
// the script of the text around them.
Script ScriptOf(char32_t c);
// The four-letter script name that shaping uses ("Zzzz": let the font decide, as for Latin).
const char* ScriptTag(Script s);

// 1 when the first strong character (a letter with a direction) is right-to-left, 0 when it is
// left-to-right, `fallback` when there is none.
int ParagraphLevel(const std::vector<char32_t>& text, int fallback);
// The embedding level (0, 1 or 2) of each character of one paragraph; odd is right-to-left.
std::vector<uint8_t> ResolveLevels(const std::vector<char32_t>& text, int paragraphLevel);
// Indices of runs in visual order, left to right, for runs with these levels: from the highest
// level down to the lowest odd one, every maximal sequence at or above that level is reversed.
std::vector<size_t> VisualOrder(const std::vector<uint8_t>& levels);

// Whether a line may break between `before` and `after` inside a word: never in front of a
// combining mark, a joiner or a Thai following vowel, nor after a Thai leading vowel.
bool ClusterBoundary(char32_t before, char32_t after);

}  // namespace engine::bidi
