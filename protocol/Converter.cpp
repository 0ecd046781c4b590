#include "protocol/Converter.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__) && !defined(RAPIDJSON_SSE2)
#define RAPIDJSON_SSE2  // white space and plain runs of texts a block at a time
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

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

// How many of the bytes, from the first, are UTF-8 throughout (plain ASCII 32 or eight bytes
// at a time): n when all are.
size_t Utf8Prefix(const char* s, size_t n) {
  const auto* begin = reinterpret_cast<const unsigned char*>(s);
  const auto* p = begin;
  const auto* end = p + n;
  while (p < end) {
#ifdef __SSE2__
    if (end - p >= 32) {
      // Up to the first byte of 0x80 or above.
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
      const unsigned high =
          static_cast<unsigned>(_mm_movemask_epi8(a)) | static_cast<unsigned>(_mm_movemask_epi8(b)) << 16;
      if (high == 0) {
        p += 32;
        continue;
      }
      p += std::countr_zero(high);
    }
#endif
    if (end - p >= 8) {
      uint64_t block;
      std::memcpy(&block, p, 8);
      if ((block & 0x8080808080808080ULL) == 0) {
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

// True when a backslash is followed by a u somewhere in the n bytes at p, which are followed
// by at least 16 more that may be read.
bool HasBackslashU(const char* p, size_t n) {
  size_t i = 0;
#ifdef __SSE2__
  const __m128i bs = _mm_set1_epi8('\\');
  const __m128i u = _mm_set1_epi8('u');
  for (; i < n; i += 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, bs), _mm_cmpeq_epi8(b, u))) != 0) return true;
  }
  return false;
#else
  for (; i + 1 < n; ++i)
    if (p[i] == '\\' && p[i + 1] == 'u') return true;
  return false;
#endif
}

// Moves n < 16 bytes down (q < p): each piece is loaded before anything is stored.
inline void MoveShort(char* q, const char* p, size_t n) {
  if (n >= 8) {
    uint64_t head, tail;
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
    std::memcpy(q, &head, 8);
    std::memcpy(q + n - 8, &tail, 8);
  } else if (n >= 4) {
    uint32_t head, tail;
    std::memcpy(&head, p, 4);
    std::memcpy(&tail, p + n - 4, 4);
    std::memcpy(q, &head, 4);
    std::memcpy(q + n - 4, &tail, 4);
  } else {
    for (size_t i = 0; i < n; ++i) q[i] = p[i];
  }
}

// The escapes of one letter: the letter after the backslash, and the byte it stands for.
struct OneLetterEscape {
  char letter;
  char byte;
};
constexpr OneLetterEscape kOneLetterEscapes[] = {
    {'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}};

// What the letter after a backslash stands for in the escapes of one letter; NUL for the rest.
constexpr std::array<char, 256> kOneLetterEscape = [] {
  std::array<char, 256> t{};
  for (const OneLetterEscape& e : kOneLetterEscapes) t[static_cast<unsigned char>(e.letter)] = e.byte;
  return t;
}();

// Long texts read last on this thread, as written between their quotes and as read: a text
// read again unchanged (a profile's list of events, in every answer) is copied in place of
// being decoded again. A kept run holds no quote that ends it and does not end inside an
// escape, so it decodes the same at the start of any text that begins with it; the quote
// checked after it only keeps the copy to texts that are the kept one whole.
struct KeptRead {
  std::string raw;
  std::string decoded;
  uint64_t head = 0;  // raw's first 8 bytes
};
constexpr size_t kKeptReadFrom = 512, kKeptReadUpTo = size_t{1} << 20;
struct ReadState {
  std::array<KeptRead, 2> kept;
  size_t next = 0;
  const char* end = nullptr;   // the end of the text's copy now read (the padding after it excluded)
  const char* stop = nullptr;  // where the block scan last stopped: a text's closing quote at its end
  bool fromKept = false;       // the text just read was copied from a kept one
};
thread_local ReadState readState;

// The text's copy, with 16 NUL bytes after its end (see JsonTokens::Scan).
struct PaddedInsituStream : rapidjson::InsituStringStream {
  PaddedInsituStream(char* text, ReadState& read) : rapidjson::InsituStringStream(text), state(&read) {}
  ReadState* state;
};

#ifdef RAPIDJSON_SSE2
// At the start of a text at `is`: when a kept text is what follows, its decoded form is copied
// and true returned.
bool CopyKept(PaddedInsituStream& is) {
  ReadState& state = *is.state;
  char* p = is.src_;
  uint64_t head;
  std::memcpy(&head, p, 8);  // the padding is there to read
  for (const KeptRead& k : state.kept) {
    const size_t n = k.raw.size();
    if (n != 0 && head == k.head && static_cast<size_t>(state.end - p) > n && p[n] == '"' &&
        std::memcmp(p, k.raw.data(), n) == 0) {
      std::memcpy(is.dst_, k.decoded.data(), k.decoded.size());
      is.src_ = p + n;
      is.dst_ += k.decoded.size();
      state.stop = is.src_;
      state.fromKept = true;
      return true;
    }
  }
  return false;
}
#endif

}  // namespace

namespace rapidjson {

// The reader works on the stream itself: a copy of it for every text cost more than it saved.
template <>
struct StreamTraits<PaddedInsituStream> {
  enum { copyOptimization = 0 };
};

// Compact texts have no white space to skip: the block scan only where there is some.
[[gnu::noinline]] inline void SkipSomeWhitespace(PaddedInsituStream& is) {
  SkipWhitespace(static_cast<InsituStringStream&>(is));
}
template <>
[[gnu::always_inline]] inline void SkipWhitespace(PaddedInsituStream& is) {
  const char c = is.Peek();
  if (c == ' ' || c == '\n' || c == '\r' || c == '\t') [[unlikely]]
    SkipSomeWhitespace(is);
}

#ifdef RAPIDJSON_SSE2
// The reader's optional step that moves a plain run of a text in one go. Its own form reads
// byte by byte up to the next 16-byte boundary after every escape, which is most of the work in
// embedded texts full of \"; the padding lets every load start anywhere, so each run takes
// whole 16-byte loads. The one-letter escapes (\" \\ \/ \b \f \n \r \t) are decoded here
// as the reader decodes them. Stops before a quote, a \u or broken escape, or a byte below
// 0x20 (the NUL at the end included), which the reader's own form then takes.
template <>
template <>
inline void GenericReader<UTF8<>, UTF8<>, CrtAllocator>::ScanCopyUnescapedString<PaddedInsituStream, PaddedInsituStream>(
    PaddedInsituStream& is, PaddedInsituStream&) {
  char* p = is.src_;
  char* q = is.dst_;
  // At a text's start (nothing decoded yet) a kept text may be what follows, unless the text
  // ends in its first block.
  bool start = p == q && is.state->next != 0;
  const __m128i dq = _mm_set1_epi8('"');
  const __m128i bs = _mm_set1_epi8('\\');
  const __m128i sp = _mm_set1_epi8(0x19);
  for (;;) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i x = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(s, dq), _mm_cmpeq_epi8(s, bs)),
                                   _mm_cmpeq_epi8(_mm_max_epu8(s, sp), sp));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(x));
    if (start) [[unlikely]] {
      start = false;
      if ((mask == 0 || p[__builtin_ctz(mask)] != '"') && CopyKept(is)) return;
    }
    if (mask != 0) {
      const size_t length = static_cast<size_t>(__builtin_ctz(mask));
      // A whole block stored 16 or more bytes behind stays below what is still to read.
      if (p - q >= 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(q), s);
      else if (p != q)
        MoveShort(q, p, length);
      p += length;
      q += length;
      // After a backslash comes at least the NUL at the end.
      const char decoded = *p == '\\' ? kOneLetterEscape[static_cast<unsigned char>(p[1])] : '\0';
      if (decoded == '\0') break;
      *q++ = decoded;
      p += 2;
      continue;
    }
    // q <= p: the store covers only bytes of this block, already loaded.
    if (p != q) _mm_storeu_si128(reinterpret_cast<__m128i*>(q), s);
    p += 16;
    q += 16;
  }
  is.state->stop = p;
  is.src_ = p;
  is.dst_ = q;
}
#endif

}  // namespace rapidjson

// RapidJSON's reader fills the token list: strings decoded in place in the text's copy, UTF-8
// checked, numbers correctly rounded. The reader recurses one call per level, and calls Begin
// before it goes a level deeper, so Begin's limit also bounds the stack it takes.
struct JsonTokenSink {
  using Ch = char;
  using Kind = JsonToken::Kind;

  JsonTokens& out;
  std::string_view text;  // as given, before any text was decoded in place
  ReadState& state;
  std::vector<uint32_t> open;  // indexes of the containers not yet closed
  const char* problem = nullptr;
  // The raw text is checked whole before reading; a decoded text can then be broken only by a
  // \u escape (a lone surrogate such as \udc00), so texts are checked one by one only in a
  // text that has one.
  bool checkEachText = true;

  // The list is sized ahead and filled from `at`; Finish cuts it to what was filled.
  JsonToken* at = nullptr;
  JsonToken* end = nullptr;

  void Start(size_t expected) {
    out.list_.resize(expected);
    at = out.list_.data();
    end = at + out.list_.size();
  }
  void Finish() { out.list_.resize(Count()); }
  size_t Count() const { return static_cast<size_t>(at - out.list_.data()); }
  [[gnu::noinline]] void Grow() {
    const size_t count = Count();
    out.list_.resize(count * 2 + 16);
    at = out.list_.data() + count;
    end = out.list_.data() + out.list_.size();
  }
  JsonToken& Add(Kind kind) {
    if (at == end) [[unlikely]]
      Grow();
    JsonToken& t = *at++;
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
  bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }
  bool Text(Kind kind, const char* s, rapidjson::SizeType n) {
    if (checkEachText && !IsUtf8(s, n)) {
      problem = "a text that is not UTF-8";
      return false;
    }
#ifdef RAPIDJSON_SSE2
    // The text was written where its raw form began, which ended at the block scan's last stop.
    if (state.fromKept) {
      state.fromKept = false;
    } else if (const size_t rawSize = static_cast<size_t>(state.stop - s);
               rawSize >= kKeptReadFrom && rawSize <= kKeptReadUpTo) {
      KeptRead& k = state.kept[state.next++ % state.kept.size()];
      k.raw.assign(text.data() + (s - out.buffer_.data()), rawSize);
      k.decoded.assign(s, n);
      std::memcpy(&k.head, k.raw.data(), 8);
    }
#endif
    JsonToken& t = Add(kind);
    t.text = s;
    t.size = n;
    return true;
  }
  bool String(const char* s, rapidjson::SizeType n, bool) { return Text(Kind::String, s, n); }
  bool Key(const char* s, rapidjson::SizeType n, bool) { return Text(Kind::Key, s, n); }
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
  // The block scans read whole 16-byte blocks, up to 15 bytes past the end: room for 16 NULs.
  buffer_.reserve(text.size() + 16);
  buffer_.assign(text);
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
  // The in-place stream ends at a NUL, which no JSON text holds.
  if (const void* nul = std::memchr(buffer_.data(), '\0', buffer_.size()))
    return fail("a NUL character", static_cast<size_t>(static_cast<const char*>(nul) - buffer_.data()));
  if (const size_t valid = Utf8Prefix(text.data(), text.size()); valid != text.size())
    return fail("a text that is not UTF-8", valid);
  buffer_.append(16, '\0');
  ReadState& state = readState;
  JsonTokenSink sink{*this, text, state, {}, nullptr};
  sink.Start(buffer_.size() / 6 + 4);
  state.end = buffer_.data() + text.size();
  state.fromKept = false;
  sink.checkEachText = HasBackslashU(buffer_.data(), text.size());
  PaddedInsituStream in(buffer_.data(), state);
  rapidjson::Reader reader;
  constexpr unsigned kFlags =
      rapidjson::kParseInsituFlag | rapidjson::kParseFullPrecisionFlag;
  const rapidjson::ParseResult r = reader.Parse<kFlags>(in, sink);
  if (!r) return fail(sink.problem ? sink.problem : rapidjson::GetParseError_En(r.Code()), r.Offset());
  sink.Finish();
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
        if (i < 0)
          add(Kind::Signed).i = i;
        else
          add(Kind::Unsigned).u = static_cast<uint64_t>(i);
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

// The tree writer's bytes: the same escapes, raw UTF-8 kept. Written through a small buffer,
// plain runs eight bytes at a time.
namespace {
void WriteEscaped(std::string& out, std::string_view s);

// What each byte becomes: 0 itself, 1 the start of a UTF-8 sequence, 'u' a \u00XX escape,
// else the letter after a backslash.
constexpr std::array<char, 256> kEscape = [] {
  std::array<char, 256> t{};
  for (int c = 0; c < 0x20; ++c) t[static_cast<size_t>(c)] = 'u';
  for (int c = 0x80; c < 0x100; ++c) t[static_cast<size_t>(c)] = 1;
  // A slash is written as it is.
  for (const OneLetterEscape& e : kOneLetterEscapes)
    if (e.byte != '/') t[static_cast<unsigned char>(e.byte)] = e.letter;
  return t;
}();

// Writes the escape of `ch` (a quote, a backslash or a byte below 0x20) at `q`; its size.
inline size_t PutEscape(char* q, unsigned char ch) {
  static const char* hex = "0123456789abcdef";
  const char e = kEscape[ch];
  if (e == 'u') {
    const char code[6] = {'\\', 'u', '0', '0', hex[ch >> 4], hex[ch & 0xF]};
    std::memcpy(q, code, 6);
    return 6;
  }
  q[0] = '\\';
  q[1] = e;
  return 2;
}

#ifdef __SSE2__
// Of a block of 16 bytes: the quotes and backslashes, the bytes below 0x20, and both.
inline __m128i QuotesOf(__m128i x) {
  return _mm_or_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8('"')), _mm_cmpeq_epi8(x, _mm_set1_epi8('\\')));
}
inline __m128i ControlsOf(__m128i x) {
  const __m128i control = _mm_set1_epi8(0x1F);
  return _mm_cmpeq_epi8(_mm_max_epu8(x, control), control);
}
inline unsigned EscapedMask(__m128i x) {
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(QuotesOf(x), ControlsOf(x))));
}
#endif

// In a text that is UTF-8 throughout each byte is escaped on its own, whatever surrounds it:
// the escaped form of a piece is the escapes of its bytes, wherever the piece starts or ends.

// The size of the escaped form of `n` bytes of such a text, quotes not counted.
size_t EscapedSize(const char* s, size_t n) {
  auto extra = [](unsigned char ch) -> size_t { return kEscape[ch] <= 1 ? 0 : kEscape[ch] == 'u' ? 5 : 1; };
  size_t size = n, i = 0;
#ifdef __SSE2__
  while (n - i >= 16) {
    // Each byte of `count` counts the quotes and backslashes in its place of up to 255 blocks.
    __m128i count = _mm_setzero_si128();
    for (int blocks = 0; blocks < 255 && n - i >= 16; ++blocks, i += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      count = _mm_sub_epi8(count, QuotesOf(x));
      for (unsigned c = static_cast<unsigned>(_mm_movemask_epi8(ControlsOf(x))); c != 0; c &= c - 1)
        size += extra(static_cast<unsigned char>(s[i + static_cast<size_t>(std::countr_zero(c))]));
    }
    const __m128i sums = _mm_sad_epu8(count, _mm_setzero_si128());
    size += static_cast<size_t>(_mm_cvtsi128_si32(sums)) + static_cast<size_t>(_mm_extract_epi16(sums, 4));
  }
#endif
  for (; i < n; ++i) size += extra(static_cast<unsigned char>(s[i]));
  return size;
}

// Appends the escaped form of `n` bytes of such a text: plain runs a block at a time, the
// other bytes one by one.
void AppendEscapedBytes(std::string& out, const char* s, size_t n) {
  char buf[64 * 6];
  while (n > 0) {
    const size_t take = n < 64 ? n : 64;
    size_t m = 0;
    for (size_t i = 0; i < take;) {
#ifdef __SSE2__
      if (take - i >= 16) {
        // Stored whole, kept up to the first quote, backslash or control byte; m + 16 stays
        // within the buffer as 16 bytes at least remain of the 64.
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + m), x);
        const unsigned mask = EscapedMask(x);
        const size_t plain = mask ? static_cast<size_t>(std::countr_zero(mask)) : 16;
        m += plain;
        i += plain;
        if (plain == 16) continue;
      }
#endif
      const auto ch = static_cast<unsigned char>(s[i++]);
      if (kEscape[ch] <= 1)
        buf[m++] = static_cast<char>(ch);
      else
        m += PutEscape(buf + m, ch);
    }
    out.append(buf, m);
    s += take;
    n -= take;
  }
}

constexpr size_t kPiece = 64;

// An escaped form kept on this thread. `marks` (long texts with nothing replaced): where the
// escaped form of each piece of 64 bytes starts, the opening quote counted, then where the
// closing quote is.
struct KeptText {
  std::string text, escaped;
  std::vector<uint32_t> marks;
  uint64_t replaced = 0;
};

// The length of the common start of a and b, n bytes at most.
size_t CommonHead(const char* a, const char* b, size_t n) {
  size_t i = 0;
  while (n - i >= kPiece && std::memcmp(a + i, b + i, kPiece) == 0) i += kPiece;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

// The length of the common end of the texts ending at a and b, n bytes at most.
size_t CommonTail(const char* a, const char* b, size_t n) {
  size_t i = 0;
  while (n - i >= kPiece && std::memcmp(a - i - kPiece, b - i - kPiece, kPiece) == 0) i += kPiece;
  while (i < n && a[-1 - static_cast<std::ptrdiff_t>(i)] == b[-1 - static_cast<std::ptrdiff_t>(i)]) ++i;
  return i;
}

// Fills the marks of a text UTF-8 throughout from piece `from` on (marks[from] set).
void MarkPieces(std::string_view s, size_t from, std::vector<uint32_t>& marks) {
  marks.resize((s.size() + kPiece - 1) / kPiece + 1);
  for (size_t i = from; i + 1 < marks.size(); ++i) {
    const size_t at = i * kPiece;
    marks[i + 1] = static_cast<uint32_t>(marks[i] + EscapedSize(s.data() + at, std::min(kPiece, s.size() - at)));
  }
}

// Writes `s`, UTF-8 throughout, as WriteEscaped would, from the escaped form of `base`, and
// fills its marks. Of the same size, each piece equal in both is copied and the others
// escaped; else the common start and end are copied and what lies between escaped.
void WriteAgainst(std::string& out, std::string_view s, const KeptText& base, std::vector<uint32_t>& marks) {
  const std::vector<uint32_t>& from = base.marks;
  const size_t mark = out.size();
  if (s.size() == base.text.size()) {
    marks.resize(from.size());
    marks[0] = 1;
    out += '"';
    size_t copied = 1;  // the base's escaped bytes before this are written (or replaced)
    for (size_t i = 0; i + 1 < marks.size(); ++i) {
      const size_t at = i * kPiece, n = std::min(kPiece, s.size() - at);
      if (std::memcmp(s.data() + at, base.text.data() + at, n) == 0) {
        marks[i + 1] = marks[i] + (from[i + 1] - from[i]);
        continue;
      }
      out.append(base.escaped, copied, from[i] - copied);
      AppendEscapedBytes(out, s.data() + at, n);
      marks[i + 1] = static_cast<uint32_t>(out.size() - mark);
      copied = from[i + 1];
    }
    out.append(base.escaped, copied, std::string::npos);
    return;
  }
  const size_t limit = std::min(s.size(), base.text.size());
  const size_t head = CommonHead(s.data(), base.text.data(), limit);
  const size_t tail = CommonTail(s.data() + s.size(), base.text.data() + base.text.size(), limit - head);
  // Where raw byte `at` of the base starts in its escaped form.
  auto escapedAt = [&](size_t at) {
    const size_t i = at / kPiece;
    return from[i] + EscapedSize(base.text.data() + i * kPiece, at - i * kPiece);
  };
  out.append(base.escaped, 0, escapedAt(head));
  AppendEscapedBytes(out, s.data() + head, s.size() - tail - head);
  out.append(base.escaped, escapedAt(base.text.size() - tail), std::string::npos);
  // The pieces before the first change start where the base's do.
  marks.assign(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(head / kPiece + 1));
  MarkPieces(s, head / kPiece, marks);
}
}  // namespace

// The embedded lists (events, money events) are long texts written twice per request, into the
// stored profile and into the answer, and hold many shorter embedded texts (a bot's row) that
// stay the same from one request to the next: this thread keeps the escaped forms of the last
// few long ones, and of shorter ones by a hash of their size and ends. A long one that changed
// a little is written from a kept one, copying what their bytes have in common.
void WriteString(std::string& out, std::string_view s) {
  constexpr size_t kShortFrom = 64, kKeptFrom = 512, kKeptUpTo = size_t{64} << 10;
  if (s.size() < kShortFrom || s.size() > kKeptUpTo) {
    WriteEscaped(out, s);
    return;
  }
  using Kept = KeptText;
  auto keep = [&](Kept& k) {
    const size_t mark = out.size();
    const uint64_t before = replacedValues;
    WriteEscaped(out, s);
    k.text.assign(s);
    k.escaped.assign(out, mark, std::string::npos);
    k.replaced = replacedValues - before;
  };
  auto found = [&](const Kept& k) {
    if (k.text.size() != s.size() || k.text != s) return false;
    out += k.escaped;
    replacedValues += k.replaced;
    return true;
  };
  if (s.size() < kKeptFrom) {
    thread_local std::array<Kept, 64> shorter;
    uint64_t head, tail;
    std::memcpy(&head, s.data(), 8);
    std::memcpy(&tail, s.data() + s.size() - 8, 8);
    const uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ULL) ^ s.size()) * 0xD6E8FEB86659FD93ULL;
    Kept& k = shorter[(h >> 58) % shorter.size()];
    if (!found(k)) keep(k);
    return;
  }
  thread_local std::array<Kept, 4> kept;
  thread_local size_t next = 0;
  for (const Kept& k : kept)
    if (found(k)) return;
  // A changed list is mostly the list written last time: a kept text written with nothing
  // replaced serves as the base, one of the same size first, else the latest.
  const Kept* base = nullptr;
  if (IsUtf8(s.data(), s.size()))
    for (size_t back = 1; back <= kept.size(); ++back) {
      const Kept& k = kept[(next - back) % kept.size()];
      if (k.text.empty() || k.replaced != 0) continue;
      if (!base || (k.text.size() == s.size() && base->text.size() != s.size())) base = &k;
    }
  Kept& slot = kept[next++ % kept.size()];
  if (!base) {
    keep(slot);
    if (slot.replaced == 0) {
      slot.marks.assign(1, 1);
      MarkPieces(s, 0, slot.marks);
    }
    return;
  }
  // Written aside first: the base may be the slot itself.
  thread_local std::vector<uint32_t> marks;
  const size_t mark = out.size();
  WriteAgainst(out, s, *base, marks);
  slot.text.assign(s);
  slot.escaped.assign(out, mark, std::string::npos);
  slot.marks.swap(marks);
  slot.replaced = 0;
}

namespace {
void WriteEscaped(std::string& out, std::string_view s) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  // The high bit of each byte that is zero; exact for the lowest such byte.
  auto zeroBytes = [](uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  const size_t mark = out.size();
  if (s.size() <= 64) {
    // Short and plain (names, ids, dates): as it stands.
    bool plain = true;
    for (unsigned char ch : s) plain &= ch >= 0x20 && ch < 0x80 && ch != '"' && ch != '\\';
    if (plain) {
      out += '"';
      out += s;
      out += '"';
      return;
    }
  }
  char buf[512];
  size_t n = 0;
  buf[n++] = '"';
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const auto* end = p + s.size();
  // Writes the special byte at `q` (escaped, or a whole UTF-8 sequence); false on broken UTF-8.
  auto special = [&](const unsigned char*& q) {
    const unsigned char ch = *q;
    const char e = kEscape[ch];
    if (e == 1) {
      const size_t len = Utf8Length(q, end);
      if (len == 0) return false;
      std::memcpy(buf + n, q, len);
      n += len;
      q += len;
    } else {
      n += PutEscape(buf + n, ch);
      ++q;
    }
    return true;
  };
  auto replaced = [&] {
    // Broken UTF-8: the tree writer's replacement rules, for the whole text.
    ++replacedValues;
    out.resize(mark);
    out += Converter::Dump(Json(std::string(s)));
  };
  while (p < end) {
    // Room for one block of 16 bytes of at most six each, and a block stored ahead.
    if (n > sizeof buf - 128) {
      out.append(buf, n);
      n = 0;
    }
#ifdef __SSE2__
    if (end - p >= 16) {
      // A block at a time: its plain bytes are stored ahead, then each special byte in turn
      // (texts holding JSON have a quote every few bytes).
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      // Bytes of 0x80 and above have their own high bit.
      unsigned mask = EscapedMask(x) | static_cast<unsigned>(_mm_movemask_epi8(x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + n), x);
      if (mask == 0) {
        n += 16;
        p += 16;
        continue;
      }
      const unsigned char* block = p;
      size_t at = static_cast<size_t>(std::countr_zero(mask));
      n += at;
      p += at;
      for (;;) {
        if (!special(p)) return replaced();
        at = static_cast<size_t>(p - block);
        if (at >= 16) break;  // a UTF-8 sequence may end in the next block
        mask &= ~0u << at;
        const size_t next = mask ? static_cast<size_t>(std::countr_zero(mask)) : 16;
        MoveShort(buf + n, reinterpret_cast<const char*>(p), next - at);
        n += next - at;
        p += next - at;
        if (next == 16) break;
      }
      continue;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
      if (end - p >= 8) {
        // The bytes up to the first one below 0x20 or above 0x7F, a quote or a backslash.
        uint64_t x;
        std::memcpy(&x, p, 8);
        const uint64_t special = (x & kHigh) | ((x - 0x20 * kOnes) & ~x & kHigh) | zeroBytes(x ^ (0x22 * kOnes)) |
                                 zeroBytes(x ^ (0x5C * kOnes));
        const size_t plain = special ? static_cast<size_t>(std::countr_zero(special)) / 8 : 8;
        std::memcpy(buf + n, p, 8);
        n += plain;
        p += plain;
        if (plain == 8) continue;
      }
    }
    // The next eight bytes one at a time: texts full of escapes rarely have a plain block.
    for (const auto* stop = end - p > 8 ? p + 8 : end; p < stop;) {
      if (kEscape[*p] == 0)
        buf[n++] = static_cast<char>(*p++);
      else if (!special(p))
        return replaced();
    }
  }
  buf[n++] = '"';
  out.append(buf, n);
}
}  // namespace

// A float in its shortest form: the shortest text that reads back as the same float, then
// written as the double it reads as (9.99f gives 9.99); not finite gives 0.0.
void WriteFloat(std::string& out, float f) {
  if (!std::isfinite(f)) {
    ++replacedValues;
    out += "0.0";
    return;
  }
  // A profile holds few distinct amounts and writes them on every save: the last texts
  // written on this thread, by the float's bits.
  struct Kept {
    uint32_t bits = 0;
    uint8_t size = 0;  // 0: empty
    char text[31];
  };
  thread_local std::array<Kept, 16> kept;
  uint32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  Kept& slot = kept[(bits ^ (bits >> 7) ^ (bits >> 19)) % kept.size()];
  if (slot.size && slot.bits == bits) {
    out.append(slot.text, slot.size);
    return;
  }
  char buf[48];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  const size_t start = out.size();
  WriteDouble(out, d);
  const size_t size = out.size() - start;
  if (size <= sizeof slot.text) {
    slot.bits = bits;
    slot.size = static_cast<uint8_t>(size);
    std::memcpy(slot.text, out.data() + start, size);
  }
}

// The tree writer's own number form (shortest round trip, "3000.0", "1e+20"); not finite
// gives 0.0.
void WriteDouble(std::string& out, double d) {
  if (!std::isfinite(d)) {
    ++replacedValues;
    d = 0.0;
  }
  char buf[64];
  const char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, d);
  out.append(buf, static_cast<size_t>(end - buf));
}

void WriteTree(std::string& out, const Json& j) { out += Converter::Dump(j); }

}  // namespace converter_detail
