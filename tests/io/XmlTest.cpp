/*
 * Runs structs through Dump and Parse and compares fields, whole documents and error texts. Each
 * struct lists its members in a Fields template, which hands a visitor the element or attribute
 * name, the member and, where needed, a layout marker. The one list serves writing and reading, so
 * its order is also the order in the written document. Filled builds a value far from the
 * defaults, and ExpectSame compares it after a round trip. Conditions has no Fields list and goes
 * through an ElementCodec specialization, which must be declared before Offer is first parsed or
 * dumped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Xml.h"

// The shapes below follow the game's level and configuration files: flat repeated elements,
// wrapped lists, attribute-only records, element text and enums by member name.
enum class Colour { None, Blue, Green, Red };
// Documents carry these names as text: "Red" reads as Colour::Red, and a name missing from the
// list, such as "Purple", is an error that quotes it.
ENGINE_ENUM_NAMES(Colour, {Colour::None, "None"}, {Colour::Blue, "Blue"}, {Colour::Green, "Green"},
                  {Colour::Red, "Red"});
enum class Plain { A, B };  // no names: written as integers

namespace {

using engine::Xml::Attribute;
using engine::Xml::Flat;
using engine::Xml::Text;
using engine::Xml::Wrapped;

struct AvailableColor {
  Colour color = Colour::None;
  int weight = 0;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of this type, and a new member
  // joins the comparison by itself.
  bool operator==(const AvailableColor&) const = default;
  template <class V>
  void Fields(V& v) {
    // Without a marker a member becomes a child element, here <color>Blue</color> followed by
    // <weight>100</weight>.
    v("color", color);
    v("weight", weight);
  }
};

struct Goal {
  Colour color = Colour::None;
  int count = 0;
  bool operator==(const Goal&) const = default;
  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("count", count);
  }
};

struct LevelGoals {
  int movesCount = 50;
  bool hard = false;
  std::vector<Goal> goals;
  bool operator==(const LevelGoals&) const = default;
  template <class V>
  void Fields(V& v) {
    v("movesCount", movesCount);
    v("hard", hard);
    // Flat puts the Goal elements straight into LevelGoals beside movesCount and hard, with no
    // element around the list.
    v("Goal", goals, Flat);
  }
};

// Attributes only, most of them at their defaults in a real level; no operator== on purpose.
struct Cell {
  bool exist = true;
  int ice = 0;
  // A default other than zero shows whether a missing attribute is left alone: the lenient test
  // expects -1 to survive.
  int portalInX = -1;
  Colour chipColor = Colour::None;
  std::string snail;
  // With no value the attribute is not written even when defaults are, so absent and 0 stay
  // different.
  std::optional<int> extra;
  template <class V>
  void Fields(V& v) {
    v("exist", exist, Attribute);
    v("ice", ice, Attribute);
    v("portalInX", portalInX, Attribute);
    v("chipColor", chipColor, Attribute);
    v("snail", snail, Attribute);
    v("extra", extra, Attribute);
  }
};
// Compares member by member, so a member added to Cell must be added here too, or its loss in a
// round trip goes unnoticed.
bool Same(const Cell& a, const Cell& b) {
  return a.exist == b.exist && a.ice == b.ice && a.portalInX == b.portalInX && a.chipColor == b.chipColor &&
         a.snail == b.snail && a.extra == b.extra;
}

struct Line {
  int FieldPartIndex = 0;
  std::vector<Cell> cells;
  template <class V>
  void Fields(V& v) {
    v("FieldPartIndex", FieldPartIndex);
    v("Cell", cells, Flat);
  }
};

// An element whose own text is the value, beside an attribute.
struct Price {
  int amount = 0;
  std::string currency = "coins";
  bool operator==(const Price&) const = default;
  template <class V>
  void Fields(V& v) {
    v("currency", currency, Attribute);
    // The amount is the element's own text: {7, "gems"} is written as <Price
    // currency="gems">7</Price>. Error paths still use the field name, as in Price[0].amount.
    v("amount", amount, Text);
  }
};

struct Field {
  // The default is not empty, so the tests can tell an absent wrapper, which keeps this entry,
  // from an empty one, which clears the list.
  std::vector<AvailableColor> availableColors{{Colour::Blue, 100}};
  LevelGoals levelGoals;
  std::vector<Line> lines;
  std::vector<std::string> tags;
  std::vector<Price> prices;
  std::vector<int> levels{1, 2};
  float speed = 1.5f;
  double scale = 0;
  Plain plain = Plain::A;
  std::optional<Goal> bonusGoal;
  std::string note;
  template <class V>
  void Fields(V& v) {
    v("AvailableColors", availableColors, Wrapped("AvailableColor"));
    v("LevelGoals", levelGoals);
    v("Line", lines, Flat);
    v("Tags", tags, Wrapped("string"));
    v("Price", prices, Flat);
    v("Level", levels);  // a plain element list is repeated like Flat
    v("speed", speed);
    v("scale", scale);
    v("plain", plain);
    // An empty optional writes no element at all, which is why the expected layout goes from plain
    // straight to note.
    v("bonusGoal", bonusGoal);
    v("note", note);
  }
};

Field Filled() {
  Field f;
  f.availableColors = {{Colour::Red, 10}, {Colour::Green, 90}};
  f.levelGoals = {30, true, {{Colour::Blue, 5}, {Colour::Red, 0}}};
  Cell c1;
  c1.exist = false;
  Cell c2;
  c2.ice = 2;
  c2.chipColor = Colour::Green;
  c2.snail = "0,0:1,0";
  // A present zero, which must come back as a value and not as an empty optional.
  c2.extra = 0;
  // The second line has no cells but must still come back as a line of its own.
  f.lines = {Line{0, {c1, c2}}, Line{1, {}}};
  // One entry needs escaping, one has outer spaces that must not be trimmed, and one is empty but
  // still counts as an entry.
  f.tags = {"a & b", "  padded  ", ""};
  f.prices = {{300, "gems"}, {0, "coins"}};
  f.levels = {};
  // 0.1f has no exact binary form and ExpectSame compares without tolerance, so the text must
  // carry enough digits to restore the same float.
  f.speed = 0.1f;
  f.scale = -1e-300;
  f.plain = Plain::B;
  f.bonusGoal = Goal{Colour::Green, 3};
  f.note = "line1\nline2 <tag> \"q\"";
  return f;
}

// Leaves out levels, because Filled empties that flat list and a round trip cannot bring the
// emptiness back. The caller checks it separately.
void ExpectSame(const Field& a, const Field& b) {
  EXPECT_EQ(a.availableColors, b.availableColors);
  EXPECT_EQ(a.levelGoals, b.levelGoals);
  // A size mismatch leaves this helper before the loop can index past the end of b.lines. It does
  // not end the calling test.
  ASSERT_EQ(a.lines.size(), b.lines.size());
  for (size_t i = 0; i < a.lines.size(); ++i) {
    EXPECT_EQ(a.lines[i].FieldPartIndex, b.lines[i].FieldPartIndex);
    ASSERT_EQ(a.lines[i].cells.size(), b.lines[i].cells.size());
    for (size_t j = 0; j < a.lines[i].cells.size(); ++j)
      EXPECT_TRUE(Same(a.lines[i].cells[j], b.lines[i].cells[j])) << "line " << i << " cell " << j;
  }
  EXPECT_EQ(a.tags, b.tags);
  EXPECT_EQ(a.prices, b.prices);
  EXPECT_EQ(a.speed, b.speed);
  EXPECT_EQ(a.scale, b.scale);
  EXPECT_EQ(a.plain, b.plain);
  EXPECT_EQ(a.bonusGoal, b.bonusGoal);
  EXPECT_EQ(a.note, b.note);
}

TEST(Xml, RoundTripsEveryLayout) {
  Field in = Filled();
  for (bool omit : {false, true}) {
    std::string text = engine::xml::Dump(in, "Field", {.omitDefaults = omit});
    // A fresh Field on each pass matters: Parse leaves members that the text does not mention
    // untouched, so with omitDefaults the left-out ones come from these defaults.
    Field out;
    engine::xml::Parse(text, "Field", out);
    SCOPED_TRACE(text);
    ExpectSame(out, in);
    // A flat list cannot say "empty": its default comes back (a wrapped one can, see below).
    EXPECT_EQ(out.levels, (std::vector<int>{1, 2}));
  }
}

TEST(Xml, WritesTheDocumentLayout) {
  Field f;
  f.levelGoals.goals = {{Colour::Blue, 5}};
  Cell c;
  c.chipColor = Colour::Red;
  f.lines = {Line{0, {c}}};
  f.tags = {"x"};
  f.prices = {{7, "gems"}};
  f.levels = {3};
  // The match is exact, down to the two-space indent, the space before "/>", <note></note> for an
  // empty string and the final newline.
  const char* expected =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<Field>\n"
      "  <AvailableColors>\n"
      "    <AvailableColor>\n"
      "      <color>Blue</color>\n"
      "      <weight>100</weight>\n"
      "    </AvailableColor>\n"
      "  </AvailableColors>\n"
      "  <LevelGoals>\n"
      "    <movesCount>50</movesCount>\n"
      "    <hard>false</hard>\n"
      "    <Goal>\n"
      "      <color>Blue</color>\n"
      "      <count>5</count>\n"
      "    </Goal>\n"
      "  </LevelGoals>\n"
      "  <Line>\n"
      "    <FieldPartIndex>0</FieldPartIndex>\n"
      "    <Cell exist=\"true\" ice=\"0\" portalInX=\"-1\" chipColor=\"Red\" snail=\"\" />\n"
      "  </Line>\n"
      "  <Tags>\n"
      "    <string>x</string>\n"
      "  </Tags>\n"
      "  <Price currency=\"gems\">7</Price>\n"
      "  <Level>3</Level>\n"
      "  <speed>1.5</speed>\n"
      "  <scale>0</scale>\n"
      "  <plain>0</plain>\n"
      "  <note></note>\n"
      "</Field>\n";
  EXPECT_EQ(engine::xml::Dump(f, "Field"), expected);
}

TEST(Xml, OmitDefaultsLeavesOutDefaultAttributesAndElements) {
  Field f;
  Cell hole;
  hole.exist = false;
  Cell plain;
  // The second cell is all defaults yet must appear as <Cell />, since dropping it would change
  // the number of cells. FieldPartIndex is 0 and disappears.
  f.lines = {Line{0, {hole, plain}}};
  f.levelGoals.movesCount = 20;
  const char* expected =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<Field>\n"
      "  <LevelGoals>\n"
      "    <movesCount>20</movesCount>\n"
      "  </LevelGoals>\n"
      "  <Line>\n"
      "    <Cell exist=\"false\" />\n"
      "    <Cell />\n"
      "  </Line>\n"
      "</Field>\n";
  EXPECT_EQ(engine::xml::Dump(f, "Field", {.omitDefaults = true}), expected);
}

TEST(Xml, ReadsHandWrittenDocumentsLeniently) {
  const char* text = R"(<?xml version="1.0" encoding="utf-8"?>
<Field xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <!-- a comment -->
  <Unknown><Deep/></Unknown>
  <LevelGoals>
    <hard>True</hard>
    <Goal><color>Red</color><count> 12 </count></Goal>
    <Goal><count>+3</count></Goal>
  </LevelGoals>
  <Line><Cell exist="0" ice="3" chipColor=" Blue " unknown="x"/></Line>
  <speed>INF</speed>
  <plain>1</plain>
  <note><![CDATA[<raw & text>]]></note>
</Field>)";
  Field f;
  engine::xml::Parse(text, "Field", f);
  EXPECT_EQ(f.availableColors, Field{}.availableColors) << "absent list keeps its default";
  EXPECT_EQ(f.levelGoals.movesCount, 50);
  EXPECT_TRUE(f.levelGoals.hard);
  // The second goal names no color and keeps None. Its "+3" reads as 3, as the padded " 12 " reads
  // as 12.
  EXPECT_EQ(f.levelGoals.goals, (std::vector<Goal>{{Colour::Red, 12}, {Colour::None, 3}}));
  ASSERT_EQ(f.lines.size(), 1u);
  ASSERT_EQ(f.lines[0].cells.size(), 1u);
  const Cell& c = f.lines[0].cells[0];
  EXPECT_FALSE(c.exist);
  EXPECT_EQ(c.ice, 3);
  EXPECT_EQ(c.portalInX, -1);
  EXPECT_EQ(c.chipColor, Colour::Blue);
  EXPECT_FALSE(c.extra.has_value());
  EXPECT_TRUE(std::isinf(f.speed));
  EXPECT_EQ(f.plain, Plain::B);
  EXPECT_EQ(f.note, "<raw & text>");
}

TEST(Xml, AnEmptyWrapperReplacesTheDefaultList) {
  Field f;
  engine::xml::Parse("<Field><AvailableColors /></Field>", "Field", f);
  EXPECT_TRUE(f.availableColors.empty());
}

// Entries named by their kind, which no field layout describes: an ElementCodec reads them.
struct Condition {
  std::string kind;
  int level = 0;
  bool operator==(const Condition&) const = default;
};
struct Conditions {
  std::vector<Condition> items;
  bool operator==(const Conditions&) const = default;
};

}  // namespace

// A specialization must stand in a namespace that encloses engine::xml, so the unnamed namespace
// is closed before it and opened again after it.
template <>
struct engine::xml::ElementCodec<Conditions> {
  static void Read(const pugi::xml_node& el, Conditions& out) {
    // Reading replaces the list. Without this, parsing into an object that already holds items
    // would append to them.
    out.items.clear();
    for (pugi::xml_node c = el.first_child(); c; c = c.next_sibling()) {
      // The sibling walk also visits comments and text nodes, which are not entries.
      if (c.type() != pugi::node_element) continue;
      Condition item{c.name(), 0};
      // The string_view makes this a comparison of characters, not of pointers. The thrown error
      // holds only the entry's name, and the caller sees it with its parent in front, as
      // Conditions.Mystery.
      if (std::string_view(c.name()) != "LevelCondition" && std::string_view(c.name()) != "Condition")
        throw DataError(c.name(), "unknown condition");
      // In pugixml a missing attribute has an empty string as its value. The level then stays 0,
      // as the test expects for <Condition/>.
      engine::xml::Codec<int>::FromText(c.attribute("Level").value(), item.level);
      out.items.push_back(item);
    }
  }
  static void Write(pugi::xml_node& el, const Conditions& value, const WriteOptions&) {
    for (const Condition& c : value.items) {
      pugi::xml_node n = el.append_child(c.kind.c_str());
      // Only this kind carries a level in the document, so any other kind comes back with level 0.
      if (c.kind == "LevelCondition") n.append_attribute("Level").set_value(c.level);
    }
  }
};

namespace {

struct Offer {
  std::string id;
  Conditions conditions;
  std::vector<Conditions> groups;
  template <class V>
  void Fields(V& v) {
    v("OfferID", id, Attribute);
    v("Conditions", conditions);
    // Each Group element is one whole Conditions value read by the codec, so <Group/> adds an
    // entry with no items.
    v("Group", groups, Flat);
  }
};

TEST(Xml, ElementCodecsReadEntriesNamedByTheirKind) {
  const char* text =
      "<Offer OfferID=\"o1\"><Conditions><LevelCondition Level=\"5\"/><Condition/></Conditions>"
      "<Group/><Group><Condition/></Group></Offer>";
  Offer o;
  engine::xml::Parse(text, "Offer", o);
  EXPECT_EQ(o.id, "o1");
  EXPECT_EQ(o.conditions.items, (std::vector<Condition>{{"LevelCondition", 5}, {"Condition", 0}}));
  ASSERT_EQ(o.groups.size(), 2u);
  EXPECT_TRUE(o.groups[0].items.empty());
  EXPECT_EQ(o.groups[1].items.size(), 1u);

  std::string out = engine::xml::Dump(o, "Offer");
  EXPECT_NE(out.find("<LevelCondition Level=\"5\" />"), std::string::npos) << out;
  Offer again;
  engine::xml::Parse(out, "Offer", again);
  EXPECT_EQ(again.conditions, o.conditions);
  EXPECT_EQ(again.groups, o.groups);

  try {
    engine::xml::Parse("<Offer><Conditions><Mystery/></Conditions></Offer>", "Offer", o);
    // Reached only when Parse did not throw.
    FAIL();
  } catch (const engine::DataError& e) {
    EXPECT_STREQ(e.what(), "Conditions.Mystery: unknown condition");
  }
}

struct XmlErrorCase {
  const char* text;
  const char* what;
};

class XmlErrors : public ::testing::TestWithParam<XmlErrorCase> {};

TEST_P(XmlErrors, NameThePathAndTheValue) {
  Field f;
  try {
    engine::xml::Parse(GetParam().text, "Field", f);
    FAIL() << "no error for " << GetParam().text;
  } catch (const engine::DataError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().what);
  }
}

// Indexes in a path count from zero among siblings of the same name, so the third Goal is Goal[2].
// Integers reject fractions, exponents and values that do not fit, such as 99999999999. Byte 21
// follows from the text: <Field> takes 7 bytes, <LevelGoals> 12 and "</" 2, so the mismatched name
// starts at 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlErrors,
    ::testing::Values(
        XmlErrorCase{"<Field><LevelGoals><Goal/><Goal/><Goal><color>Purple</color></Goal></LevelGoals></Field>",
                     "LevelGoals.Goal[2].color: unknown name 'Purple'"},
        XmlErrorCase{"<Field><LevelGoals><Goal><count>many</count></Goal></LevelGoals></Field>",
                     "LevelGoals.Goal[0].count: expected an integer, got 'many'"},
        XmlErrorCase{"<Field><LevelGoals><movesCount></movesCount></LevelGoals></Field>",
                     "LevelGoals.movesCount: expected an integer, got ''"},
        XmlErrorCase{"<Field><LevelGoals><hard>yes</hard></LevelGoals></Field>",
                     "LevelGoals.hard: expected true or false, got 'yes'"},
        XmlErrorCase{"<Field><Line/><Line><Cell/><Cell ice=\"1.5\"/></Line></Field>",
                     "Line[1].Cell[1].ice: expected an integer, got '1.5'"},
        XmlErrorCase{"<Field><AvailableColors><AvailableColor><weight>x</weight></AvailableColor></AvailableColors></Field>",
                     "AvailableColors.AvailableColor[0].weight: expected an integer, got 'x'"},
        XmlErrorCase{"<Field><Price>1e3</Price></Field>", "Price[0].amount: expected an integer, got '1e3'"},
        XmlErrorCase{"<Field><speed>fast</speed></Field>", "speed: expected a number, got 'fast'"},
        XmlErrorCase{"<Field><LevelGoals><movesCount>99999999999</movesCount></LevelGoals></Field>",
                     "LevelGoals.movesCount: expected an integer, got '99999999999'"},
        XmlErrorCase{"<Field><LevelGoals></Field>", "bad XML at byte 21: Start-end tags mismatch"},
        XmlErrorCase{"", "bad XML at byte 0: No document element found"},
        XmlErrorCase{"<Level/>", "expected root element <Field>, found <Level>"}));

}  // namespace
