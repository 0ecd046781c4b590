// Walking UTF-8 text by code points (texts, input fields, limits).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Bytes of the code point that starts with `lead` (1 for a stray continuation byte).
inline size_t CodepointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

inline size_t CountCodepoints(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); i += CodepointLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}

// Appends the code point's UTF-8 bytes.
inline void Append(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace engine::utf8
