/*
 * Holds the fields in a flat list that is searched from the front; since Set looks for the name
 * before it appends, no name occurs twice and Find can stop at its first match.
 */
#include "protocol/FormData.h"

#include <charconv>

void FormData::Set(std::string_view name, FormValue value) {
  for (auto& [k, v] : fields_)
    if (k == name) {
      v = std::move(value);
      return;
    }
  fields_.emplace_back(std::string(name), std::move(value));
}

// The pointer leads into the list, so a later Set of a new name or a Remove may invalidate it.
const FormValue* FormData::Find(std::string_view name) const {
  for (const auto& [k, v] : fields_)
    if (k == name) return &v;
  return nullptr;
}

void FormData::Remove(std::string_view name) {
  std::erase_if(fields_, [&](const auto& f) { return f.first == name; });
}

std::optional<std::string> FormData::TextOf(const FormValue& value) {
  if (const auto* s = std::get_if<std::string>(&value)) return *s;
  if (const auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
  if (const auto* b = std::get_if<bool>(&value)) return std::string(*b ? "True" : "False");
  if (const auto* d = std::get_if<double>(&value)) {
    char buf[64];
    // Writes the shortest digits that read back as the same double, 0.1 as "0.1", which fit easily
    // in 64 bytes.
    auto r = std::to_chars(buf, buf + sizeof buf, *d);
    return std::string(buf, r.ptr);
  }
  return std::nullopt;
}
