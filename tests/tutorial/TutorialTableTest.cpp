// The tutorial table as shipped, and the loader's refusals of bad files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "io/TempDir.h"
#include "level/TutorialData.h"

namespace {

// The order matters because a trigger starts the first valid tutorial of its type. The two lists
// run in parallel, and the indexes used below are table positions, not ids: position 3 holds
// tutorial 1, with one step.
TEST(TutorialTableTest, TheShippedTableHoldsTheFourteenTutorialsInTableOrder) {
  std::string error;
  auto table = TutorialTable::Load(TutorialTable::DefaultPath(), error);
  // A failed load yields no table, so the test has to stop here before the table is dereferenced.
  ASSERT_TRUE(table) << error;
  std::vector<int> ids;
  for (const Tutorial& t : *table) ids.push_back(t.id);
  EXPECT_EQ(ids, (std::vector<int>{12, 13, 14, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  std::vector<size_t> steps;
  for (const Tutorial& t : *table) steps.push_back(t.steps.size());
  EXPECT_EQ(steps, (std::vector<size_t>{3, 1, 1, 1, 3, 3, 2, 2, 2, 1, 2, 2, 2, 2}));

  const Tutorial& first = (*table)[3];
  EXPECT_EQ(first.type, TutorialType::Game);
  EXPECT_EQ(first.GameLevel, 1);
  const TutorialStep& s = first.steps[0];
  EXPECT_EQ(s.text, "tutorial_1_1");
  EXPECT_FLOAT_EQ(s.showDelay, 3);
  EXPECT_TRUE(s.CellIsTutorCell(4, 1));
  EXPECT_FALSE(s.CellIsTutorCell(3, 2)) << "a masked cell is not a swipe cell";
  // GetCellMask returns a null pointer for a cell without a mask, as for (0, 0) below, so it is
  // asserted before its fields are read.
  ASSERT_TRUE(s.GetCellMask(5, 2));
  EXPECT_EQ(s.GetCellMask(5, 2)->maskPrefab, TutorialMaskKind::RoundOneSide);
  EXPECT_FLOAT_EQ(s.GetCellMask(5, 2)->rotation, 180);
  EXPECT_FALSE(s.GetCellMask(0, 0));

  // The line booster's names start with the Cyrillic Es, as the scene objects do.
  const Tutorial& ten = (*table)[12];
  EXPECT_EQ(ten.steps[0].uiContinue, "\u0421hainsaw");
  EXPECT_EQ(ten.steps[1].swipeCells.size(), 9u);
  // With DoubleClick the hand stays on the first of the nine cells instead of showing a swipe.
  EXPECT_EQ(ten.steps[1].pointerMode, TutorialPointerMode::DoubleClick);
  const Tutorial& eight = (*table)[10];
  EXPECT_EQ(eight.steps[0].uiContinue, "Hummer");
  EXPECT_TRUE(eight.steps[0].pointerMirror);
  // Position 1 is tutorial 13. The file gives the screen by name and the loader turns it into this
  // number, which is compared with the screen being shown.
  EXPECT_EQ((*table)[1].currentScreen, 62);
  EXPECT_TRUE((*table)[0].steps[0].pointerAsArrow);
}

// Each row is a table that the loader must refuse with its own message. The size row is one blank
// more than the 1,048,576 bytes allowed; it must be reported as too large and not as invalid JSON,
// so the size is checked before the text is parsed. The deeply nested row likewise gets a message
// of its own.
TEST(TutorialTableTest, BadTablesAreRefusedNamingTheFileThePlaceAndTheProblem) {
  // The smallest valid tutorial. Its empty step shows that the step fields are optional, so a row
  // can add just the field it tests.
  const std::string ok = R"({"id": 1, "type": "Game", "steps": [{}]})";
  auto table = [](const std::string& tutorials) { return R"({"tutorials": [)" + tutorials + "]}"; };
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"not JSON", "{\"tutorials\": [", "t.json: not valid JSON"},
      {"no object", "[]", "t.json: not an object with a list \"tutorials\""},
      {"unknown top field", R"({"tutorial": []})", "t.json: unknown field \"tutorial\""},
      {"unknown step field", table(R"({"id": 1, "type": "Game", "steps": [{"txt": "a"}]})"),
       "tutorials[0].steps[0]: unknown field \"txt\""},
      {"no id", table(R"({"type": "Game", "steps": [{}]})"), "tutorials[0]: needs an id"},
      {"INT_MAX id", table(R"({"id": 2147483647, "type": "Game", "steps": [{}]})"),
       "tutorials[0].id: 2147483647 is outside 1 to 9999"},
      {"id past 64 bits", table(R"({"id": 99999999999999999999, "type": "Game", "steps": [{}]})"), "tutorials[0].id"},
      {"twice the same id", table(ok + "," + ok), "tutorials[1]: id 1 appears twice"},
      {"unknown type", table(R"({"id": 1, "type": "Level", "steps": [{}]})"),
       "tutorials[0].type: unknown value \"Level\""},
      {"unknown screen", table(R"({"id": 1, "type": "Meta", "currentScreen": "Nope", "steps": [{}]})"),
       "tutorials[0].currentScreen: unknown screen \"Nope\""},
      {"no steps", table(R"({"id": 1, "type": "Game", "steps": []})"), "tutorials[0]: needs at least one step"},
      {"negative delay", table(R"({"id": 1, "type": "Game", "steps": [{"showDelay": -1}]})"),
       "tutorials[0].steps[0].showDelay: -1 is outside 0 to 60"},
      {"a cell of three numbers", table(R"({"id": 1, "type": "Game", "steps": [{"swipeCells": [[1, 2, 3]]}]})"),
       "tutorials[0].steps[0].swipeCells[0]: not a cell [x, y]"},
      {"a cell off any board", table(R"({"id": 1, "type": "Game", "steps": [{"swipeCells": [[1, 100]]}]})"),
       "swipeCells[0][1]: 100 is outside 0 to 99"},
      {"unknown pointer mode", table(R"({"id": 1, "type": "Game", "steps": [{"pointerMode": "Tap"}]})"),
       "pointerMode: unknown value \"Tap\""},
      {"unknown mask", table(R"({"id": 1, "type": "Game", "steps": [{"masks": [{"cellX": 1, "cellY": 1, "maskPrefab": "star"}]}]})"),
       "masks[0].maskPrefab: unknown value \"star\""},
      {"a mask without its cell", table(R"({"id": 1, "type": "Game", "steps": [{"masks": [{"cellX": 1}]}]})"),
       "masks[0]: needs cellX and cellY"},
      {"a text of the wrong kind", table(R"({"id": 1, "type": "Game", "steps": [{"text": 5}]})"),
       "steps[0].text: not a text"},
      {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'), "t.json: nested deeper than 16"},
      {"a file over 1 MB", std::string(TutorialTable::kMaxFileBytes + 1, ' '), "t.json: 1048577 bytes, at most 1048576"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    // Parse works on the text alone; the file name is passed in for the messages and no such file
    // needs to exist.
    EXPECT_FALSE(TutorialTable::Parse(c.text, "t.json", error));
    // The expected text may stand anywhere in the error, so a row can leave out the leading path,
    // as "masks[0]: needs cellX and cellY" does.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // rfind with position 0 can match only at the start, so this checks that the error begins with
    // the file name.
    EXPECT_EQ(error.rfind("t.json: ", 0), 0u) << error;
  }
  std::string error;
  // The counterpart to the refusals: the entry refused when listed twice passes when listed once,
  // so the wrapper and the entry are not what the rows fail on.
  EXPECT_TRUE(TutorialTable::Parse(table(ok), "t.json", error)) << error;
}

TEST(TutorialTableTest, AMissingFileIsAnErrorNamingIt) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(TutorialTable::Load(dir / "none.json", error));
  // The / binds tighter than the +, so the path is built first and the reason is appended to it.
  EXPECT_EQ(error, dir / "none.json" + ": cannot be read");
}

}  // namespace
