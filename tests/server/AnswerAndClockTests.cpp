/*
 * Checks how server answers are read from and written to JSON, which texts and endpoint names are
 * fixed, and how the game's time rules turn clock values into dates and weeks. Answers go through
 * Converter::Read into a message record, and their Content is then taken out as text or read into
 * a second record. The clock tests swap the global wall clock for a manual one in a fixture that
 * removes it again. The local time test also changes the TZ variable of the process and restores
 * it before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/WallClock.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "rules/TimeUtil.h"

namespace {

TEST(AnswerCodes, TextsOfTheCodes) {
  std::pair<int, const char*> cases[] = {
      {200, "Success"},
      {405, "Active session on other device"},
      {406, "Purchase isn't exist (406)"},
      {407, "Bank item isn't exist (407)"},
      {408, "Error code: 408"},
      {500, "Building is max already (500)"},
      {501, "Not enough money"},
      {505, "Bad request (505)"},
      {508, "Error code: 508"},
      {513, "Reward already taken"},
      {0, "Error code: 0"},
  };
  // 408, 508 and 0 have no text of their own and get the fallback with the number in it, so giving
  // one of them a text means changing its row here.
  for (auto [code, text] : cases) EXPECT_EQ(APIMessageCodes::GetCodeMessage(code), text) << code;
  APIBuildMessage build;
  build.Code = 501;
  EXPECT_EQ(build.ToString(), "Not enough money");
}

TEST(Answers, OnlyACodeLeavesEverythingElseAtItsDefault) {
  APILevelCompleteMessage m;
  // The member is spelled "code" in lower case and still fills Code, so names are not matched by
  // exact case here.
  ASSERT_TRUE(Converter::Read(R"({"code":200})", m));
  EXPECT_EQ(m.Code, 200);
  EXPECT_FALSE(m.Wallet || m.Live || m.UserEvents || m.Rewards || m.EventRewards || m.ReadyToStartOffers);
  EXPECT_EQ(m.GameLevel, 0);
  EXPECT_FALSE(m.X2WasActive);
}

TEST(Answers, ContentKeepsTextsExactlyAndObjectsAsValues) {
  APIMessage text;
  // In the raw literal \r\n is a JSON escape of two letters each; in the expected text below it is
  // real control characters. The reader has to unescape them and must not normalise the line ends.
  ASSERT_TRUE(Converter::Read(R"({"Code":200,"Content":"<Moves>\r\n  <Moves Id=\"1\" />\n</Moves>"})", text));
  EXPECT_EQ(text.ContentText(), "<Moves>\r\n  <Moves Id=\"1\" />\n</Moves>");

  APIMessage object;
  ASSERT_TRUE(Converter::Read(R"({"Code":200,"Content":{"MaxMetaLevel":3,"Date":"2024-03-05T14:07:09"}})", object));
  // The object comes back compact, in its original member order, and the date stays the text it
  // was instead of being parsed and formatted again.
  EXPECT_EQ(object.ContentText(), R"({"MaxMetaLevel":3,"Date":"2024-03-05T14:07:09"})");
  UserWallet wallet;
  APIMessage walletAnswer;
  ASSERT_TRUE(Converter::Read(R"({"Code":200,"Content":{"MoneyAmount":12}})", walletAnswer));
  ASSERT_TRUE(walletAnswer.ReadContent(wallet));
  EXPECT_EQ(wallet.MoneyAmount, 12);

  APIMessage none;
  ASSERT_TRUE(Converter::Read(R"({"Code":200})", none));
  EXPECT_FALSE(none.HasContent());
  EXPECT_EQ(none.ContentText(), "");
}

// Nesting from outside is held to one limit on every JSON path: a deep answer is refused with
// a clear error (it used to overflow the stack in the reading or in ContentText).
TEST(Answers, NestingDeeperThanTheLimitIsRefused) {
  auto nested = [](int depth, const std::string& open, const std::string& close, const char* inner = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  // The answer object itself takes one level. With the limit of 512, 511 brackets inside it make
  // 512 and pass, while 512 brackets make 513 and are refused.
  const int limit = Converter::kMaxDepth;
  struct Case {
    const char* what;
    std::string body;
    bool readable;
  } cases[] = {
      {"Content at the limit", R"({"Code":200,"Content":)" + nested(limit - 1, "[", "]") + "}", true},
      {"Content one past the limit", R"({"Code":200,"Content":)" + nested(limit, "[", "]") + "}", false},
      {"a load_xml answer 60,000 deep", R"({"Code":200,"Content":)" + nested(60000, "{\"a\":", "}", "1") + "}", false},
      {"Content 1,000,000 deep", R"({"Code":200,"Content":)" + nested(1000000, "[", "]") + "}", false},
      {"brackets inside a text do not count", R"({"Code":200,"Content":")" + std::string(100000, '[') + R"("})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    APIMessage m;
    std::string error;
    EXPECT_EQ(Converter::Read(c.body, m, &error), c.readable) << error;
    if (c.readable) {
      EXPECT_FALSE(m.ContentText().empty());
    } else {
      // The number is written out in the expected text, so a change of kMaxDepth needs a change
      // here too.
      EXPECT_NE(error.find("nested deeper than 512"), std::string::npos) << error;
    }
    // The same text as the content of an answer (a string Content read into a record).
    APIMessage outer;
    outer.Code = 200;
    outer.Content = c.body;
    APIMessage inner;
    EXPECT_EQ(outer.ReadContent(inner), c.readable);
  }
}

TEST(Answers, LeaderboardContentIsATypedList) {
  APIEventLeaderboardDataMessage m;
  ASSERT_TRUE(Converter::Read(R"({"Code":200,"Content":[{"Id":-1,"UserName":"Bot","Counter":30,"GoldAvatar":true}]})", m));
  ASSERT_TRUE(m.Content);
  // The size is asserted first because the at(0) calls below would throw on an empty list.
  ASSERT_EQ(m.Content->size(), 1u);
  EXPECT_EQ(m.Content->at(0).UserName, "Bot");
  EXPECT_TRUE(m.Content->at(0).GoldAvatar);
  APIEventLeaderboardDataMessage bad;
  std::string error;
  // An object where the list belongs fails the whole read, and the error starts with the name of
  // the member.
  EXPECT_FALSE(Converter::Read(R"({"Code":200,"Content":{"Id":1}})", bad, &error));
  EXPECT_NE(error.find("Content: expected a list"), std::string::npos) << error;
}

TEST(Answers, OffersTravelAsJsonWithMemberNames) {
  Offer o;
  o.offerID = "StartPack";
  o.type = OfferType::StartPack;
  o.offerPacks.emplace();
  o.offerPacks->offerPacks.push_back(Pack{"offerstartpack1", false, 60, {{RewardType::Gold, 2500}}});
  o.conditions.emplace();
  auto level = std::make_shared<LevelCondition>();
  level->minLevel = 3;
  o.conditions->conditions.push_back(level);
  APILoginMessage login;
  login.Code = 200;
  login.ReadyToStartOffers = std::vector<Offer>{o};
  std::string text = Converter::Write(login);
  // Looking for two neighbouring members in one piece also fixes their order and the absence of
  // spaces. Enums travel as numbers: Gold is written as "reward":0.
  EXPECT_NE(text.find(R"("offerID":"StartPack","lifeTime":0)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("rewards":[{"reward":0,"rewardAmount":2500}])"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("conditions":{"conditions":[{"minLevel":3}]})"), std::string::npos) << text;

  APILoginMessage back;
  ASSERT_TRUE(Converter::Read(text, back));
  ASSERT_TRUE(back.ReadyToStartOffers);
  EXPECT_EQ(back.ReadyToStartOffers->at(0).offerPacks->offerPacks.at(0).productID, "offerstartpack1");
  EXPECT_EQ(back.ReadyToStartOffers->at(0).type, OfferType::StartPack);
  // Conditions carry no type in JSON: they come back as the base condition.
  EXPECT_EQ(back.ReadyToStartOffers->at(0).conditions->conditions.at(0)->Kind(), ConditionKind::Condition);
}

TEST(Endpoints, OddSpellingsAreWhatTheServerKnows) {
  // The strings are compared letter by letter, so renaming a constant must leave its text alone.
  EXPECT_EQ(APIPaths::UPDATE_LAST_SHOWED_SEASON_PASS, "update_lase_showed_season_pass");
  EXPECT_EQ(APIPaths::CHEAT_SET_WINSTACK, "cheat_charge");
  EXPECT_EQ(APIPaths::CHEAT_ENDLESS_LIVES, "give_endless_lives");
  EXPECT_EQ(APIPaths::GET_VK_PURCHASE_DATA, "get_purchase_data");
  EXPECT_EQ(APIPaths::LOAD_XML, "load_xml");
}

// Installs a manual clock that stands at one fixed moment. The clock is a member and dies with the
// fixture, so TearDown has to take the global pointer back before that, or later tests would read
// a destroyed object.
class GameClockTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::WallClock::Set(&clock); }
  void TearDown() override { engine::WallClock::Set(nullptr); }
  engine::ManualWallClock clock{1'700'000'000'000};
};

TEST_F(GameClockTest, TimeLapseShiftsNow) {
  UserData u;
  EXPECT_EQ(TimeUtil::TimeNow(u), 1'700'000'000'000);
  u.Settings->TimeLapse = 3600;
  // TimeLapse is in seconds and the clock in milliseconds: 3600 adds 3,600,000. A negative value
  // moves the time back.
  EXPECT_EQ(TimeUtil::TimeNow(u), 1'700'003'600'000);
  u.Settings->TimeLapse = -86400;
  EXPECT_EQ(TimeUtil::TimeNow(u), 1'700'000'000'000 - 86'400'000);
  // Without a Settings record the shift counts as zero instead of being an error.
  u.Settings.reset();
  EXPECT_EQ(TimeUtil::TimeNow(u), 1'700'000'000'000);
  EXPECT_EQ(TimeUtil::TimeToString(TimeUtil::TimeWithoutTimeLapse()), "2023-11-14T22:13:20");
}

TEST_F(GameClockTest, TextsAndConversions) {
  EXPECT_EQ(TimeUtil::TimeToString(int64_t{0}), "1970-01-01T00:00:00");
  EXPECT_EQ(TimeUtil::TimeToString(DateTime{2024, 3, 5, 14, 7, 9, 500}), "2024-03-05T14:07:09");
  EXPECT_EQ(TimeUtil::UnixTimeToTimeToMilliseconds(90), 90000);
  DateTime t = TimeUtil::TimeFromMillisecond(1'709'647'629'123);
  EXPECT_EQ(t, (DateTime{2024, 3, 5, 14, 7, 9, 123, true}));
  EXPECT_EQ(TimeUtil::TimeToMilliseconds(t), 1'709'647'629'123);
  // One millisecond before the epoch is still 31 December 1969, so the division must round down;
  // rounding toward zero would give 1970.
  EXPECT_EQ(TimeUtil::TimeFromMillisecond(-1).year, 1969);
  EXPECT_EQ(t.GetDayOfWeek(), DayOfWeek::Tuesday);
}

TEST_F(GameClockTest, LocalTimeIsShiftedByTheDeviceZone) {
  const char* old = std::getenv("TZ");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  // POSIX counts the offset westward, hence the minus for a zone in the east: 15:00 local minus
  // three hours is 12:00 UTC.
  setenv("TZ", "UTC-3", 1);  // three hours east of UTC
  tzset();
  DateTime local{2024, 3, 5, 15, 0, 0, 0, false};
  DateTime utc{2024, 3, 5, 12, 0, 0, 0, true};
  EXPECT_EQ(TimeUtil::TimeToMilliseconds(local), TimeUtil::TimeToMilliseconds(utc));
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  // The C library keeps the zone it has read, so it must be told again after the variable is
  // restored.
  tzset();
}

// Weeks begin on Monday and week 1 begins on 1 January, however short that makes it. In 2012 day 1
// is week 1 alone, days 2 to 365 fill weeks 2 to 53, and day 366 opens week 54.
TEST(GameClock, WeekRule) {
  struct Case {
    DateTime day;
    int week;
  } cases[] = {
      {{2017, 1, 1}, 1},    // a Sunday: week 1 is one day long
      {{2017, 1, 2}, 2},    // the Monday after
      {{2024, 1, 1}, 1},    // a Monday: 1 to 7 January are week 1
      {{2024, 1, 7}, 1},    {{2024, 1, 8}, 2},
      {{2024, 12, 31}, 53},  // December stays in its own year
      {{2012, 12, 31}, 54},  // a leap year that began on a Sunday
  };
  for (const auto& c : cases) EXPECT_EQ(TimeUtil::GetWeekOfYear(c.day), c.week) << TimeUtil::TimeToString(c.day);
  EXPECT_FALSE(TimeUtil::IsWeekEven(DateTime{2017, 1, 1}));
  EXPECT_TRUE(TimeUtil::IsWeekEven(DateTime{2017, 1, 2}));
}

}  // namespace
