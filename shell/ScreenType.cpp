/*
 * Converts screen types to and from text and JSON through the name table in the header. Values
 * without a name fall back to their number.
 */
#include "shell/ScreenType.h"

#include "engine/io/Record.h"

std::string ScreenTypeName(ScreenType type) {
  if (auto name = engine::fields::EnumName(type)) return std::string(*name);
  return std::to_string(static_cast<int>(type));
}

std::optional<ScreenType> ScreenTypeFromName(std::string_view name) {
  ScreenType t{};
  if (engine::fields::EnumFromName(name, t)) return t;
  return std::nullopt;
}

namespace engine::json {

// Text must match a member name; "9" as a string throws, while the number 9 is accepted and cast
// without checking for a member.
void Codec<ScreenType>::Read(const Json& j, ScreenType& out) {
  if (j.is_string()) {
    if (auto t = ScreenTypeFromName(j.get_ref<const std::string&>())) {
      out = *t;
      return;
    }
    throw DataError("unknown screen type '" + j.get<std::string>() + "'");
  }
  int v = 0;
  FromJson(j, v);
  out = static_cast<ScreenType>(v);
}

// Whatever is written can be read back, by name or by number.
Json Codec<ScreenType>::Write(ScreenType v) {
  if (auto name = fields::EnumName(v)) return std::string(*name);
  return static_cast<int>(v);
}

}  // namespace engine::json
