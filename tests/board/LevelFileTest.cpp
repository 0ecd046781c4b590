// Level files: reading, writing with default attributes stripped, round trips of the shipped
// levels, and clear errors for bad files.
#include <gtest/gtest.h>

#include "BoardFixtures.h"
#include "field/DataParser.h"
#include "field/LevelValidator.h"
#include "engine/io/Log.h"
#include "tests/io/TempDir.h"

using namespace boardtest;

namespace {

// Wraps the body in a whole document, with the colour list ahead of it. The default list holds Red
// at weight 100, so a case about some other mistake is not refused for want of colours. Passing ""
// leaves the list out, which the cases about chips without colours depend on.
std::string Level(const std::string& body, const std::string& colors = "<AvailableColors><AvailableColor><color>Red</color><weight>100</weight></AvailableColor></AvailableColors>") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><Field>" + colors + body + "</Field>";
}
// Builds one board row from ready-made Cell markup. Rows joined with + stack from the top, so the
// second call for part 0 gives y = 1 in the coordinates that the error texts quote.
std::string Row(const std::string& cells, int part = 0) {
  return "<Line><FieldPartIndex>" + std::to_string(part) + "</FieldPartIndex>" + cells + "</Line>";
}

// Plays the user in the save dialog. The checks on title, name and extension are EXPECTs, so a
// mismatch fails the test and the answer is still returned.
class FakeDialog : public ISaveFileDialog {
 public:
  // Stays empty until a test sets it, and SaveLevel takes an empty answer as a cancelled dialog.
  std::string answer;
  int asked = 0;
  std::string SaveFilePanel(const std::string& title, const std::string&, const std::string& name,
                            const std::string& extension) override {
    ++asked;
    EXPECT_EQ(title, "Save level");
    EXPECT_EQ(name, "Level_");
    EXPECT_EQ(extension, "xml");
    return answer;
  }
};

}  // namespace

TEST(LevelFile, EveryShippedLevelRoundTrips) {
  auto levels = ContentLevels();
  // Without a lower bound, an empty level list would run the loop zero times and the test would
  // pass with nothing checked.
  ASSERT_GE(levels.size(), 20u);
  for (const std::string& path : levels) {
    SCOPED_TRACE(path);
    GameFieldSaveData first;
    std::string error;
    // A level that cannot be read ends the whole test here, because comparing a half-filled
    // structure would tell nothing. The trace above names the path.
    ASSERT_TRUE(DataParser::ReadLevelFile(path, first, error)) << error;
    EXPECT_FALSE(first.lines.empty());
    // The comparison is between two parsed structures, not two texts. A shipped file may therefore
    // be laid out differently from what LevelToXml writes and still pass.
    GameFieldSaveData second = DataParser::GetLevelFromXml(DataParser::LevelToXml(first), path);
    EXPECT_EQ(first, second);
  }
}

TEST(LevelFile, ShippedLevelsAreNumberedFromOne) {
  for (int n = 1; n <= 20; ++n) EXPECT_TRUE(engine::Paths::FileExists(MainLevelPath(n))) << n;
}

TEST(LevelFile, DefaultsAreStrippedAndReadBack) {
  GameFieldSaveData level;
  level.availableColors.colors.emplace_back(ItemColor::Red, 100);
  Line line;
  line.cells.emplace_back();                   // every attribute at its default
  line.cells.emplace_back(false);              // a hole
  line.cells.emplace_back().AddPortalIn(0, 1); // a link to the first column keeps its 0
  // The mushroom's two numbers are packed as two digits, so 2 and 3 come out as "23". The flag of
  // AddLog picks between two non-zero values: false is written as 2 here, and true stores 1.
  line.cells.emplace_back().AddMushroom(2, 3).AddLog(false);
  level.lines.push_back(line);
  // The reader refuses lines of unequal length, so this row needs four cells like the first one.
  level.lines.push_back(Line{0, std::vector<CellSaveData>(4)});
  std::string xml = DataParser::LevelToXml(level);
  // A cell with nothing set must shrink to a bare element, with no attribute left in it.
  EXPECT_NE(xml.find("<Cell/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<Cell exist=\"false\"/>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("portalInX=\"0\" portalInY=\"1\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("mushroom=\"23\""), std::string::npos) << xml;
  EXPECT_NE(xml.find("log=\"2\""), std::string::npos) << xml;
  // Searching for the bare word catches a wrapper element as well as an entry, so empty wall and
  // plaid lists must leave no trace in the text.
  EXPECT_EQ(xml.find("Wall"), std::string::npos);
  EXPECT_EQ(xml.find("Plaid"), std::string::npos);
  // No cell here has an outgoing link, so the attribute must be absent everywhere. Together with
  // the portalInX="0" check this shows that "no link" and "link to column 0" are told apart.
  EXPECT_EQ(xml.find("portalOutX"), std::string::npos);

  GameFieldSaveData back = DataParser::GetLevelFromXml(xml);
  EXPECT_EQ(back, level);
  // A missing exist attribute reads as true; only the explicit false makes a hole.
  EXPECT_TRUE(back.lines[0].cells[0].exist);
  EXPECT_TRUE(back.walls.empty());
  EXPECT_TRUE(back.plaids.empty());
}

TEST(LevelFile, SaveLevelWritesIndentedFileOrNothingWhenCancelled) {
  // The level picked has to write a LevelGoals element, because the indentation check further down
  // searches for it.
  GameFieldSaveData level = DataParser::GetLevelFromXml(*engine::Paths::ReadTextFile(MainLevelPath(27)));
  FakeDialog dialog;
  // The dialog's answer is still empty, so this is the cancelled case: the result is an empty
  // path, yet the dialog was shown once.
  EXPECT_EQ(DataParser::SaveLevel(level, "", &dialog), "");
  EXPECT_EQ(dialog.asked, 1);

  TempDir dir;  // its own folder: runs side by side must not share the file
  std::string path = dir / "board_save_level.xml";
  dialog.answer = path;
  EXPECT_EQ(DataParser::SaveLevel(level, "", &dialog), path);
  auto text = engine::Paths::ReadTextFile(path);
  // The text is dereferenced below, so the test must stop here if the file was not written.
  ASSERT_TRUE(text);
  // LevelGoals sits directly under the root, so a line break and two spaces before it show one
  // level of indentation.
  EXPECT_NE(text->find("\n  <LevelGoals>"), std::string::npos);
  // The added white space must not change what is read back.
  EXPECT_EQ(DataParser::GetLevelFromXml(*text, path), level);
}

TEST(LevelFile, BuildersWriteTheirAttributes) {
  CellSaveData c;
  // The lives of a Plate land in the field called bubble, so kind and attribute differ in name.
  // Each builder returns the cell, which is what lets the calls be chained.
  c.AddItemWithLives(GameItem::Plate, 2).AddItemWithLives(GameItem::Coconut, 1).AddItemWithLives(GameItem::Chain, 5);
  EXPECT_EQ(c.bubble, 2);
  EXPECT_EQ(c.coconut, 1);
  EXPECT_EQ(c.chain, 0);  // not a kind with lives of its own
  // AddIdol stores the 3 for IdolBig but ignores Dish, which is not one of its kinds, so dish
  // stays 0 below. The coin is kept as an item kind, while the generator is a plain flag.
  c.AddItem(GameItem::Genarator).AddItem(GameItem::Coin).AddIdol(GameItem::IdolBig, 3).AddIdol(GameItem::Dish, 9);
  EXPECT_TRUE(c.generator);
  EXPECT_EQ(c.coin, GameItem::Coin);
  EXPECT_EQ(c.idolBig, 3);
  EXPECT_EQ(c.dish, 0);
  EXPECT_EQ(CellSaveData().AddLog(true).log, 1);
}

TEST(LevelFile, GoalHelpers) {
  LevelGoals goals;
  goals.AddGoal(0, {GameItem::ColorChip, ItemColor::Red, 5});
  goals.AddGoal(1, {GameItem::Ice, ItemColor::None, 3});
  // The index is a position in the list, not a key. The list has two goals here, so index 5 lands
  // at position 2, and the next call overwrites position 1. The result is ColorChip, Plate, Chain.
  goals.AddGoal(5, {GameItem::Chain, ItemColor::None, 2});  // past the end: appended
  goals.AddGoal(1, {GameItem::Plate, ItemColor::None, 4});  // replaces the second
  ASSERT_EQ(goals.goals.size(), 3u);
  EXPECT_EQ(goals.goals[1].gameItem, GameItem::Plate);
  EXPECT_EQ(goals.goals[2].gameItem, GameItem::Chain);
  // Three goals fill positions 0 to 2, so 3 is the first index past the end and gives null rather
  // than a bad read.
  EXPECT_EQ(goals.GetLevelGoal(3), nullptr);
  // Removing at 7 leaves the list alone and removing at 0 drops the ColorChip goal, so three goals
  // become two.
  goals.RemoveGoal(7);
  goals.RemoveGoal(0);
  EXPECT_EQ(goals.goals.size(), 2u);
  EXPECT_FALSE(goals.IsBonusLevel());
  // The Plate and Chain goals left over do not make a bonus level; adding a Coin goal does. The
  // negative index does not keep the goal from being added.
  goals.AddGoal(-1, {GameItem::Coin, ItemColor::None, 1});
  EXPECT_TRUE(goals.IsBonusLevel());
}

TEST(LevelFile, ExistedItemsListTheLevelsKinds) {
  // Starts before the level is read, so the final check covers messages from the reading as well
  // as from listing the kinds.
  engine::LogCapture log(false);
  GameFieldSaveData level = DataParser::GetLevelFromXml(*engine::Paths::ReadTextFile(MainLevelPath(23)));
  auto kinds = level.GetExistedItems();
  // Index 12 is read below, so the list must have at least 13 entries before going on. The checks
  // name fixed positions, which makes the order of the list part of what is tested.
  ASSERT_GE(kinds.size(), 13u);
  EXPECT_EQ(kinds[0], GameItem::EmptyCell);
  EXPECT_EQ(kinds[10], GameItem::Airplane);
  EXPECT_EQ(kinds[11], GameItem::BarrelOfHoney);
  EXPECT_EQ(kinds[12], GameItem::Jelly);  // a barrel brings its jelly
  EXPECT_TRUE(log.Lines().empty());
}

// Each bad level gives one error that names the file and says what is wrong.
TEST(LevelFile, BadLevelsGiveClearErrors) {
  // One bad level. The expected text is a fragment that must occur somewhere in the error, so the
  // rest of the message may be reworded freely.
  struct Case {
    const char* what;
    std::string xml;
    const char* expected;
  };
  // A sound board of 3 columns and 2 rows to hang walls, plaids and goals on. Valid x runs from 0
  // to 2 and y from 0 to 1, so a wall reaching x2="3" is one column outside.
  const std::string ok = Row("<Cell/><Cell/><Cell/>") + Row("<Cell/><Cell/><Cell/>");
  std::string manyParts;
  // The <= is deliberate: parts 0 to 16 make 17, one more than the limit of 16. The last case
  // spells out both numbers, so a new limit needs a new expected text.
  for (int part = 0; part <= LevelValidator::kMaxFieldParts; ++part) manyParts += Row("<Cell/>", part);
  // Positions in the texts are (column, row) from 0, while walls, plaids and list entries count
  // from 1. A dish at (0, 0) reaches the hole at (1, 1). A column of 1 covers two cells, so from
  // (2, 0) it reaches (2, 1). The path 0,0:1,0:0,0 returns to its start at entry 3.
  const Case cases[] = {
      {"not XML", "<Field><Line>", "bad.xml: "},
      {"wrong root", "<Level/>", "bad.xml: "},
      {"no lines", Level(""), "no lines"},
      {"unequal lines", Level(Row("<Cell/><Cell/><Cell/>") + Row("<Cell/><Cell/>")), "has 2 cells"},
      {"wall outside", Level(ok + "<Wall fieldPart=\"0\" x1=\"2\" y1=\"1\" x2=\"3\" y2=\"1\"/>"), "Wall 1"},
      {"wall of another part", Level(ok + "<Wall fieldPart=\"1\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"/>"), "Wall 1"},
      {"wall between far cells", Level(ok + "<Wall fieldPart=\"0\" x1=\"0\" y1=\"0\" x2=\"2\" y2=\"1\"/>"),
       "neighbouring"},
      {"plaid outside", Level(ok + "<Plaid color=\"Red\" count=\"2\" fieldPartIndex=\"0\" x1=\"1\" y1=\"0\" x2=\"3\" y2=\"1\"/>"),
       "Plaid 1"},
      {"plaid corners swapped", Level(ok + "<Plaid color=\"Red\" count=\"2\" fieldPartIndex=\"0\" x1=\"2\" y1=\"1\" x2=\"0\" y2=\"0\"/>"),
       "Plaid 1"},
      {"snail entry", Level(Row("<Cell snail=\"0,0:1\"/><Cell/><Cell/>")), "snail path"},
      {"snail off the level", Level(Row("<Cell snail=\"0,0:-1,0\"/><Cell/><Cell/>")), "leaves the playing cells"},
      {"snail jumps", Level(Row("<Cell snail=\"0,0:2,0\"/><Cell/><Cell/>")), "jumps"},
      {"snail over a hole", Level(Row("<Cell snail=\"0,0:1,0\"/><Cell exist=\"false\"/><Cell/>")), "leaves"},
      {"bulb without colon", Level(Row("<Cell bulb=\"3\"/><Cell/><Cell/>") + Row("<Cell/><Cell/><Cell/>")), "bulb"},
      {"bulb colour", Level(Row("<Cell bulb=\"0:Red,Pink,None,Blue\"/><Cell/><Cell/>") + Row("<Cell/><Cell/><Cell/>")),
       "Pink"},
      {"bulbs off the edge", Level(Row("<Cell/><Cell/><Cell bulb=\"0:Red,Red,Red,Red\"/>") + Row("<Cell/><Cell/><Cell/>")),
       "does not fit"},
      {"generator pieces", Level(Row("<Cell customGenerator=\"0/loop:true\"/><Cell/><Cell/>")), "three parts"},
      {"generator index", Level(Row("<Cell customGenerator=\"x/loop:true/Red\"/><Cell/><Cell/>")), "non-numeric"},
      {"colour pattern", Level(Row("<Cell randomColorChipPattern=\"0/Purple,Pink\"/><Cell/><Cell/>")), "no chip colour"},
      {"flower digits", Level(Row("<Cell mushroom=\"5\"/><Cell/><Cell/>")), "two digits"},
      {"shutter height", Level(Row("<Cell shutter=\"2147483647\"/><Cell/><Cell/>")), "shutter"},
      {"column height", Level(Row("<Cell column=\"2\"/><Cell/><Cell/>") + Row("<Cell/><Cell/><Cell/>")),
       "column"},
      {"portal outside", Level(Row("<Cell portalInX=\"9\" portalInY=\"0\"/><Cell/><Cell/>")), "portalIn"},
      {"unknown colour name", Level(Row("<Cell chipColor=\"Purple\"/><Cell/><Cell/>")), "chipColor"},
      {"colour number", Level(Row("<Cell chipColor=\"17\"/><Cell/><Cell/>")), "chipColor"},
      {"coin of another kind", Level(Row("<Cell coin=\"Bomb\"/><Cell/><Cell/>")), "coin must be"},
      {"bonus that is no bonus", Level(Row("<Cell bonus=\"Snail\"/><Cell/><Cell/>")), "not a bonus"},
      {"negative lives", Level(Row("<Cell blockerStatic=\"-2\"/><Cell/><Cell/>")), "negative"},
      {"not a number", Level(Row("<Cell ice=\"lots\"/><Cell/><Cell/>")), "ice"},
      {"available None", Level(ok, "<AvailableColors><AvailableColor><color>None</color><weight>1</weight></AvailableColor></AvailableColors>"),
       "AvailableColor 1"},
      {"negative weight", Level(ok, "<AvailableColors><AvailableColor><color>Red</color><weight>-5</weight></AvailableColor></AvailableColors>"),
       "weight"},
      {"goal kind", Level(ok + "<LevelGoals><Goal><gameItem>Dragon</gameItem></Goal></LevelGoals>"), "gameItem"},
      // Levels that read but cannot be played.
      {"generator without colours", Level(Row("<Cell/><Cell generator=\"true\"/><Cell/>"), ""),
       "cell (1, 0) of field part 0 (a generator) makes chips, but the level lists no AvailableColors"},
      {"custom generator without colours", Level(Row("<Cell customGenerator=\"0/loop:true/Red\"/><Cell/><Cell/>"), ""),
       "no AvailableColors"},
      {"random chip without colours", Level(Row("<Cell/><Cell/><Cell randomColorChip=\"true\"/>"), ""),
       "(a random-colour chip) makes chips"},
      {"generator loop word", Level(Row("<Cell customGenerator=\"0/loop:yes/Red\"/><Cell/><Cell/>")),
       "loop flag \"yes\", expected true or false"},
      {"generator empty entry", Level(Row("<Cell customGenerator=\"0/loop:true/Red,,Bomb\"/><Cell/><Cell/>")),
       "empty entry 2"},
      {"generator without entries", Level(Row("<Cell customGenerator=\"0/loop:false/\"/><Cell/><Cell/>")),
       "empty entry 1"},
      {"dish over a hole", Level(Row("<Cell dish=\"1\"/><Cell/><Cell/>") + Row("<Cell/><Cell exist=\"false\"/><Cell/>")),
       "the dish at cell (0, 0) of field part 0 covers cell (1, 1), which is a hole"},
      {"column over a hole", Level(Row("<Cell/><Cell/><Cell column=\"1\"/>") + Row("<Cell/><Cell/><Cell exist=\"false\"/>")),
       "column at cell (2, 0) of field part 0 covers cell (2, 1), which is a hole"},
      {"bulbs over a chip", Level(Row("<Cell bulb=\"0:Red,Red,Red,Red\"/><Cell/><Cell/>") + Row("<Cell chipColor=\"Red\"/><Cell/><Cell/>")),
       "covers cell (0, 1), which holds another item"},
      {"idol over another item's cell", Level(Row("<Cell idolHorizontal=\"1\"/><Cell stone=\"1\"/><Cell/>")),
       "which holds another item"},
      {"dish holding a chip", Level(Row("<Cell dish=\"1\" chipColor=\"Red\"/><Cell/><Cell/>") + Row("<Cell/><Cell/><Cell/>")),
       "the dish shares its cell with another item"},
      {"column crossing an idol", Level(Row("<Cell/><Cell/><Cell column=\"1\"/>") + Row("<Cell/><Cell idolHorizontal=\"1\"/><Cell/>")),
       "horizontal idol at cell (1, 1) of field part 0 covers cell (2, 1), which another multi-cell item covers"},
      {"shutter over a hole", Level(Row("<Cell shutter=\"2\"/><Cell/><Cell/>") + Row("<Cell exist=\"false\"/><Cell/><Cell/>")),
       "shutter at cell (0, 0) of field part 0 covers cell (0, 1), which is a hole"},
      {"overlapping shutters", Level(Row("<Cell shutter=\"2\"/><Cell/><Cell/>") + Row("<Cell shutter=\"1\"/><Cell/><Cell/>")),
       "covers cell (0, 1), which another shutter covers"},
      {"snail comes back", Level(Row("<Cell snail=\"0,0:1,0:0,0\"/><Cell/><Cell/>")),
       "comes back to a cell it passed at entry 3"},
      {"too many field parts", Level(manyParts), "the level has 17 field parts, at most 16 are allowed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each case, so a message left from the previous level cannot satisfy the checks.
    GameFieldSaveData level;
    std::string error;
    EXPECT_FALSE(DataParser::TryReadLevel(c.xml, "bad.xml", level, error));
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix without scanning the message.
    EXPECT_EQ(error.rfind("bad.xml: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

// Sound neighbours of the refused levels above still read.
TEST(LevelFile, PlayableBoundariesAreRead) {
  std::string mostParts;
  // With < the parts run from 0 to 15, exactly the 16 allowed, against the 17 refused above.
  for (int part = 0; part < LevelValidator::kMaxFieldParts; ++part) mostParts += Row("<Cell/>", part);
  // Each entry stops just short of a refusal. Ice and jelly under a dish are layers, not other
  // items. Two shutters of height 1 cover one row each and do not overlap, and a chip may lie
  // under one. The snail's step to 1,-1 enters the second row, so y in a path falls as the rows go
  // down.
  const std::string cases[] = {
      Level(mostParts),
      Level(Row("<Cell/><Cell/><Cell/>"), ""),  // no colours and nothing that makes chips
      Level(Row("<Cell customGenerator=\"0/loop:false/Red\"/><Cell/><Cell/>")),
      Level(Row("<Cell dish=\"1\"/><Cell/><Cell/>") + Row("<Cell ice=\"1\"/><Cell jelly=\"true\"/><Cell/>")),
      Level(Row("<Cell column=\"1\"/><Cell idolVertical=\"1\"/><Cell/>") + Row("<Cell/><Cell/><Cell/>")),
      Level(Row("<Cell shutter=\"1\"/><Cell/><Cell/>") + Row("<Cell shutter=\"1\" chipColor=\"Red\"/><Cell/><Cell/>")),
      Level(Row("<Cell snail=\"0,0:1,0:1,-1\"/><Cell/><Cell/>") + Row("<Cell/><Cell/><Cell/>")),
  };
  for (const std::string& xml : cases) {
    GameFieldSaveData level;
    std::string error;
    EXPECT_TRUE(DataParser::TryReadLevel(xml, "good.xml", level, error)) << xml << "\n" << error;
  }
}

// Portals whose falls close a loop would keep pieces going round for ever: refused with the
// portals named. Chains of portals, also ones that lead up into another column, are read.
TEST(LevelFile, PortalsThatCloseAFallLoopAreRefusedChainsAreRead) {
  const std::string hole = "<Cell exist=\"false\"/>";
  // Builds a cell that sends pieces on to (x, y), counted from the top left. The target cell
  // carries no attribute of its own in these levels; the link is given on this side alone.
  auto in = [](int x, int y) {
    return "<Cell portalInX=\"" + std::to_string(x) + "\" portalInY=\"" + std::to_string(y) + "\"/>";
  };
  // Every text in named must occur in the error, so a loop through two portals has to report both,
  // not just the first one found.
  struct Loop {
    const char* what;
    std::string xml;
    std::vector<std::string> named;
  } loops[] = {
      {"a column feeding its own top", Level(Row("<Cell/>") + Row("<Cell/>") + Row(in(0, 0))), {"(0, 2) to (0, 0)"}},
      {"two columns feeding each other",
       Level(Row("<Cell/>" + hole + "<Cell/>") + Row(in(2, 0) + hole + in(0, 0))),
       {"(0, 1) to (2, 0)", "(2, 1) to (0, 0)"}},
      {"round through a diagonal fall", Level(Row("<Cell/><Cell/>") + Row(hole + in(0, 0))), {"(1, 1) to (0, 0)"}},
  };
  // In the diagonal case a piece leaves the portal at (0, 0), finds a hole below at (0, 1), slides
  // sideways to (1, 1) and enters the portal again. Following straight falls alone would miss this
  // loop.
  for (const Loop& c : loops) {
    SCOPED_TRACE(c.what);
    GameFieldSaveData level;
    std::string error;
    EXPECT_FALSE(DataParser::TryReadLevel(c.xml, "loop.xml", level, error));
    // Ensures the level is refused for its loop and not for some other mistake in the markup.
    EXPECT_NE(error.find("make a closed fall"), std::string::npos) << error;
    for (const std::string& portal : c.named) EXPECT_NE(error.find(portal), std::string::npos) << error;
  }
  // In the first chain (0, 1) leads to (0, 3) and (0, 4) to (0, 6), past the holes in rows 2 and
  // 5, and the fall ends at the bottom. In the second, (0, 2) leads up to (2, 0), but that column
  // ends at (2, 2) without a portal, unlike the two columns that feed each other above.
  const std::string chains[] = {
      // Down through two portals over holes.
      Level(Row("<Cell/>") + Row(in(0, 3)) + Row(hole) + Row("<Cell/>") + Row(in(0, 6)) + Row(hole) + Row("<Cell/>")),
      // Up into a column of its own, which ends.
      Level(Row("<Cell/>" + hole + "<Cell/>") + Row("<Cell/>" + hole + "<Cell/>") + Row(in(2, 0) + hole + "<Cell/>")),
  };
  for (const std::string& xml : chains) {
    GameFieldSaveData level;
    std::string error;
    EXPECT_TRUE(DataParser::TryReadLevel(xml, "chain.xml", level, error)) << xml << "\n" << error;
  }
}

// Names a packed text does not know are skipped, and the log says which file holds them.
TEST(LevelFile, SkippedNamesAreLoggedWithTheFile) {
  engine::LogCapture log(false);
  // Each packed text keeps one known name, Red or Blue, so the level is read and the unknown one
  // is dropped. A pattern with no known colour left, such as 0/Purple,Pink, is refused instead.
  GameFieldSaveData level = DataParser::GetLevelFromXml(
      Level(Row("<Cell customGenerator=\"0/loop:true/Red,Dragon\"/><Cell randomColorChipPattern=\"1/Blue,Pink\"/><Cell/>")),
      "warn.xml");
  EXPECT_TRUE(log.Contains("warn.xml: cell (0, 0) of field part 0: custom generator skips the unknown name \"Dragon\""));
  EXPECT_TRUE(log.Contains("warn.xml: cell (1, 0) of field part 0: random colour pattern skips the unknown name \"Pink\""));
}

TEST(LevelFile, MissingFileIsAnError) {
  GameFieldSaveData level;
  std::string error;
  EXPECT_FALSE(DataParser::ReadLevelFile(DataPath("no_such_level.xml"), level, error));
  EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(LevelFile, ReaderIgnoresNamespacesAndUnknownNames) {
  // Unknown attributes and elements are passed over, while an unknown value in a known attribute,
  // such as chipColor="Purple", is refused. The level lists no colours, which is allowed because
  // nothing in it makes chips.
  std::string xml =
      "<Field xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
      "<Line><FieldPartIndex>0</FieldPartIndex><Cell chipColor=\"Red\" sparkle=\"yes\"/><Cell/></Line><Extra/></Field>";
  GameFieldSaveData level = DataParser::GetLevelFromXml(xml);
  // The next line indexes into the lines, so their number must be certain first.
  ASSERT_EQ(level.lines.size(), 1u);
  EXPECT_EQ(level.lines[0].cells[0].itemColor, ItemColor::Red);
}
