// Shared machinery for the record mappers (Json.h, Xml.h) and other visitors over Fields:
// the DataError type, type traits for the supported containers, enum-name lookup and the
// error-path helper.
#pragma once

#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/io/Fields.h"

namespace engine {

// A value in a document that cannot be read into its record. what() is "path: message",
// e.g. "levelGoals.Goal[2].count: expected an integer"; the path is empty for the document.
class DataError : public std::runtime_error {
 public:
  explicit DataError(std::string message) : DataError({}, std::move(message)) {}
  DataError(std::string path, std::string message)
      : std::runtime_error(path.empty() ? message : path + ": " + message),
        path_(std::move(path)),
        message_(std::move(message)) {}

  const std::string& Path() const { return path_; }
  const std::string& Message() const { return message_; }

  // The same error seen from the enclosing value: `segment` is a field name or "[index]".
  DataError Within(std::string_view segment) const {
    std::string p(segment);
    if (!path_.empty()) {
      if (path_.front() != '[') p += '.';
      p += path_;
    }
    return DataError(std::move(p), message_);
  }

 private:
  std::string path_;
  std::string message_;
};

namespace fields {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Calls value.Fields(v) for a visitor that only reads the fields.
template <class T, class V>
void VisitConst(const T& value, V& v) {
  const_cast<T&>(value).Fields(v);
}

// Runs f(); a DataError thrown inside gets `segment` in front of its path.
template <class F>
decltype(auto) Within(std::string_view segment, F&& f) {
  try {
    return f();
  } catch (const DataError& e) {
    throw e.Within(segment);
  }
}

inline std::string Index(std::size_t i) { return "[" + std::to_string(i) + "]"; }

// Enum member names from ENGINE_ENUM_NAMES.
template <class E>
std::optional<std::string_view> EnumName(E value) {
  if constexpr (EnumNames<E>::defined) {
    for (const auto& [v, name] : EnumNames<E>::table)
      if (v == value) return name;
  }
  return std::nullopt;
}
template <class E>
bool EnumFromName(std::string_view name, E& out) {
  if constexpr (EnumNames<E>::defined) {
    for (const auto& [v, n] : EnumNames<E>::table)
      if (n == name) {
        out = v;
        return true;
      }
  }
  return false;
}

// True when T and every type inside it (vectors, maps, optionals) has a usable operator==.
// std::equality_comparable alone is fooled by the containers' unconstrained operators.
template <class T> struct DeepComparable : std::bool_constant<std::equality_comparable<T>> {};
template <class T, class A> struct DeepComparable<std::vector<T, A>> : DeepComparable<T> {};
template <class K, class T, class C, class A> struct DeepComparable<std::map<K, T, C, A>> : DeepComparable<T> {};
template <class T> struct DeepComparable<std::optional<T>> : DeepComparable<T> {};

}  // namespace fields
}  // namespace engine
