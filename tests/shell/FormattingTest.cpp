// Number, time and price texts and the small helpers of the shell.
#include <gtest/gtest.h>

#include <string>

#include "engine/backend/CommandLine.h"
#include "engine/core/GameObject.h"
#include "shell/ScreenType.h"
#include "shell/ShellFixture.h"
#include "shell/StringExtend.h"
#include "shell/UIUtils.h"
#include "shell/Utils.h"

namespace {

// Checks the helpers that turn numbers into texts and texts into numbers, mostly with tables of
// inputs and expected results. Timer and duration texts take their unit letters from the
// localization service, so those tests load this small table first. The tests declared with plain
// TEST need no fixture. Where a helper reports a bad name instead of failing, a LogCapture shows
// both the message and the value it falls back to.
const char* kUnits =
    "Key,EN,RU\n"
    "daysString,d,д\n"
    "hoursString,h,ч\n"
    "minutesString,m,м\n";

class FormattingTest : public ShellTest {};

// Under an hour the minutes are not padded. From an hour up the smaller unit is at least 1, so
// 3600 gives "1h 01m" and 86400 gives "1d 1h". Seconds are then dropped: 7325 is 2 h, 2 min and 5
// s and reads "2h 02m".
TEST_F(FormattingTest, TimerStringsAtTheEdgesOfEachForm) {
  MakeLocalization(kUnits);
  struct Case {
    int seconds;
    const char* text;
  } cases[] = {
      {-5, "00:00"},   {0, "00:00"},     {59, "0:59"},     {65, "1:05"},     {600, "10:00"},
      {3599, "59:59"}, {3600, "1h 01m"}, {3660, "1h 01m"}, {7325, "2h 02m"}, {86399, "23h 59m"},
      {86400, "1d 1h"}, {90000, "1d 1h"}, {183600, "2d 3h"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringExtend::GetTimerString(c.seconds), c.text) << c.seconds;
}

TEST_F(FormattingTest, TimerStringUsesTheUnitsOfTheLanguage) {
  LocalizationService* l = MakeLocalization(kUnits);
  l->SetCurrentLanguage("RU");
  EXPECT_EQ(StringExtend::GetTimerString(3725), "1ч 02м");
  // 93600 s is one day (86400) and 7200 s, thus two hours.
  EXPECT_EQ(StringExtend::GetTimerString(93600), "1д 2ч");
}

// The input is in minutes, and 0 is shown as "1m". Units that are zero are skipped, so 1441 gives
// "1d 1m", while an hour part with no minutes after it keeps its trailing blank ("2h ").
// Truncating keeps the largest unit, and hours-only turns 1500 into "25h" and 30 into "0h".
TEST_F(FormattingTest, TimeStringsFullTruncatedAndHoursOnly) {
  MakeLocalization(kUnits);
  struct Case {
    int minutes;
    bool trunc, hoursOnly;
    const char* text;
  } cases[] = {
      {0, false, false, "1m"},       {1, false, false, "1m"},     {45, false, false, "45m"},
      {120, false, false, "2h "},    {125, false, false, "2h 5m"}, {1500, false, false, "1d 1h "},
      {1441, false, false, "1d 1m"}, {1500, true, false, "1d"},   {125, true, false, "2h"},
      {45, true, false, "45m"},      {30, true, true, "0h"},      {1500, true, true, "25h"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StringExtend::GetTimeString(c.minutes, c.trunc, c.hoursOnly), c.text)
        << c.minutes << " " << c.trunc << c.hoursOnly;
}

TEST(StringExtendTest, ThousandsAreGroupedByBlanks) {
  EXPECT_EQ(StringExtend::FormatThousands(1234567), "1 234 567");
  EXPECT_EQ(StringExtend::FormatThousands(999), "999");
  EXPECT_EQ(StringExtend::FormatThousands(1000), "1 000");
  EXPECT_EQ(StringExtend::FormatThousands(0), "0");
  EXPECT_EQ(StringExtend::FormatThousands(-1234), "-1 234");
  // The lowest int has no positive counterpart, so simply negating it before grouping would
  // overflow. It is written as a subtraction because 2147483648 doesn't fit an int.
  EXPECT_EQ(StringExtend::FormatThousands(-2147483647 - 1), "-2 147 483 648");
}

// Currency signs and letters may stand on either side and blanks group digits. In "1 746,38 p."
// the blank is dropped, the comma is the decimal point and the dot after the letter plays no part.
// Literals are split after a hex escape because it would otherwise swallow the digits that follow.
TEST(StringExtendTest, PricesFromStoreTexts) {
  struct Case {
    const char* price;
    float value;
  } cases[] = {
      {"$4.99", 4.99f},
      {"4,99 USD", 4.99f},
      {"1 746,38 p.", 1746.38f},
      {"1\xC2\xA0" "746,38\xC2\xA0p.", 1746.38f},  // no-break spaces
      {"1\xE2\x80\xAF" "299,00 \xE2\x82\xAC", 1299.0f},  // narrow no-break space, euro sign
      {"99 \xE2\x82\xBD", 99.0f},
      {"no digits", 0.0f},
      {"", 0.0f},
      // Group separators: the last separator is the decimal point.
      {"1.234,56", 1234.56f},
      {"$1,299.99", 1299.99f},
      {"1,234,567", 1234567.0f},
      {"1.234.567,89 kr", 1234567.89f},
      // A lone separator followed by exactly three digits groups thousands ("1,299", "15.000");
      // with two or four digits after it, or after a lone 0 or four digits, it is the decimal point.
      {"\xC2\xA5" "1,200", 1200.0f},           // yen
      {"\xE2\x82\xA9" "12,000", 12000.0f},    // won
      {"Rp 15.000", 15000.0f},
      {"$1,299", 1299.0f},
      {"1.234", 1234.0f},
      {"1,29", 1.29f},
      {"1,2999", 1.2999f},
      {"4,99", 4.99f},
      {"0,500", 0.5f},
      {"1234,567", 1234.567f},
      // Irregular groups keep the first separator and stop at the second.
      {"1.2.3", 1.2f},
  };
  // Compared with float precision: 1234567.89f is really stored as 1234567.875.
  for (const Case& c : cases) EXPECT_FLOAT_EQ(StringExtend::PriceToFloat(c.price), c.value) << c.price;
}

TEST(StringExtendTest, WordsAndLettersInAnyScript) {
  // Hello, big and world count. "42" and "!" hold no letters, and the double blank adds no empty
  // word.
  EXPECT_EQ(StringExtend::CountWords("Hello  big\nworld 42 !"), 3);
  EXPECT_EQ(StringExtend::CountWords("Привет, мир"), 2);
  EXPECT_EQ(StringExtend::CountCharacters("Ab1 Жё!"), 4);
  // Five characters, though the text takes ten bytes in UTF-8.
  EXPECT_EQ(StringExtend::CharacterCount("Жизнь"), 5u);
}

TEST(UtilsTest, CommandLineArgumentAfterItsName) {
  engine::CommandLine::Set({"--offscreen", "-buildMode", "RELEASE", "-last"});
  EXPECT_EQ(Utils::GetArg("-buildMode"), "RELEASE");
  // The value is the argument that follows the name, so a name in last place has none and gives
  // the same result as a missing one.
  EXPECT_EQ(Utils::GetArg("-last"), std::nullopt);
  EXPECT_EQ(Utils::GetArg("-missing"), std::nullopt);
  // The arguments are shared by the whole process, so they are emptied for the tests that run
  // later.
  engine::CommandLine::Set({});
}

TEST(UtilsTest, AddressParameters) {
  auto p = Utils::ParseUrlParams("viewer_id=7&auth=a=b&flag&viewer_id=9&empty=");
  // Counted before the lookups, since operator[] adds a missing key. The three are viewer_id, auth
  // and empty; "flag" has no "=" and is left out.
  EXPECT_EQ(p.size(), 3u);
  EXPECT_EQ(p["viewer_id"], "7");  // the first of a repeated key
  EXPECT_EQ(p["auth"], "a");       // pieces after a second "=" are dropped
  EXPECT_EQ(p["empty"], "");
  EXPECT_FALSE(p.count("flag"));
}

// The angle is measured to the nearest axis, whatever the quadrant: for {-1, 0.2} it is atan(0.2),
// about 11.31 degrees.
TEST(UtilsTest, AnglesPathsAndNames) {
  EXPECT_NEAR(Utils::GetSmallestAngle({1, 1}), 45.0f, 1e-3f);
  EXPECT_NEAR(Utils::GetSmallestAngle({0, -3}), 0.0f, 1e-3f);
  EXPECT_NEAR(Utils::GetSmallestAngle({-1, 0.2f}), 11.3099f, 1e-3f);
  EXPECT_EQ(Utils::GetPathName("Scenes/Events/BoomTime"), "BoomTime");
  // Both kinds of slash separate, and the last one decides.
  EXPECT_EQ(Utils::GetPathName("C:\\bundles/x\\y.bundle"), "y.bundle");
  EXPECT_EQ(Utils::GetPathName("plain"), "plain");
}

TEST_F(FormattingTest, HierarchyPathsAndLayers) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::GameObject* panel = engine::GameObject::Create("Panel", root->transform());
  engine::GameObject* button = engine::GameObject::Create("Button", panel->transform());
  EXPECT_EQ(Utils::GetHierarchyPath(button), "Root/Panel/Button");
  // Children move along with the object, while its parent stays on layer 0.
  Utils::MoveToLayer(panel, "UI");
  EXPECT_EQ(panel->layer, 5);
  EXPECT_EQ(button->layer, 5);
  EXPECT_EQ(root->layer, 0);
  engine::LogCapture log(false);
  // An unknown layer name is logged and leaves the objects where they were.
  Utils::MoveToLayer(panel, "Nope");
  EXPECT_TRUE(log.Contains("No layer named 'Nope'"));
  EXPECT_EQ(button->layer, 5);
}

TEST(UIUtilsTest, EventPopupTypesByEventId) {
  EXPECT_EQ(UIUtils::GetEventPopupType("BoomTime"), ScreenType::BoomTimePopup);
  EXPECT_EQ(UIUtils::GetMoneyEventScreenType("PinataHoliday"), ScreenType::PinataHolidayPopup);
  engine::LogCapture log(false);
  EXPECT_EQ(UIUtils::GetEventPopupType("boomTime"), ScreenType::None);  // case-sensitive
  EXPECT_TRUE(log.Contains("No popup for event boomTime"));
  // The two lookups fall back differently: an unknown popup gives None, an unknown money event
  // gives MainMeta.
  EXPECT_EQ(UIUtils::GetMoneyEventScreenType("Nothing"), ScreenType::MainMeta);
  EXPECT_TRUE(log.Contains("No screen for money event Nothing"));
  log.Clear();
  UIUtils::ShowEventPopup("Nothing");  // no popup type: nothing is loaded
  EXPECT_TRUE(log.Contains("No popup for event Nothing"));
  // A single line means that ShowEventPopup stopped after the failed lookup.
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ScreenTypeTest, NamesAndNumbersInTemplates) {
  EXPECT_EQ(ScreenTypeName(ScreenType::OfferOneTimePopup), "OfferOneTimePopup");
  // A value without a name is written as its number.
  EXPECT_EQ(ScreenTypeName(static_cast<ScreenType>(9)), "9");
  ScreenType t{};
  engine::json::FromJson(engine::json::Json("DailyBonusPopup"), t);
  EXPECT_EQ(t, ScreenType::DailyBonusPopup);
  // Templates may give a screen by number as well as by name. An unknown name throws instead of
  // quietly becoming a default.
  engine::json::FromJson(engine::json::Json(60), t);
  EXPECT_EQ(t, ScreenType::DeveloperToolsScreen);
  EXPECT_THROW(engine::json::FromJson(engine::json::Json("Nope"), t), engine::DataError);
}

}  // namespace
