/*
 * Feeds ReadImageSize hand-built headers for PNG, JPEG, GIF and BMP, then truncated or foreign
 * bytes it must refuse. One table drives both outcomes, a width of 0 marking the refusals.
 * ImageFitsWithin is then checked against a side limit using the same strings.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/ImageHeader.h"

namespace {

// Takes ints because a value such as 0x89 would be a narrowing error in a braced list of signed
// chars. Zero bytes are kept.
std::string Bytes(std::initializer_list<int> v) {
  std::string s;
  for (int b : v) s += static_cast<char>(b);
  return s;
}

TEST(ImageHeader, ReadsTheDeclaredSizeOfEachFormatAndRefusesTheRest) {
  // Sides are big-endian here: 0x7530 is 30000. Cutting at 20 bytes, as a later row does, loses
  // the height.
  std::string png = Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0, 0, 0x75,
                           0x30, 0, 0, 0, 2});
  // A JPEG with an APP0 segment before its frame header (SOF2, progressive).
  std::string jpeg = Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 'J', 'F', 0xFF, 0xC2, 0, 11, 8, 0x01, 0x2C, 0x02, 0x58});
  std::string gif = "GIF89a" + Bytes({0x10, 0, 0x20, 0});
  std::string bmp = "BM" + std::string(16, '\0') + Bytes({7, 0, 0, 0, 0xFB, 0xFF, 0xFF, 0xFF});  // height -5
  struct Case {
    std::string bytes;
    long long width, height;  // 0: unreadable
  } cases[] = {
      {png, 30000, 2},
      {jpeg, 600, 300},
      {gif, 16, 32},
      {bmp + "xx", 7, 5},
      {png.substr(0, 20), 0, 0},
      {jpeg.substr(0, 12), 0, 0},
      {Bytes({0xFF, 0xD8, 0xFF, 0xDA, 0, 2}), 0, 0},  // scan data before any frame
      {"not an image", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    auto size = engine::ReadImageSize(c.bytes);
    if (c.width == 0) {
      EXPECT_FALSE(size) << c.bytes.size();
      continue;
    }
    ASSERT_TRUE(size) << c.bytes.size();
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
  }
  // The limit is inclusive and applies to the longer side: 16x32 fits 32 but not 31.
  EXPECT_TRUE(engine::ImageFitsWithin(gif, 32));
  EXPECT_FALSE(engine::ImageFitsWithin(gif, 31));
  EXPECT_FALSE(engine::ImageFitsWithin(png, 4096));
  EXPECT_FALSE(engine::ImageFitsWithin(Bytes({0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                              'R', 0, 0, 0, 0, 0, 0, 0, 1}),
                                       4096))
      << "a zero side";
}

}  // namespace
