// The pixel size an encoded image declares in its header (PNG, JPEG, GIF, BMP), read without
// decoding, so an outside picture is refused before its pixels are ever allocated.
//
//   if (!engine::ImageFitsWithin(bytes, 4096)) return nullptr;   // then decode
#pragma once

#include <optional>
#include <string_view>

namespace engine {

struct ImageSize {
  long long width = 0;
  long long height = 0;
};

// The declared size; nullopt for a format it does not know or a header cut short.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);
// A known format whose declared sides are each between 1 and maxSide.
bool ImageFitsWithin(std::string_view bytes, long long maxSide);

}  // namespace engine
