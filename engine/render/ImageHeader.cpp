/*
 * Recognises a format by its leading bytes, then reads the sides at fixed offsets or, for JPEG, by
 * walking segments to the frame header. Be and Le check no bounds, so each caller tests the length
 * first. The size limit is applied to whatever was read.
 */
#include "engine/render/ImageHeader.h"

#include <cstdint>

namespace engine {
namespace {

// The cast to uint8_t keeps bytes from 0x80 up from sign-extending into v. Bytes 01 02 give 258.
uint32_t Be(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

uint32_t Le(std::string_view b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
  return v;
}

std::optional<ImageSize> Jpeg(std::string_view b) {
  size_t at = 2;
  while (at + 4 <= b.size()) {
    if (static_cast<uint8_t>(b[at]) != 0xFF) return std::nullopt;
    uint8_t marker = static_cast<uint8_t>(b[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // scan data before any frame
    uint32_t length = Be(b, at + 2, 2);
    if (length < 2) return std::nullopt;
    // C4, C8 and CC fall inside the range but do not start a frame, so they are skipped like other
    // segments.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > b.size()) return std::nullopt;
      return ImageSize{Be(b, at + 7, 2), Be(b, at + 5, 2)};
    }
    // The length counts its own two bytes but not the marker's: a length of 16 advances 18.
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view b) {
  if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8) && b.substr(12, 4) == "IHDR")
    return ImageSize{Be(b, 16, 4), Be(b, 20, 4)};
  if (b.size() >= 4 && static_cast<uint8_t>(b[0]) == 0xFF && static_cast<uint8_t>(b[1]) == 0xD8) return Jpeg(b);
  if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
    return ImageSize{Le(b, 6, 2), Le(b, 8, 2)};
  if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    auto w = static_cast<int32_t>(Le(b, 18, 4));
    auto h = static_cast<int32_t>(Le(b, 22, 4));  // negative: rows top down
    // Widened before negating, so the lowest int32_t does not overflow.
    return ImageSize{w, h < 0 ? -static_cast<long long>(h) : h};
  }
  return std::nullopt;
}

bool ImageFitsWithin(std::string_view bytes, long long maxSide, long long maxPixels) {
  std::optional<ImageSize> size = ReadImageSize(bytes);
  // The sides are bounded before they are multiplied; two PNG sides near 2^32 would overflow long
  // long.
  return size && size->width >= 1 && size->height >= 1 && size->width <= maxSide && size->height <= maxSide &&
         size->width * size->height <= maxPixels;
}

}  // namespace engine
