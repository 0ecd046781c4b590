// JSON mapping of records that declare their Fields (see Fields.h), over nlohmann::ordered_json.
//
//   LevelGoal goal;
//   engine::json::Parse(text, goal);              // DataError on bad JSON or a wrong type
//   std::string out = engine::json::Dump(goal, 2);
//
// Reading: every field present in the object is read by name (an exact match first, then a
// case-insensitive one); absent fields keep the record's own defaults; unknown keys are ignored.
// A wrong type is a DataError naming the path ("levelGoals[2].count: expected an integer").
// Nothing is converted silently: a string is not a number, a number into an integer field must
// be integral and in range. null clears strings, lists and maps, resets a nested record and
// empties an optional; null into a number or bool is an error.
// Writing: every field is written in declaration order; an empty optional is left out.
//
// Field types: bool, integers, float, double, std::string, enums (as their integer),
// std::vector<X>, std::map<std::string, X>, std::optional<X>, records with Fields, and
// nlohmann::ordered_json (kept raw). Other types specialise engine::json::Codec:
//
//   template <> struct engine::json::Codec<Vector2> {
//     static void Read(const nlohmann::ordered_json& j, Vector2& out);  // throw DataError
//     static nlohmann::ordered_json Write(const Vector2& v);
//   };
#pragma once

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/io/Record.h"

namespace engine::json {

using Json = nlohmann::ordered_json;

// How one type reads and writes; specialise for types of your own. No members: unsupported.
template <class T, class = void>
struct Codec {};

template <class T>
concept Supported = requires(const Json& j, T& out, const T& in) {
  Codec<T>::Read(j, out);
  { Codec<T>::Write(in) } -> std::convertible_to<Json>;
};

// Reads any supported value (not only records). Throws DataError.
template <class T>
void FromJson(const Json& j, T& out) {
  static_assert(Supported<T>, "no engine::json::Codec for this field type");
  Codec<T>::Read(j, out);
}

template <class T>
Json ToJson(const T& value) {
  static_assert(Supported<T>, "no engine::json::Codec for this field type");
  return Codec<T>::Write(value);
}

// Parses text and reads it into out. Bad JSON is a DataError with the parser's position.
template <class T>
void Parse(std::string_view text, T& out);

// Compact with indent -1, else pretty with that many spaces. Invalid UTF-8 in strings is
// replaced rather than thrown.
template <class T>
std::string Dump(const T& value, int indent = -1) {
  return ToJson(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Finds a member by name: exact first, then ignoring ASCII case. nullptr when absent.
const Json* FindMember(const Json& object, std::string_view name);

// The field helpers the record codec uses; other visitors over Fields may reuse them.
// Reads object[name] into field when present (errors get the name in their path).
template <class F>
void ReadField(const Json& object, std::string_view name, F& field) {
  if (const Json* v = FindMember(object, name)) fields::Within(name, [&] { FromJson(*v, field); });
}
// Writes field as object[name]; an empty optional is left out.
template <class F>
void WriteField(Json& object, std::string_view name, const F& field) {
  if constexpr (fields::IsOptional<F>::value) {
    if (!field) return;
  }
  object[std::string(name)] = ToJson(field);
}

// "a string", "an integer", ...: the name of a JSON value's type for error messages.
std::string TypeName(const Json& j);
[[noreturn]] void Expected(std::string_view what, const Json& got);

// ---- codecs for the supported types ----

template <>
struct Codec<bool> {
  static void Read(const Json& j, bool& out) {
    if (!j.is_boolean()) Expected("true or false", j);
    out = j.get<bool>();
  }
  static Json Write(bool v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out) {
    using L = std::numeric_limits<T>;
    auto range = [] {
      return "an integer in [" + std::to_string(+L::min()) + ", " + std::to_string(+L::max()) + "]";
    };
    if (j.is_number_unsigned()) {
      auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(L::max())) Expected(range(), j);
      out = static_cast<T>(v);
    } else if (j.is_number_integer()) {
      auto v = j.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        if (v < static_cast<std::int64_t>(L::min()) || v > static_cast<std::int64_t>(L::max())) Expected(range(), j);
      } else {
        if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max())) Expected(range(), j);
      }
      out = static_cast<T>(v);
    } else if (j.is_number_float()) {
      double d = j.get<double>();
      if (!std::isfinite(d) || std::trunc(d) != d) Expected("an integer", j);
      // Bounds as doubles: max() may round up to 2^N, which is itself out of range.
      if (d < static_cast<double>(L::min()) || d >= std::ldexp(1.0, L::digits)) Expected(range(), j);
      out = static_cast<T>(d);
    } else {
      Expected("an integer", j);
    }
  }
  static Json Write(T v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out) {
    if (!j.is_number()) Expected("a number", j);
    double d = j.get<double>();
    if constexpr (sizeof(T) < sizeof(double)) {
      if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
        Expected("a number in range", j);
    }
    out = static_cast<T>(d);
  }
  static Json Write(T v) {
    if constexpr (std::is_same_v<T, float>) {
      // Through the shortest float text, so 0.1f is written 0.1 and not 0.10000000149011612.
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, v);
      double d = 0;
      std::from_chars(buf, r.ptr, d);
      return std::isfinite(v) ? Json(d) : Json(static_cast<double>(v));
    } else {
      return static_cast<double>(v);
    }
  }
};

template <>
struct Codec<std::string> {
  static void Read(const Json& j, std::string& out) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_string()) Expected("a string", j);
    out = j.get_ref<const std::string&>();
  }
  static Json Write(const std::string& v) { return v; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static void Read(const Json& j, T& out) {
    U u{};
    Codec<U>::Read(j, u);
    out = static_cast<T>(u);
  }
  static Json Write(T v) { return static_cast<U>(v); }
};

template <class T, class A>
struct Codec<std::vector<T, A>> {
  static void Read(const Json& j, std::vector<T, A>& out) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_array()) Expected("an array", j);
    std::vector<T, A> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      T item{};
      fields::Within(fields::Index(i), [&] { FromJson(j[i], item); });
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }
  static Json Write(const std::vector<T, A>& v) {
    Json a = Json::array();
    for (const auto& item : v) a.push_back(ToJson(static_cast<const T&>(item)));
    return a;
  }
};

template <class T, class C, class A>
struct Codec<std::map<std::string, T, C, A>> {
  static void Read(const Json& j, std::map<std::string, T, C, A>& out) {
    if (j.is_null()) {
      out.clear();
      return;
    }
    if (!j.is_object()) Expected("an object", j);
    std::map<std::string, T, C, A> items;
    for (auto it = j.begin(); it != j.end(); ++it) {
      T item{};
      fields::Within(it.key(), [&] { FromJson(it.value(), item); });
      items.emplace(it.key(), std::move(item));
    }
    out = std::move(items);
  }
  static Json Write(const std::map<std::string, T, C, A>& v) {
    Json o = Json::object();
    for (const auto& [k, item] : v) o[k] = ToJson(item);
    return o;
  }
};

template <class T>
struct Codec<std::optional<T>> {
  static void Read(const Json& j, std::optional<T>& out) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    T item{};
    FromJson(j, item);
    out = std::move(item);
  }
  static Json Write(const std::optional<T>& v) { return v ? ToJson(*v) : Json(); }
};

template <>
struct Codec<Json> {
  static void Read(const Json& j, Json& out) { out = j; }
  static Json Write(const Json& v) { return v; }
};

template <>
struct Codec<nlohmann::json> {
  static void Read(const Json& j, nlohmann::json& out) { out = nlohmann::json::parse(j.dump()); }
  static Json Write(const nlohmann::json& v) { return Json::parse(v.dump()); }
};

namespace detail {
struct ReadVisitor {
  const Json& object;
  template <class F>
  void operator()(std::string_view name, F& field, XmlLayout = {}) {
    ReadField(object, name, field);
  }
};
struct WriteVisitor {
  Json& object;
  template <class F>
  void operator()(std::string_view name, F& field, XmlLayout = {}) {
    WriteField(object, name, static_cast<const F&>(field));
  }
};
}  // namespace detail

template <HasFields T>
struct Codec<T> {
  static void Read(const Json& j, T& out) {
    if (j.is_null()) {
      out = T{};
      return;
    }
    if (!j.is_object()) Expected("an object", j);
    detail::ReadVisitor v{j};
    out.Fields(v);
  }
  static Json Write(const T& value) {
    Json o = Json::object();
    detail::WriteVisitor v{o};
    fields::VisitConst(value, v);
    return o;
  }
};

// Parses JSON text; DataError (empty path) with the parser's message and position.
Json ParseDocument(std::string_view text);

template <class T>
void Parse(std::string_view text, T& out) {
  FromJson(ParseDocument(text), out);
}

}  // namespace engine::json
