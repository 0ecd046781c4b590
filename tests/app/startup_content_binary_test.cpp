// The built game on a copy of the content with one file broken: a configuration file, a scene,
// a bundle or the localization file that cannot be read stops the start-up with its name and
// status 1; a bad record of a configuration file is skipped and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/GameBinary.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// The old content is truncated, and the temporary stream closes at the end of the statement, so
// the text is on disk before the game starts.
void WriteAll(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class BrokenContentTest : public game_binary::DataDirTest {
 protected:
  // A fresh copy of the shipped content, changed by `breakIt`, and a run of the game on it.
  game_binary::Result RunOn(const std::function<void(const fs::path& content)>& breakIt) {
    const fs::path content = dir_ / "content";
    // This drops the data folder of an earlier run along with its content, so one case cannot
    // influence the next.
    fs::remove_all(dir_);
    // The folder has to be made again first, since fs::copy does not create missing parents of its
    // target.
    fs::create_directories(dir_);
    fs::copy(fs::path(MATCH3_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    breakIt(content);
    // The variable in front of the command points the game at the damaged copy; the path is quoted
    // because it becomes part of a command line.
    return game_binary::RunGame({"--headless", "--frames", "600", "--seed", "3", "--accept-terms", "--data-dir",
                                 (dir_ / "data").string()},
                                "MATCH3_CONTENT_DIR=" + game_binary::Quote(content.string()) + " ");
  }
};

}  // namespace

TEST_F(BrokenContentTest, WhatTheStartUpCannotGoOnWithoutStopsItWithItsName) {
  const fs::path xml = "korrin/XML";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    const char* mentions;
  };
  const Case cases[] = {
      {"eventsData cut short",
       [&](const fs::path& c) { fs::resize_file(c / xml / "eventsData.xml", 200); },
       "the configuration file eventsData cannot be read"},
      {"buildingsPriceData broken",
       [&](const fs::path& c) {
         // The 16 is the length of "<Price>1</Price>", and only the first such price changes. The
         // result is still well-formed XML with a word where a number belongs. Should the text no
         // longer occur, find gives npos and replace throws, so the case cannot pass on undamaged
         // content.
         std::string t = ReadAll(c / xml / "buildingsPriceData.xml");
         t.replace(t.find("<Price>1</Price>"), 16, "<Price>one</Price>");
         WriteAll(c / xml / "buildingsPriceData.xml", t);
       },
       "the configuration file buildingsPriceData cannot be read"},
      {"bankData missing", [&](const fs::path& c) { fs::remove(c / xml / "bankData.xml"); },
       "the configuration file bankData cannot be read"},
      {"maxMetaLevel missing", [&](const fs::path& c) { fs::remove(c / xml / "maxMetaLevel.xml"); },
       "the configuration file maxMetaLevel cannot be read"},
      {"MetaScene missing", [](const fs::path& c) { fs::remove(c / "scenes/MetaScene.json"); },
       "the scene MetaScene is missing"},
      {"a location bundle missing",
       [](const fs::path& c) { fs::remove_all(c / "bundles/Android/Locations/location2"); },
       "the bundle Locations/location2 cannot be read"},
      {"a building template damaged",
       [](const fs::path& c) { WriteAll(c / "bundles/Android/Locations/location1/templates/Building1-1-1.json", "{"); },
       "the template Building1-1-1 of the bundle Locations/location1 is damaged"},
      {"the localization file empty", [](const fs::path& c) { WriteAll(c / "localization/localization.csv", ""); },
       "the localization file holds no texts"},
  };
  // The checks are not fatal, so one failing case does not hide the others; the trace names the
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_binary::Result r = RunOn(c.breakIt);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find(std::string("game: start-up error: ") + c.mentions), std::string::npos) << r.output;
    // An error message alone is not enough: the start-up must also have stopped before the meta
    // scene.
    EXPECT_EQ(r.output.find("Meta scene is shown"), std::string::npos) << r.output;
  }
}

// This is the counterpart of the broken price above: there one bad value ends the start-up, here
// it costs a single record.
TEST_F(BrokenContentTest, ABadRecordOfAConfigurationFileIsSkippedAndTheGameGoesOn) {
  game_binary::Result r = RunOn([](const fs::path& c) {
    const fs::path events = c / "korrin/XML/eventsData.xml";
    std::string t = ReadAll(events);
    // The 15 is the length of UnlockLevel="3", quotes included. The first match is replaced, and
    // the log is expected to report it as Event[0].
    t.replace(t.find("UnlockLevel=\"3\""), 15, "UnlockLevel=\"x\"");
    WriteAll(events, t);
  });
  EXPECT_EQ(r.status, 0) << r.output;
  // The text ends at the colon, so the reason given for skipping is left open.
  EXPECT_NE(r.output.find("<Events> Event[0] skipped: "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("Meta scene is shown"), std::string::npos) << r.output;
}
