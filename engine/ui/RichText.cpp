/*
 * Turns marked-up text into a list of spans, each with a single look, and sprites as spans of
 * their own. Parse walks the characters and gathers text in a current span; ReadTag decides
 * whether a bracketed piece is a known tag. Open tags live in two counters (bold, italic) and two
 * stacks (colour, size), from which the look is rebuilt after a tag. Whatever is not recognised
 * stays in the output as written, so malformed markup never fails. Strip runs Parse and keeps the
 * text, while Escape relies on the noparse tag that Parse handles.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
  const char* name;
  Color color;
};
// Components run from 0 to 1, so 128 of 255 is written 0.502. "green" is the half-bright one; full
// green is "lime".
constexpr NamedColor kNames[] = {
    {"aqua", {0, 1, 1, 1}},           {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},           {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"cyan", {0, 1, 1, 1}},           {"darkblue", {0, 0, 0.627f, 1}},
    {"fuchsia", {1, 0, 1, 1}},        {"green", {0, 0.502f, 0, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}}, {"gray", {0.502f, 0.502f, 0.502f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}}, {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},        {"maroon", {0.502f, 0, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},      {"olive", {0.502f, 0.502f, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},    {"purple", {0.502f, 0, 0.502f, 1}},
    {"red", {1, 0, 0, 1}},            {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}}, {"white", {1, 1, 1, 1}},
    {"yellow", {1, 0.922f, 0.016f, 1}},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Strips quotes only when both ends carry the same one. The length test keeps a lone quote
// character from counting as a pair.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool ParseNumber(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole string must be consumed: "12x" reads as 12 but stops early, so it is rejected.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool IEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values, which non-ASCII bytes
  // can be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

enum class TagKind { None, Bold, BoldEnd, Italic, ItalicEnd, Color, ColorEnd, Size, SizeEnd, Sprite, Break };

// What ReadTag found. size is a factor when relative is set (1.5 for 150%) and an absolute size
// otherwise; spriteIndex stays -1 for a sprite given by name.
struct Tag {
  TagKind kind = TagKind::None;
  Color color;
  float size = 0;
  bool relative = false;
  std::string spriteName;
  int spriteIndex = -1;
};

// Reads the tag body between '<' and '>'; TagKind::None when it is not one we know.
Tag ReadTag(std::string_view body) {
  Tag t;
  std::string_view name = body, value;
  size_t eq = body.find('=');
  size_t sp = body.find(' ');
  // Splits at whichever comes first, '=' or a blank, so "color=red" gives "color" and "red", while
  // the '=' in a named sprite stays inside the value.
  if (eq != std::string_view::npos && (sp == std::string_view::npos || eq < sp)) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
  } else if (sp != std::string_view::npos) {
    name = body.substr(0, sp);
    value = body.substr(sp + 1);
  }
  // Tags without a value are matched here only. "color=" also lands here, matches nothing and is
  // shown as text, and "b=1" goes past and is not bold.
  if (value.empty()) {
    if (IEquals(name, "b")) t.kind = TagKind::Bold;
    else if (IEquals(name, "/b")) t.kind = TagKind::BoldEnd;
    else if (IEquals(name, "i")) t.kind = TagKind::Italic;
    else if (IEquals(name, "/i")) t.kind = TagKind::ItalicEnd;
    else if (IEquals(name, "/color")) t.kind = TagKind::ColorEnd;
    else if (IEquals(name, "/size")) t.kind = TagKind::SizeEnd;
    else if (IEquals(name, "br") || IEquals(name, "br/")) t.kind = TagKind::Break;
    return t;
  }
  if (IEquals(name, "color")) {
    if (RichText::ParseColor(Unquote(value), t.color)) t.kind = TagKind::Color;
  } else if (IEquals(name, "size")) {
    std::string_view v = Unquote(value);
    if (!v.empty() && v.back() == '%') {
      float pct = 0;
      // Zero, negative or unreadable sizes leave the kind at None, so the tag appears as text.
      if (ParseNumber(v.substr(0, v.size() - 1), pct) && pct > 0) {
        t.kind = TagKind::Size;
        t.relative = true;
        t.size = pct / 100.0f;
      }
    } else {
      // The suffix is cut only when something precedes it; a bare "px" goes on to fail as a
      // number.
      if (v.size() > 2 && (v.substr(v.size() - 2) == "px")) v = v.substr(0, v.size() - 2);
      float s = 0;
      if (ParseNumber(v, s) && s > 0) {
        t.kind = TagKind::Size;
        t.size = s;
      }
    }
  } else if (IEquals(name, "sprite")) {
    // <sprite=3> or <sprite name="X"> (body "sprite name=\"X\"" splits at the blank).
    if (body.size() > 7 && body[6] == '=') {
      int idx = -1;
      std::string_view v = Unquote(value);
      auto r = std::from_chars(v.data(), v.data() + v.size(), idx);
      if (r.ec == std::errc() && r.ptr == v.data() + v.size() && idx >= 0) {
        t.kind = TagKind::Sprite;
        t.spriteIndex = idx;
      }
    } else {
      std::string_view rest = value;
      size_t e = rest.find('=');
      if (e != std::string_view::npos && IEquals(rest.substr(0, e), "name")) {
        // Everything after the first '=' is taken as the name, so no further attribute is split
        // off.
        std::string_view v = Unquote(rest.substr(e + 1));
        if (!v.empty()) {
          t.kind = TagKind::Sprite;
          t.spriteName = std::string(v);
        }
      }
    }
  }
  return t;
}

}  // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
  if (v.empty()) return false;
  if (v.front() == '#') {
    std::string_view h = v.substr(1);
    int d[8];
    // Stops at eight digits to stay inside d. A longer string is then refused by the length checks
    // below.
    for (size_t i = 0; i < h.size() && i < 8; ++i) {
      d[i] = Hex(h[i]);
      if (d[i] < 0) return false;
    }
    if (h.size() == 3 || h.size() == 4) {
      float c[4] = {1, 1, 1, 1};
      // Multiplying by 17 repeats the digit: 8 becomes 136, the same as hex 88, and f becomes 255.
      // Alpha stays 1 when only three digits are given.
      for (size_t i = 0; i < h.size(); ++i) c[i] = static_cast<float>(d[i] * 17) / 255.0f;
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
    if (h.size() == 6 || h.size() == 8) {
      float c[4] = {1, 1, 1, 1};
      // Two digits make one component: "80" is 8 * 16 + 0 = 128, about 0.502.
      for (size_t i = 0; i < h.size() / 2; ++i) c[i] = static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.0f;
      out = {c[0], c[1], c[2], c[3]};
      return true;
    }
    return false;
  }
  for (const auto& n : kNames)
    if (IEquals(v, n.name)) {
      out = n.color;
      return true;
    }
  return false;
}

std::vector<RichTextSpan> RichText::Parse(std::string_view text, bool rich) {
  std::vector<RichTextSpan> out;
  if (!rich) {
    if (!text.empty()) {
      RichTextSpan s;
      s.text = std::string(text);
      out.push_back(std::move(s));
    }
    return out;
  }
  std::vector<Color> colors;
  std::vector<std::pair<bool, float>> sizes;  // (relative, value)
  int bold = 0, italic = 0;
  RichTextSpan cur;
  // Builds the look from all tags still open, so closing one brings back the enclosing look
  // without storing it.
  auto look = [&] {
    RichTextSpan s;
    if (!colors.empty()) s.color = colors.back();
    // Goes from the outermost tag inwards. Percentages multiply, and an absolute size discards the
    // scale gathered so far: 150%, then 20, then 50% ends as size 20 with scale 0.5.
    for (auto& [rel, v] : sizes) {
      if (rel) s.sizeScale *= v;
      else {
        s.size = v;
        s.sizeScale = 1;
      }
    }
    s.bold = bold > 0;
    s.italic = italic > 0;
    return s;
  };
  auto flush = [&] {
    if (cur.text.empty()) return;
    // Joins neighbours of the same look, so "a<b></b>b" comes out as one span. Text is never
    // joined to a sprite span.
    if (!out.empty() && !out.back().isSprite && out.back().SameLook(cur)) out.back().text += cur.text;
    else out.push_back(cur);
    cur.text.clear();
  };
  cur = look();
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '<') {
      size_t close = text.find('>', i + 1);
      // Another '<' before the next '>' means this one opens no tag: in "a < b <b>x" the first is
      // plain text and the second starts the bold tag.
      size_t reopen = text.find('<', i + 1);
      if (close != std::string_view::npos && IEquals(text.substr(i + 1, close - i - 1), "noparse")) {
        // Everything up to </noparse> (or the end) is text as written.
        size_t start = close + 1, end = text.size(), after = text.size();
        // Compares the 10 characters of the closing tag at each position, because a plain find
        // would miss other letter cases.
        for (size_t k = start; k + 10 <= text.size(); ++k)
          if (IEquals(text.substr(k, 10), "</noparse>")) {
            end = k;
            after = k + 10;
            break;
          }
        // No flush is needed, since the literal text has the look already in force.
        cur.text += std::string(text.substr(start, end - start));
        i = after;
        continue;
      }
      if (close != std::string_view::npos && (reopen == std::string_view::npos || close < reopen)) {
        Tag t = ReadTag(text.substr(i + 1, close - i - 1));
        if (t.kind != TagKind::None) {
          // Text gathered so far must go out before the tag changes the look, or it would take on
          // the new one.
          flush();
          switch (t.kind) {
            case TagKind::Bold: ++bold; break;
            // A closing tag with nothing open changes nothing, but it is still removed from the
            // text.
            case TagKind::BoldEnd: if (bold > 0) --bold; break;
            case TagKind::Italic: ++italic; break;
            case TagKind::ItalicEnd: if (italic > 0) --italic; break;
            case TagKind::Color: colors.push_back(t.color); break;
            case TagKind::ColorEnd: if (!colors.empty()) colors.pop_back(); break;
            case TagKind::Size: sizes.push_back({t.relative, t.size}); break;
            case TagKind::SizeEnd: if (!sizes.empty()) sizes.pop_back(); break;
            case TagKind::Break: cur.text += '\n'; break;
            case TagKind::Sprite: {
              // The sprite takes the colour, size and style in force at its position.
              RichTextSpan s = look();
              s.isSprite = true;
              s.spriteName = t.spriteName;
              s.spriteIndex = t.spriteIndex;
              out.push_back(std::move(s));
              break;
            }
            case TagKind::None: break;
          }
          if (t.kind != TagKind::Break) {
            std::string keep = std::move(cur.text);
            cur = look();
            cur.text = std::move(keep);
          }
          i = close + 1;
          continue;
        }
      }
    }
    // An unrecognised '<' also ends up here. Only that one character is consumed, so a real tag
    // further on is still found.
    cur.text += c;
    ++i;
  }
  flush();
  return out;
}

std::string RichText::Escape(std::string_view text) {
  std::string s;
  for (char c : text) {
    // Wraps each '<' separately, so even a "</noparse>" in the input cannot end the literal
    // stretch early: its '<' is wrapped and "/noparse>" follows as ordinary text.
    if (c == '<') s += "<noparse><</noparse>";
    else s += c;
  }
  return s;
}

std::string RichText::Strip(std::string_view text) {
  std::string s;
  // Line break tags survive as newlines and unknown tags as written; sprites leave nothing behind.
  for (auto& span : Parse(text, true))
    if (!span.isSprite) s += span.text;
  return s;
}

}  // namespace engine
