// The server's JSON rules, over the records' field declarations (engine/io/Fields.h).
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
// Records whose JSON keys differ from their XML names test `IsJsonVisitor<V>` in Fields.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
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

// The value under `name`, exact match first, then ignoring case; nullptr when absent.
inline const Json* FindKey(const Json& obj, std::string_view name) {
  auto it = obj.find(std::string(name));
  if (it != obj.end()) return &*it;
  for (auto i = obj.begin(); i != obj.end(); ++i)
    if (EqualsIgnoreCase(i.key(), name)) return &i.value();
  return nullptr;
}

[[noreturn]] inline void Fail(const std::string& path, std::string_view what) {
  throw ConverterError((path.empty() ? std::string("(root)") : path) + ": " + std::string(what));
}

inline Json FloatToJson(float f) {
  if (!std::isfinite(f)) return Json(0.0);
  char buf[48];
  auto r = std::to_chars(buf, buf + sizeof buf, f);
  *r.ptr = '\0';
  return Json(std::strtod(buf, nullptr));
}

template <class T>
void ReadValue(const Json& j, T& out, const std::string& path);
template <class T>
Json WriteValue(const T& value);

struct ReadVisitor {
  static constexpr bool kJsonNames = true;
  const Json& obj;
  const std::string& path;
  template <class T>
  void operator()(std::string_view name, T& field, engine::XmlLayout = {}) {
    const Json* v = FindKey(obj, name);
    if (!v) return;
    std::string sub = path.empty() ? std::string(name) : path + "." + std::string(name);
    ReadValue(*v, field, sub);
  }
};

struct WriteVisitor {
  static constexpr bool kJsonNames = true;
  Json& obj;
  template <class T>
  void operator()(std::string_view name, const T& field, engine::XmlLayout = {}) {
    obj[std::string(name)] = WriteValue(field);
  }
};

template <class T>
void ReadInteger(const Json& j, T& out, const std::string& path) {
  using L = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(L::max())) Fail(path, "integer out of range");
    out = static_cast<T>(u);
  } else if (j.is_number_integer()) {
    auto s = j.get<int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (s < 0) Fail(path, "integer out of range");
      if (static_cast<uint64_t>(s) > static_cast<uint64_t>(L::max())) Fail(path, "integer out of range");
    } else {
      if (s < static_cast<int64_t>(L::min()) || s > static_cast<int64_t>(L::max()))
        Fail(path, "integer out of range");
    }
    out = static_cast<T>(s);
  } else if (j.is_number_float()) {
    double d = j.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) Fail(path, "expected an integer");
    if (d < static_cast<double>(L::min()) || d > static_cast<double>(L::max())) Fail(path, "integer out of range");
    out = static_cast<T>(d);
  } else {
    Fail(path, "expected an integer");
  }
}

template <class T>
void ReadValue(const Json& j, T& out, const std::string& path) {
  if constexpr (HasJsonCodec<T>) {
    JsonCodec<T>::Read(j, out, path);
  } else if constexpr (std::is_same_v<T, Json>) {
    out = j;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) Fail(path, "expected true or false");
    out = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    using U = std::underlying_type_t<T>;
    if (j.is_string()) {
      const std::string& s = j.get_ref<const std::string&>();
      if constexpr (engine::EnumNames<T>::defined) {
        for (const auto& [value, name] : engine::EnumNames<T>::table)
          if (EqualsIgnoreCase(name, s)) {
            out = value;
            return;
          }
      }
      Fail(path, "unknown value \"" + s + "\"");
    }
    U u{};
    ReadInteger(j, u, path);
    out = static_cast<T>(u);
  } else if constexpr (std::is_integral_v<T>) {
    ReadInteger(j, out, path);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) Fail(path, "expected a number");
    out = static_cast<T>(j.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_null()) return;
    if (!j.is_string()) Fail(path, "expected a text");
    out = j.get<std::string>();
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    typename T::value_type v{};
    ReadValue(j, v, path);
    out = std::move(v);
  } else if constexpr (IsVector<T>::value) {
    if (j.is_null()) return;
    if (!j.is_array()) Fail(path, "expected a list");
    out.clear();
    out.reserve(j.size());
    size_t i = 0;
    for (const auto& e : j) {
      typename T::value_type v{};
      ReadValue(e, v, path + "[" + std::to_string(i++) + "]");
      out.push_back(std::move(v));
    }
  } else if constexpr (IsStringMap<T>::value) {
    if (j.is_null()) return;
    if (!j.is_object()) Fail(path, "expected an object");
    out.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
      typename T::mapped_type v{};
      ReadValue(it.value(), v, path + "." + it.key());
      out[it.key()] = std::move(v);
    }
  } else if constexpr (engine::HasFields<T>) {
    if (j.is_null()) return;
    if (!j.is_object()) Fail(path, "expected an object");
    ReadVisitor v{j, path};
    out.Fields(v);
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON converter");
  }
}

template <class T>
Json WriteValue(const T& value) {
  if constexpr (HasJsonCodec<T>) {
    return JsonCodec<T>::Write(value);
  } else if constexpr (std::is_same_v<T, Json>) {
    return value;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<int64_t>(static_cast<std::underlying_type_t<T>>(value)));
  } else if constexpr (std::is_integral_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToJson(value);
  } else if constexpr (std::is_floating_point_v<T>) {
    return std::isfinite(value) ? Json(static_cast<double>(value)) : Json(0.0);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (IsOptional<T>::value) {
    return value ? WriteValue(*value) : Json(nullptr);
  } else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& e : value) a.push_back(WriteValue(e));
    return a;
  } else if constexpr (IsStringMap<T>::value) {
    Json o = Json::object();
    for (const auto& [k, v] : value) o[k] = WriteValue(v);
    return o;
  } else if constexpr (engine::HasFields<T>) {
    Json o = Json::object();
    WriteVisitor v{o};
    // Fields is declared non-const on records; writing does not change the record.
    const_cast<T&>(value).Fields(v);
    return o;
  } else {
    static_assert(sizeof(T) == 0, "type not supported by the server JSON converter");
  }
}

}  // namespace converter_detail

class Converter {
 public:
  // The deepest nesting of arrays and objects taken from outside (answers, stored texts).
  static constexpr int kMaxDepth = 512;

  // True when no array or object in `text` is nested deeper than `limit`; a scan without
  // recursion, before any parser or tree walk recurses.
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
  static bool Parse(std::string_view text, Json& out, std::string* error = nullptr) {
    if (!NestingWithin(text)) {
      if (error) *error = "not JSON: nested deeper than " + std::to_string(kMaxDepth);
      return false;
    }
    try {
      out = Json::parse(text.begin(), text.end());
      return true;
    } catch (const Json::exception& e) {
      if (error) *error = std::string("not JSON: ") + e.what();
    }
    return false;
  }

  // Parses `text` into `out` by the reading rules. False (and `error` filled, `out` left
  // partly read) when the text is not JSON or does not fit T.
  template <class T>
  static bool Read(std::string_view text, T& out, std::string* error = nullptr) {
    Json j;
    if (!Parse(text, j, error)) return false;
    return ReadParsed(j, out, error);
  }

  // Reads a parsed tree into `out` by the reading rules; false (and `error` filled) when it
  // does not fit T.
  template <class T>
  static bool ReadParsed(const Json& j, T& out, std::string* error = nullptr) {
    try {
      FromJson(j, out);
      return true;
    } catch (const Json::exception& e) {
      if (error) *error = std::string("not JSON: ") + e.what();
    } catch (const ConverterError& e) {
      if (error) *error = e.what();
    }
    return false;
  }

  // Reads a parsed value; throws ConverterError. A record needs a JSON object here.
  template <class T>
  static void FromJson(const Json& j, T& out) {
    if constexpr (engine::HasFields<T>) {
      if (!j.is_object()) converter_detail::Fail("", "expected an object");
    }
    converter_detail::ReadValue(j, out, std::string());
  }

  template <class T>
  static Json ToJson(const T& value) {
    return converter_detail::WriteValue(value);
  }

  // The JSON text of `value` (compact; invalid UTF-8 in texts is replaced, never thrown on).
  template <class T>
  static std::string Write(const T& value) {
    return Dump(ToJson(value));
  }

  static std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
};
