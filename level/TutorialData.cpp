/*
 * Reads the tutorial table from JSON and answers questions about a tutorial's current step. Load
 * checks the file and hands its text to Parse, which limits size and nesting, parses, and builds
 * the records through ReadTutorial and ReadStep. Each record goes through a Reader that remembers
 * which keys were asked for, so Done can refuse the rest. A broken rule throws Bad with the path
 * of the field, and Parse turns it into the error text; the result is the full list or nothing.
 */
#include "level/TutorialData.h"

#include <cmath>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/io/Paths.h"
#include "shell/ScreenType.h"

using nlohmann::json;

bool TutorialStep::CellIsTutorCell(int x, int y) const {
  for (const auto& [cx, cy] : swipeCells)
    if (cx == x && cy == y) return true;
  return false;
}

// The first entry for the cell wins if several name it. The pointer goes into `masks` and holds
// only while that list is not changed.
const CellMaskData* TutorialStep::GetCellMask(int x, int y) const {
  for (const CellMaskData& m : masks)
    if (m.cellX == x && m.cellY == y) return &m;
  return nullptr;
}

// Null while stepIndex is outside the list, so an index of -1 or one past the last step means
// there is no current step.
TutorialStep* Tutorial::Step() {
  return stepIndex >= 0 && stepIndex < static_cast<int>(steps.size()) ? &steps[stepIndex] : nullptr;
}
const TutorialStep* Tutorial::Step() const { return const_cast<Tutorial*>(this)->Step(); }
// Looks ahead without moving stepIndex. From -1 it gives the first step, from the last step null.
TutorialStep* Tutorial::NextStep() {
  int next = stepIndex + 1;
  return next >= 0 && next < static_cast<int>(steps.size()) ? &steps[next] : nullptr;
}

namespace {

// A name's position in these lists becomes the enum value, so each list must keep the order of its
// enum. TypeName and PointerModeName repeat the lengths 5 and 7, which have to change along with
// the lists.
constexpr const char* kTypes[] = {"Meta", "Game", "Attack", "Stealing", "PlayScreen"};
constexpr const char* kModes[] = {"Pointer", "Click", "SwipeUp", "SwipeDown", "SwipeRight", "SwipeLeft", "DoubleClick"};
constexpr const char* kMasks[] = {"cellMask", "cellMaskRound", "cellMaskRoundOneSide", "cellMaskRoundOneCorner"};

// The deepest nesting of arrays and objects, strings skipped; stops counting past `limit`.
int Depth(std::string_view text, int limit) {
  // Works on the raw text, before the parser sees it. For [{"a":"["}] the answer is 2, since the
  // bracket inside the string does not count.
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that an escaped quote does not end the string early.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

// Thrown by the readers below and caught in Parse; it must not leave this file's functions by
// another way.
struct Bad {
  std::string message;
};

// Reads one record's fields by name; anything it does not know is an error.
class Reader {
 public:
  // Keeps a reference to the JSON value, not a copy, so the value has to outlive the reader.
  Reader(const json& j, std::string path) : j_(j), path_(std::move(path)) {
    if (!j.is_object()) throw Bad{path_ + ": not an object"};
  }
  const std::string& path() const { return path_; }
  // Marks the key as known even when the record lacks it, which is what Done relies on. Asking
  // twice for one key does no harm; ReadTutorial does so to check that a field is present.
  const json* Take(const char* key) {
    seen_.insert(key);
    auto it = j_.find(key);
    return it == j_.end() ? nullptr : &*it;
  }
  // A missing field leaves `out` untouched, so the default set in the struct stays. The other
  // readers that write to `out` do the same.
  void Int(const char* key, int& out, int lo, int hi) {
    if (const json* v = Take(key)) out = IntOf(*v, At(key), lo, hi);
  }
  void Float(const char* key, float& out, float lo, float hi) {
    const json* v = Take(key);
    if (!v) return;
    if (!v->is_number()) throw Bad{At(key) + ": not a number"};
    double d = v->get<double>();
    // The range is checked on the double, before narrowing to float. A showDelay of 61 in the
    // first step is reported as "tutorials[0].steps[0].showDelay: 61 is outside 0 to 60".
    if (!std::isfinite(d) || d < lo || d > hi)
      throw Bad{At(key) + ": " + v->dump() + " is outside " + Num(lo) + " to " + Num(hi)};
    out = static_cast<float>(d);
  }
  void Bool(const char* key, bool& out) {
    const json* v = Take(key);
    if (!v) return;
    if (!v->is_boolean()) throw Bad{At(key) + ": not true or false"};
    out = v->get<bool>();
  }
  void Text(const char* key, std::string& out) {
    if (const json* v = Take(key)) out = TextOf(*v, At(key));
  }
  // The fallback is for a missing field only; a name that is not in the list is an error, and the
  // message gives the known ones.
  template <size_t N>
  int Enum(const char* key, const char* const (&names)[N], int fallback) {
    const json* v = Take(key);
    if (!v) return fallback;
    std::string name = TextOf(*v, At(key));
    for (size_t i = 0; i < N; ++i)
      if (name == names[i]) return static_cast<int>(i);
    std::string known;
    for (const char* n : names) known += std::string(known.empty() ? "" : ", ") + n;
    throw Bad{At(key) + ": unknown value \"" + name + "\" (known: " + known + ")"};
  }
  const json& Array(const char* key, size_t max) {
    // A missing list reads as an empty one. It is static because the function returns a reference,
    // which must stay valid after the call.
    static const json empty = json::array();
    const json* v = Take(key);
    if (!v) return empty;
    if (!v->is_array()) throw Bad{At(key) + ": not a list"};
    if (v->size() > max)
      throw Bad{At(key) + ": " + std::to_string(v->size()) + " entries, at most " + std::to_string(max)};
    return *v;
  }
  // Has to run after the last field is read, since a key not yet asked for counts as unknown. This
  // is how a misspelt optional field is reported instead of silently keeping its default.
  void Done() const {
    for (auto it = j_.begin(); it != j_.end(); ++it)
      if (!seen_.count(it.key())) throw Bad{(path_.empty() ? "" : path_ + ": ") + "unknown field \"" + it.key() + "\""};
  }
  std::string At(const char* key) const { return path_.empty() ? std::string(key) : path_ + "." + key; }

  // The parser stores 3.0 as a floating-point number, so it is refused here just like 3.5.
  static int IntOf(const json& v, const std::string& path, int lo, int hi) {
    if (!v.is_number_integer()) throw Bad{path + ": not a whole number"};
    // Read wide so that a value past int's range is reported, never wrapped.
    long double d = v.is_number_unsigned() ? static_cast<long double>(v.get<uint64_t>()) : v.get<int64_t>();
    if (d < lo || d > hi)
      throw Bad{path + ": " + v.dump() + " is outside " + std::to_string(lo) + " to " + std::to_string(hi)};
    return static_cast<int>(d);
  }
  static std::string TextOf(const json& v, const std::string& path) {
    if (!v.is_string()) throw Bad{path + ": not a text"};
    std::string s = v.get<std::string>();
    // The limit counts bytes, so a text with multi-byte UTF-8 characters reaches it with fewer
    // than 200 characters.
    if (s.size() > 200) throw Bad{path + ": a text of " + std::to_string(s.size()) + " bytes, at most 200"};
    return s;
  }

 private:
  // Trims the zeros std::to_string adds, and then a bare point: 60.000000 becomes 60.
  static std::string Num(float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  const json& j_;
  std::string path_;
  std::set<std::string> seen_;
};

constexpr int kMaxCoord = 99;
constexpr float kMaxDelay = 60, kMaxPosition = 10000;

// A new field of a step needs its own read here, or Done refuses the files that use it.
TutorialStep ReadStep(const json& j, const std::string& path) {
  Reader r(j, path);
  TutorialStep s;
  r.Text("text", s.text);
  r.Float("textX", s.textX, -kMaxPosition, kMaxPosition);
  r.Float("textY", s.textY, -kMaxPosition, kMaxPosition);
  r.Bool("pivotOnCenter", s.pivotOnCenter);
  r.Float("showDelay", s.showDelay, 0, kMaxDelay);
  const json& objects = r.Array("highlightedObjects", TutorialTable::kMaxObjects);
  for (size_t i = 0; i < objects.size(); ++i)
    s.highlightedObjects.push_back(Reader::TextOf(objects[i], path + ".highlightedObjects[" + std::to_string(i) + "]"));
  r.Text("uiContinue", s.uiContinue);
  r.Float("uiContinueInteractableDelay", s.uiContinueInteractableDelay, 0, kMaxDelay);
  r.Text("additional", s.additional);
  r.Bool("showOverlay", s.showOverlay);
  r.Bool("showTapToContinue", s.showTapToContinue);
  s.pointerMode = static_cast<TutorialPointerMode>(r.Enum("pointerMode", kModes, 0));
  r.Float("pointerShowDelay", s.pointerShowDelay, 0, kMaxDelay);
  r.Text("pointerObject", s.pointerObject);
  r.Bool("pointerAsArrow", s.pointerAsArrow);
  r.Float("pointerRotation", s.pointerRotation, -360, 360);
  r.Bool("pointerMirror", s.pointerMirror);
  r.Bool("invisibleHand", s.invisibleHand);
  const json& cells = r.Array("swipeCells", TutorialTable::kMaxCells);
  for (size_t i = 0; i < cells.size(); ++i) {
    std::string at = path + ".swipeCells[" + std::to_string(i) + "]";
    if (!cells[i].is_array() || cells[i].size() != 2) throw Bad{at + ": not a cell [x, y]"};
    s.swipeCells.emplace_back(Reader::IntOf(cells[i][0], at + "[0]", 0, kMaxCoord),
                              Reader::IntOf(cells[i][1], at + "[1]", 0, kMaxCoord));
  }
  const json& masks = r.Array("masks", TutorialTable::kMaxCells);
  for (size_t i = 0; i < masks.size(); ++i) {
    Reader m(masks[i], path + ".masks[" + std::to_string(i) + "]");
    CellMaskData d;
    m.Int("cellX", d.cellX, 0, kMaxCoord);
    m.Int("cellY", d.cellY, 0, kMaxCoord);
    // Int stays silent about a missing key, so presence is checked apart; otherwise the mask would
    // be tied to the default coordinates.
    if (!m.Take("cellX") || !m.Take("cellY")) throw Bad{m.path() + ": needs cellX and cellY"};
    d.maskPrefab = static_cast<TutorialMaskKind>(m.Enum("maskPrefab", kMasks, 0));
    m.Float("rotation", d.rotation, -360, 360);
    m.Done();
    s.masks.push_back(d);
  }
  r.Done();
  return s;
}

Tutorial ReadTutorial(const json& j, const std::string& path) {
  Reader r(j, path);
  Tutorial t;
  // Checked before reading for the same reason: without it a record with no id would keep the
  // default one.
  if (!r.Take("id")) throw Bad{path + ": needs an id"};
  r.Int("id", t.id, 1, 9999);
  if (!r.Take("type")) throw Bad{path + ": needs a type"};
  t.type = static_cast<TutorialType>(r.Enum("type", kTypes, 0));
  if (const json* screen = r.Take("currentScreen")) {
    std::string name = Reader::TextOf(*screen, path + ".currentScreen");
    std::optional<ScreenType> type = ScreenTypeFromName(name);
    if (!type) throw Bad{path + ".currentScreen: unknown screen \"" + name + "\""};
    t.currentScreen = static_cast<int>(*type);
  }
  constexpr int kMaxLevel = 100000;
  r.Int("MetaLevel", t.MetaLevel, 0, kMaxLevel);
  r.Int("GameLevel", t.GameLevel, 0, kMaxLevel);
  r.Int("StarsNeeded", t.StarsNeeded, 0, 1000000000);
  r.Int("MaxGameLevel", t.MaxGameLevel, 0, kMaxLevel);
  r.Int("MinGameLevel", t.MinGameLevel, 0, kMaxLevel);
  r.Int("MaxMetaLevel", t.MaxMetaLevel, 0, kMaxLevel);
  const json& steps = r.Array("steps", TutorialTable::kMaxSteps);
  // Catches an empty list and a missing one alike, as Array returns an empty list for both.
  if (steps.empty()) throw Bad{path + ": needs at least one step"};
  for (size_t i = 0; i < steps.size(); ++i)
    t.steps.push_back(ReadStep(steps[i], path + ".steps[" + std::to_string(i) + "]"));
  r.Done();
  return t;
}

}  // namespace

std::string TutorialTable::DefaultPath() { return engine::Paths::ContentPath() + "/tutorials/tutorials.json"; }

const char* TutorialTable::TypeName(TutorialType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < 5 ? kTypes[i] : "?";
}
const char* TutorialTable::PointerModeName(TutorialPointerMode mode) {
  int i = static_cast<int>(mode);
  return i >= 0 && i < 7 ? kModes[i] : "?";
}

// `error` is written on failure only, and begins with `source`. The cheap checks on size and depth
// come first, so an oversized or deeply nested text is refused before a JSON tree is built.
std::optional<std::vector<Tutorial>> TutorialTable::Parse(std::string_view text, const std::string& source,
                                                          std::string& error) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<Tutorial>> {
    error = source + ": " + why;
    return std::nullopt;
  };
  if (text.size() > kMaxFileBytes)
    return fail(std::to_string(text.size()) + " bytes, at most " + std::to_string(kMaxFileBytes));
  if (Depth(text, kMaxDepth) > kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth));
  // The last argument turns the parser's exceptions off; bad text comes back as a discarded value,
  // tested next.
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded()) return fail("not valid JSON");
  if (!root.is_object()) return fail("not an object with a list \"tutorials\"");
  try {
    Reader r(root, "");
    // An object without "tutorials" is accepted and gives an empty table, which differs from the
    // nullopt of a failure.
    const json& list = r.Array("tutorials", kMaxTutorials);
    r.Done();
    std::vector<Tutorial> out;
    std::set<int> ids;
    for (size_t i = 0; i < list.size(); ++i) {
      Tutorial t = ReadTutorial(list[i], "tutorials[" + std::to_string(i) + "]");
      // The insert fails for an id already seen: if entries 0 and 3 both have id 7, the error
      // names tutorials[3].
      if (!ids.insert(t.id).second)
        return fail("tutorials[" + std::to_string(i) + "]: id " + std::to_string(t.id) + " appears twice");
      out.push_back(std::move(t));
    }
    return out;
  } catch (const Bad& bad) {
    return fail(bad.message);
  }
}

std::optional<std::vector<Tutorial>> TutorialTable::Load(const std::string& path, std::string& error) {
  std::error_code ec;
  // The size is taken from the file system, so a file over the limit is refused without being read
  // into memory. Parse checks again, since it can be called with text from elsewhere.
  auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error = path + ": " + std::to_string(size) + " bytes, at most " + std::to_string(kMaxFileBytes);
    return std::nullopt;
  }
  std::optional<std::string> text = engine::Paths::ReadTextFile(path);
  if (!text) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  return Parse(*text, path, error);
}
