/*
 * Breaks rich text into lines of positioned pieces, each with one look, font, script and
 * direction. Layouter reads the parsed spans into units (one per character or sprite), gives them
 * a level, script and font, then walks each paragraph word by word, measuring runs as atoms and
 * collecting them in line_. FinishLine turns those atoms into pieces in visual order and adds the
 * line to the result. The steps depend on this order, since runs are cut by level, script and
 * font. Layout runs a fresh Layouter, and Measure, Fits and BestFitSize go through it.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <map>

#include "engine/core/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextBidi.h"

namespace engine {

namespace {

using bidi::Script;

FontStyle Combine(FontStyle base, bool bold, bool italic) {
  bool b = bold || base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
  bool i = italic || base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
  return b && i ? FontStyle::BoldAndItalic : b ? FontStyle::Bold : i ? FontStyle::Italic : FontStyle::Normal;
}

// A font at one size with the factor from its whole pixel size back to the asked size.
struct SizedFont {
  TTF_Font* font = nullptr;
  float size = 0;
  float k = 1;  // size / pixel size
  int px = 1;
  FontStyle style = FontStyle::Normal;
  bool bold = false, italic = false;
};

// The text's font and its fallbacks, opened per style and pixel size as the text needs them.
class FontSet {
 public:
  // Index 0 is the text's own font, and the fallbacks follow in library order. A fallback that
  // resolves to the same path is left out, so a missing glyph is not looked up in the same file
  // twice.
  explicit FontSet(const TextSettings& s) {
    names_.push_back(s.font);
    std::string own = FontLibrary::ResolvePath(s.font, FontStyle::Normal);
    for (const std::string& f : FontLibrary::FallbackFonts())
      if (FontLibrary::ResolvePath(f, FontStyle::Normal) != own) names_.push_back(f);
  }
  size_t size() const { return names_.size(); }
  const std::string& Name(size_t i) const { return names_[i]; }
  TTF_Font* Get(size_t i, FontStyle st, int px) {
    for (const Open& o : open_)
      if (o.index == i && o.style == st && o.px == px) return o.font;
    TTF_Font* f = fontcache::Get(names_[i], st, px);
    open_.push_back({i, st, px, f});
    return f;
  }

 private:
  struct Open {
    size_t index;
    FontStyle style;
    int px;
    TTF_Font* font;
  };
  std::vector<std::string> names_;
  std::vector<Open> open_;
};

SizedFont Sized(const TextSettings& s, const RichTextSpan& span, FontSet& fonts, size_t fontIndex) {
  SizedFont f;
  f.size = (span.size ? *span.size : s.fontSize) * span.sizeScale;
  // Written as a negation so that NaN, which is not greater than 0 either, also becomes 1.
  if (!(f.size > 0)) f.size = 1;
  // Fonts open at 1000 pixels at most; larger sizes (a <size> tag of any number) measure as that.
  f.size = std::min(f.size, 1000.0f);
  // A size of 24.4 opens at 24 pixels with k about 1.017, so 100 measured pixels count as about
  // 101.7 units. Sizes below half a pixel still open at 1.
  f.px = std::max(1, static_cast<int>(std::lround(f.size)));
  f.k = f.size / static_cast<float>(f.px);
  f.style = Combine(s.style, span.bold, span.italic);
  f.bold = f.style == FontStyle::Bold || f.style == FontStyle::BoldAndItalic;
  f.italic = f.style == FontStyle::Italic || f.style == FontStyle::BoldAndItalic;
  f.font = fonts.Get(fontIndex, f.style, f.px);
  return f;
}

float TextWidth(const SizedFont& f, const std::string& text, bool rtl, const char* script) {
  if (text.empty()) return 0;
  if (f.font) {
    fontcache::AtSize(f.font, f.px);
    fontcache::Shape(f.font, rtl, script);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f.font, text.c_str(), &w, &h) == 0) return static_cast<float>(w) * f.k;
  }
  // Without a font, or when measuring fails, each code point counts as 0.55 of the size: ten
  // characters at size 20 are 110 wide.
  return 0.55f * f.size * static_cast<float>(utf8::CountCodepoints(text));
}

float LineSkip(const SizedFont& f) {
  return f.font ? static_cast<float>(TTF_FontLineSkip(fontcache::AtSize(f.font, f.px))) * f.k : 1.2f * f.size;
}

float Ascent(const SizedFont& f) {
  return f.font ? static_cast<float>(TTF_FontAscent(fontcache::AtSize(f.font, f.px))) * f.k : 0.95f * f.size;
}

// A sprite given by name wins over an index. An index outside the list gives an empty name, for
// which Measure reserves a width equal to the font size.
std::string SpriteFor(const TextSettings& s, const RichTextSpan& span) {
  if (!span.spriteName.empty()) return span.spriteName;
  if (span.spriteIndex >= 0 && static_cast<size_t>(span.spriteIndex) < s.sprites.size())
    return s.sprites[static_cast<size_t>(span.spriteIndex)];
  return {};
}

enum class Kind : uint8_t { Text, Space, Sprite };

// One character of the text with what layout resolved for it.
struct Unit {
  char32_t cp = 0;
  uint32_t span = 0;
  uint32_t offset = 0;  // in the span's text
  uint8_t length = 0;
  uint8_t level = 0;
  Script script = Script::Other;
  uint16_t font = 0;
  Kind kind = Kind::Text;
};

// A stretch of units that measure and draw as one: one kind, look, level, script and font.
struct Atom {
  size_t begin = 0, end = 0;  // units
  Kind kind = Kind::Text;
  float width = 0;
};

// Lays out one text once: Run moves the result out, so a Layouter is not reused. It keeps a
// reference to the settings, which must outlive it.
class Layouter {
 public:
  Layouter(std::string_view text, const TextSettings& s) : s_(s), fonts_(s) {
    r_.spans = RichText::Parse(text, s.richText);
  }

  TextLayoutResult Run() {
    ReadUnits();
    // An empty text has no lines and no height, so fitters and layout give it no room.
    if (r_.spans.empty()) return std::move(r_);
    ResolveDirections();
    ChooseFonts();
    for (auto [b, e] : paragraphs_) LayParagraph(b, e);
    return std::move(r_);
  }

 private:
  const TextSettings& s_;
  FontSet fonts_;
  TextLayoutResult r_;
  std::vector<Unit> units_;
  std::vector<std::pair<size_t, size_t>> paragraphs_;
  // A map keeps its entries in place when others are added, so references from FontOf stay valid
  // while more fonts are opened.
  std::map<std::pair<uint32_t, uint16_t>, SizedFont> sized_;

  // Line being filled: atoms in reading order.
  std::vector<Atom> line_;
  float x_ = 0;
  // Spaces wait here until a word follows them on the same line. A line that ends first drops
  // them, so trailing spaces add no width.
  std::vector<Atom> pendingSpaces_;
  float pendingW_ = 0;
  // Set by words and sprites, not by leading spaces, so an indent alone cannot cause a wrap that
  // leaves a blank line.
  bool hasContent_ = false;
  // The line was ended by wrapping: the next atom placed begins a wrapped line.
  bool wrapped_ = false;

  const RichTextSpan& SpanOf(const Unit& u) const { return r_.spans[u.span]; }

  SizedFont& FontOf(uint32_t span, uint16_t font) {
    auto key = std::make_pair(span, font);
    auto it = sized_.find(key);
    if (it == sized_.end()) it = sized_.emplace(key, Sized(s_, r_.spans[span], fonts_, font)).first;
    return it->second;
  }
  SizedFont& FontOf(const Unit& u) { return FontOf(u.span, u.font); }

  void ReadUnits() {
    size_t paraStart = 0;
    for (size_t si = 0; si < r_.spans.size(); ++si) {
      const RichTextSpan& sp = r_.spans[si];
      if (sp.isSprite) {
        Unit u;
        u.cp = 0xFFFC;
        u.span = static_cast<uint32_t>(si);
        u.kind = Kind::Sprite;
        units_.push_back(u);
        continue;
      }
      for (const bidi::Codepoint& c : bidi::Decode(sp.text)) {
        if (c.cp == '\n') {
          // The line feed itself is no unit. Two in a row give an empty range, a final one gives
          // an empty last paragraph, and each of these becomes a blank line.
          paragraphs_.push_back({paraStart, units_.size()});
          paraStart = units_.size();
          continue;
        }
        if (c.cp == '\r') continue;
        Unit u;
        // Only cp changes; offset and length still point at the tab, which is why TextOf tests cp
        // before it copies bytes.
        u.cp = c.cp == '\t' ? U' ' : c.cp;
        u.span = static_cast<uint32_t>(si);
        u.offset = c.offset;
        u.length = c.length;
        // A zero-width space is where words that Thai writes together may break.
        u.kind = u.cp == ' ' || u.cp == 0x200B ? Kind::Space : Kind::Text;
        units_.push_back(u);
      }
    }
    paragraphs_.push_back({paraStart, units_.size()});
  }

  // Levels and scripts, paragraph by paragraph; the text's direction is its first
  // paragraph's that has a letter with a direction.
  void ResolveDirections() {
    int textLevel = -1;
    std::vector<std::vector<char32_t>> cps;
    for (auto [b, e] : paragraphs_) {
      std::vector<char32_t> p;
      p.reserve(e - b);
      for (size_t i = b; i < e; ++i) p.push_back(units_[i].cp);
      if (textLevel < 0) textLevel = bidi::ParagraphLevel(p, -1);
      cps.push_back(std::move(p));
    }
    if (textLevel < 0) textLevel = 0;
    r_.rtl = textLevel == 1;
    for (size_t pi = 0; pi < paragraphs_.size(); ++pi) {
      auto [b, e] = paragraphs_[pi];
      // Each paragraph finds its own direction, and one with only digits or punctuation takes the
      // text's: a line "123" below Arabic text is resolved with base 1.
      std::vector<uint8_t> levels = bidi::ResolveLevels(cps[pi], bidi::ParagraphLevel(cps[pi], textLevel));
      Script last = Script::Common;
      for (size_t i = b; i < e; ++i) {
        units_[i].level = levels[i - b];
        Script sc = bidi::ScriptOf(units_[i].cp);
        // Going forward, a Common character takes the script before it; the backward pass below
        // gives leading ones the script after them. In "(ab" the bracket first stays Common and
        // then joins the letters' run. A paragraph with nothing but Common characters ends as
        // Other.
        units_[i].script = sc == Script::Common ? last : sc;
        if (sc != Script::Common) last = sc;
      }
      Script next = Script::Other;
      for (size_t i = e; i > b; --i) {
        Unit& u = units_[i - 1];
        if (u.script == Script::Common) u.script = next;
        else next = u.script;
      }
    }
  }

  // Each character's font: the text's own when it has the glyph, else the one before it (so a
  // run stays in one font), else the first fallback that has it. Marks stay with their letter.
  void ChooseFonts() {
    for (size_t i = 0; i < units_.size(); ++i) {
      Unit& u = units_[i];
      if (u.kind == Kind::Sprite) continue;
      const Unit* prev = i > 0 && units_[i - 1].span == u.span && units_[i - 1].kind != Kind::Sprite ? &units_[i - 1]
                                                                                                  : nullptr;
      bidi::Class k = bidi::ClassOf(u.cp);
      if (prev && k == bidi::Class::NSM) {
        u.font = prev->font;
        continue;
      }
      auto has = [&](uint16_t f) {
        TTF_Font* font = fonts_.Get(f, FontOf(u.span, 0).style, FontOf(u.span, 0).px);
        return font && TTF_GlyphIsProvided32(font, u.cp);
      };
      if (!FontOf(u.span, 0).font || u.cp < 0x20) continue;
      if (has(0)) continue;
      if (prev && prev->font != 0 && has(prev->font)) {
        u.font = prev->font;
        continue;
      }
      bool found = false;
      for (size_t f = 1; f < fonts_.size() && !found; ++f)
        if (has(static_cast<uint16_t>(f))) {
          u.font = static_cast<uint16_t>(f);
          found = true;
        }
      if (!found && k != bidi::Class::NSM && k != bidi::Class::WS) ++r_.missingGlyphs;
    }
  }

  bool SameRun(const Unit& a, const Unit& b) const {
    return a.kind == b.kind && a.kind != Kind::Sprite && a.span == b.span && a.level == b.level &&
           a.script == b.script && a.font == b.font;
  }

  std::string TextOf(size_t b, size_t e) const {
    std::string t;
    for (size_t i = b; i < e; ++i) {
      const Unit& u = units_[i];
      if (u.cp == ' ') t += ' ';  // tabs too
      else if (u.kind != Kind::Sprite) t.append(SpanOf(u).text, u.offset, u.length);
    }
    return t;
  }

  // Only the first unit is asked for font, level and script, so [b, e) must be a single run. A
  // sprite is as tall as the font size: 64 by 32 pixels at size 20 is 40 wide.
  float Measure(size_t b, size_t e) {
    const Unit& u = units_[b];
    if (u.kind == Kind::Sprite) {
      float h = FontOf(u.span, 0).size;
      std::string sprite = SpriteFor(s_, SpanOf(u));
      if (sprite.empty()) return h;
      const Sprite& spr = SpriteLibrary::Get(sprite);
      return spr.height > 0 ? h * static_cast<float>(spr.width) / static_cast<float>(spr.height) : h;
    }
    return TextWidth(FontOf(u), TextOf(b, e), u.level & 1, bidi::ScriptTag(u.script));
  }

  // Atoms of units [b, e), measured.
  std::vector<Atom> Atoms(size_t b, size_t e) {
    std::vector<Atom> out;
    for (size_t i = b; i < e;) {
      size_t j = i + 1;
      while (j < e && SameRun(units_[i], units_[j])) ++j;
      out.push_back({i, j, units_[i].kind, Measure(i, j)});
      i = j;
    }
    return out;
  }

  static float WidthOf(const std::vector<Atom>& atoms) {
    float w = 0;
    for (const Atom& a : atoms) w += a.width;
    return w;
  }

  void Place(const std::vector<Atom>& atoms) {
    // The break is recorded when the first atom lands on the new line, so it names a unit of the
    // word or sprite and not the spaces dropped at the wrap. PlaceAtBreaks reads indices of the
    // same kind from s_.breaks.
    if (wrapped_ && !atoms.empty()) {
      r_.wrapBreaks.push_back(static_cast<uint32_t>(atoms.front().begin));
      wrapped_ = false;
    }
    for (const Atom& a : atoms) {
      line_.push_back(a);
      x_ += a.width;
    }
  }

  void FlushSpaces() {
    Place(pendingSpaces_);
    pendingSpaces_.clear();
    pendingW_ = 0;
  }

  // Pieces of the line: neighbouring atoms of one run merge, then runs go in visual order.
  void FinishLine(bool wrapped = false) {
    TextLine line;
    std::vector<uint8_t> levels;
    for (size_t ai = 0; ai < line_.size(); ++ai) {
      const Atom& a = line_[ai];
      const Unit& u = units_[a.begin];
      // The words and spaces of one run were measured apart for wrapping; here they join again,
      // and the piece's width is the sum of theirs.
      bool merge = ai > 0 && a.kind != Kind::Sprite && line_[ai - 1].kind != Kind::Sprite &&
                   !line.pieces.empty() && SameRunIgnoringKind(units_[line_[ai - 1].begin], u);
      if (merge) {
        line.pieces.back().text += TextOf(a.begin, a.end);
        line.pieces.back().width += a.width;
        continue;
      }
      const SizedFont& f = FontOf(u);
      TextPiece p;
      p.span = u.span;
      if (a.kind == Kind::Sprite) p.sprite = SpriteFor(s_, SpanOf(u));
      else p.text = TextOf(a.begin, a.end);
      p.width = a.width;
      p.fontSize = f.size;
      p.bold = f.bold;
      p.italic = f.italic;
      p.font = fonts_.Name(u.font);
      p.rtl = u.level & 1;
      p.script = bidi::ScriptTag(u.script);
      line.pieces.push_back(std::move(p));
      levels.push_back(u.level);
    }
    std::vector<size_t> order = bidi::VisualOrder(levels);
    std::vector<TextPiece> visual;
    visual.reserve(order.size());
    float x = 0;
    for (size_t i : order) {
      TextPiece& p = line.pieces[i];
      p.x = x;
      x += p.width;
      visual.push_back(std::move(p));
    }
    line.pieces = std::move(visual);
    line.width = x;
    float h = 0, asc = 0;
    for (size_t ai = 0; ai < line_.size(); ++ai) {
      const SizedFont& f = FontOf(units_[line_[ai].begin]);
      h = std::max(h, LineSkip(f));
      asc = std::max(asc, Ascent(f));
    }
    if (line_.empty()) {
      RichTextSpan plain;
      SizedFont base = Sized(s_, plain, fonts_, 0);
      h = LineSkip(base);
      asc = Ascent(base);
    }
    line.height = h * s_.lineSpacing;
    line.ascent = asc;
    line.top = r_.height;
    r_.height += line.height;
    r_.width = std::max(r_.width, line.width);
    r_.lines.push_back(std::move(line));
    line_.clear();
    x_ = 0;
    pendingSpaces_.clear();
    pendingW_ = 0;
    hasContent_ = false;
    wrapped_ = wrapped;
  }

  // Text and spaces of one run draw as one piece.
  bool SameRunIgnoringKind(const Unit& a, const Unit& b) const {
    return a.kind != Kind::Sprite && b.kind != Kind::Sprite && a.span == b.span && a.level == b.level &&
           a.script == b.script && a.font == b.font;
  }

  void LayParagraph(size_t b, size_t e) {
    const float wrap = s_.wrapWidth;
    const float eps = 0.01f;
    size_t i = b;
    while (i < e) {
      const Unit& u = units_[i];
      if (u.kind == Kind::Space) {
        size_t j = i;
        while (j < e && units_[j].kind == Kind::Space) ++j;
        for (Atom& a : Atoms(i, j)) {
          pendingW_ += a.width;
          pendingSpaces_.push_back(a);
        }
        i = j;
        continue;
      }
      // A word: letters up to the next space; an inline sprite stands alone.
      size_t j = i + 1;
      if (u.kind != Kind::Sprite)
        while (j < e && units_[j].kind == Kind::Text) ++j;
      std::vector<Atom> word = Atoms(i, j);
      float w = WidthOf(word);
      // Taken before any breaking, so Fits can still tell that a word was too long.
      if (u.kind == Kind::Text) r_.widestWord = std::max(r_.widestWord, w);
      if (s_.breaks) {
        PlaceAtBreaks(i, j, std::move(word));
        i = j;
        continue;
      }
      // With wrap 100, x_ 60 and a space of 5, a word of 35 still fits, while one of 40 moves to
      // the next line and FinishLine drops the space.
      if (wrap > 0 && hasContent_ && x_ + pendingW_ + w > wrap + eps) FinishLine(true);
      else FlushSpaces();
      // x_ is now either 0 or just behind the spaces. A sprite too wide for the line is placed
      // whole, since only text can be broken.
      if (u.kind == Kind::Text && wrap > 0 && x_ + w > wrap + eps) BreakWord(i, j);
      else {
        Place(word);
        hasContent_ = true;
      }
      i = j;
    }
    FinishLine();
  }

  // The word of units [b, e) with the lines breaking where they are told to: before the word,
  // or inside it where a long word was broken.
  void PlaceAtBreaks(size_t b, size_t e, std::vector<Atom> word) {
    const std::vector<uint32_t>& at = *s_.breaks;
    for (size_t k = b; k < e;) {
      // The list must be sorted for both searches. For units 10 to 17 and breaks 12 and 20, the
      // first piece is 10 to 11; 12 is a break, so a new line begins, and since 20 lies outside
      // the word the second piece is 12 to 17.
      auto next = std::upper_bound(at.begin(), at.end(), static_cast<uint32_t>(k));
      size_t end = next != at.end() && *next < e ? *next : e;
      bool breakHere = std::binary_search(at.begin(), at.end(), static_cast<uint32_t>(k));
      if (breakHere && hasContent_) FinishLine(true);
      else FlushSpaces();
      Place(k == b && end == e ? word : Atoms(k, end));
      hasContent_ = true;
      k = end;
    }
  }

  // A word longer than a line breaks between letters (never between a letter and its marks).
  void BreakWord(size_t b, size_t e) {
    const float wrap = s_.wrapWidth;
    const float eps = 0.01f;
    std::vector<size_t> cuts;  // possible ends of a piece, increasing
    for (size_t i = b + 1; i < e; ++i)
      if (bidi::ClusterBoundary(units_[i - 1].cp, units_[i].cp)) cuts.push_back(i);
    cuts.push_back(e);
    size_t a = b;
    auto firstCut = cuts.begin();
    while (a < e) {
      while (*firstCut <= a) ++firstCut;
      // The longest piece that fits: widths grow with the piece, so search the cuts, first
      // doubling the step from the shortest piece, so a long word costs no more than its lines.
      auto lo = firstCut, hi = cuts.end();
      // The shortest piece is accepted even if it is too wide. Without that, a box narrower than
      // one letter would never let the loop advance.
      std::vector<Atom> best = Atoms(a, *lo);
      // lo is the longest piece known to fit (or the shortest there is), and hi is one known to be
      // too wide or the end of the list. If cuts 0, 1 and 3 fit and 7 does not, the halving below
      // looks only between 3 and 7.
      for (std::ptrdiff_t step = 1; std::distance(lo, hi) > step; step *= 2) {
        auto probe = lo + step;
        std::vector<Atom> atoms = Atoms(a, *probe);
        if (x_ + WidthOf(atoms) > wrap + eps) {
          hi = probe;
          break;
        }
        lo = probe;
        best = std::move(atoms);
      }
      while (std::distance(lo, hi) > 1) {
        auto mid = lo + std::distance(lo, hi) / 2;
        std::vector<Atom> atoms = Atoms(a, *mid);
        if (x_ + WidthOf(atoms) > wrap + eps) {
          hi = mid;
        } else {
          lo = mid;
          best = std::move(atoms);
        }
      }
      // Even the shortest piece misses the rest of this line, so the same letters are tried on an
      // empty one. hasContent_ is false then, so the second try goes through.
      if (hasContent_ && x_ + WidthOf(best) > wrap + eps) {
        FinishLine(true);
        continue;
      }
      Place(best);
      hasContent_ = true;
      a = *lo;
      // The last piece leaves its line open, so the next word can follow it.
      if (a < e) FinishLine(true);
    }
  }
};

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& s) { return Layouter(text, s).Run(); }

Vector2 TextLayout::Measure(std::string_view text, const TextSettings& s) {
  TextLayoutResult r = Layout(text, s);
  return {r.width, r.height};
}

bool TextLayout::Fits(std::string_view text, TextSettings s, Vector2 box, bool wrap) {
  s.wrapWidth = wrap ? box.x : 0;
  TextLayoutResult r = Layout(text, s);
  const float eps = 0.5f;
  if (r.height > box.y + eps) return false;
  if (r.width > box.x + eps) return false;
  // A long word has been broken to fit the width, so r.width alone would pass. In a box of 100, a
  // word of 140 is refused here.
  if (wrap && r.widestWord > box.x + eps) return false;
  return true;
}

float TextLayout::LineStart(TextAnchor alignment, bool rightToLeft, float lineWidth, float boxWidth) {
  // The remainder 0, 1 or 2 becomes a factor of 0, 0.5 or 1. With a box of 200 and a line of 120
  // the starts are 0, 40 and 80, and right-to-left text swaps the outer two. A line wider than its
  // box gets a negative start unless the factor is 0.
  float f = static_cast<float>(static_cast<int>(alignment) % 3) * 0.5f;
  if (rightToLeft) f = 1 - f;
  return (boxWidth - lineWidth) * f;
}

int TextLayout::BestFitSize(std::string_view text, TextSettings s, Vector2 box, bool wrap, int minSize, int maxSize) {
  if (maxSize < minSize) std::swap(maxSize, minSize);
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  int lo = minSize, hi = maxSize, best = minSize;
  fontcache::TrialScope trial;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    s.fontSize = static_cast<float>(mid);
    if (Fits(text, s, box, wrap)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace engine
