#include "protocol/Converter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <numeric>

#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2  // white space and plain runs of texts 16 bytes at a time
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace {

// The length of the well-formed UTF-8 sequence at `p` (lead byte 0x80 or above), 0 when it
// is not one: no overlong forms, no surrogates, nothing above U+10FFFF.
size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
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

constexpr uint64_t kHighBits = 0x8080808080808080ULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;

// The high bit of each byte of v that is zero, and of no other (no carry between bytes).
constexpr uint64_t ZeroBytes(uint64_t v) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((v & kLow7) + kLow7) | v | kLow7);
}

// How many of the bytes, from the first, are UTF-8 throughout (plain ASCII eight bytes at a
// time): n when all are.
size_t Utf8Prefix(const char* s, size_t n) {
  const auto* begin = reinterpret_cast<const unsigned char*>(s);
  const auto* p = begin;
  const auto* end = p + n;
  while (p < end) {
    if (end - p >= 8) {
      uint64_t block;
      std::memcpy(&block, p, 8);
      if ((block & kHighBits) == 0) {
        p += 8;
        continue;
      }
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    const size_t len = Utf8Length(p, end);
    if (len == 0) break;
    p += len;
  }
  return static_cast<size_t>(p - begin);
}

bool IsUtf8(const char* s, size_t n) { return Utf8Prefix(s, n) == n; }

// True when a backslash is followed by a u somewhere in s (or an escaped backslash is: a
// text that merely may hold a \u escape), eight bytes at a time.
bool HasBackslashU(std::string_view s) {
  const char* p = s.data();
  size_t i = 0;
  for (; i + 9 <= s.size(); i += 8) {
    uint64_t x, y;
    std::memcpy(&x, p + i, 8);
    std::memcpy(&y, p + i + 1, 8);
    if ((ZeroBytes(x ^ ('\\' * kOnes)) & ZeroBytes(y ^ ('u' * kOnes))) != 0) return true;
  }
  for (; i + 1 < s.size(); ++i)
    if (p[i] == '\\' && p[i + 1] == 'u') return true;
  return false;
}

}  // namespace

// The decimal exponent of a number text's first non-zero digit, plus one: above 0 for a number of
// magnitude 1 or more. Only asked of a number whose conversion ran out of range.
int64_t NumberMagnitude(const char* p, const char* end) {
  if (p < end && *p == '-') ++p;
  int64_t digits = 0, zeros = 0;
  bool seen = false;
  for (; p < end && *p >= '0' && *p <= '9'; ++p)
    if (seen || *p != '0') seen = true, ++digits;
  if (p < end && *p == '.')
    for (++p; p < end && *p >= '0' && *p <= '9'; ++p)
      if (!seen) {
        if (*p == '0') ++zeros;
        else seen = true;
      }
  int64_t exp = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool minus = p < end && *p == '-';
    if (p < end && (*p == '-' || *p == '+')) ++p;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) exp = std::min<int64_t>(exp * 10 + (*p - '0'), 1'000'000'000);
    if (minus) exp = -exp;
  }
  return (digits > 0 ? digits : -zeros) + exp;
}

// RapidJSON's reader fills the token list: strings decoded in place in the text's copy, UTF-8
// checked, numbers correctly rounded. The reader recurses one call per level, and calls Begin
// before it goes a level deeper, so Begin's limit also bounds the stack it takes.
struct JsonTokenSink {
  using Ch = char;
  using Kind = JsonToken::Kind;

  JsonTokens& out;
  std::vector<uint32_t> open;  // indexes of the containers not yet closed
  const char* problem = nullptr;
  // The raw text is checked whole before reading; a decoded text can then be broken only by a
  // \u escape (a lone surrogate such as \udc00), so texts are checked one by one only in a
  // text that has one.
  bool checkEachText = true;

  size_t Count() const { return out.list_.size(); }
  JsonToken& Add(Kind kind) {
    JsonToken& t = out.list_.emplace_back();
    t.kind = kind;
    return t;
  }
  bool Null() { return Add(Kind::Null), true; }
  bool Bool(bool b) { return Add(b ? Kind::True : Kind::False), true; }
  bool Int(int i) { return Int64(i); }
  bool Uint(unsigned u) { return Uint64(u); }
  bool Int64(int64_t i) {
    // Negative numbers (and -0) arrive here, as signed; the others as unsigned, as in a tree.
    Add(Kind::Signed).i = i;
    return true;
  }
  bool Uint64(uint64_t u) {
    Add(Kind::Unsigned).u = u;
    return true;
  }
  bool Double(double d) {
    Add(Kind::Float).d = d;
    return true;
  }
  // Numbers come as their text (RapidJSON's own full-precision conversion misreads zero digits
  // with a large exponent, such as 0E070): integers exactly, signed when negative, as a tree
  // reads them; the others correctly rounded; one too small for a double is 0.
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    const char* end = s + n;
    if (std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
      if (*s == '-') {
        int64_t i = 0;
        const auto r = std::from_chars(s, end, i);
        if (r.ec == std::errc() && r.ptr == end) return Int64(i);
      } else {
        uint64_t u = 0;
        const auto r = std::from_chars(s, end, u);
        if (r.ec == std::errc() && r.ptr == end) return Uint64(u);
      }
    }
    double d = 0;
    const auto r = std::from_chars(s, end, d);
    if (r.ec == std::errc::result_out_of_range) {
      if (NumberMagnitude(s, end) > 0) {
        problem = "a number too big for a double";
        return false;
      }
      d = *s == '-' ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != end) {
      problem = "a number that does not read";
      return false;
    }
    return Double(d);
  }
  bool Text(Kind kind, const char* s, rapidjson::SizeType n) {
    if (checkEachText && !IsUtf8(s, n)) {
      problem = "a text that is not UTF-8";
      return false;
    }
    JsonToken& t = Add(kind);
    t.text = s;
    t.size = n;
    return true;
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return Text(Kind::String, s, n); }
  bool Key(const char* s, rapidjson::SizeType n, bool) { return Text(Kind::Key, s, n); }
  // A key repeated in one object keeps its first place and takes its last value, as a read
  // through a tree of the same text does. `begin` is the object's BeginObject; its members are
  // the rest of the list.
  struct Member {
    std::string_view key;
    uint32_t at, end;  // the key's index, and one past its value
    uint64_t hash;
  };
  std::vector<Member> members;
  std::vector<std::pair<uint64_t, uint32_t>> hashes;
  std::vector<uint32_t> order;
  static uint64_t Hash(std::string_view key) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  }
  // True when two members share a key: by their hashes, each pair alike confirmed by its text.
  bool AnyRepeated() {
    const size_t n = members.size();
    if (n <= 12) {
      for (size_t i = 1; i < n; ++i)
        for (size_t j = 0; j < i; ++j)
          if (members[i].hash == members[j].hash && members[i].key == members[j].key) return true;
      return false;
    }
    hashes.clear();
    for (uint32_t i = 0; i < n; ++i) hashes.emplace_back(members[i].hash, i);
    std::sort(hashes.begin(), hashes.end());
    for (size_t i = 1; i < n; ++i)
      for (size_t j = i; j > 0 && hashes[j - 1].first == hashes[i].first; --j)
        if (members[hashes[j - 1].second].key == members[hashes[i].second].key) return true;
    return false;
  }
  void CollapseRepeatedKeys(uint32_t begin) {
    auto& list = out.list_;
    const auto count = static_cast<uint32_t>(list.size());
    members.clear();
    for (uint32_t k = begin + 1; k < count;) {
      const JsonToken& v = list[k + 1];
      const uint32_t next = v.kind == Kind::BeginObject || v.kind == Kind::BeginArray ? static_cast<uint32_t>(v.u) + 1 : k + 2;
      members.push_back({list[k].View(), k, next, Hash(list[k].View())});
      k = next;
    }
    if (members.size() < 2 || !AnyRepeated()) return;
    order.resize(members.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return members[a].key < members[b].key; });
    // For each first place, the member whose value it takes; later places are dropped.
    std::vector<uint32_t> valueOf(members.size(), UINT32_MAX);
    for (size_t i = 0; i < order.size();) {
      size_t j = i;
      while (j + 1 < order.size() && members[order[j + 1]].key == members[order[i]].key) ++j;
      valueOf[order[i]] = order[j];
      i = j + 1;
    }
    std::vector<JsonToken> rebuilt;
    rebuilt.reserve(count - begin - 1);
    for (size_t m = 0; m < members.size(); ++m) {
      if (valueOf[m] == UINT32_MAX) continue;
      const Member& from = members[valueOf[m]];
      rebuilt.push_back(list[members[m].at]);
      const uint64_t newStart = begin + 1 + rebuilt.size(), oldStart = from.at + 1;
      for (uint32_t t = from.at + 1; t < from.end; ++t) {
        JsonToken token = list[t];
        if (token.kind == Kind::BeginObject || token.kind == Kind::BeginArray) token.u = token.u - oldStart + newStart;
        rebuilt.push_back(token);
      }
    }
    list.resize(begin + 1);
    list.insert(list.end(), rebuilt.begin(), rebuilt.end());
  }
  bool Begin(Kind kind) {
    if (open.size() >= static_cast<size_t>(Converter::kMaxDepth)) {
      problem = "nested deeper than 512";
      return false;
    }
    open.push_back(static_cast<uint32_t>(Count()));
    Add(kind);
    return true;
  }
  bool End(Kind kind) {
    if (kind == Kind::EndObject) CollapseRepeatedKeys(open.back());
    out.list_[open.back()].u = Count();
    open.pop_back();
    Add(kind);
    return true;
  }
  bool StartObject() { return Begin(Kind::BeginObject); }
  bool EndObject(rapidjson::SizeType) { return End(Kind::EndObject); }
  bool StartArray() { return Begin(Kind::BeginArray); }
  bool EndArray(rapidjson::SizeType) { return End(Kind::EndArray); }
};

bool JsonTokens::Scan(std::string_view text, std::string* error) {
  list_.clear();
  buffer_.clear();
  auto fail = [&](const std::string& what, size_t offset) {
    if (error) {
      // Where, as a line and a column counted from 1, never what was read there.
      size_t line = 1, lineStart = 0;
      for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line, lineStart = i + 1;
      *error = "not JSON: " + what + " at line " + std::to_string(line) + ", column " +
               std::to_string(offset - lineStart + 1);
    }
    list_.clear();
    return false;
  };
  if (text.size() > Converter::kMaxTextBytes) {
    if (error) *error = "not JSON: longer than " + std::to_string(Converter::kMaxTextBytes) + " bytes";
    return false;
  }
  // The in-place stream ends at a NUL, which no JSON text holds.
  if (const void* nul = std::memchr(text.data(), '\0', text.size()))
    return fail("a NUL character", static_cast<size_t>(static_cast<const char*>(nul) - text.data()));
  if (const size_t valid = Utf8Prefix(text.data(), text.size()); valid != text.size())
    return fail("a text that is not UTF-8", valid);
  // The reader's block scans load aligned 16-byte blocks, up to 15 bytes past the text's end.
  buffer_.reserve(text.size() + 16);
  buffer_.assign(text);
  // About one token for every six bytes of a compact text.
  list_.reserve(text.size() / 6 + 4);
  JsonTokenSink sink{*this, {}, nullptr};
  sink.checkEachText = HasBackslashU(text);
  rapidjson::InsituStringStream in(buffer_.data());
  rapidjson::Reader reader;
  constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag;
  const rapidjson::ParseResult r = reader.Parse<kFlags>(in, sink);
  if (!r) return fail(sink.problem ? sink.problem : rapidjson::GetParseError_En(r.Code()), r.Offset());
  return true;
}

bool JsonTokens::ScanTree(const Json& tree, std::string* error) {
  using Kind = JsonToken::Kind;
  list_.clear();
  buffer_.clear();
  struct Open {
    const Json* node;
    size_t next;
    uint32_t begin;
  };
  std::vector<Open> stack;
  auto add = [&](Kind kind) -> JsonToken& {
    list_.emplace_back();
    list_.back().kind = kind;
    return list_.back();
  };
  // Adds one value; a container is opened and walked by the loop below.
  auto value = [&](const Json& j) {
    switch (j.type()) {
      case Json::value_t::object:
      case Json::value_t::array:
        stack.push_back({&j, 0, static_cast<uint32_t>(list_.size())});
        add(j.is_object() ? Kind::BeginObject : Kind::BeginArray);
        break;
      case Json::value_t::string: {
        const std::string& s = j.get_ref<const std::string&>();
        JsonToken& t = add(Kind::String);
        t.text = s.data();
        t.size = static_cast<uint32_t>(s.size());
        break;
      }
      case Json::value_t::boolean: add(j.get<bool>() ? Kind::True : Kind::False); break;
      case Json::value_t::number_integer: {
        const int64_t i = j.get<int64_t>();
        if (i < 0) add(Kind::Signed).i = i;
        else add(Kind::Unsigned).u = static_cast<uint64_t>(i);
        break;
      }
      case Json::value_t::number_unsigned: add(Kind::Unsigned).u = j.get<uint64_t>(); break;
      case Json::value_t::number_float: add(Kind::Float).d = j.get<double>(); break;
      default: add(Kind::Null); break;
    }
  };
  value(tree);
  while (!stack.empty()) {
    if (stack.size() > static_cast<size_t>(Converter::kMaxDepth)) {
      if (error) *error = "not JSON: nested deeper than 512";
      list_.clear();
      return false;
    }
    Open& top = stack.back();
    const size_t count = top.node->size();
    if (top.next == count) {
      const uint32_t begin = top.begin;
      const bool object = top.node->is_object();
      stack.pop_back();
      list_[begin].u = list_.size();
      add(object ? Kind::EndObject : Kind::EndArray);
      continue;
    }
    const size_t at = top.next++;
    if (top.node->is_object()) {
      const auto& member = *(top.node->get_ref<const Json::object_t&>().begin() + static_cast<std::ptrdiff_t>(at));
      JsonToken& k = add(Kind::Key);
      k.text = member.first.data();
      k.size = static_cast<uint32_t>(member.first.size());
      value(member.second);  // may move `top`
    } else {
      value(top.node->get_ref<const Json::array_t&>()[at]);
    }
  }
  return true;
}

void JsonTokens::SetNull() {
  list_.assign(1, JsonToken{});
  buffer_.clear();
}

bool Converter::Parse(std::string_view text, Json& out, std::string* error) {
  JsonTokens tokens;
  if (!tokens.Scan(text, error)) return false;
  converter_detail::Reader r{tokens.List().data(), tokens.List().data()};
  out = r.Tree();
  return true;
}

namespace converter_detail {

void Fail(const std::string& path, std::string_view what) {
  throw ConverterError((path.empty() ? std::string("(root)") : path) + ": " + std::string(what));
}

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

Json Reader::Tree() {
  Json root;
  std::vector<Json*> open;  // the containers being filled, innermost last
  std::string_view key;
  auto place = [&](Json v) -> Json* {
    if (open.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& top = *open.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    // A repeated key keeps its first place and takes the last value.
    Json& slot = top[std::string(key)];
    slot = std::move(v);
    return &slot;
  };
  do {
    const JsonToken& t = Take();
    switch (t.kind) {
      case Kind::Null: place(nullptr); break;
      case Kind::False: place(false); break;
      case Kind::True: place(true); break;
      case Kind::Signed: place(t.i); break;
      case Kind::Unsigned: place(t.u); break;
      case Kind::Float: place(t.d); break;
      case Kind::String: place(std::string(t.View())); break;
      case Kind::Key: key = t.View(); break;
      case Kind::BeginObject: open.push_back(place(Json::object())); break;
      case Kind::BeginArray: open.push_back(place(Json::array())); break;
      case Kind::EndObject:
      case Kind::EndArray: open.pop_back(); break;
    }
  } while (!open.empty());
  return root;
}

bool IsUtf8Text(std::string_view s) { return IsUtf8(s.data(), s.size()); }

}  // namespace converter_detail

// ---- writing ----

struct JsonWriter::Impl {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

JsonWriter::JsonWriter() : impl_(std::make_unique<Impl>()) {}
JsonWriter::~JsonWriter() = default;

void JsonWriter::Null() { impl_->writer.Null(); }
void JsonWriter::Bool(bool b) { impl_->writer.Bool(b); }
void JsonWriter::Int(int64_t i) { impl_->writer.Int64(i); }
void JsonWriter::Uint(uint64_t u) { impl_->writer.Uint64(u); }
void JsonWriter::StartObject() { impl_->writer.StartObject(); }
void JsonWriter::EndObject() { impl_->writer.EndObject(); }
void JsonWriter::StartArray() { impl_->writer.StartArray(); }
void JsonWriter::EndArray() { impl_->writer.EndArray(); }

void JsonWriter::Raw(std::string_view json) {
  const rapidjson::Type type = !json.empty() && json.front() == '"' ? rapidjson::kStringType : rapidjson::kObjectType;
  impl_->writer.RawValue(json.data(), json.size(), type);
}

void JsonWriter::Float(float f) {
  if (!std::isfinite(f)) {
    Double(f);
    return;
  }
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  Double(d);
}

void JsonWriter::Double(double d) {
  if (!std::isfinite(d)) {
    ++replaced_;
    d = 0.0;
  }
  char buf[64];
  const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
  impl_->writer.RawValue(buf, static_cast<size_t>(end - buf), rapidjson::kNumberType);
}

namespace {
// What each byte of a text becomes: 0 itself, 'u' a \u00xx escape, else the letter after a
// backslash (the tree writer's escapes: a slash and bytes of 0x7F and above as they are).
constexpr std::array<char, 256> kEscape = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<size_t>(c)] = 'u';
  t['"'] = '"';
  t['\\'] = '\\';
  t['\b'] = 'b';
  t['\f'] = 'f';
  t['\n'] = 'n';
  t['\r'] = 'r';
  t['\t'] = 't';
  return t;
}();
}  // namespace

void JsonWriter::String(std::string_view s) { Text(s); }
void JsonWriter::Key(std::string_view key) { Text(key); }

// RapidJSON's writer puts the comma or colon before a value and counts it; the text itself is
// escaped straight into its buffer, in the tree writer's form (RapidJSON writes \u001F where
// the stored texts have \u001f), and in about half the time RapidJSON's own escaping takes
// on the embedded lists, which have a quote every few bytes.
void JsonWriter::Text(std::string_view s) {
  impl_->writer.RawValue("", 0, rapidjson::kStringType);
  rapidjson::StringBuffer& buffer = impl_->buffer;
  static constexpr char kHex[] = "0123456789abcdef";
  const size_t most = 2 + s.size() * 6;
  char* const start = buffer.Push(most);
  char* q = start;
  *q++ = '"';
  unsigned high = 0;  // any byte of 0x80 or above
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    const char e = kEscape[c];
    high |= c;
    if (e == 0) {
      *q++ = ch;
    } else if (e == 'u') {
      const char code[6] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
      std::memcpy(q, code, 6);
      q += 6;
    } else {
      q[0] = '\\';
      q[1] = e;
      q += 2;
    }
  }
  *q++ = '"';
  buffer.Pop(most - static_cast<size_t>(q - start));
  if (high < 0x80 || IsUtf8(s.data(), s.size())) return;
  // Broken UTF-8: each broken sequence replaced, as the tree writer does.
  ++replaced_;
  buffer.Pop(static_cast<size_t>(q - start));
  const std::string text = Converter::Dump(Json(std::string(s)));
  std::memcpy(buffer.Push(text.size()), text.data(), text.size());
}

std::string JsonWriter::Text() const { return std::string(impl_->buffer.GetString(), impl_->buffer.GetSize()); }
