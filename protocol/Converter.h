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
// A text is read in one pass, without recursion, into a flat list of tokens (JsonTokens,
// RapidJSON underneath); records are read from the tokens. A document tree (Json) is turned
// into the same tokens, so a tree and a text are read by the same rules. Nothing is nested
// deeper than kMaxDepth on any path. Writing goes straight from records to text.
//
// Records whose JSON keys differ from their XML names test `IsJsonVisitor<V>` in Fields.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstring>
#include <cstdint>
#include <limits>
#include <map>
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
concept IsJsonVisitor = requires { V::kJsonNames; };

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
  enum class Kind : uint8_t { Null, False, True, Signed, Unsigned, Float, String, Key, BeginObject, EndObject, BeginArray, EndArray };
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

// A codec may also write its text straight, without a tree, and read a value from its kind
// alone (skipping what it holds); the converter then uses those:
//   static void WriteText(std::string& out, const T& value);  // the same bytes as Write
//   static bool ReadKind(JsonToken::Kind kind, T& out);       // false: the kind does not fit
template <class T>
concept HasJsonTextCodec = requires(std::string& out, const T& t) { JsonCodec<T>::WriteText(out, t); };
template <class T>
concept HasJsonKindCodec = requires(const JsonToken& token, T& t) {
  { JsonCodec<T>::ReadKind(token.kind, t) } -> std::same_as<bool>;
};

// A value type whose last few texts written on a thread are kept, for values written again
// and again unchanged (a competition's opponents on every request):
//   template <> struct KeepsWrittenText<std::vector<X>> : std::true_type {};
// A kept text is reused for a value that is == to the one it was written from, so only for
// types whose == holds exactly when they write the same text. Types with floats (-0.0 == 0.0
// but is written differently, NaN != NaN) derive from KeepsTextBySameText instead: their
// values are compared field by field, floats by their bits (converter_detail::SameText).
template <class T>
struct KeepsWrittenText : std::false_type {};
struct KeepsTextBySameText : std::true_type {
  static constexpr bool kBySameText = true;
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
  // False (and `error` filled) for a text that is not JSON or is nested deeper than kMaxDepth.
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
    if (t->kind == Kind::BeginObject || t->kind == Kind::BeginArray)
      t = base + t->u + 1;
    else
      ++t;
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
      if (n.i < static_cast<int64_t>(L::min()) || n.i > static_cast<int64_t>(L::max())) path.Fail("integer out of range");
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
  r.Take();  // BeginObject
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
    if (n.kind == Kind::Float)
      out = static_cast<T>(n.d);
    else if (n.kind == Kind::Unsigned)
      out = static_cast<T>(static_cast<double>(n.u));
    else if (n.kind == Kind::Signed)
      out = static_cast<T>(static_cast<double>(n.i));
    else
      path.Fail("expected a number");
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

// Counts, on this thread, the values the writer could not write as they are (broken UTF-8,
// a number that is not finite): a text read back then differs from what was written.
inline thread_local uint64_t replacedValues = 0;

void WriteString(std::string& out, std::string_view s);
void WriteFloat(std::string& out, float f);
void WriteDouble(std::string& out, double d);
void WriteTree(std::string& out, const Json& j);

// Values written as a number: integers but bool, and enums (as their number), that have no
// codec of their own.
template <class T>
concept WrittenAsInteger = !HasJsonTextCodec<T> && !HasJsonCodec<T> &&
                           ((std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>);

// Writes the digits of such a value at `first`, which has room for 20 bytes at least; where
// they end.
template <WrittenAsInteger T>
char* PutInteger(char* first, char* last, T v) {
  if constexpr (std::is_enum_v<T>)
    return std::to_chars(first, last, static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(v))).ptr;
  else
    return std::to_chars(first, last, v).ptr;
}

template <WrittenAsInteger T>
void WriteInteger(std::string& out, T v) {
  char buf[24];
  out.append(buf, static_cast<size_t>(PutInteger(buf, buf + sizeof buf, v) - buf));
}

template <class T>
void WriteValue(std::string& out, const T& value);

// A record's key as written ("\"Id\":", ",\"Name\":", ...); one that fits is also kept in a
// block of fixed size, zero-padded, so that it is copied in one move.
struct WrittenKey {
  static constexpr size_t kBlock = 48;
  std::string text;
  std::array<char, kBlock> block{};
  bool InBlock() const { return text.size() <= kBlock; }
};

// A record's keys as written, built once per type.
template <class T>
const std::vector<WrittenKey>& FieldKeys() {
  static const std::vector<WrittenKey> keys = [] {
    std::vector<WrittenKey> k;
    for (std::string_view name : FieldNames<T>()) {
      WrittenKey key;
      if (!k.empty()) key.text = ",";
      WriteString(key.text, name);
      key.text += ':';
      if (key.InBlock()) std::memcpy(key.block.data(), key.text.data(), key.text.size());
      k.push_back(std::move(key));
    }
    return k;
  }();
  return keys;
}

struct FieldWriter {
  std::string& out;
  const std::vector<WrittenKey>& keys;
  size_t at = 0;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view, const F& field, engine::XmlLayout = {}) {
    const WrittenKey& key = keys[at++];
    if constexpr (WrittenAsInteger<F>) {
      // The key and the number (as WriteValue writes it) in one append.
      if (key.InBlock()) {
        char buf[WrittenKey::kBlock + 24];
        std::memcpy(buf, key.block.data(), WrittenKey::kBlock);
        char* end = PutInteger(buf + key.text.size(), std::end(buf), field);
        out.append(buf, static_cast<size_t>(end - buf));
        return;
      }
    }
    out += key.text;
    WriteValue(out, field);
  }
};

template <class T>
void WriteValueOnce(std::string& out, const T& value);

template <class T>
bool SameText(const T& a, const T& b);

// Compares a record's fields with those of another record of its type; false when a field is
// not a plain member of the record.
template <class T>
struct SameTextVisitor {
  const T& a;
  const T& b;
  bool same = true;
  static constexpr bool kJsonNames = true;
  template <class F>
  void operator()(std::string_view, const F& field, engine::XmlLayout = {}) {
    if (!same) return;
    const auto* base = reinterpret_cast<const unsigned char*>(&a);
    const auto* at = reinterpret_cast<const unsigned char*>(&field);
    if (at < base || at + sizeof(F) > base + sizeof(T)) {
      same = false;
      return;
    }
    same = SameText(field, *reinterpret_cast<const F*>(reinterpret_cast<const unsigned char*>(&b) + (at - base)));
  }
};

// True only when `a` and `b` are written as the same text: == on the parts, but floats by
// their bits. Not for trees or codec types.
template <class T>
bool SameText(const T& a, const T& b) {
  if constexpr (HasJsonTextCodec<T> || HasJsonCodec<T> || std::is_same_v<T, Json>) {
    static_assert(sizeof(T) == 0, "SameText: compare the written texts of this type");
  } else if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::bit_cast<uint64_t>(static_cast<double>(a)) == std::bit_cast<uint64_t>(static_cast<double>(b));
  } else if constexpr (std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T> ||
                       std::is_same_v<T, std::string>) {
    return a == b;
  } else if constexpr (IsOptional<T>::value) {
    return a.has_value() == b.has_value() && (!a || SameText(*a, *b));
  } else if constexpr (IsVector<T>::value) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameText(a[i], b[i])) return false;
    return true;
  } else if constexpr (IsStringMap<T>::value) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
      if (x->first != y->first || !SameText(x->second, y->second)) return false;
    return true;
  } else if constexpr (engine::HasFields<T>) {
    SameTextVisitor<T> compare{a, b};
    const_cast<T&>(a).Fields(compare);
    return compare.same;
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON converter");
  }
}

template <class T>
void WriteValue(std::string& out, const T& value) {
  if constexpr (KeepsWrittenText<T>::value) {
    struct Kept {
      T value;
      std::string text;
      uint64_t replaced = 0;
      bool set = false;
    };
    thread_local std::array<Kept, 8> kept;
    thread_local size_t next = 0;
    auto same = [&value](const T& k) {
      if constexpr (requires { KeepsWrittenText<T>::kBySameText; })
        return SameText(k, value);
      else
        return k == value;
    };
    for (const Kept& k : kept)
      if (k.set && same(k.value)) {
        out += k.text;
        replacedValues += k.replaced;
        return;
      }
    const size_t mark = out.size();
    const uint64_t before = replacedValues;
    WriteValueOnce(out, value);
    Kept& k = kept[next++ % kept.size()];
    k.value = value;
    k.text.assign(out, mark, std::string::npos);
    k.replaced = replacedValues - before;
    k.set = true;
  } else {
    WriteValueOnce(out, value);
  }
}

template <class T>
void WriteValueOnce(std::string& out, const T& value) {
  if constexpr (HasJsonTextCodec<T>) {
    JsonCodec<T>::WriteText(out, value);
  } else if constexpr (HasJsonCodec<T>) {
    WriteTree(out, JsonCodec<T>::Write(value));
  } else if constexpr (std::is_same_v<T, Json>) {
    WriteTree(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (WrittenAsInteger<T>) {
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
    FieldWriter w{out, FieldKeys<T>()};
    // Fields is declared non-const on records; writing does not change the record.
    const_cast<T&>(value).Fields(w);
    out += '}';
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON converter");
  }
}

// True when writing `value` replaces nothing (see replacedValues), found without writing:
// texts are UTF-8 throughout, floats finite. Trees are written as they are; a codec's value
// is written aside to tell.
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

// While true on this thread, JsonObjectText writes nothing and only counts what writing its
// values would replace: a codec's WriteText then tells exactness without writing.
inline thread_local bool checkingOnly = false;

template <class T>
bool WritesExactly(const T& value) {
  if constexpr (HasJsonTextCodec<T> || HasJsonCodec<T>) {
    const uint64_t before = replacedValues;
    struct Checking {
      bool outer = checkingOnly;
      ~Checking() { checkingOnly = outer; }
    } checking;
    // A tree codec's writer may read its own text back: it writes for real.
    checkingOnly = HasJsonTextCodec<T>;
    std::string aside;
    WriteValue(aside, value);
    return replacedValues == before;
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
  explicit JsonObjectText(std::string& out) : out_(out) { out_ += '{'; }
  template <class T>
  void operator()(std::string_view key, const T& value) {
    if (converter_detail::checkingOnly) {
      if (!converter_detail::WritesExactly(value)) ++converter_detail::replacedValues;
      return;
    }
    if (!first_) out_ += ',';
    first_ = false;
    converter_detail::WriteString(out_, key);
    out_ += ':';
    converter_detail::WriteValue(out_, value);
  }
  void End() { out_ += '}'; }

 private:
  std::string& out_;
  bool first_ = true;
};

class Converter {
 public:
  // The deepest nesting of arrays and objects taken from outside (answers, stored texts).
  static constexpr int kMaxDepth = 512;

  // True when no array or object in `text` is nested deeper than `limit`; a scan without
  // recursion, for code that hands a text to another parser.
  static bool NestingWithin(std::string_view text, int limit = kMaxDepth) {
    int depth = 0;
    bool inText = false;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (inText) {
        if (c == '\\')
          ++i;
        else if (c == '"')
          inText = false;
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
  template <class T>
  static std::string Write(const T& value) {
    std::string out;
    if constexpr (engine::HasFields<T>) {
      // Room for a text somewhat longer than the last one of its type on this thread (a
      // profile is written again and again at about the same size), so it is not regrown.
      thread_local size_t lastSize = 0;
      out.reserve(std::max<size_t>(1024, lastSize + lastSize / 8 + 1024));
      converter_detail::WriteValue(out, value);
      lastSize = out.size() <= (size_t{1} << 20) ? out.size() : 0;  // a rare long one is not the guide
    } else {
      converter_detail::WriteValue(out, value);
    }
    return out;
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
    const uint64_t before = converter_detail::replacedValues;
    std::string out = Write(value);
    exact = converter_detail::replacedValues == before;
    return out;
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
