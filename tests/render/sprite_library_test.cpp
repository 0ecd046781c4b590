/*
 * Checks how a sprite name becomes a picture: from a PNG in a folder, from pixels set at run time,
 * or from a placeholder whose shape and colour follow from the name. The usual path is
 * SpriteLibrary::Get for the sprite's data, then SpriteSurface for pixels that the tests read
 * back. The library is static and keeps sprites between calls, so tests write their files and call
 * SetFolder before the first Get of those names. Log lines are part of the contract, since they
 * say why a name fell back to a placeholder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/backend/Runner.h"
#include "engine/io/Log.h"
#include "engine/render/SdlDraw.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SpriteLibraryTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The process id keeps the folders of test processes running side by side apart.
    dir_ = fs::temp_directory_path() / ("sprites_test_" + std::to_string(::getpid()));
    // Creates dir_ on the way; sub has to exist before a picture can be saved into it.
    fs::create_directories(dir_ / "sub");
  }
  void TearDown() override {
    RenderTest::TearDown();
    fs::remove_all(dir_);
  }
  // Saves a w x h picture in one opaque colour at a path relative to dir_. A failed ASSERT returns
  // from this helper only, so the calling test goes on.
  void WritePng(const std::string& rel, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 200, 30, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / rel).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
  fs::path dir_;
};

TEST_F(SpriteLibraryTest, PlaceholdersAreOneUnitAndPngsTakeTheirSizeFromTheFile) {
  WritePng("Tiny.png", 37, 21);
  WritePng("sub/Wide.png", 300, 100);
  { std::ofstream(dir_ / "Broken.png") << "not a png at all, just text"; }
  SpriteLibrary::SetFolder(dir_.string());
  LogCapture log(false);

  const Sprite& tiny = SpriteLibrary::Get("Tiny");
  EXPECT_TRUE(tiny.fromFile);
  EXPECT_EQ(tiny.width, 37);
  EXPECT_EQ(tiny.height, 21);
  // One world unit is 100 pixels, so 37 pixels make 0.37 units.
  EXPECT_NEAR(tiny.size().x, 0.37f, 1e-6f);
  EXPECT_NEAR(tiny.size().y, 0.21f, 1e-6f);
  EXPECT_EQ(SpriteLibrary::Get("sub/Wide").width, 300);

  const Sprite& none = SpriteLibrary::Get("ChipBlue");
  EXPECT_FALSE(none.fromFile);
  EXPECT_EQ(none.width, SpriteLibrary::kPlaceholderSize);
  EXPECT_EQ(none.size(), Vector2(1, 1));
  // A name with no picture is logged once (also after the cache is cleared, below).
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"sprite missing: ChipBlue"});
  EXPECT_TRUE(SpriteLibrary::Get("").name.empty());
  EXPECT_EQ(log.Lines().size(), 1u);  // an empty name draws nothing and is not missing
  log.Clear();

  // Unreadable or unsafe names fall back to a placeholder, and say why and that they are missing.
  EXPECT_FALSE(SpriteLibrary::Get("Broken").fromFile);
  EXPECT_FALSE(SpriteLibrary::Get("../etc/passwd").fromFile);
  EXPECT_EQ(SpriteLibrary::Get("../etc/passwd").width, 100);
  // Two failed names give two lines each, a reason and a missing notice. The second Get of the
  // same bad name adds nothing.
  EXPECT_EQ(log.Lines().size(), 4u);
  EXPECT_TRUE(log.Contains("Broken.png"));
  EXPECT_TRUE(log.Contains("sprite missing: Broken"));
  EXPECT_TRUE(log.Contains("sprite missing: ../etc/passwd"));

  // The same object comes back from the cache; Clear forgets it.
  EXPECT_EQ(&SpriteLibrary::Get("Tiny"), &tiny);
  uint32_t v = SpriteLibrary::Version();
  // After this call the test asks for Tiny again instead of using the reference it took earlier.
  SpriteLibrary::Clear();
  EXPECT_NE(SpriteLibrary::Version(), v);
  log.Clear();
  EXPECT_FALSE(SpriteLibrary::Get("ChipBlue").fromFile);
  EXPECT_TRUE(log.Lines().empty());

  // The decoded PNG is drawn as it is.
  SDL_Surface* s = SpriteSurface(SpriteLibrary::Get("Tiny"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 37);
  uint8_t r, g, b, a;
  // Reading a pixel as one 32-bit word requires a surface with four bytes per pixel. The green
  // value of 200 is the one WritePng filled in.
  SDL_GetRGBA(*static_cast<uint32_t*>(s->pixels), s->format, &r, &g, &b, &a);
  EXPECT_EQ(g, 200);

  // A renderer's world size follows the sprite.
  SpriteRenderer* wide = MakeSprite("W", "sub/Wide");
  EXPECT_EQ(wide->size(), Vector2(3, 1));
}

// A PNG signature and IHDR declaring w x h, then `tail` in place of the image data.
std::string PngHeader(uint32_t w, uint32_t h, const std::string& tail) {
  // The length is passed because the literal holds zero bytes, at which a plain conversion would
  // stop. The 16 bytes are the 8-byte signature, a 4-byte chunk length of 13 and the 4-byte chunk
  // type.
  std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG stores sizes with the high byte first: 3000 is 0x0BB8 and goes out as 00 00 0B B8.
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  return s + tail;
}

TEST_F(SpriteLibraryTest, OversizedOrCorruptPicturesAreRefusedBeforeAnyAllocationAndGetASmallPlaceholder) {
  struct Case {
    const char* name;
    std::string bytes;
    bool keepsDeclaredSize;  // within our bound: the sprite keeps its size, only its pixels are a placeholder
  };
  // The first three are refused for their declared size. TooManyPixels is one row above 4096 x
  // 4096, while Tall has only 50,000 pixels, so its side of 5000 must be enough by itself. Corrupt
  // declares an acceptable size and fails only when its data is decoded.
  const Case cases[] = {
      {"Huge", PngHeader(16000, 16000, std::string("\x08\x06\0\0\0", 5)), false},  // 29 bytes
      {"TooManyPixels", PngHeader(4096, 4096 + 1, "xxxxx"), false},
      {"Tall", PngHeader(10, 5000, "xxxxx"), false},
      {"Corrupt", PngHeader(3000, 2000, std::string(64, 'z')), true},
  };
  for (const Case& c : cases) {
    // Binary mode keeps the CR and LF bytes of the signature unchanged on platforms that translate
    // line ends.
    std::ofstream(dir_ / (std::string(c.name) + ".png"), std::ios::binary) << c.bytes;
  }
  SpriteLibrary::SetFolder(dir_.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log(false);
    const Sprite& sp = SpriteLibrary::Get(c.name);
    if (c.keepsDeclaredSize) {
      EXPECT_EQ(sp.width, 3000);
    } else {
      EXPECT_FALSE(sp.fromFile);
      EXPECT_EQ(sp.width, SpriteLibrary::kPlaceholderSize);
      EXPECT_TRUE(log.Contains("using a placeholder"));
    }
    SDL_Surface* surface = SpriteSurface(sp);
    ASSERT_NE(surface, nullptr);
    // This holds for Corrupt too: its sprite reports a width of 3000, yet the surface is no larger
    // than a placeholder.
    EXPECT_LE(surface->w, SpriteLibrary::kPlaceholderSize);
    EXPECT_LE(surface->h, SpriteLibrary::kPlaceholderSize);
  }
}

TEST_F(SpriteLibraryTest, ColourWordsMakeChipsWithADistinctShapeEach) {
  struct Case {
    const char* name;
    PlaceholderShape shape;
  };
  // A colour counts only as a separate word, in upper or lower case, split off by a capital,
  // underscore or hyphen. Shredder and Covered both contain the letters "red" inside a longer word
  // and so stay tiles.
  for (Case c : {Case{"ChipBlue", PlaceholderShape::Circle}, Case{"chip_green", PlaceholderShape::Square},
                 Case{"RedChip", PlaceholderShape::Diamond}, Case{"Chip-Violet-2", PlaceholderShape::Hexagon},
                 Case{"YELLOW", PlaceholderShape::Star}, Case{"ChipOrange", PlaceholderShape::Triangle},
                 Case{"Shredder", PlaceholderShape::Tile}, Case{"Covered", PlaceholderShape::Tile},
                 Case{"Box_2", PlaceholderShape::Tile}, Case{"", PlaceholderShape::Tile}}) {
    EXPECT_EQ(SpriteLibrary::ShapeFor(c.name), c.shape) << c.name;
  }
  Color blue, red;
  // The second argument is optional and receives the colour that goes with the shape.
  SpriteLibrary::ShapeFor("ChipBlue", &blue);
  SpriteLibrary::ShapeFor("ChipRed", &red);
  EXPECT_GT(blue.b, blue.r);
  EXPECT_GT(red.r, red.b);

  // The six chip pictures differ in outline, not only in colour.
  std::vector<std::vector<bool>> masks;
  for (const char* n : {"ChipBlue", "ChipGreen", "ChipRed", "ChipViolet", "ChipYellow", "ChipOrange"}) {
    SDL_Surface* s = SpriteSurface(SpriteLibrary::Get(n));
    ASSERT_NE(s, nullptr);
    std::vector<bool> mask;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        uint8_t r, g, b, a;
        // pitch is the row length in bytes, so dividing by 4 turns it into 32-bit pixels and takes
        // in any padding at the end of a row.
        SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
        // Only alpha enters the mask, so two chips that differed just in colour would give equal
        // masks.
        mask.push_back(a > 128);
      }
    masks.push_back(mask);
  }
  // Compares each pair once, 15 pairs for six chips. The masks are indexed together, so the
  // surfaces must all have the same size.
  for (size_t i = 0; i < masks.size(); ++i)
    for (size_t j = i + 1; j < masks.size(); ++j) {
      int differ = 0;
      for (size_t k = 0; k < masks[i].size(); ++k) differ += masks[i][k] != masks[j][k];
      // On a 100 x 100 placeholder this asks for more than 3 percent of the pixels to differ.
      EXPECT_GT(differ, 300) << i << " vs " << j;
    }
}

TEST_F(SpriteLibraryTest, RunTimePixelsDrawAsTheyAreUntilRemoved) {
  // 2x1: red then half-transparent blue, rows from the top.
  std::vector<uint8_t> rgba{255, 0, 0, 255, 0, 0, 255, 128};
  // 2 x 2 pixels would need 16 bytes, and the vector holds 8.
  EXPECT_FALSE(SpriteLibrary::SetPixels("Picture", 2, 2, rgba)) << "the sizes must match the pixels";
  // The product of -2 and -1 is 2, which fits the 8 bytes, so checking the product alone would let
  // this through.
  EXPECT_FALSE(SpriteLibrary::SetPixels("Picture", -2, -1, rgba));
  // Read after the two refused calls, so the change seen below belongs to the accepted one.
  const uint32_t version = SpriteLibrary::Version();
  ASSERT_TRUE(SpriteLibrary::SetPixels("Picture", 2, 1, rgba));
  EXPECT_NE(SpriteLibrary::Version(), version) << "renderers make their textures again";
  const Sprite& sprite = SpriteLibrary::Get("Picture");
  EXPECT_EQ(sprite.width, 2);
  EXPECT_EQ(sprite.height, 1);
  SDL_Surface* s = SpriteSurface(sprite);
  ASSERT_NE(s, nullptr);
  uint8_t r, g, b, a;
  SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[0], s->format, &r, &g, &b, &a);
  EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{255, 0, 0, 255}));
  SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[1], s->format, &r, &g, &b, &a);
  EXPECT_EQ((std::array<int, 4>{r, g, b, a}), (std::array<int, 4>{0, 0, 255, 128}));

  SpriteLibrary::Remove("Picture");
  EXPECT_FALSE(SpriteLibrary::Get("Picture").pixels) << "back to what the name gives";
  EXPECT_EQ(SpriteLibrary::Get("Picture").width, SpriteLibrary::kPlaceholderSize);
}

TEST_F(SpriteLibraryTest, TilesCarryTheirNameAsText) {
  Color fill;
  ASSERT_EQ(SpriteLibrary::ShapeFor("Box_2", &fill), PlaceholderShape::Tile);
  SDL_Surface* s = SpriteSurface(SpriteLibrary::Get("Box_2"));
  ASSERT_NE(s, nullptr);
  // Pixels in the middle band that are far from the tile colour are the label.
  int text = 0;
  // The band is 80 columns by 40 rows, 3200 pixels, and keeps clear of the tile's edges.
  for (int y = 30; y < 70; ++y)
    for (int x = 10; x < 90; ++x) {
      uint8_t r, g, b, a;
      SDL_GetRGBA(static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x], s->format, &r, &g, &b, &a);
      // Adds up the differences of the three channels, so d runs from 0 to 3. Being 0.1 off in
      // each gives 0.3 and does not count as text.
      float d = std::fabs(r / 255.0f - fill.r) + std::fabs(g / 255.0f - fill.g) + std::fabs(b / 255.0f - fill.b);
      if (d > 0.6f) ++text;
    }
  EXPECT_GT(text, 40);
}

TEST_F(SpriteLibraryTest, HeadlessRunsNeverStartSdlVideo) {
  MakeSprite("Chip", "ChipBlue", "Chips");
  MakeCamera("Cam", 5);
  Runner runner(Eng(), BackendKind::Headless);
  std::string error;
  ASSERT_TRUE(runner.Open(error));
  EXPECT_EQ(runner.Run(30), 30);
  // The check follows thirty frames of a scene with a sprite and a camera. SDL's state is shared
  // by the whole process, so video left running by an earlier test would show up here as well.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 1920);
}

}  // namespace
