// Walking UTF-8 text by code points (texts, input fields, limits).
#pragma once

#include <cstddef>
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

}  // namespace engine::utf8
