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
// Our bound for a picture read from outside: a side and the pixel count. The game ships
// nothing near it; a declared size past it is refused before any pixel is allocated.
inline constexpr long long kMaxImageSide = 4096;
inline constexpr long long kMaxImagePixels = 16LL * 1024 * 1024;

// A known format whose declared sides are each between 1 and maxSide, with at most maxPixels.
bool ImageFitsWithin(std::string_view bytes, long long maxSide = kMaxImageSide, long long maxPixels = kMaxImagePixels);

}  // namespace engine
