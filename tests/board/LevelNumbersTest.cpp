// The extremes of every number a level file holds: the reader refuses the value with a message
// naming the file, or the level builds and searches for moves without an overflow (the asan
// preset runs this with the undefined-behaviour checks).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "BoardFixtures.h"
#include "field/DataParser.h"
#include "field/FieldBuilder.h"
#include "field/Generator.h"
#include "field/ItemData.h"
#include "field/MoveSearch.h"
#include "engine/io/Log.h"

using namespace boardtest;

namespace {

// Three colours of equal weight for the generators in the top row. Each appears once, since a
// repeated colour is refused.
constexpr const char* kColors =
    "<AvailableColors><AvailableColor><color>Red</color><weight>100</weight></AvailableColor>"
    "<AvailableColor><color>Blue</color><weight>100</weight></AvailableColor>"
    "<AvailableColor><color>Green</color><weight>100</weight></AvailableColor></AvailableColors>";

// A 3 x 3 level with generators on top; `cell` goes into the middle cell, `extra` after the lines.
std::string Level(const std::string& cell, const std::string& extra = "", const std::string& colors = kColors,
                  const std::string& part = "0") {
  std::string xml = "<Field>" + colors;
  for (int y = 0; y < 3; ++y) {
    xml += "<Line><FieldPartIndex>" + part + "</FieldPartIndex>";
    // Row 0 holds the generators, and the attributes under test go to (1, 1). That cell has
    // neighbours on all sides, so an oversized value is not simply tested at an edge.
    for (int x = 0; x < 3; ++x) xml += y == 0 ? "<Cell generator=\"true\"/>" : (x == 1 && y == 1 ? "<Cell " + cell + "/>" : "<Cell/>");
    xml += "</Line>";
  }
  return xml + extra + "</Field>";
}

// Starts again from the front after each replacement. It ends because the inserted text is a
// decimal number without an N; a value containing one would loop for ever.
std::string Replace(std::string text, const std::string& value) {
  for (size_t at; (at = text.find('N')) != std::string::npos;) text.replace(at, 1, value);
  return text;
}

}  // namespace

class LevelNumbersTest : public BoardTest {};

TEST_F(LevelNumbersTest, ExtremesAreRefusedOrBuildSafely) {
  struct Case {
    std::string xml;      // N stands for the number
    // False leaves both outcomes open, and for INT_MIN neither outcome is demanded in any case.
    bool refusedAtMax;    // INT_MAX must be refused (it cannot fit or mean anything)
  };
  const char* counts[] = {"blockerStatic", "blockerDynamic", "coconut", "ground",   "bush",
                          "stone",         "chain",          "chainVariant", "ice", "bubble",
                          "cloud",         "log",            "idolHorizontal", "idolVertical", "idolBig",
                          "dish",          "shutter",        "column",  "mushroom"};
  std::vector<Case> cases;
  for (const char* name : counts) {
    const std::string n = name;
    // These three numbers stand for an extent or packed digits: a shutter of 2 covers two rows, a
    // column covers its lives + 1, and a mushroom holds two digits. INT_MAX cannot fit, whereas
    // the other counts may be accepted.
    const bool sized = n == "shutter" || n == "column" || n == "mushroom";
    cases.push_back({Level(n + "=\"N\""), sized});
  }
  for (const char* portal : {"portalIn", "portalOut"}) {
    // One axis gets the extreme while the other stays at 0, a valid coordinate, so a refusal can
    // be put down to the value under test.
    cases.push_back({Level(std::string(portal) + "X=\"N\" " + portal + "Y=\"0\""), true});
    cases.push_back({Level(std::string(portal) + "X=\"0\" " + portal + "Y=\"N\""), true});
  }
  // Walls and plaids start from a valid shape and push one number at a time. The part index shows
  // the difference in meaning: the lines may all use any one index, but a wall naming part N while
  // the lines say 0 points at nothing and must be refused.
  const Case others[] = {
      {Level("customGenerator=\"N/loop:true/Red,Genarator\""), false},
      {Level("bulb=\"N:Red,None,Blue,Green\""), false},
      {Level("randomColorChipPattern=\"N/Red,Blue\""), false},
      {Level("snail=\"0,0:N,0\""), true},
      {Level("snail=\"0,0:0,N\""), true},
      {Level("", "", "<AvailableColors><AvailableColor><color>Red</color><weight>N</weight></AvailableColor></AvailableColors>"), true},
      {Level("", "<LevelGoals><movesCount>N</movesCount></LevelGoals>"), false},
      {Level("", "<LevelGoals><Goal><gameItem>ColorChip</gameItem><color>Red</color><count>N</count></Goal></LevelGoals>"), false},
      {Level("", "", kColors, "N"), false},
      {Level("", "<Wall fieldPart=\"N\" x1=\"0\" y1=\"1\" x2=\"1\" y2=\"1\"/>"), true},
      {Level("", "<Wall fieldPart=\"0\" x1=\"N\" y1=\"1\" x2=\"1\" y2=\"1\"/>"), true},
      {Level("", "<Wall fieldPart=\"0\" x1=\"0\" y1=\"N\" x2=\"1\" y2=\"1\"/>"), true},
      {Level("", "<Wall fieldPart=\"0\" x1=\"0\" y1=\"1\" x2=\"N\" y2=\"1\"/>"), true},
      {Level("", "<Wall fieldPart=\"0\" x1=\"0\" y1=\"1\" x2=\"1\" y2=\"N\"/>"), true},
      {Level("", "<Plaid color=\"Red\" count=\"N\" fieldPartIndex=\"0\" x1=\"0\" y1=\"1\" x2=\"1\" y2=\"2\"/>"), false},
      {Level("", "<Plaid color=\"Red\" count=\"0\" fieldPartIndex=\"N\" x1=\"0\" y1=\"1\" x2=\"1\" y2=\"2\"/>"), true},
      {Level("", "<Plaid color=\"Red\" count=\"0\" fieldPartIndex=\"0\" x1=\"N\" y1=\"1\" x2=\"1\" y2=\"2\"/>"), true},
      {Level("", "<Plaid color=\"Red\" count=\"0\" fieldPartIndex=\"0\" x1=\"0\" y1=\"N\" x2=\"1\" y2=\"2\"/>"), true},
      {Level("", "<Plaid color=\"Red\" count=\"0\" fieldPartIndex=\"0\" x1=\"0\" y1=\"1\" x2=\"N\" y2=\"2\"/>"), true},
      {Level("", "<Plaid color=\"Red\" count=\"0\" fieldPartIndex=\"0\" x1=\"0\" y1=\"1\" x2=\"1\" y2=\"N\"/>"), true},
  };
  cases.insert(cases.end(), std::begin(others), std::end(others));

  engine::LogCapture log(false);
  for (const Case& c : cases) {
    for (int value : {INT_MAX, INT_MIN}) {
      const std::string xml = Replace(c.xml, std::to_string(value));
      SCOPED_TRACE(xml);
      GameFieldSaveData level;
      std::string error;
      // A refusal is a good outcome as long as the message names the file. There is no level to
      // build then, so the rest is skipped.
      if (!DataParser::TryReadLevel(xml, "extreme.xml", level, error)) {
        EXPECT_EQ(error.rfind("extreme.xml: ", 0), 0u) << error;
        continue;
      }
      // Reached when the level was accepted, which is a failure for INT_MAX in the cases that
      // demand a refusal.
      EXPECT_FALSE(value == INT_MAX && c.refusedAtMax) << "accepted";
      // Accepted levels go through building, searching and sorting. The results are not compared
      // with anything; what counts is that the extreme value passes through each step without an
      // overflow.
      for (const FieldPart& part : FieldBuilder::SplitFieldParts(level)) {
        BuiltField field = FieldBuilder::GenerateField(part, level.availableColors, ShippedPatterns());
        ASSERT_TRUE(field.fieldData);
        std::vector<Move> moves = MoveSearch::GetExistMoves(*field.fieldData, ShippedPatterns());
        MoveSearch::SortMoves(moves);
        MoveSearch::MatchExist(*field.fieldData);
      }
    }
  }
}

// Each colour at most once, so no list of entries can push the weights past an int.
TEST_F(LevelNumbersTest, ColourListsAreBounded) {
  std::string many = "<AvailableColors>";
  // The weights add up to 2,400,000,000, beyond INT_MAX at 2,147,483,647, although each single
  // weight is acceptable. The reader must stop at the number of entries.
  for (int i = 0; i < 2400; ++i)
    many += std::string("<AvailableColor><color>") + (i % 2 ? "Red" : "Blue") + "</color><weight>1000000</weight></AvailableColor>";
  many += "</AvailableColors>";
  // Red returns as the third entry. Entries are counted from 1, hence "AvailableColor 3" in the
  // expected text.
  const std::string twice =
      "<AvailableColors><AvailableColor><color>Red</color><weight>5</weight></AvailableColor>"
      "<AvailableColor><color>Blue</color><weight>5</weight></AvailableColor>"
      "<AvailableColor><color>Red</color><weight>5</weight></AvailableColor></AvailableColors>";
  const std::pair<std::string, const char*> cases[] = {{many, "2400 entries"}, {twice, "AvailableColor 3 lists Red again"}};
  for (const auto& [colors, expected] : cases) {
    GameFieldSaveData level;
    std::string error;
    EXPECT_FALSE(DataParser::TryReadLevel(Level("", "", colors), "colors.xml", level, error));
    EXPECT_EQ(error.rfind("colors.xml: ", 0), 0u) << error;
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
  // Six colours at the largest weight are still read.
  std::string six = "<AvailableColors>";
  // The sum is 6,000,000, far inside an int. This also shows that 1000000 itself is an accepted
  // weight.
  for (ItemColor c : kChipColors)
    six += "<AvailableColor><color>" + std::string(BoardEnum::Name(c)) + "</color><weight>1000000</weight></AvailableColor>";
  six += "</AvailableColors>";
  GameFieldSaveData level;
  std::string error;
  EXPECT_TRUE(DataParser::TryReadLevel(Level("", "", six), "colors.xml", level, error)) << error;

  // A list built in code saturates instead of wrapping: every chip still gets a colour.
  AvailableColors huge;
  // Goes straight to the generator, so the reader's limits on entries and repeats do not apply.
  // The same 2,400,000,000 must stop at INT_MAX.
  for (int i = 0; i < 2400; ++i) huge.colors.emplace_back(kChipColors[i % 6], 1000000);
  Generator generator(huge);
  EXPECT_EQ(generator.weightsSum, INT_MAX);
  // Repeated draws check that picking a colour still works against the capped sum, which is
  // smaller than the true total.
  for (int i = 0; i < 200; ++i) EXPECT_NE(generator.CreateRandomItem(nullptr)->itemColor, ItemColor::None);
}

// A column's height is its lives + 1; lives set in play to any int still cover only the field.
TEST_F(LevelNumbersTest, ColumnOfAnyLivesCoversOnlyTheField) {
  TextBoard board({". . .", ". . .", ". . ."});
  ItemData* column = board.Put(1, 0, GameItem::Column);
  // The same column is changed in place, so the covered cells must follow its current lives. For
  // INT_MAX, adding 1 in a plain int would overflow.
  for (int lives : {INT_MAX, 2, 0, INT_MIN}) {
    column->lives = lives;
    // With 2 lives the column covers rows 0 to 2, three cells. INT_MAX gives those three plus the
    // border cell below. At 0 and INT_MIN it still covers its own cell, so the count does not drop
    // below 1.
    const size_t expected = lives == 2 ? 3u : (lives == INT_MAX ? 4u : 1u);  // down to the border row
    EXPECT_EQ(board.field->GetItemCells(board.Cell(1, 0)).size(), expected) << lives;
  }
}
