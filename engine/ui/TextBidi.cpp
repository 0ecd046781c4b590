/*
 * Turns UTF-8 into code points and works out which way each one runs, which script shapes it and
 * where a word may be split. ClassOf gives a character its direction class, and ResolveLevels
 * rewrites those classes rule by rule until each character has a level of 0, 1 or 2. VisualOrder
 * then takes one level per run, not per character, and returns the drawing order. The functions
 * share no state, and ClassOf, ScriptOf and ClusterBoundary all lean on IsMark.
 */
#include "engine/ui/TextBidi.h"

#include <algorithm>

#include "engine/core/Utf8.h"

namespace engine::bidi {

namespace {

bool In(char32_t c, char32_t lo, char32_t hi) { return c >= lo && c <= hi; }

// These characters attach to the one before them: they copy its direction class, and
// ClusterBoundary never splits in front of them. The ranges leave out signs inside the Arabic
// block, such as 0x06DD and 0x06DE, that ClassOf gives a class of their own.
bool IsMark(char32_t c) {
  return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || c == 0x05BF ||
         In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) || c == 0x05C7 || In(c, 0x0610, 0x061A) ||
         In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4) ||
         In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || In(c, 0x08D3, 0x08E1) || In(c, 0x08E3, 0x08FF) ||
         c == 0x0E31 || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) || In(c, 0x1AB0, 0x1AFF) ||
         In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) || In(c, 0xFE00, 0xFE0F) || In(c, 0xFE20, 0xFE2F) ||
         // Boundary neutrals (joiners, the byte-order mark, the soft hyphen) behave as marks here.
         In(c, 0x200B, 0x200D) || In(c, 0x2060, 0x2064) || c == 0xFEFF || c == 0x00AD;
}

bool IsStrong(Class k) { return k == Class::L || k == Class::R || k == Class::AL; }
bool IsNeutral(Class k) { return k == Class::B || k == Class::S || k == Class::WS || k == Class::ON; }

}  // namespace

std::vector<Codepoint> Decode(std::string_view s) {
  std::vector<Codepoint> out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    Codepoint c;
    c.offset = static_cast<uint32_t>(i);
    size_t n = utf8::CodepointLength(b);  // 1 for ASCII and for a byte that cannot lead
    // The lead byte gives its payload bits and each following byte adds six. For C3 A9, 0xC3 &
    // 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
    char32_t v = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    // A sequence cut off by the end of the text is malformed, and this test keeps the loop below
    // from reading past it.
    bool ok = (b < 0x80 || n > 1) && i + n <= s.size();
    for (size_t k = 1; ok && k < n; ++k) {
      auto cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) ok = false;
      else v = (v << 6) | (cb & 0x3F);
    }
    if (!ok || v > 0x10FFFF || In(v, 0xD800, 0xDFFF)) {
      c.cp = 0xFFFD;
      // Only one byte is consumed, so decoding picks up again at the very next byte and the outer
      // loop keeps moving.
      c.length = 1;
    } else {
      c.cp = v;
      c.length = static_cast<uint8_t>(n);
    }
    out.push_back(c);
    i += c.length;
  }
  return out;
}

Class ClassOf(char32_t c) {
  if (c < 0x80) {
    if (c >= '0' && c <= '9') return Class::EN;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return Class::L;
    if (c == '+' || c == '-') return Class::ES;
    if (c == '#' || c == '$' || c == '%') return Class::ET;
    if (c == ',' || c == '.' || c == '/' || c == ':') return Class::CS;
    if (c == '\n' || c == '\r' || c == 0x1C || c == 0x1D || c == 0x1E || c == 0x85) return Class::B;
    if (c == '\t' || c == 0x0B || c == 0x1F) return Class::S;
    if (c == ' ' || c == 0x0C) return Class::WS;
    if (c < 0x20 || c == 0x7F) return Class::NSM;
    return Class::ON;
  }
  // Marks go first because many lie inside the Hebrew, Arabic and Thai ranges and would otherwise
  // be classed as letters.
  if (IsMark(c)) return Class::NSM;
  if (c < 0x100) {
    if (c == 0xA0) return Class::CS;
    if (In(c, 0xA2, 0xA5) || c == 0xB0 || c == 0xB1) return Class::ET;
    if (c == 0xB2 || c == 0xB3 || c == 0xB9) return Class::EN;
    if (c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7)) return Class::L;
    return Class::ON;
  }
  // Arabic: its digits and separators first, then the letters.
  if (In(c, 0x0660, 0x0669) || In(c, 0x066B, 0x066C) || In(c, 0x0600, 0x0605) || c == 0x06DD || c == 0x08E2)
    return Class::AN;
  if (In(c, 0x06F0, 0x06F9)) return Class::EN;
  if (c == 0x066A) return Class::ET;
  if (c == 0x060C) return Class::CS;
  if (In(c, 0x0606, 0x0607) || In(c, 0x060E, 0x060F) || c == 0x06DE || c == 0x06E9 || In(c, 0xFD3E, 0xFD3F))
    return Class::ON;
  if (In(c, 0x0590, 0x05FF) || In(c, 0x07C0, 0x085F) || In(c, 0xFB1D, 0xFB4F) || In(c, 0x10800, 0x10FFF) ||
      In(c, 0x1E800, 0x1EDFF))
    return Class::R;
  if (In(c, 0x0600, 0x07BF) || In(c, 0x0860, 0x08FF) || In(c, 0xFB50, 0xFDFF) || In(c, 0xFE70, 0xFEFE) ||
      In(c, 0x1EE00, 0x1EEFF))
    return Class::AL;
  if (c == 0x0E3F) return Class::ET;  // the baht sign
  if (In(c, 0x2000, 0x200A) || c == 0x2028 || c == 0x205F || c == 0x3000) return Class::WS;
  if (c == 0x2029) return Class::B;
  if (In(c, 0x2030, 0x2034) || In(c, 0x20A0, 0x20CF)) return Class::ET;
  if (c == 0x2212) return Class::ES;
  if (c == 0x202F || c == 0x2044) return Class::CS;
  if (In(c, 0x2070, 0x2079) || In(c, 0x2080, 0x2089) || In(c, 0x2488, 0x249B) || In(c, 0xFF10, 0xFF19))
    return Class::EN;
  if (In(c, 0x2010, 0x2027) || In(c, 0x2035, 0x205E) || In(c, 0x2190, 0x2BFF) || In(c, 0x3001, 0x3004) ||
      In(c, 0x3008, 0x3020) || In(c, 0xFE10, 0xFE6F) || In(c, 0xFF01, 0xFF0F) || In(c, 0xFF1A, 0xFF20) ||
      In(c, 0xFFF9, 0xFFFD) || In(c, 0x1F000, 0x1FAFF))
    return Class::ON;
  return Class::L;
}

Script ScriptOf(char32_t c) {
  if (In(c, 0x0660, 0x0669) || c == 0x060C || c == 0x061B || c == 0x061F || c == 0x0640) return Script::Common;
  if (In(c, 0x0600, 0x06FF) || In(c, 0x0750, 0x077F) || In(c, 0x08A0, 0x08FF) || In(c, 0xFB50, 0xFDFF) ||
      In(c, 0xFE70, 0xFEFF))
    return IsMark(c) ? Script::Common : Script::Arabic;
  if (In(c, 0x0590, 0x05FF) || In(c, 0xFB1D, 0xFB4F)) return IsMark(c) ? Script::Common : Script::Hebrew;
  if (In(c, 0x0E01, 0x0E5B) && c != 0x0E3F) return Script::Thai;  // Thai marks belong to Thai
  if (IsMark(c)) return Script::Common;
  Class k = ClassOf(c);
  return k == Class::L ? Script::Other : Script::Common;
}

const char* ScriptTag(Script s) {
  switch (s) {
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Thai: return "Thai";
    case Script::Common:
    case Script::Other: break;
  }
  return "Zzzz";
}

int ParagraphLevel(const std::vector<char32_t>& text, int fallback) {
  // Digits and punctuation do not decide: "12 abc" gives 0, and "12" alone gives the fallback.
  for (char32_t c : text) {
    Class k = ClassOf(c);
    if (k == Class::L) return 0;
    if (k == Class::R || k == Class::AL) return 1;
  }
  return fallback;
}

std::vector<uint8_t> ResolveLevels(const std::vector<char32_t>& text, int paragraphLevel) {
  const size_t n = text.size();
  const int base = paragraphLevel & 1;
  // Stands for what lies before the first and after the last character, which counts as having the
  // paragraph's direction.
  const Class sos = base ? Class::R : Class::L;
  std::vector<Class> t(n);
  for (size_t i = 0; i < n; ++i) t[i] = ClassOf(text[i]);

  // W1: a mark takes the type of the character before it.
  for (size_t i = 0; i < n; ++i)
    if (t[i] == Class::NSM) t[i] = i == 0 ? sos : t[i - 1];
  // W2, W3: European digits after Arabic letters are Arabic digits; Arabic letters are R.
  Class lastStrong = sos;
  // AL has to survive until this pass has run, since it alone turns later digits into AN; folding
  // it into R earlier would lose that.
  for (size_t i = 0; i < n; ++i) {
    if (IsStrong(t[i])) lastStrong = t[i];
    else if (t[i] == Class::EN && lastStrong == Class::AL) t[i] = Class::AN;
  }
  for (auto& k : t)
    if (k == Class::AL) k = Class::R;
  // W4: one separator between two numbers of a kind joins them.
  for (size_t i = 1; i + 1 < n; ++i) {
    // Joining needs a number directly on both sides: "1,2" becomes one number, while in "1,,2"
    // neither comma has two number neighbours and both stay separators.
    if (t[i] == Class::ES && t[i - 1] == Class::EN && t[i + 1] == Class::EN) t[i] = Class::EN;
    else if (t[i] == Class::CS && t[i - 1] == Class::EN && t[i + 1] == Class::EN) t[i] = Class::EN;
    else if (t[i] == Class::CS && t[i - 1] == Class::AN && t[i + 1] == Class::AN) t[i] = Class::AN;
  }
  // W5: terminators next to European digits (a currency, a percent sign) join them.
  for (size_t i = 0; i < n;) {
    if (t[i] != Class::ET) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && t[j] == Class::ET) ++j;
    // In "$$5" the run of two signs ends at a digit, so both become EN. Signs beside Arabic digits
    // (AN) are left for W6.
    bool touches = (i > 0 && t[i - 1] == Class::EN) || (j < n && t[j] == Class::EN);
    if (touches)
      for (size_t k = i; k < j; ++k) t[k] = Class::EN;
    i = j;
  }
  // W6: the remaining separators and terminators are neutral.
  for (auto& k : t)
    if (k == Class::ES || k == Class::ET || k == Class::CS) k = Class::ON;
  // W7: European digits in left-to-right surroundings are L.
  lastStrong = sos;
  // A number after L text, or at the start of a level 0 paragraph, becomes plain L and shares that
  // text's level. After R it stays EN and gets level 2.
  for (size_t i = 0; i < n; ++i) {
    if (t[i] == Class::L || t[i] == Class::R) lastStrong = t[i];
    else if (t[i] == Class::EN && lastStrong == Class::L) t[i] = Class::L;
  }
  // N1, N2: neutrals between two sides of one direction take it (numbers count as R); the
  // others take the paragraph's direction.
  auto side = [](Class k) { return k == Class::L ? Class::L : Class::R; };
  for (size_t i = 0; i < n;) {
    if (!IsNeutral(t[i])) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < n && IsNeutral(t[j])) ++j;
    // With base 1, the space in "abc def" has L on both sides and becomes L, while a space between
    // a Hebrew letter and "abc" has two different sides and becomes R.
    Class before = i == 0 ? sos : side(t[i - 1]);
    Class after = j == n ? sos : side(t[j]);
    Class d = before == after ? before : sos;
    for (size_t k = i; k < j; ++k) t[k] = d;
    i = j;
  }
  // I1, I2.
  std::vector<uint8_t> levels(n);
  // For three Arabic letters, a space, "123", a space and "abc" at base 1, the Arabic letters and
  // both spaces get 1, and the digits and Latin letters get 2.
  for (size_t i = 0; i < n; ++i) {
    int lv = base;
    if (base == 0) {
      if (t[i] == Class::R) lv = 1;
      else if (t[i] == Class::AN || t[i] == Class::EN) lv = 2;
    } else if (t[i] == Class::L || t[i] == Class::EN || t[i] == Class::AN) {
      lv = 2;
    }
    levels[i] = static_cast<uint8_t>(lv);
  }
  // L1: trailing white space sits at the paragraph's level.
  for (size_t i = n; i > 0; --i) {
    Class k = ClassOf(text[i - 1]);
    if (k != Class::WS && k != Class::S && k != Class::B) break;
    levels[i - 1] = static_cast<uint8_t>(base);
  }
  return levels;
}

std::vector<size_t> VisualOrder(const std::vector<uint8_t>& levels) {
  std::vector<size_t> order(levels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (levels.empty()) return order;
  uint8_t high = *std::max_element(levels.begin(), levels.end());
  uint8_t lowOdd = 255;
  for (uint8_t l : levels)
    if (l & 1) lowOdd = std::min(lowOdd, l);
  // Without an odd level nothing is reversed: the bound lies above the highest level and the loop
  // does not run.
  if (lowOdd == 255) lowOdd = static_cast<uint8_t>(high + 1);
  // Levels 1, 2, 2 show why the passes go downwards: level 2 swaps the last two to 0, 2, 1, then
  // level 1 reverses all to 1, 2, 0, so the two level 2 runs keep their reading order.
  for (int lv = high; lv >= lowOdd && lv > 0; --lv) {
    for (size_t i = 0; i < order.size();) {
      if (levels[order[i]] < lv) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < order.size() && levels[order[j]] >= lv) ++j;
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i), order.begin() + static_cast<std::ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

bool ClusterBoundary(char32_t before, char32_t after) {
  if (IsMark(after)) return false;
  if (after == 0x0E30 || after == 0x0E32 || after == 0x0E33 || after == 0x0E45) return false;
  if (In(before, 0x0E40, 0x0E44)) return false;
  // The joiner itself is a mark and so stays with what precedes it; this keeps what follows it
  // attached as well.
  if (before == 0x200D) return false;
  return true;
}

}  // namespace engine::bidi
