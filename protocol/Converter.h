// The server's JSON rules, over the records' field declarations (engine/io/Fields.h): one
// codec for every answer, every stored profile and every embedded list.
//
// Reading (every answer, every re-reading of an answer's Content, the stored profile):
// a key matches a field of the same name, exactly first and then ignoring letter case; unknown
// keys are ignored; absent keys keep the record's defaults; an enumeration is read from its
// number or its member name; an nlohmann::ordered_json field keeps the value as it came;
// strings are never turned into anything else. A value of the wrong type is an error that
// names its path ("Wallet.MoneyAmount: expected an integer").
//
// Writing: fields in declaration order, absent optionals as null, nothing omitted,
// enumerations as numbers, floats in their shortest form (9.99, not 9.989999771118164).
//
// A text is read in one pass by RapidJSON's reader into a flat list of tokens (JsonTokens);
// records are read from the tokens. A document tree (Json) is turned into the same tokens, so a
// tree and a text are read by the same rules. Nothing is nested deeper than kMaxDepth on any
// path, and no text longer than kMaxTextBytes is read. Writing goes straight from records to
// text through RapidJSON's writer (JsonWriter). Nothing is kept between calls: the same value
// always writes the same bytes.
//
// Records whose JSON keys differ from their XML names test `IsJsonVisitor<V>` in Fields.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Fields.h"

using Json = nlohmann::ordered_json;

// A JSON text that does not fit the record it is read into.
class ConverterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Visitors of the converter carry this tag; Fields may test it to give JSON names.
template <class V>
concept IsJsonVisitor = requires {
  V::kJsonNames;
};

// Extension point for types without field declarations (polymorphic trees and the like):
//   template <> struct JsonCodec<T> {
//     static void Read(const Json& j, T& out, const std::string& path);  // throw ConverterError
//     static Json Write(const T& value);
//   };
template <class T>
struct JsonCodec;
template <class T>
concept HasJsonCodec = requires(const Json& j, T& t, const std::string& p) {
  JsonCodec<T>::Read(j, t, p);
  JsonCodec<T>::Write(t);
};

// One value of a JSON text or tree, in reading order. Texts and keys point into the text's
// own copy (or into the tree), which the token list outlives. Trivial, so that a list is
// sized ahead without clearing it (UninitializedAllocator); JsonToken{} is a Null with every
// field 0.
struct JsonToken {
  enum class Kind : uint8_t {
    Null,
    False,
    True,
    Signed,
    Unsigned,
    Float,
    String,
    Key,
    BeginObject,
    EndObject,
    BeginArray,
    EndArray
  };
  union {
    int64_t i;
    uint64_t u;  // Unsigned; BeginObject and BeginArray: the index of the matching end
    double d;
    const char* text;  // String and Key
  };
  uint32_t size;  // String and Key: bytes
  Kind kind;
  std::string_view View() const { return std::string_view(text, size); }
};
static_assert(std::is_trivial_v<JsonToken> && sizeof(JsonToken) == 16);

// Writes one JSON text with RapidJSON's writer, value by value. A value that cannot be written
// as it is (a text that is not UTF-8, a number that is not finite) is written in its replaced
// form (U+FFFD for each broken sequence, 0.0) and counted in Replaced().
class JsonWriter {
 public:
  JsonWriter();
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void Null();
  void Bool(bool b);
  void Int(int64_t i);
  void Uint(uint64_t u);
  // The shortest text that reads back as the same float, written as the double it reads as
  // (9.99f gives 9.99).
  void Float(float f);
  // The tree writer's number form: shortest round trip, "3000.0", "1e+20".
  void Double(double d);
  void String(std::string_view s);
  void Key(std::string_view key);
  void StartObject();
  void EndObject();
  void StartArray();
  void EndArray();
  // One whole value as JSON text, written elsewhere (a tree's dump).
  void Raw(std::string_view json);

  std::string Text() const;
  uint64_t Replaced() const { return replaced_; }

 private:
  void Text(std::string_view s);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  uint64_t replaced_ = 0;
};

// A codec may also write its value straight, without a tree, and read a value from its kind
// alone (skipping what it holds); the converter then uses those:
//   static void WriteText(JsonWriter& out, const T& value);  // the same bytes as Write
//   static bool ReadKind(JsonToken::Kind kind, T& out);      // false: the kind does not fit
template <class T>
concept HasJsonTextCodec = requires(JsonWriter& out, const T& t) {
  JsonCodec<T>::WriteText(out, t);
};
template <class T>
concept HasJsonKindCodec = requires(const JsonToken& token, T& t) {
  { JsonCodec<T>::ReadKind(token.kind, t) } -> std::same_as<bool>;
};

// Allocates without clearing: a list sized ahead is written before any of it is read.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(args)...);
  }
};

// A JSON text (or tree) read once; any number of records may then be read from it.
class JsonTokens {
 public:
  // False (and `error` filled) for a text that is not JSON, is nested deeper than kMaxDepth or
  // is longer than kMaxTextBytes.
  bool Scan(std::string_view text, std::string* error = nullptr);
  // The tokens of a tree; false when nested deeper than kMaxDepth. The tree must outlive this.
  bool ScanTree(const Json& tree, std::string* error = nullptr);
  // A lone null (an empty body read as null).
  void SetNull();

  using TokenList = std::vector<JsonToken, UninitializedAllocator<JsonToken>>;
  const TokenList& List() const { return list_; }

 private:
  friend struct JsonTokenSink;
  std::string buffer_;  // the text, with its strings decoded in place
  TokenList list_;
};

namespace converter_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The first and last words of n bytes at x and at y (sizeof(W) <= n) are the same.
template <class W>
inline bool SameEnds(const char* x, const char* y, size_t n) {
  W x0, x1, y0, y1;
  std::memcpy(&x0, x, sizeof(W));
  std::memcpy(&x1, x + n - sizeof(W), sizeof(W));
  std::memcpy(&y0, y, sizeof(W));
  std::memcpy(&y1, y + n - sizeof(W), sizeof(W));
  return ((x0 ^ y0) | (x1 ^ y1)) == 0;
}

// a == b, with the lengths compared before any byte; names of up to 16 bytes compared as two
// overlapping words, without a call.
inline bool SameName(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
  if (n >= 8) return SameEnds<uint64_t>(a.data(), b.data(), n);
  if (n >= 4) return SameEnds<uint32_t>(a.data(), b.data(), n);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

[[noreturn]] void Fail(const std::string& path, std::string_view what);

// Where a value sits ("Wallet.MoneyAmount", "PaymentsData[2].PaymentTime"), built into text
// only for an error message.
struct Path {
  const Path* parent = nullptr;
  std::string_view name;
  long index = -1;  // a list entry when >= 0
  std::string Str() const;
  [[noreturn]] void Fail(std::string_view what) const { converter_detail::Fail(Str(), what); }
};

using Kind = JsonToken::Kind;

// Walks a token list; every reader takes exactly one value.
struct Reader {
  const JsonToken* t;
  const JsonToken* base;
  const JsonToken& Take() { return *t++; }
  Kind Next() const { return t->kind; }
  // Steps over one value of any kind.
  void Skip() {
    if (t->kind == Kind::BeginObject || t->kind == Kind::BeginArray) t = base + t->u + 1;
    else ++t;
  }
  // The tree of the next value.
  Json Tree();
};

template <class T>
void ReadInteger(Reader& r, T& out, const Path& path) {
  using L = std::numeric_limits<T>;
  const JsonToken& n = r.Take();
  if (n.kind == Kind::Unsigned) {
    if (n.u > static_cast<uint64_t>(L::max())) path.Fail("integer out of range");
    out = static_cast<T>(n.u);
  } else if (n.kind == Kind::Signed) {
    if constexpr (std::is_unsigned_v<T>) {
      if (n.i < 0 || static_cast<uint64_t>(n.i) > static_cast<uint64_t>(L::max())) path.Fail("integer out of range");
    } else {
      if (n.i < static_cast<int64_t>(L::min()) || n.i > static_cast<int64_t>(L::max()))
        path.Fail("integer out of range");
    }
    out = static_cast<T>(n.i);
  } else if (n.kind == Kind::Float) {
    if (!std::isfinite(n.d) || n.d != std::floor(n.d)) path.Fail("expected an integer");
    if (n.d < static_cast<double>(L::min()) || n.d > static_cast<double>(L::max())) path.Fail("integer out of range");
    out = static_cast<T>(n.d);
  } else {
    path.Fail("expected an integer");
  }
}

template <class T>
void ReadValue(Reader& r, T& out, const Path& path);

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

// Per record type, where each field sits in the record and the reader of its type, so a key
// goes straight to its field. Built once per type from a probe record; `direct` is false when a
// field is not a plain member of the record (the visitor below is used then).
struct FieldSlot {
  size_t offset;
  void (*read)(Reader&, void*, const Path&);
};
template <class F>
void ReadSlot(Reader& r, void* field, const Path& path) {
  ReadValue(r, *static_cast<F*>(field), path);
}
struct FieldSlots {
  std::vector<FieldSlot> slots;
  bool direct = true;
};
template <class T>
struct SlotCollector {
  const T& probe;
  FieldSlots& out;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view, F& field, engine::XmlLayout = {}) {
    const auto* record = reinterpret_cast<const unsigned char*>(&probe);
    const auto* at = reinterpret_cast<const unsigned char*>(&field);
    if (at < record || at + sizeof(F) > record + sizeof(T)) out.direct = false;
    out.slots.push_back({static_cast<size_t>(at - record), &ReadSlot<F>});
  }
};
template <class T>
const FieldSlots& SlotsOf() {
  static const FieldSlots slots = [] {
    FieldSlots s;
    T probe{};
    SlotCollector<T> collect{probe, s};
    probe.Fields(collect);
    return s;
  }();
  return slots;
}

// Reads the next value into field number `want` of the record it visits.
struct FieldReader {
  size_t want;
  size_t at;
  Reader& r;
  const Path& path;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view name, F& field, engine::XmlLayout = {}) {
    if (at++ == want) ReadValue(r, field, Path{&path, name, -1});
  }
};

template <class T>
void ReadRecord(Reader& r, T& out, const Path& path) {
  const std::vector<std::string_view>& names = FieldNames<T>();
  const FieldSlots& slots = SlotsOf<T>();
  // Per field: 0 not read, 1 read from a key that matched ignoring case, 2 read from its own key.
  uint8_t small[64] = {};
  std::vector<uint8_t> large(names.size() > 64 ? names.size() : 0, 0);
  uint8_t* state = names.size() > 64 ? large.data() : small;
  r.Take();             // BeginObject
  size_t expected = 0;  // keys usually come in declaration order
  while (r.Next() == Kind::Key) {
    const std::string_view key = r.Take().View();
    size_t exact = names.size(), loose = names.size();
    if (expected < names.size() && SameName(names[expected], key)) {
      exact = expected;
    } else {
      for (size_t i = 0; i < names.size(); ++i) {
        if (SameName(names[i], key)) {
          exact = i;
          break;
        }
        if (loose == names.size() && EqualsIgnoreCase(names[i], key)) loose = i;
      }
    }
    if (exact < names.size()) expected = exact + 1;
    size_t field = names.size();
    if (exact < names.size()) {
      state[exact] = 2;
      field = exact;
    } else if (loose < names.size() && state[loose] == 0) {
      state[loose] = 1;
      field = loose;
    }
    if (field < names.size()) {
      if (slots.direct) {
        const FieldSlot& slot = slots.slots[field];
        slot.read(r, reinterpret_cast<unsigned char*>(&out) + slot.offset, Path{&path, names[field], -1});
      } else {
        FieldReader one{field, 0, r, path};
        out.Fields(one);
      }
    } else {
      r.Skip();
    }
  }
  r.Take();  // EndObject
}

template <class T>
void ReadValue(Reader& r, T& out, const Path& path) {
  const Kind next = r.Next();
  if constexpr (HasJsonKindCodec<T>) {
    if (!JsonCodec<T>::ReadKind(next, out)) path.Fail("expected an object");
    r.Skip();
  } else if constexpr (HasJsonCodec<T>) {
    JsonCodec<T>::Read(r.Tree(), out, path.Str());
  } else if constexpr (std::is_same_v<T, Json>) {
    out = r.Tree();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (next != Kind::True && next != Kind::False) path.Fail("expected true or false");
    out = r.Take().kind == Kind::True;
  } else if constexpr (std::is_enum_v<T>) {
    if (next == Kind::String) {
      const std::string_view s = r.Take().View();
      if constexpr (engine::EnumNames<T>::defined) {
        for (const auto& [value, name] : engine::EnumNames<T>::table)
          if (EqualsIgnoreCase(name, s)) {
            out = value;
            return;
          }
      }
      path.Fail("unknown value \"" + std::string(s) + "\"");
    }
    std::underlying_type_t<T> u{};
    ReadInteger(r, u, path);
    out = static_cast<T>(u);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(r, out, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    const JsonToken& n = r.Take();
    if (n.kind == Kind::Float) out = static_cast<T>(n.d);
    else if (n.kind == Kind::Unsigned) out = static_cast<T>(static_cast<double>(n.u));
    else if (n.kind == Kind::Signed) out = static_cast<T>(static_cast<double>(n.i));
    else path.Fail("expected a number");
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (next == Kind::Null) {
      r.Take();
      return;
    }
    if (next != Kind::String) path.Fail("expected a text");
    out.assign(r.Take().View());
  } else if constexpr (IsOptional<T>::value) {
    if (next == Kind::Null) {
      r.Take();
      out.reset();
      return;
    }
    typename T::value_type v{};
    ReadValue(r, v, path);
    out = std::move(v);
  } else if constexpr (IsVector<T>::value) {
    if (next == Kind::Null) {
      r.Take();
      return;
    }
    if (next != Kind::BeginArray) path.Fail("expected a list");
    r.Take();
    out.clear();
    // Sized first (each entry is stepped over in one move), then each entry read in place.
    size_t count = 0;
    for (Reader ahead = r; ahead.Next() != Kind::EndArray; ahead.Skip()) ++count;
    out.reserve(count);
    for (long i = 0; r.Next() != Kind::EndArray; ++i) {
      if constexpr (std::is_same_v<typename T::value_type, bool>) {
        bool v = false;
        ReadValue(r, v, Path{&path, {}, i});
        out.push_back(v);
      } else {
        auto& v = out.emplace_back();
        try {
          ReadValue(r, v, Path{&path, {}, i});
        } catch (...) {
          out.pop_back();  // only whole entries stay
          throw;
        }
      }
    }
    r.Take();
  } else if constexpr (IsStringMap<T>::value) {
    if (next == Kind::Null) {
      r.Take();
      return;
    }
    if (next != Kind::BeginObject) path.Fail("expected an object");
    r.Take();
    out.clear();
    while (r.Next() == Kind::Key) {
      std::string key(r.Take().View());
      typename T::mapped_type v{};
      ReadValue(r, v, Path{&path, key, -1});
      out[std::move(key)] = std::move(v);
    }
    r.Take();
  } else if constexpr (engine::HasFields<T>) {
    if (next == Kind::Null) {
      r.Take();
      return;
    }
    if (next != Kind::BeginObject) path.Fail("expected an object");
    ReadRecord(r, out, path);
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON converter");
  }
}

// ---- writing ----

template <class T>
void WriteValue(JsonWriter& out, const T& value);

struct FieldWriter {
  JsonWriter& out;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view name, const F& field, engine::XmlLayout = {}) {
    out.Key(name);
    WriteValue(out, field);
  }
};

template <class T>
void WriteValue(JsonWriter& out, const T& value) {
  if constexpr (HasJsonTextCodec<T>) {
    JsonCodec<T>::WriteText(out, value);
  } else if constexpr (HasJsonCodec<T>) {
    out.Raw(JsonCodec<T>::Write(value).dump(-1, ' ', false, Json::error_handler_t::replace));
  } else if constexpr (std::is_same_v<T, Json>) {
    out.Raw(value.dump(-1, ' ', false, Json::error_handler_t::replace));
  } else if constexpr (std::is_same_v<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::is_enum_v<T>) {
    out.Int(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    out.Int(value);
  } else if constexpr (std::is_integral_v<T>) {
    out.Uint(value);
  } else if constexpr (std::is_same_v<T, float>) {
    out.Float(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    out.Double(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    out.String(value);
  } else if constexpr (IsOptional<T>::value) {
    if (value) WriteValue(out, *value);
    else out.Null();
  } else if constexpr (IsVector<T>::value) {
    out.StartArray();
    for (const auto& e : value) WriteValue(out, e);
    out.EndArray();
  } else if constexpr (IsStringMap<T>::value) {
    out.StartObject();
    for (const auto& [k, v] : value) {
      out.Key(k);
      WriteValue(out, v);
    }
    out.EndObject();
  } else if constexpr (engine::HasFields<T>) {
    out.StartObject();
    FieldWriter w{out};
    // Fields is declared non-const on records; writing does not change the record.
    const_cast<T&>(value).Fields(w);
    out.EndObject();
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON converter");
  }
}

// True when writing `value` replaces nothing, found without writing: texts are UTF-8
// throughout, floats finite. Trees are written as they are; a codec's value is written aside
// to tell.
bool IsUtf8Text(std::string_view s);

template <class T>
bool WritesExactly(const T& value);

struct ExactChecker {
  bool exact = true;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view, const F& field, engine::XmlLayout = {}) {
    if (exact) exact = WritesExactly(field);
  }
};

template <class T>
bool WritesExactly(const T& value) {
  if constexpr (HasJsonTextCodec<T> || HasJsonCodec<T>) {
    JsonWriter aside;
    WriteValue(aside, value);
    return aside.Replaced() == 0;
  } else if constexpr (std::is_same_v<T, Json> || std::is_same_v<T, bool> || std::is_enum_v<T> ||
                       std::is_integral_v<T>) {
    return true;
  } else if constexpr (std::is_same_v<T, float>) {
    return std::isfinite(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::isfinite(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return IsUtf8Text(value);
  } else if constexpr (IsOptional<T>::value) {
    return !value || WritesExactly(*value);
  } else if constexpr (IsVector<T>::value) {
    for (const auto& e : value)
      if (!WritesExactly(e)) return false;
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    for (const auto& [k, v] : value)
      if (!IsUtf8Text(k) || !WritesExactly(v)) return false;
    return true;
  } else if constexpr (engine::HasFields<T>) {
    ExactChecker check;
    const_cast<T&>(value).Fields(check);
    return check.exact;
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON converter");
  }
}

}  // namespace converter_detail

// Writes one JSON object key by key, as a tree of it would be written: {"a":1,"b":"x"}.
//   JsonObjectText o(out);  o("a", 1);  o("b", name);  o.End();
class JsonObjectText {
 public:
  explicit JsonObjectText(JsonWriter& out) : out_(out) { out_.StartObject(); }
  template <class T>
  void operator()(std::string_view key, const T& value) {
    out_.Key(key);
    converter_detail::WriteValue(out_, value);
  }
  void End() { out_.EndObject(); }

 private:
  JsonWriter& out_;
};

class Converter {
 public:
  // The deepest nesting of arrays and objects taken from outside (answers, stored texts).
  static constexpr int kMaxDepth = 512;
  // The longest text taken from outside.
  static constexpr size_t kMaxTextBytes = size_t{64} << 20;

  // True when no array or object in `text` is nested deeper than `limit`; a scan without
  // recursion, for code that hands a text to another parser.
  static bool NestingWithin(std::string_view text, int limit = kMaxDepth) {
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (inText) {
        if (c == '\\') ++i;
        else if (c == '"') inText = false;
      } else if (c == '"') {
        inText = true;
      } else if (c == '[' || c == '{') {
        if (++depth > limit) return false;
      } else if (c == ']' || c == '}') {
        --depth;
      }
    }
    return true;
  }

  // Parses `text` into a tree; false (and `error` filled) for a text that is not JSON or is
  // nested deeper than kMaxDepth.
  static bool Parse(std::string_view text, Json& out, std::string* error = nullptr);

  // Parses `text` into `out` by the reading rules. False (and `error` filled, `out` left
  // partly read) when the text is not JSON or does not fit T.
  template <class T>
  static bool Read(std::string_view text, T& out, std::string* error = nullptr) {
    JsonTokens tokens;
    if (!tokens.Scan(text, error)) return false;
    return ReadTokens(tokens, out, error);
  }

  // Reads a scanned text (or tree) into `out`; false (and `error` filled) when it does not fit T.
  template <class T>
  static bool ReadTokens(const JsonTokens& tokens, T& out, std::string* error = nullptr) {
    try {
      ReadRoot(tokens, out);
      return true;
    } catch (const ConverterError& e) {
      if (error) *error = e.what();
    }
    return false;
  }

  // Reads a parsed tree into `out` by the reading rules; false (and `error` filled) when it
  // does not fit T.
  template <class T>
  static bool ReadParsed(const Json& j, T& out, std::string* error = nullptr) {
    JsonTokens tokens;
    if (!tokens.ScanTree(j, error)) return false;
    return ReadTokens(tokens, out, error);
  }

  // Reads a parsed value; throws ConverterError. A record needs a JSON object here.
  template <class T>
  static void FromJson(const Json& j, T& out) {
    JsonTokens tokens;
    std::string error;
    if (!tokens.ScanTree(j, &error)) throw ConverterError(error);
    ReadRoot(tokens, out);
  }

  // The value as a tree (an answer's Content); the same values Write gives as text.
  template <class T>
  static Json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
      return value;
    } else {
      Json j;
      std::string error;
      if (!Parse(Write(value), j, &error)) throw ConverterError(error);
      return j;
    }
  }

  // The JSON text of `value` (compact; invalid UTF-8 in texts is replaced, never thrown on).
  // The same value always gives the same bytes.
  template <class T>
  static std::string Write(const T& value) {
    JsonWriter out;
    converter_detail::WriteValue(out, value);
    return out.Text();
  }

  static std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

  // Whether Write(value, exact) would give exact == true, without writing the text.
  template <class T>
  static bool WritesExactly(const T& value) {
    return converter_detail::WritesExactly(value);
  }

  // Like Write; `exact` says whether the text reads back as the same value (no broken UTF-8
  // replaced, no number that is not finite written as 0).
  template <class T>
  static std::string Write(const T& value, bool& exact) {
    JsonWriter out;
    converter_detail::WriteValue(out, value);
    exact = out.Replaced() == 0;
    return out.Text();
  }

 private:
  template <class T>
  static void ReadRoot(const JsonTokens& tokens, T& out) {
    converter_detail::Reader r{tokens.List().data(), tokens.List().data()};
    if constexpr (engine::HasFields<T>) {
      if (r.Next() != JsonToken::Kind::BeginObject) converter_detail::Fail("", "expected an object");
    }
    converter_detail::ReadValue(r, out, converter_detail::Path{});
  }
};
