// XML record mapping on arbitrary input: it either reads or throws DataError, and whatever
// it read writes and reads back to the same document.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Xml.h"

enum class FuzzColour { None, Red, Blue };
ENGINE_ENUM_NAMES(FuzzColour, {FuzzColour::None, "None"}, {FuzzColour::Red, "Red"}, {FuzzColour::Blue, "Blue"});

namespace {
struct Cell {
  bool exist = true;
  int ice = 0;
  FuzzColour color = FuzzColour::None;
  std::string text;
  // The narrowest integer here, and optional: absent and zero are different values, and both have
  // to survive the round trip.
  std::optional<std::int8_t> small;
  template <class V>
  void Fields(V& v) {
    v("exist", exist, engine::Xml::Attribute);
    v("ice", ice, engine::Xml::Attribute);
    v("color", color, engine::Xml::Attribute);
    v("text", text, engine::Xml::Attribute);
    v("small", small, engine::Xml::Attribute);
  }
};
struct Amount {
  std::string unit;
  long long value = 0;
  template <class V>
  void Fields(V& v) {
    v("unit", unit, engine::Xml::Attribute);
    v("value", value, engine::Xml::Text);
  }
};
struct Line {
  int index = 0;
  std::vector<Cell> cells;
  template <class V>
  void Fields(V& v) {
    v("index", index);
    v("Cell", cells, engine::Xml::Flat);
  }
};
struct Root {
  // The defaults 50 and 1 are not zero, so a dump that omits them reads back the same only if
  // absent fields keep their initial values.
  int moves = 50;
  bool hard = false;
  double speed = 1;
  std::vector<Line> lines;
  std::vector<std::string> names;
  std::vector<Amount> amounts;
  std::optional<Cell> special;
  template <class V>
  void Fields(V& v) {
    v("moves", moves);
    v("hard", hard);
    v("speed", speed);
    v("Line", lines, engine::Xml::Flat);
    v("Names", names, engine::Xml::Wrapped("string"));
    v("Amount", amounts, engine::Xml::Flat);
    v("special", special);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Root r;
  // Only the first read is guarded. Refusing arbitrary input is a normal result, but a DataError
  // from the reads below leaves the function uncaught and ends the run as a crash.
  try {
    engine::xml::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "Field", r);
  } catch (const engine::DataError&) {
    return 0;
  }
  // Both writing modes are tested, since a field equal to its default takes a different path in
  // each.
  for (bool omit : {false, true}) {
    std::string once = engine::xml::Dump(r, "Field", {.omitDefaults = omit});
    // A fresh record in each pass, so no value left from an earlier read can hide a field that was
    // not written.
    Root again;
    engine::xml::Parse(once, "Field", again);  // must not throw
    if (engine::xml::Dump(again, "Field", {.omitDefaults = omit}) != once) std::abort();
  }
  return 0;
}
