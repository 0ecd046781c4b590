#include "engine/io/Json.h"

namespace engine::json {

namespace {
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}
}  // namespace

const Json* FindMember(const Json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const Json* loose = nullptr;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (key == name) return &it.value();
    if (!loose && EqualsIgnoringCase(key, name)) loose = &it.value();
  }
  return loose;
}

std::string TypeName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case Json::value_t::string: return "a string";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return j.dump();
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::binary: return "binary data";
    default: return "nothing";
  }
}

void Expected(std::string_view what, const Json& got) {
  throw DataError("expected " + std::string(what) + ", got " + TypeName(got));
}

Json ParseDocument(std::string_view text) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string msg = e.what();
    if (auto p = msg.find("] "); p != std::string::npos && msg.front() == '[') msg.erase(0, p + 2);
    throw DataError("bad JSON at byte " + std::to_string(e.byte) + ": " + msg);
  } catch (const Json::exception& e) {
    // A number too large for a double, and the like.
    std::string msg = e.what();
    if (auto p = msg.find("] "); p != std::string::npos && msg.front() == '[') msg.erase(0, p + 2);
    throw DataError("bad JSON: " + msg);
  }
}

}  // namespace engine::json
