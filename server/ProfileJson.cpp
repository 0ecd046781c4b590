/*
 * Holds the non-template half of the direct JSON reader and writer: a cursor that walks the text
 * once, checking grammar and UTF-8 as it goes, and the routines that write texts and
 * floating-point numbers. The cursor's methods share one position and move it past what they
 * accept, while a failure throws ConverterError with the byte offset. Text escapes are decoded
 * while reading and put back while writing. Where exact output rules matter, the writers hand over
 * to Converter::Dump so that the bytes agree.
 */
#include "server/ProfileJson.h"

#include <cstdlib>

namespace profile_json_detail {

// Parent links run from the value up to the root, so they are collected and then walked backwards.
// The root has neither name nor index and adds nothing; an index attaches without a dot.
std::string Path::Str() const {
  std::vector<const Path*> chain;
  for (const Path* p = this; p; p = p->parent) chain.push_back(p);
  std::string s;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Path& p = **it;
    if (p.index >= 0) {
      s += "[" + std::to_string(p.index) + "]";
    } else if (!p.name.empty()) {
      if (!s.empty()) s += '.';
      s += p.name;
    }
  }
  return s;
}

void Cursor::Syntax(const std::string& what) const {
  throw ConverterError("not JSON: " + what + " at byte " + std::to_string(p_ - begin_));
}

// On a mismatch only white space has been consumed, so callers can try one word after another.
// What follows the word is not checked here: in "nullx" the x is refused by the caller's next
// Expect or end test.
bool Cursor::Literal(std::string_view word) {
  SkipWs();
  if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
  p_ += word.size();
  return true;
}

// Builds the value from the highest digit down: "20AC" goes through 0x2, 0x20 and 0x20A to 0x20AC.
uint32_t Cursor::Hex4() {
  if (end_ - p_ < 4) Syntax("a \\u escape cut short");
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) {
    const char ch = *p_++;
    v <<= 4;
    if (ch >= '0' && ch <= '9')
      v |= static_cast<uint32_t>(ch - '0');
    else if (ch >= 'a' && ch <= 'f')
      v |= static_cast<uint32_t>(ch - 'a' + 10);
    else if (ch >= 'A' && ch <= 'F')
      v |= static_cast<uint32_t>(ch - 'A' + 10);
    else
      Syntax("a \\u escape that is not hexadecimal");
  }
  return v;
}

namespace {

// Does not check for surrogates; String has joined or refused them before calling. For example,
// 0x20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at `p` (lead byte 0x80 or above), 0 when it
// is not one: no overlong forms, no surrogates, nothing above U+10FFFF.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  // The bound is tested before the byte is read, so a sequence cut off by the end of the text
  // yields 0. The narrower ranges for the second byte are what exclude overlong forms (after E0
  // and F0), surrogates (after ED) and values above U+10FFFF (after F4).
  auto cont = [&](size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
    return p + i < end && p[i] >= lo && p[i] <= hi;
  };
  const unsigned char b = p[0];
  if (b >= 0xC2 && b <= 0xDF) return cont(1) ? 2 : 0;
  if (b == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (b == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (b == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (b >= 0xF1 && b <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (b == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

}  // namespace

void Cursor::String(std::string& out) {
  SkipWs();
  if (p_ >= end_ || *p_ != '"') Syntax("expected a text");
  ++p_;
  out.clear();
  // Start of the plain bytes not yet copied; they are appended in one go at the next escape or at
  // the closing quote.
  const char* run = p_;
  for (;;) {
    if (p_ >= end_) Syntax("a text without its closing quote");
    const unsigned char ch = static_cast<unsigned char>(*p_);
    if (ch == '"') {
      out.append(run, p_);
      ++p_;
      return;
    }
    if (ch == '\\') {
      out.append(run, p_);
      ++p_;
      if (p_ >= end_) Syntax("an escape cut short");
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = Hex4();
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Syntax("a lone surrogate");
            p_ += 2;
            const uint32_t lo = Hex4();
            if (lo < 0xDC00 || lo > 0xDFFF) Syntax("a lone surrogate");
            // Each half carries ten bits. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            Syntax("a lone surrogate");
          }
          AppendUtf8(out, cp);
          break;
        }
        default: Syntax("an unknown escape");
      }
      // The escape's source characters must not be copied, so the next run starts after them.
      run = p_;
      continue;
    }
    if (ch < 0x20) Syntax("a control character in a text");
    if (ch < 0x80) {
      ++p_;
      continue;
    }
    const size_t n = Utf8Length(reinterpret_cast<const unsigned char*>(p_), reinterpret_cast<const unsigned char*>(end_));
    if (n == 0) Syntax("broken UTF-8 in a text");
    p_ += n;
  }
}

std::string_view Cursor::Number() {
  SkipWs();
  const char* start = p_;
  auto digit = [&] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
  if (p_ < end_ && *p_ == '-') ++p_;
  if (!digit()) Syntax("a number without digits");
  // A leading zero ends the integer part, so "012" stops after the 0 and the caller then trips
  // over the 1.
  if (*p_ == '0') {
    ++p_;
  } else {
    while (digit()) ++p_;
  }
  if (p_ < end_ && *p_ == '.') {
    ++p_;
    if (!digit()) Syntax("a number without digits after its point");
    while (digit()) ++p_;
  }
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (!digit()) Syntax("a number without exponent digits");
    while (digit()) ++p_;
  }
  return std::string_view(start, static_cast<size_t>(p_ - start));
}

// Expects non-empty text already checked by Cursor::Number. "5" becomes Unsigned, "-5" Signed and
// "5.0" Float, which ReadInteger still accepts as 5. 18446744073709551616 overflows from_chars and
// falls through to Float.
NumberValue ParseNumber(std::string_view text) {
  NumberValue n;
  const char* b = text.data();
  const char* e = text.data() + text.size();
  if (text.find_first_of(".eE") == std::string_view::npos) {
    if (text.front() == '-') {
      auto r = std::from_chars(b, e, n.i);
      if (r.ec == std::errc() && r.ptr == e) {
        n.kind = NumberValue::Kind::Signed;
        return n;
      }
    } else {
      auto r = std::from_chars(b, e, n.u);
      if (r.ec == std::errc() && r.ptr == e) {
        n.kind = NumberValue::Kind::Unsigned;
        return n;
      }
    }
  }
  // Fractions, exponents and integers too large for 64 bits are read as the tree parser
  // reads them: as a double.
  n.kind = NumberValue::Kind::Float;
  // The view points into the middle of a larger text, while strtod needs a terminated string,
  // hence the copy.
  n.d = std::strtod(std::string(text).c_str(), nullptr);
  return n;
}

// Recurses with the same grammar checks as reading, so broken JSON under an unknown key is still
// an error. After a comma another key or value is required, which refuses a trailing comma.
void Cursor::Skip(int depth) {
  if (depth > kMaxDepth) Syntax("nested too deep");
  const char next = Peek();
  if (next == '"') {
    String(scratch_);
  } else if (next == '{') {
    ++p_;
    if (Consume('}')) return;
    std::string key;
    for (;;) {
      if (Peek() != '"') Syntax("expected a key");
      String(key);
      Expect(':');
      Skip(depth + 1);
      if (Consume(',')) continue;
      Expect('}');
      return;
    }
  } else if (next == '[') {
    ++p_;
    if (Consume(']')) return;
    for (;;) {
      Skip(depth + 1);
      if (Consume(',')) continue;
      Expect(']');
      return;
    }
  } else if (next == '-' || (next >= '0' && next <= '9')) {
    Number();
  } else if (!Literal("true") && !Literal("false") && !Literal("null")) {
    Syntax(next == '\0' ? "no value" : "an unexpected character");
  }
}

void WriteString(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  // Remembers where this text begins, so that a broken byte found late can still discard
  // everything written for it.
  const size_t mark = out.size();
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  const auto* run = p;
  while (p < end) {
    const unsigned char ch = *p;
    if (ch >= 0x20 && ch < 0x80 && ch != '"' && ch != '\\') {
      ++p;
      continue;
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
    if (ch >= 0x80) {
      const size_t n = Utf8Length(p, end);
      if (n == 0) {
        // Broken UTF-8: the tree writer's replacement rules, for the whole text.
        out.resize(mark);
        // Dump supplies both quotes as well, so this path returns without reaching the closing one
        // below.
        out += Converter::Dump(Json(std::string(s)));
        return;
      }
      out.append(reinterpret_cast<const char*>(p), n);
      p += n;
    } else {
      switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          // Remaining control characters take the four-digit form; 0x1F picks the digits 1 and f.
          out += "\\u00";
          out += hex[ch >> 4];
          out += hex[ch & 0xF];
      }
      ++p;
    }
    // Both branches have already written their bytes, so the next run begins behind them.
    run = p;
  }
  out.append(reinterpret_cast<const char*>(run), static_cast<size_t>(p - run));
  out += '"';
}

// Goes through FloatToJson because widening the float directly would print digits it never had,
// 9.989999771118164 for 9.99.
void WriteFloat(std::string& out, float f) { out += Converter::Dump(converter_detail::FloatToJson(f)); }

void WriteDouble(std::string& out, double d) { out += Converter::Dump(std::isfinite(d) ? Json(d) : Json(0.0)); }

}  // namespace profile_json_detail
