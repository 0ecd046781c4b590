// The form fields of one server request: an ordered dictionary from name to value. Setting an
// existing name replaces its value in place, so the order of first insertion is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// Absent, text, integer, boolean, number with a fraction, or bytes (sent as a file part).
using FormValue = std::variant<std::monostate, std::string, int64_t, bool, double, std::vector<uint8_t>>;

class FormData {
 public:
  FormData() = default;
  FormData(std::initializer_list<std::pair<std::string, FormValue>> fields) {
    for (auto& [k, v] : fields) Set(k, v);
  }

  void Set(std::string_view name, FormValue value);
  // One overload per kind, so a bool or a double never turns into an integer on the way.
  void Set(std::string_view name, const char* text) { Set(name, FormValue(std::string(text))); }
  void Set(std::string_view name, const std::string& text) { Set(name, FormValue(text)); }
  void Set(std::string_view name, std::string&& text) { Set(name, FormValue(std::move(text))); }
  void Set(std::string_view name, bool value) { Set(name, FormValue(value)); }
  void Set(std::string_view name, int value) { Set(name, FormValue(static_cast<int64_t>(value))); }
  void Set(std::string_view name, int64_t value) { Set(name, FormValue(value)); }
  void Set(std::string_view name, double value) { Set(name, FormValue(value)); }
  void Set(std::string_view name, std::vector<uint8_t> bytes) { Set(name, FormValue(std::move(bytes))); }
  const FormValue* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  void Remove(std::string_view name);
  size_t Size() const { return fields_.size(); }
  const std::vector<std::pair<std::string, FormValue>>& Items() const { return fields_; }

  // The value's text form: integers in decimal, booleans "True"/"False", numbers with a
  // fraction in their shortest form, texts as they are; nullopt for absent and bytes.
  static std::optional<std::string> TextOf(const FormValue& value);

 private:
  std::vector<std::pair<std::string, FormValue>> fields_;
};
