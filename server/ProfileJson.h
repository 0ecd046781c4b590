// The server's JSON rules (Converter.h) applied straight between text and records, without a
// document tree in between: the in-process server reads and writes the whole profile on every
// request, and this keeps that well under a tenth of a millisecond.
//
//   UserData profile;
//   std::string error;
//   if (!ProfileJson::Read(text, profile, &error)) ...;   // same result as Converter::Read
//   std::string text = ProfileJson::Write(profile);      // same bytes as Converter::Write
//
// Reading follows Converter exactly (keys exact first, then ignoring case; unknown keys
// skipped; absent keys keep defaults; enumerations by number or name; null keeps a record's
// or text's default and empties an optional), and refuses what its parser refuses: malformed
// JSON, control characters or broken UTF-8 in texts, lone surrogates, trailing characters.
// It also refuses nesting deeper than 512, which the tree parser would follow until the stack
// runs out. Fields of type Json and types with a JsonCodec go through Converter for their own
// span. Writing gives Converter::Write's bytes.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "server/Converter.h"

namespace profile_json_detail {

using converter_detail::EqualsIgnoreCase;
using converter_detail::IsOptional;
using converter_detail::IsStringMap;
using converter_detail::IsVector;

constexpr int kMaxDepth = Converter::kMaxDepth;

// Where a value sits ("Wallet.MoneyAmount", "PaymentsData[2].PaymentTime"), built into text
// only for an error message.
struct Path {
  const Path* parent = nullptr;
  std::string_view name;
  long index = -1;  // a list entry when >= 0
  std::string Str() const;
};

// A position in the text being read. Every error throws ConverterError.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  void SkipWs() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool AtEnd() const { return p_ >= end_; }
  // The next character after white space ('\0' at the end).
  char Peek() {
    SkipWs();
    return p_ < end_ ? *p_ : '\0';
  }
  bool Consume(char c) {
    if (Peek() != c) return false;
    ++p_;
    return true;
  }
  void Expect(char c) {
    if (!Consume(c)) Syntax(std::string("expected '") + c + "'");
  }
  [[noreturn]] void Syntax(const std::string& what) const;
  [[noreturn]] static void Type(const Path& path, std::string_view what) { converter_detail::Fail(path.Str(), what); }

  bool Literal(std::string_view word);
  // A text value; `out` gets its decoded bytes.
  void String(std::string& out);
  // The raw text of a number, checked against the JSON grammar.
  std::string_view Number();
  // Skips one value of any kind, checking it.
  void Skip(int depth);
  // The text of the next value, skipped and checked.
  std::string_view Span(int depth) {
    SkipWs();
    const char* start = p_;
    Skip(depth);
    return std::string_view(start, static_cast<size_t>(p_ - start));
  }

 private:
  uint32_t Hex4();

  const char* begin_;
  const char* p_;
  const char* end_;
  std::string scratch_;  // texts that are skipped
};

// One number, in the form the tree parser gives it.
struct NumberValue {
  enum class Kind { Signed, Unsigned, Float } kind = Kind::Signed;
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
};
NumberValue ParseNumber(std::string_view text);

template <class T>
void ReadInteger(Cursor& c, T& out, const Path& path) {
  if (c.Peek() != '-' && (c.Peek() < '0' || c.Peek() > '9')) Cursor::Type(path, "expected an integer");
  NumberValue n = ParseNumber(c.Number());
  using L = std::numeric_limits<T>;
  if (n.kind == NumberValue::Kind::Unsigned) {
    if (n.u > static_cast<uint64_t>(L::max())) Cursor::Type(path, "integer out of range");
    out = static_cast<T>(n.u);
  } else if (n.kind == NumberValue::Kind::Signed) {
    if constexpr (std::is_unsigned_v<T>) {
      if (n.i < 0 || static_cast<uint64_t>(n.i) > static_cast<uint64_t>(L::max())) Cursor::Type(path, "integer out of range");
    } else {
      if (n.i < static_cast<int64_t>(L::min()) || n.i > static_cast<int64_t>(L::max()))
        Cursor::Type(path, "integer out of range");
    }
    out = static_cast<T>(n.i);
  } else {
    if (!std::isfinite(n.d) || n.d != std::floor(n.d)) Cursor::Type(path, "expected an integer");
    if (n.d < static_cast<double>(L::min()) || n.d > static_cast<double>(L::max())) Cursor::Type(path, "integer out of range");
    out = static_cast<T>(n.d);
  }
}

template <class T>
void ReadValue(Cursor& c, T& out, const Path& path, int depth);

struct NameCollector {
  std::vector<std::string_view>& names;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view name, F&, engine::XmlLayout = {}) {
    names.push_back(name);
  }
};

// The names of a record's fields in declaration order, gathered once per type.
template <class T>
const std::vector<std::string_view>& FieldNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    NameCollector collect{n};
    T probe{};
    probe.Fields(collect);
    return n;
  }();
  return names;
}

// Reads the next value into field number `want` of the record it visits.
struct FieldReader {
  size_t want;
  size_t at;
  Cursor& c;
  const Path& path;
  int depth;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view name, F& field, engine::XmlLayout = {}) {
    if (at++ == want) ReadValue(c, field, Path{&path, name, -1}, depth);
  }
};

template <class T>
void ReadField(T& record, size_t index, Cursor& c, const Path& path, int depth) {
  FieldReader one{index, 0, c, path, depth};
  record.Fields(one);
}

template <class T>
void ReadRecord(Cursor& c, T& out, const Path& path, int depth) {
  const std::vector<std::string_view>& names = FieldNames<T>();
  // Per field: 0 not read, 1 read from a key that matched ignoring case, 2 read from its own key.
  uint8_t small[64] = {};
  std::vector<uint8_t> large(names.size() > 64 ? names.size() : 0, 0);
  uint8_t* state = names.size() > 64 ? large.data() : small;
  c.Expect('{');
  if (c.Consume('}')) return;
  std::string key;
  for (;;) {
    if (c.Peek() != '"') c.Syntax("expected a key");
    c.String(key);
    c.Expect(':');
    size_t exact = names.size(), loose = names.size();
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == key) {
        exact = i;
        break;
      }
      if (loose == names.size() && EqualsIgnoreCase(names[i], key)) loose = i;
    }
    if (exact < names.size()) {
      state[exact] = 2;
      ReadField(out, exact, c, path, depth + 1);
    } else if (loose < names.size() && state[loose] == 0) {
      state[loose] = 1;
      ReadField(out, loose, c, path, depth + 1);
    } else {
      c.Skip(depth + 1);
    }
    if (c.Consume(',')) continue;
    c.Expect('}');
    return;
  }
}

template <class T>
void ReadValue(Cursor& c, T& out, const Path& path, int depth) {
  if (depth > kMaxDepth) c.Syntax("nested too deep");
  const char next = c.Peek();
  if constexpr (HasJsonCodec<T> || std::is_same_v<T, Json>) {
    std::string_view span = c.Span(depth);
    Json j = Json::parse(span.begin(), span.end());
    if constexpr (std::is_same_v<T, Json>)
      out = std::move(j);
    else
      JsonCodec<T>::Read(j, out, path.Str());
  } else if constexpr (std::is_same_v<T, bool>) {
    if (c.Literal("true"))
      out = true;
    else if (c.Literal("false"))
      out = false;
    else
      Cursor::Type(path, "expected true or false");
  } else if constexpr (std::is_enum_v<T>) {
    if (next == '"') {
      std::string s;
      c.String(s);
      if constexpr (engine::EnumNames<T>::defined) {
        for (const auto& [value, name] : engine::EnumNames<T>::table)
          if (EqualsIgnoreCase(name, s)) {
            out = value;
            return;
          }
      }
      Cursor::Type(path, "unknown value \"" + s + "\"");
    }
    std::underlying_type_t<T> u{};
    ReadInteger(c, u, path);
    out = static_cast<T>(u);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(c, out, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (next != '-' && (next < '0' || next > '9')) Cursor::Type(path, "expected a number");
    NumberValue n = ParseNumber(c.Number());
    const double d = n.kind == NumberValue::Kind::Float      ? n.d
                     : n.kind == NumberValue::Kind::Unsigned ? static_cast<double>(n.u)
                                                             : static_cast<double>(n.i);
    out = static_cast<T>(d);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (c.Literal("null")) return;
    if (next != '"') Cursor::Type(path, "expected a text");
    c.String(out);
  } else if constexpr (IsOptional<T>::value) {
    if (c.Literal("null")) {
      out.reset();
      return;
    }
    typename T::value_type v{};
    ReadValue(c, v, path, depth);
    out = std::move(v);
  } else if constexpr (IsVector<T>::value) {
    if (c.Literal("null")) return;
    if (next != '[') Cursor::Type(path, "expected a list");
    c.Expect('[');
    out.clear();
    if (c.Consume(']')) return;
    for (size_t i = 0;; ++i) {
      typename T::value_type v{};
      ReadValue(c, v, Path{&path, {}, static_cast<long>(i)}, depth + 1);
      out.push_back(std::move(v));
      if (c.Consume(',')) continue;
      c.Expect(']');
      return;
    }
  } else if constexpr (IsStringMap<T>::value) {
    if (c.Literal("null")) return;
    if (next != '{') Cursor::Type(path, "expected an object");
    c.Expect('{');
    out.clear();
    if (c.Consume('}')) return;
    std::string key;
    for (;;) {
      if (c.Peek() != '"') c.Syntax("expected a key");
      c.String(key);
      c.Expect(':');
      typename T::mapped_type v{};
      ReadValue(c, v, Path{&path, key, -1}, depth + 1);
      out[key] = std::move(v);
      if (c.Consume(',')) continue;
      c.Expect('}');
      return;
    }
  } else if constexpr (engine::HasFields<T>) {
    if (c.Literal("null")) return;
    if (next != '{') Cursor::Type(path, "expected an object");
    ReadRecord(c, out, path, depth);
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON rules");
  }
}

void WriteString(std::string& out, std::string_view s);
void WriteFloat(std::string& out, float f);
void WriteDouble(std::string& out, double d);

template <class T>
void WriteInteger(std::string& out, T v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

template <class T>
void WriteValue(std::string& out, const T& value);

struct FieldWriter {
  std::string& out;
  bool first = true;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view name, const F& field, engine::XmlLayout = {}) {
    if (!first) out += ',';
    first = false;
    WriteString(out, name);
    out += ':';
    WriteValue(out, field);
  }
};

template <class T>
void WriteValue(std::string& out, const T& value) {
  if constexpr (HasJsonCodec<T>) {
    out += Converter::Dump(JsonCodec<T>::Write(value));
  } else if constexpr (std::is_same_v<T, Json>) {
    out += Converter::Dump(value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    WriteInteger(out, static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (std::is_integral_v<T>) {
    WriteInteger(out, value);
  } else if constexpr (std::is_same_v<T, float>) {
    WriteFloat(out, value);
  } else if constexpr (std::is_floating_point_v<T>) {
    WriteDouble(out, static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    WriteString(out, value);
  } else if constexpr (IsOptional<T>::value) {
    if (value)
      WriteValue(out, *value);
    else
      out += "null";
  } else if constexpr (IsVector<T>::value) {
    out += '[';
    bool first = true;
    for (const auto& e : value) {
      if (!first) out += ',';
      first = false;
      WriteValue(out, e);
    }
    out += ']';
  } else if constexpr (IsStringMap<T>::value) {
    out += '{';
    bool first = true;
    for (const auto& [k, v] : value) {
      if (!first) out += ',';
      first = false;
      WriteString(out, k);
      out += ':';
      WriteValue(out, v);
    }
    out += '}';
  } else if constexpr (engine::HasFields<T>) {
    out += '{';
    FieldWriter w{out};
    // Fields is declared non-const on records; writing does not change the record.
    const_cast<T&>(value).Fields(w);
    out += '}';
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON rules");
  }
}

}  // namespace profile_json_detail

class ProfileJson {
 public:
  // False (with `error`, `out` partly read) when the text is not JSON or does not fit T.
  template <class T>
  static bool Read(std::string_view text, T& out, std::string* error = nullptr) {
    using namespace profile_json_detail;
    try {
      Cursor c(text);
      if constexpr (engine::HasFields<T>) {
        const char next = c.Peek();
        if (next != '{') {
          // Converter parses first, so a text that is not JSON is reported as such.
          if (next == '\0') c.Syntax("no value");
          c.Span(0);
          c.SkipWs();
          if (!c.AtEnd()) c.Syntax("characters after the value");
          Cursor::Type(Path{}, "expected an object");
        }
      }
      ReadValue(c, out, Path{}, 0);
      c.SkipWs();
      if (!c.AtEnd()) c.Syntax("characters after the value");
      return true;
    } catch (const Json::exception& e) {
      if (error) *error = std::string("not JSON: ") + e.what();
    } catch (const ConverterError& e) {
      if (error) *error = e.what();
    }
    return false;
  }

  template <class T>
  static std::string Write(const T& value) {
    std::string out;
    out.reserve(4096);
    profile_json_detail::WriteValue(out, value);
    return out;
  }
};
