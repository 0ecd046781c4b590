// JSON reads and writes of an enumeration by member name, for enums that have
// ENGINE_ENUM_NAMES: specialise engine::json::Codec<E> as EnumByNameCodec<E>.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Json.h"

namespace engine::json {

// An unknown name is a DataError that lists the known ones.
template <class E>
struct EnumByNameCodec {
  static void Read(const Json& j, E& out) {
    if (j.is_string() && fields::EnumFromName(std::string_view(j.get_ref<const std::string&>()), out)) return;
    std::string names;
    for (const auto& [v, n] : EnumNames<E>::table) names += (names.empty() ? "" : ", ") + std::string(n);
    if (j.is_string()) throw DataError("unknown name '" + j.get<std::string>() + "' (expected one of " + names + ")");
    Expected("one of " + names, j);
  }
  static Json Write(E v) {
    auto name = fields::EnumName(v);
    return name ? Json(std::string(*name)) : Json(static_cast<std::underlying_type_t<E>>(v));
  }
};

}  // namespace engine::json
