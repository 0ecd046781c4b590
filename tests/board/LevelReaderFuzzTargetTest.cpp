// Runs the level reader's fuzz target over the shipped levels, the broken fixtures, the fuzz
// seeds and cut or mangled copies of them, so the target is exercised on every build, with or without clang.
#include <gtest/gtest.h>

#include "../../fuzz/level_reader.cpp"
#include "BoardFixtures.h"
#include "engine/io/Log.h"

using namespace boardtest;

namespace {
void Feed(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}
}  // namespace

TEST(LevelReaderFuzzTarget, RunsOverShippedLevelsAndBrokenFiles) {
  engine::LogCapture quiet(false);
  GameParameters::SetInstance(GameParameters::DefaultParameters());
  std::vector<std::string> inputs;
  for (const std::string& path : ContentLevels()) inputs.push_back(*engine::Paths::ReadTextFile(path));
  for (const std::string& name : engine::Paths::ListFolder(DataPath("")))
    if (auto text = engine::Paths::ReadTextFile(DataPath(name))) inputs.push_back(*text);
  const std::string corpus = std::string(MATCH3_SOURCE_DIR) + "/fuzz/corpus/level_reader";
  for (const std::string& name : engine::Paths::ListFolder(corpus))
    if (auto text = engine::Paths::ReadTextFile(engine::Paths::Join(corpus, name))) inputs.push_back(*text);
  ASSERT_GE(inputs.size(), 40u);
  for (const std::string& text : inputs) {
    Feed(text);
    // Cut short, and with one byte changed here and there.
    for (size_t cut : {text.size() / 3, text.size() / 2, text.size() - 9}) Feed(text.substr(0, cut));
    for (size_t i = 7; i < text.size(); i += text.size() / 5 + 1) {
      std::string mangled = text;
      mangled[i] = static_cast<char>(mangled[i] ^ 0x5a);
      Feed(mangled);
    }
  }
  Feed("");
  Feed(std::string("\0\0\0", 3));
  GameParameters::SetInstance(nullptr);
}

// The seeds that hold every multi-cell item are sound levels, so the fuzzer starts from boards
// that build; the seeds of portal loops stop at the reader, which names the portals.
TEST(LevelReaderFuzzTarget, SoundSeedsRead) {
  engine::LogCapture quiet(false);
  const std::string corpus = std::string(MATCH3_SOURCE_DIR) + "/fuzz/corpus/level_reader/";
  for (const char* name : {"multi_cell.xml", "int_max_dish.xml"}) {
    GameFieldSaveData level;
    std::string error;
    EXPECT_TRUE(DataParser::ReadLevelFile(corpus + name, level, error)) << error;
  }
  for (const char* name : {"portal_loop_9x9.xml", "portal_loop_no_move.xml"}) {
    GameFieldSaveData level;
    std::string error;
    EXPECT_FALSE(DataParser::ReadLevelFile(corpus + name, level, error));
    EXPECT_NE(error.find("make a closed fall"), std::string::npos) << error;
  }
}

TEST(LevelReaderFuzzTarget, BrokenFixturesAreRefusedWithTheirProblem) {
  struct Case {
    const char* file;
    const char* expected;
  };
  const Case cases[] = {{"malformed.xml", "malformed.xml: "},
                        {"unequal_lines.xml", "has 2 cells"},
                        {"wall_outside.xml", "Wall 1"},
                        {"bad_texts.xml", "more problems"},
                        {"unknown_values.xml", "chipColor"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    GameFieldSaveData level;
    std::string error;
    EXPECT_FALSE(DataParser::ReadLevelFile(DataPath(c.file), level, error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}
