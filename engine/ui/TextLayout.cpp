#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Utf8.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FontCache.h"

namespace engine {

namespace {

using utf8::CodepointLength;
using utf8::CountCodepoints;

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
  bool bold = false, italic = false;
};

SizedFont FontFor(const TextSettings& s, const RichTextSpan& span) {
  SizedFont f;
  f.size = (span.size ? *span.size : s.fontSize) * span.sizeScale;
  if (!(f.size > 0)) f.size = 1;
  int px = std::max(1, static_cast<int>(std::lround(f.size)));
  f.k = f.size / static_cast<float>(px);
  FontStyle st = Combine(s.style, span.bold, span.italic);
  f.bold = st == FontStyle::Bold || st == FontStyle::BoldAndItalic;
  f.italic = st == FontStyle::Italic || st == FontStyle::BoldAndItalic;
  f.font = fontcache::Get(s.font, st, px);
  return f;
}

float TextWidth(const SizedFont& f, std::string_view text) {
  if (text.empty()) return 0;
  if (f.font) {
    int w = 0, h = 0;
    std::string t(text);
    if (TTF_SizeUTF8(f.font, t.c_str(), &w, &h) == 0) return static_cast<float>(w) * f.k;
  }
  return 0.55f * f.size * static_cast<float>(CountCodepoints(text));
}

float LineSkip(const SizedFont& f) {
  return f.font ? static_cast<float>(TTF_FontLineSkip(f.font)) * f.k : 1.2f * f.size;
}

float Ascent(const SizedFont& f) { return f.font ? static_cast<float>(TTF_FontAscent(f.font)) * f.k : 0.95f * f.size; }

enum class TokenKind { Word, Space, Newline, Sprite };
struct Token {
  TokenKind kind;
  size_t span;
  std::string text;
};

std::vector<Token> Tokenize(const std::vector<RichTextSpan>& spans) {
  std::vector<Token> out;
  for (size_t si = 0; si < spans.size(); ++si) {
    const auto& sp = spans[si];
    if (sp.isSprite) {
      out.push_back({TokenKind::Sprite, si, {}});
      continue;
    }
    const std::string& t = sp.text;
    size_t i = 0;
    while (i < t.size()) {
      char c = t[i];
      if (c == '\n') {
        out.push_back({TokenKind::Newline, si, {}});
        ++i;
      } else if (c == '\r') {
        ++i;
      } else if (c == ' ' || c == '\t') {
        size_t j = i;
        while (j < t.size() && (t[j] == ' ' || t[j] == '\t')) ++j;
        out.push_back({TokenKind::Space, si, std::string(j - i, ' ')});
        i = j;
      } else {
        size_t j = i;
        while (j < t.size() && t[j] != ' ' && t[j] != '\t' && t[j] != '\n' && t[j] != '\r') ++j;
        out.push_back({TokenKind::Word, si, t.substr(i, j - i)});
        i = j;
      }
    }
  }
  return out;
}

std::string SpriteFor(const TextSettings& s, const RichTextSpan& span) {
  if (!span.spriteName.empty()) return span.spriteName;
  if (span.spriteIndex >= 0 && static_cast<size_t>(span.spriteIndex) < s.sprites.size())
    return s.sprites[static_cast<size_t>(span.spriteIndex)];
  return {};
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& s) {
  TextLayoutResult r;
  r.spans = RichText::Parse(text, s.richText);
  std::vector<SizedFont> fonts;
  fonts.reserve(r.spans.size());
  for (auto& sp : r.spans) fonts.push_back(FontFor(s, sp));
  RichTextSpan plain;
  SizedFont baseFont = FontFor(s, plain);

  const float wrap = s.wrapWidth;
  const float eps = 0.01f;
  TextLine line;
  float x = 0;
  std::vector<std::pair<const Token*, float>> pendingSpaces;
  float pendingW = 0;
  bool hasContent = false;

  auto place = [&](size_t span, const std::string& txt, const std::string& sprite, float w) {
    const SizedFont& f = fonts[span];
    if (!line.pieces.empty() && sprite.empty() && line.pieces.back().sprite.empty() && line.pieces.back().span == span &&
        !txt.empty()) {
      line.pieces.back().text += txt;
      line.pieces.back().width += w;
    } else {
      TextPiece p;
      p.span = span;
      p.text = txt;
      p.sprite = sprite;
      p.x = x;
      p.width = w;
      p.fontSize = f.size;
      p.bold = f.bold;
      p.italic = f.italic;
      line.pieces.push_back(std::move(p));
    }
    x += w;
  };
  auto finishLine = [&] {
    line.width = x;
    float h = 0, asc = 0;
    for (auto& p : line.pieces) {
      h = std::max(h, LineSkip(fonts[p.span]));
      asc = std::max(asc, Ascent(fonts[p.span]));
    }
    if (line.pieces.empty()) {
      h = LineSkip(baseFont);
      asc = Ascent(baseFont);
    }
    line.height = h * s.lineSpacing;
    line.ascent = asc;
    line.top = r.height;
    r.height += line.height;
    r.width = std::max(r.width, line.width);
    r.lines.push_back(std::move(line));
    line = TextLine{};
    x = 0;
    pendingSpaces.clear();
    pendingW = 0;
    hasContent = false;
  };
  auto flushSpaces = [&] {
    for (auto& [t, w] : pendingSpaces) place(t->span, t->text, {}, w);
    pendingSpaces.clear();
    pendingW = 0;
  };

  auto tokens = Tokenize(r.spans);
  for (const Token& t : tokens) {
    if (t.kind == TokenKind::Newline) {
      finishLine();
      continue;
    }
    if (t.kind == TokenKind::Space) {
      float w = TextWidth(fonts[t.span], t.text);
      pendingSpaces.push_back({&t, w});
      pendingW += w;
      continue;
    }
    std::string sprite;
    float w = 0;
    if (t.kind == TokenKind::Sprite) {
      sprite = SpriteFor(s, r.spans[t.span]);
      const SizedFont& f = fonts[t.span];
      float h = f.size;
      if (!sprite.empty()) {
        const Sprite& spr = SpriteLibrary::Get(sprite);
        w = spr.height > 0 ? h * static_cast<float>(spr.width) / static_cast<float>(spr.height) : h;
      } else {
        w = h;
      }
    } else {
      w = TextWidth(fonts[t.span], t.text);
      r.widestWord = std::max(r.widestWord, w);
    }
    if (wrap > 0 && hasContent && x + pendingW + w > wrap + eps) {
      finishLine();
    } else {
      flushSpaces();
    }
    if (t.kind == TokenKind::Word && wrap > 0 && x + w > wrap + eps) {
      // A word longer than a line breaks between characters.
      const std::string& word = t.text;
      size_t i = 0;
      while (i < word.size()) {
        size_t j = i + CodepointLength(static_cast<unsigned char>(word[i]));
        size_t best = std::min(j, word.size());
        float bestW = TextWidth(fonts[t.span], std::string_view(word).substr(i, best - i));
        while (best < word.size()) {
          size_t next = best + CodepointLength(static_cast<unsigned char>(word[best]));
          next = std::min(next, word.size());
          float nw = TextWidth(fonts[t.span], std::string_view(word).substr(i, next - i));
          if (x + nw > wrap + eps) break;
          best = next;
          bestW = nw;
        }
        if (hasContent && x + bestW > wrap + eps) {
          finishLine();
          continue;
        }
        place(t.span, word.substr(i, best - i), {}, bestW);
        hasContent = true;
        i = best;
        if (i < word.size()) finishLine();
      }
      continue;
    }
    place(t.span, t.kind == TokenKind::Word ? t.text : std::string(), sprite, w);
    hasContent = true;
  }
  if (hasContent || !line.pieces.empty() || r.lines.empty() || !tokens.empty()) finishLine();
  if (tokens.empty()) {
    // An empty text has no height, so fitters and layout give it no room.
    r.lines.clear();
    r.width = r.height = 0;
  }
  return r;
}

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
  if (wrap && r.widestWord > box.x + eps) return false;
  return true;
}

int TextLayout::BestFitSize(std::string_view text, TextSettings s, Vector2 box, bool wrap, int minSize, int maxSize) {
  if (maxSize < minSize) std::swap(maxSize, minSize);
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  int lo = minSize, hi = maxSize, best = minSize;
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
