/*
 * Checks the JSON reader and writer through record types whose Fields template hands named members
 * to a visitor. Everything gathers the supported kinds of field with recognisable defaults, and
 * Filled gives them different values, so a round trip into a default object shows a member that
 * was dropped on the way. Further tests start from a default or a filled object to tell apart an
 * absent key, a null and a failed read. Bad input runs through a parameterised suite that compares
 * the whole DataError message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Json.h"

namespace {

// The gap before 7 tells an enumerator's value from its position: Bomb stands third, yet it must
// be written as 7.
enum class Kind : int { None = 0, Chip = 1, Bomb = 7 };

struct Point {
  float x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

}  // namespace

// A type of another module, stored as [x, y].
template <>
struct engine::json::Codec<Point> {
  // The shape is checked before indexing, and Expected leaves by throwing, so j[0] and j[1] are
  // read only from an array of two. The message made here has no field name; the path, as in "at:
  // expected [x, y], got an array", is put in front outside this codec.
  static void Read(const Json& j, Point& out) {
    if (!j.is_array() || j.size() != 2) engine::json::Expected("[x, y]", j);
    engine::json::FromJson(j[0], out.x);
    engine::json::FromJson(j[1], out.y);
  }
  static Json Write(const Point& p) { return Json::array({ToJson(p.x), ToJson(p.y)}); }
};

namespace {

struct Goal {
  Kind kind = Kind::None;
  int count = 0;
  bool operator==(const Goal&) const = default;
  // Dump and Parse both learn the key names from this one list, so a member left out of it would
  // be neither written nor read.
  template <class V>
  void Fields(V& v) {
    v("kind", kind);
    v("count", count);
  }
};

// A new member is compared at once by the defaulted operator==, but it is tested only when it is
// also listed in Fields and given a non-default value in Filled.
struct Everything {
  bool flag = false;
  std::int8_t small = -1;
  std::uint8_t byte = 200;
  int number = 50;  // a default that is not zero
  std::int64_t big = 0;
  std::uint32_t unsignedNumber = 0;
  float ratio = 0.5f;
  double precise = 0;
  std::string name = "default";
  Kind kind = Kind::Chip;
  std::vector<int> numbers;
  // Elements of vector<bool> are proxies, not bool objects, so this list cannot be read by binding
  // a bool& to an element as other vectors allow.
  std::vector<bool> flags;
  std::vector<Goal> goals;
  std::map<std::string, int> counts;
  std::optional<int> maybe;
  std::optional<Goal> maybeGoal;
  // Differs from Goal{} so that a partly given object shows which default survives: {"count": 8}
  // must leave Bomb here, not None.
  Goal goal{Kind::Bomb, 3};
  Point at;
  nlohmann::ordered_json raw;
  bool operator==(const Everything&) const = default;

  template <class V>
  void Fields(V& v) {
    v("flag", flag);
    v("small", small);
    v("byte", byte);
    v("number", number);
    v("big", big);
    v("unsignedNumber", unsignedNumber);
    v("ratio", ratio);
    v("precise", precise);
    v("name", name);
    v("kind", kind);
    v("numbers", numbers);
    v("flags", flags);
    v("goals", goals, engine::Xml::Flat);  // the XML layout means nothing to JSON
    v("counts", counts);
    v("maybe", maybe);
    v("maybeGoal", maybeGoal);
    v("goal", goal);
    v("at", at);
    v("raw", raw);
  }
};

// Picks values at the edges: -128 and 255 fill their types, 4000000000 does not fit a signed
// 32-bit integer, and INT64_MAX would be rounded if it passed through a double.
Everything Filled() {
  Everything e;
  e.flag = true;
  e.small = -128;
  e.byte = 255;
  e.number = -7;
  e.big = INT64_MAX;
  e.unsignedNumber = 4000000000u;
  e.ratio = 0.1f;
  e.precise = 1.0 / 3.0;
  e.name = "Ünïcode \"quoted\"\n";
  e.kind = Kind::Bomb;
  e.numbers = {1, 2, 3};
  e.flags = {true, false, true};
  e.goals = {{Kind::Chip, 5}, {Kind::Bomb, 1}};
  e.counts = {{"a", 1}, {"b", 2}};
  // An optional that holds zero is not an empty one; a writer that tested the value instead of its
  // presence would lose it.
  e.maybe = 0;
  e.maybeGoal = Goal{Kind::Chip, 9};
  e.goal = {Kind::None, 0};
  e.at = {1.5f, -2.0f};
  // The key z stands before a because ordered_json keeps insertion order and compares by it, so
  // sorting the keys would break equality.
  e.raw = nlohmann::ordered_json::parse(R"({"z": [1, {"k": null}], "a": "x"})");
  return e;
}

TEST(Json, RoundTripsEveryFieldType) {
  Everything in = Filled();
  // An indent of -1 gives compact text and 2 gives indented text; both must read back to the same
  // object.
  for (int indent : {-1, 2}) {
    std::string text = engine::json::Dump(in, indent);
    Everything out;
    engine::json::Parse(text, out);
    EXPECT_EQ(out, in) << text;
  }
}

TEST(Json, WritesFieldsInOrderWithEnumsAsIntegersAndShortFloats) {
  Everything e = Filled();
  // Filled sets this to 0, which would be written, so it is emptied to test the omission.
  e.maybe.reset();
  std::string text = engine::json::Dump(e);
  // Position 1 is just after the opening brace. With sorted keys "at" would come first instead.
  EXPECT_EQ(text.find("\"flag\""), 1u);
  EXPECT_LT(text.find("\"number\""), text.find("\"raw\""));
  EXPECT_NE(text.find("\"kind\":7"), std::string::npos);
  // The comma in the pattern proves that the number ends there: 0.1f widened to double would print
  // as 0.10000000149011612.
  EXPECT_NE(text.find("\"ratio\":0.1,"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"maybe\""), std::string::npos) << "an empty optional is left out";
  EXPECT_NE(text.find("\"at\":[1.5,-2.0]"), std::string::npos) << text;
}

TEST(Json, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  Everything out;
  engine::json::Parse(R"({"number": 3, "unknown": {"deep": [1]}, "goal": {"count": 8}})", out);
  Everything expected;
  expected.number = 3;
  expected.goal.count = 8;  // the nested record keeps its own default kind
  EXPECT_EQ(out, expected);

  Everything empty;
  engine::json::Parse("{}", empty);
  EXPECT_EQ(empty, Everything{});
}

TEST(Json, MatchesNamesExactlyFirstThenIgnoringCase) {
  Goal g;
  engine::json::Parse(R"({"Count": 4, "KIND": 1})", g);
  EXPECT_EQ(g, (Goal{Kind::Chip, 4}));
  // Both spellings are present and g.count is still 4 from the first parse, so 6 can come only
  // from the exact key.
  engine::json::Parse(R"({"Count": 4, "count": 6})", g);
  EXPECT_EQ(g.count, 6);
}

// Null is not treated like an absent key, which would keep the old value. A plain integer field
// has no empty state and rejects null, as the error cases show.
TEST(Json, NullClearsContainersAndEmptiesOptionals) {
  Everything e = Filled();
  engine::json::Parse(R"({"name": null, "numbers": null, "counts": null, "maybe": null, "goal": null})", e);
  EXPECT_EQ(e.name, "");
  EXPECT_TRUE(e.numbers.empty());
  EXPECT_TRUE(e.counts.empty());
  EXPECT_FALSE(e.maybe.has_value());
  EXPECT_EQ(e.goal, Goal{});
}

TEST(Json, IntegralNumbersAreAcceptedInIntegerFields) {
  Everything e;
  engine::json::Parse(R"({"number": 12.0, "big": -9007199254740992, "byte": 0})", e);
  EXPECT_EQ(e.number, 12);
  EXPECT_EQ(e.big, -9007199254740992LL);
  EXPECT_EQ(e.byte, 0);
}

struct ErrorCase {
  const char* text;
  const char* what;
};

class JsonErrors : public ::testing::TestWithParam<ErrorCase> {};

// FAIL returns from the test without throwing, so the handler sees only what Parse throws.
TEST_P(JsonErrors, NameThePathAndTheProblem) {
  Everything e;
  try {
    engine::json::Parse(GetParam().text, e);
    FAIL() << "no error for " << GetParam().text;
  } catch (const engine::DataError& err) {
    EXPECT_EQ(std::string(err.what()), GetParam().what);
  }
}

// Integer limits follow the target type, so 128 fails for small but would fit number. 1e300 is a
// whole number and therefore gets the range message, unlike 2.5. An error at the root has no path
// in front, and byte positions count from one: the stray brace is the 14th character.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonErrors,
    ::testing::Values(
        ErrorCase{R"({"number": "5"})", "number: expected an integer, got a string"},
        ErrorCase{R"({"number": 2.5})", "number: expected an integer, got 2.5"},
        ErrorCase{R"({"number": true})", "number: expected an integer, got true"},
        ErrorCase{R"({"number": null})", "number: expected an integer, got null"},
        ErrorCase{R"({"small": 128})", "small: expected an integer in [-128, 127], got 128"},
        ErrorCase{R"({"byte": -1})", "byte: expected an integer in [0, 255], got -1"},
        ErrorCase{R"({"number": 3000000000})", "number: expected an integer in [-2147483648, 2147483647], got 3000000000"},
        ErrorCase{R"({"number": 1e300})", "number: expected an integer in [-2147483648, 2147483647], got 1e+300"},
        ErrorCase{R"({"ratio": 1e300})", "ratio: expected a number in range, got 1e+300"},
        ErrorCase{R"({"flag": 1})", "flag: expected true or false, got 1"},
        ErrorCase{R"({"name": 5})", "name: expected a string, got 5"},
        ErrorCase{R"({"goals": [{"count": 1}, {"count": "x"}]})", "goals[1].count: expected an integer, got a string"},
        ErrorCase{R"({"goals": {"count": 1}})", "goals: expected an array, got an object"},
        ErrorCase{R"({"counts": {"a": 1, "b": []}})", "counts.b: expected an integer, got an array"},
        ErrorCase{R"({"maybeGoal": {"kind": "Bomb"}})", "maybeGoal.kind: expected an integer, got a string"},
        ErrorCase{R"({"at": [1]})", "at: expected [x, y], got an array"},
        ErrorCase{R"([1, 2])", "expected an object, got an array"},
        ErrorCase{R"({"precise": 1e999})", "bad JSON: number overflow parsing '1e999'"},
        ErrorCase{R"({"number": 1,})",
                  "bad JSON at byte 14: parse error at line 1, column 14: syntax error while parsing object key - "
                  "unexpected '}'; expected string literal"}));

// The 1 is read without trouble before "2" fails, so the target may change only after the whole
// list has been read; otherwise it would hold 1 here.
TEST(Json, AFailedListReadLeavesTheListAsItWas) {
  Everything e;
  e.numbers = {9};
  EXPECT_THROW(engine::json::Parse(R"({"numbers": [1, "2"]})", e), engine::DataError);
  EXPECT_EQ(e.numbers, std::vector<int>{9});
}

struct Named {
  // The byte 0xff never occurs in valid UTF-8. The space after it also ends the hex escape, which
  // would otherwise take in the b.
  std::string name = "bad \xff byte";
  template <class V>
  void Fields(V& v) {
    v("name", name);
  }
};

// The library's dump throws on invalid UTF-8 by default. Only the text before the bad byte is
// checked, so the form of the replacement stays open.
TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  Named n;
  std::string text;
  ASSERT_NO_THROW(text = engine::json::Dump(n));
  EXPECT_NE(text.find("bad "), std::string::npos);
}

}  // namespace
