// The last good copy's file: two slots written in turn, the newest that checks out read back;
// a slot torn or scribbled leaves the one before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/io/Log.h"
#include "localserver/LastGoodCopy.h"
#include "tests/io/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Overwrite(const std::string& file, uint64_t offset, const std::string& bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f << bytes;
}

// The second slot starts at the capacity the first one names (bytes 16..23, little-endian).
uint64_t Capacity(const std::string& file) {
  std::ifstream f(file, std::ios::binary);
  unsigned char raw[24] = {};
  f.read(reinterpret_cast<char*>(raw), sizeof raw);
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | raw[16 + i];
  return v;
}

TEST(LastGoodCopy, TheNewestWholeSlotIsTheCopyAndASpoiledOneLeavesTheOneBefore) {
  TempDir dir;
  const std::string file = dir / "prefs.sqlite.profile-last-good";
  EXPECT_FALSE(LastGoodCopy::Read(file));
  const std::string first(3000, 'a'), second(2500, 'b');
  // Which of the texts the copy reads as (the texts are too long to print).
  auto copyIs = [&](const std::string& file) -> std::string {
    std::optional<std::string> text = LastGoodCopy::Read(file);
    if (!text) return "none";
    return *text == first ? "first" : *text == second ? "second" : text->size() < 20 ? *text : "another text";
  };
  const uint64_t slot1 = [&] {
    LastGoodCopy copy;
    EXPECT_TRUE(copy.Write(file, first));
    EXPECT_EQ(copyIs(file), "first");
    const uint64_t capacity = Capacity(file);
    EXPECT_EQ(capacity, 8192u);  // twice the slot, rounded up to a power of two
    EXPECT_TRUE(copy.Write(file, second));
    EXPECT_EQ(copyIs(file), "second");
    return capacity;
  }();
  // The second slot cut short (a kill mid-write), its header scribbled, one byte of its text
  // changed, its magic gone: each time the first slot's copy is read.
  const struct {
    const char* name;
    std::function<void()> spoil;
  } spoils[] = {
      {"cut short", [&] { fs::resize_file(file, slot1 + LastGoodCopy::kHeaderSize + 100); }},
      {"header scribbled", [&] { Overwrite(file, slot1 + 8, std::string(8, '\xA5')); }},
      {"a byte changed", [&] { Overwrite(file, slot1 + LastGoodCopy::kHeaderSize + 1234, "c"); }},
      {"no magic", [&] { Overwrite(file, slot1, "XXXXXXXX"); }},
  };
  for (const auto& s : spoils) {
    SCOPED_TRACE(s.name);
    {
      fs::remove(file);
      LastGoodCopy copy;
      ASSERT_TRUE(copy.Write(file, first));   // a new file: slot 0
      ASSERT_TRUE(copy.Write(file, second));  // slot 1
    }
    s.spoil();
    EXPECT_EQ(copyIs(file), "first");
    // A writer that opens the file next writes into the spoiled slot, never over the good one.
    LastGoodCopy copy;
    ASSERT_TRUE(copy.Write(file, "third"));
    EXPECT_EQ(copyIs(file), "third");
    Overwrite(file, slot1 + LastGoodCopy::kHeaderSize, "X");
    EXPECT_EQ(copyIs(file), "first");
    EXPECT_TRUE(copy.Write(file, first));  // the same object goes on after the damage too
  }
  // Slot 0 spoiled: slot 1 is found by its own header.
  {
    LastGoodCopy copy;
    ASSERT_TRUE(copy.Write(file, second));
    EXPECT_EQ(copyIs(file), "second");
  }
  Overwrite(file, 0, std::string(64, '\0'));
  EXPECT_EQ(copyIs(file), "second");
  Overwrite(file, slot1, std::string(64, '\0'));
  EXPECT_EQ(copyIs(file), "none");
}

TEST(LastGoodCopy, ATextPastItsSlotMakesALargerFileAndTwoWritersTakeTurns) {
  TempDir dir;
  const std::string file = dir / "copy";
  LastGoodCopy a, b;
  ASSERT_TRUE(a.Write(file, "small"));
  EXPECT_EQ(Capacity(file), LastGoodCopy::kMinCapacity);
  const std::string large(20000, 'L');
  ASSERT_TRUE(a.Write(file, large));
  EXPECT_EQ(Capacity(file), 65536u);
  EXPECT_TRUE(LastGoodCopy::Read(file) == large);
  ASSERT_TRUE(a.Write(file, "after"));
  EXPECT_EQ(LastGoodCopy::Read(file), "after");
  // Two writers of one file (two servers on one store): each write is the copy read after it.
  for (int i = 0; i < 6; ++i) {
    LastGoodCopy& w = i % 3 == 0 ? a : b;
    const std::string text = "write " + std::to_string(i);
    ASSERT_TRUE(w.Write(file, text));
    EXPECT_EQ(LastGoodCopy::Read(file), text) << i;
  }
  // A file that is no copy at all is replaced whole.
  a.Close();
  {
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f << "{\"GameLevel\":3}";
  }
  EXPECT_FALSE(LastGoodCopy::Read(file));
  ASSERT_TRUE(a.Write(file, "new"));
  EXPECT_EQ(LastGoodCopy::Read(file), "new");
  // Writes into a folder that cannot be written fail, logged.
  engine::LogCapture log(false);
  LastGoodCopy c;
  EXPECT_FALSE(c.Write("/proc/no-such-folder/copy", "x"));
  EXPECT_TRUE(log.Contains("Couldn't write"));
}

}  // namespace
