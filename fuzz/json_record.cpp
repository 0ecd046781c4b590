// JSON record mapping on arbitrary input: it either reads or throws DataError, and whatever
// it read writes and reads back to the same document.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {
enum class Kind : std::uint8_t { A, B };
struct Inner {
  Kind kind = Kind::A;
  std::int16_t count = 0;
  std::vector<bool> flags;
  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("count", count);
    v("flags", flags);
  }
};
struct Record {
  bool b = false;
  int i = 5;
  std::uint64_t u = 0;
  float f = 0;
  double d = 0;
  std::string s;
  std::vector<Inner> list;
  std::map<std::string, int> map;
  std::optional<Inner> maybe;
  Inner inner;
  nlohmann::ordered_json raw;
  template <class V>
  void Fields(V& v) {
    v("b", b);
    v("i", i);
    v("u", u);
    v("f", f);
    v("d", d);
    v("s", s);
    v("list", list);
    v("map", map);
    v("maybe", maybe);
    v("inner", inner);
    v("raw", raw);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Record r;
  try {
    engine::json::Parse(std::string_view(reinterpret_cast<const char*>(data), size), r);
  } catch (const engine::DataError&) {
    return 0;
  }
  std::string once = engine::json::Dump(r);
  Record again;
  engine::json::Parse(once, again);  // must not throw
  if (engine::json::Dump(again) != once) std::abort();
  return 0;
}
