/*
 * Sends game events through AnalyticsUtil and reads back what the services recorded in the shared
 * AnalyticsSink. The platform mode decides which services exist, and a record keeps the service,
 * the event name and an ordered list of fields with a name, a kind and a text value. The tests
 * compare whole field lists, so order, kinds and formatting are pinned along with the values. Init
 * has to run before events are sent, and since the sink is shared, tests that count records across
 * several runs clear it in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/io/Json.h"
#include "platform/LoginLoader.h"
#include "platform/analytics/AnalyticsServices.h"
#include "protocol/UserData.h"
#include "tests/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using Fields = std::vector<AnalyticsField>;

class AnalyticsTest : public PlatformTest {
 public:
  // Resets first, so a test can call it repeatedly to change mode without the services of the
  // previous one remaining.
  void Init(PlatformMode mode, BuildMode buildMode = BuildMode::DEVELOPER, ServerMode server = ServerMode::None) {
    AnalyticsUtil::Reset();
    build.platformMode = mode;
    build.buildMode = buildMode;
    build.serverMode = server;
    AnalyticsUtil::Init(build);
  }
  // Without a name it gives all records of the service, which lets a test assert that a service
  // stayed silent.
  static std::vector<AnalyticsRecord> Of(const std::string& service, const std::string& name = {}) {
    return AnalyticsSink::Instance().Of(service, name);
  }
};

TEST_F(AnalyticsTest, LevelStartReachesEveryServiceOfTheModeInItsOwnTranslation) {
  Init(PlatformMode::PC);
  EXPECT_EQ(AnalyticsUtil::ServiceCount(), 1u);
  Init(PlatformMode::AMAZON_ANDROID);
  EXPECT_EQ(AnalyticsUtil::ServiceCount(), 3u);
  Init(PlatformMode::MOBILE);
  ASSERT_EQ(AnalyticsUtil::ServiceCount(), 4u);
  // Through the seam the level start uses.
  ASSERT_NE(GameFlowServices::analytics, nullptr);
  GameFlowServices::analytics->LevelStart("17", "ANDROID", 12, true, false, true, 3, 5);

  // The flags true, false, true travel as int 1, 0, 1, while the user id stays text although it is
  // numeric.
  const Fields typed = {{"user_id", "text", "17"},      {"platform", "text", "ANDROID"},
                        {"level_id", "int", "12"},      {"booster_1_uses", "int", "1"},
                        {"booster_2_uses", "int", "0"}, {"booster_3_uses", "int", "1"},
                        {"try", "int", "3"},            {"lives", "int", "5"}};
  ASSERT_EQ(Of("product", "level_start_custom").size(), 1u);
  EXPECT_EQ(Of("product", "level_start_custom")[0].fields, typed);
  EXPECT_EQ(Of("events", "level_start_custom")[0].fields, typed);
  EXPECT_EQ(Of("mobileEvents", "level_start_custom")[0].fields, typed);
  Fields text = typed;
  // The attribution service gets the same names, values and order, with just the kind turned to
  // text: level 12 becomes the text "12".
  for (auto& f : text) f.kind = "text";
  EXPECT_EQ(Of("attribution", "level_start_custom")[0].fields, text);
}

TEST_F(AnalyticsTest, LevelEndCarriesTheCountersAndNoIdentity) {
  Init(PlatformMode::PC);
  LevelFinishCounters c;
  // The counters all hold different numbers, so two swapped fields would show in the value list.
  c.startingStep = 25, c.buyExtra = 1, c.noMoreMoves = 2, c.useHammer = 3, c.useHand = 4;
  c.useHorizontalLine = 5, c.useVerticalLine = 6, c.useBooster1 = 7, c.useBooster2 = 8, c.useBooster3 = 9;
  c.tryCount = 10;
  AnalyticsUtil::LevelFinish("fail", 35, 80, 4, c, 2);
  auto r = Of("product", "level_finish_new");
  ASSERT_EQ(r.size(), 1u);
  std::vector<std::string> names, values;
  // Names and values are collected in field order and compared as two lists, which also pins the
  // position of each field.
  for (const auto& f : r[0].fields) names.push_back(f.name), values.push_back(f.value);
  EXPECT_EQ(names, (std::vector<std::string>{"result", "level_id", "starting_step", "extra_steps_bought",
                                             "no_more_moves_views", "hammer_uses", "hand_uses",
                                             "horizontal_line_uses", "vertival_line_uses", "booster_1_uses",
                                             "booster_2_uses", "booster_3_uses", "try", "time", "lives",
                                             "win_stack"}));
  EXPECT_EQ(values, (std::vector<std::string>{"fail", "35", "25", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                              "80", "4", "2"}));
}

TEST_F(AnalyticsTest, PurchaseEventAndRevenueOnlyForReleaseAgainstProduction) {
  struct Case {
    BuildMode build;
    ServerMode server;
    bool revenue;
  };
  // Both conditions must hold for revenue: a developer build against production and a release
  // build against the test server each fail one of them. The payment event itself is expected in
  // all three cases.
  for (const Case& c : {Case{BuildMode::RELEASE, ServerMode::Prod, true}, Case{BuildMode::DEVELOPER, ServerMode::Prod, false},
                        Case{BuildMode::RELEASE, ServerMode::Test, false}}) {
    // Empties the shared sink, so the exact counts below belong to this case alone.
    AnalyticsSink::Instance().Clear();
    Init(PlatformMode::MOBILE, c.build, c.server);
    AnalyticsUtil::PaymentSucceed("17", "ANDROID", "moneypack1", "USD", 0.99f, "bank", 12, true);
    AnalyticsUtil::RealPayment("order-1", 0.99f, "moneypack1", "USD", "moneypack1");
    ASSERT_EQ(Of("product", "first_payment_succeed").size(), 1u);
    const AnalyticsRecord p = Of("product", "first_payment_succeed")[0];
    // The price is passed as a float but must be written as the short "0.99", not with the extra
    // digits that 0.99f shows when widened to double.
    EXPECT_EQ(*p.Field("value"), (AnalyticsField{"value", "double", "0.99"}));
    EXPECT_EQ(*p.Field("inapp_id"), (AnalyticsField{"inapp_id", "text", "moneypack1"}));
    EXPECT_EQ(*p.Field("level_id"), (AnalyticsField{"level_id", "int", "12"}));
    EXPECT_EQ(Of("attribution", "first_payment_succeed")[0].Field("value")->kind, "text");
    EXPECT_EQ(Of("product", "realCurrencyPayment").size(), c.revenue ? 1u : 0u);
    auto af = Of("attribution", "af_purchase");
    ASSERT_EQ(af.size(), c.revenue ? 1u : 0u);
    if (c.revenue) {
      EXPECT_EQ(af[0].fields, (Fields{{"af_currency", "text", "USD"},
                                      {"af_revenue", "text", "0.99"},
                                      {"af_quantity", "text", "1"},
                                      {"af_content_id", "text", "moneypack1"},
                                      {"af_order_id", "text", "order-1"}}));
      // The purchase record goes to the attribution service and must not be copied to the others;
      // events stands in for them here.
      EXPECT_TRUE(Of("events", "af_purchase").empty());
    }
  }
  // With the last argument false the event is named payment_succeed instead of
  // first_payment_succeed. The services are still those of the loop's last case.
  AnalyticsUtil::PaymentSucceed("17", "ANDROID", "moneypack1", "USD", 0.99f, "bank", 12, false);
  EXPECT_EQ(Of("product", "payment_succeed").size(), 1u);
}

TEST_F(AnalyticsTest, OnlyTheFirstGoldPurchaseAfterAPaymentCarriesTheMark) {
  Init(PlatformMode::PC);
  AnalyticsUtil::BuyForGold("17", "PC", "lives");
  // Sets a mark that the next gold purchase uses up: the three purchases carry 0, 1 and 0.
  AnalyticsUtil::SetAfterPurchase();
  AnalyticsUtil::BuyForGold("17", "PC", "Hammer");
  AnalyticsUtil::BuyForGold("17", "PC", "Continue2");
  auto r = Of("product", "buy_for_gold");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].Field("afterPurchase")->value, "0");
  EXPECT_EQ(r[1].Field("afterPurchase")->value, "1");
  EXPECT_EQ(r[2].Field("afterPurchase")->value, "0");
  EXPECT_EQ(r[2].Field("entity")->value, "Continue2");
}

TEST_F(AnalyticsTest, CompetitiveEventRowsAreOrderedByEntitiesWithThePlayerNamedGamer) {
  Init(PlatformMode::PC);
  UserEventData e;
  e.Id = "WildWest";
  e.SavedPlace = 2;
  e.ActiveEventCounter = 10;
  UserEventOpponentData a, b, c;
  // The counters are 14 for a and 10 for b, c and the player, so a leads and the saved place
  // settles the tie: player 2, c 3, then b, whose place 0 means unplaced and sorts last. The bots'
  // types come from BotLevelHard, giving 3, gamer, 2, 1.
  a.BotLevelHard = 3, a.SavedPlace = 1, a.Counter = 14;
  b.BotLevelHard = 1, b.SavedPlace = 0, b.Counter = 10;  // unplaced, same entities as the player
  c.BotLevelHard = 2, c.SavedPlace = 3, c.Counter = 10;
  e.EventOpponentsData = std::vector<UserEventOpponentData>{a, b, c};
  AnalyticsUtil::FinishCompetitiveEvent("17", 17, e, 1709719200000);
  auto r = Of("product", "finish_competitive_event");
  ASSERT_EQ(r.size(), 1u);
  std::vector<std::string> got;
  for (const auto& f : r[0].fields) got.push_back(f.name + "=" + f.value);
  EXPECT_EQ(got, (std::vector<std::string>{"user_id=17", "name_event=WildWest", "result_user=2", "date=1709719200000",
                                           "count_entity_user=10", "type_bot_1_place=3", "count_entity_1_place=14",
                                           "type_bot_2_place=gamer", "count_entity_2_place=10", "type_bot_3_place=2",
                                           "count_entity_3_place=10", "type_bot_4_place=1",
                                           "count_entity_4_place=10"}));
  EXPECT_EQ(r[0].Field("date")->kind, "long");
  // A strict weak order: an unplaced row is never equal to two differently placed rows.
  AnalyticsUtil::LeaderboardItem p2{0, "", 2, 5}, p0{0, "", 0, 5}, p3{0, "", 3, 5};
  EXPECT_TRUE(AnalyticsUtil::EventLeaderboardComparsion(p2, p3, 17));
  EXPECT_TRUE(AnalyticsUtil::EventLeaderboardComparsion(p3, p0, 17));
  EXPECT_FALSE(AnalyticsUtil::EventLeaderboardComparsion(p0, p2, 17));
}

TEST_F(AnalyticsTest, DependencyFailureSilencesThatServiceAndDeveloperBuildsWriteTheLog) {
  AnalyticsServiceEvents::dependencyStatus = "unavailable";
  Init(PlatformMode::MOBILE);
  // Put back at once, because the status is static and would silence the service in later Inits
  // too. The service keeps the state it had when it was started.
  AnalyticsServiceEvents::dependencyStatus = "available";
  AnalyticsUtil::ScreenShown("17", "Bank");
  EXPECT_TRUE(Of("events").empty());
  EXPECT_EQ(Of("product", "popup_open").size(), 1u);

  // The log holds one JSON object per line. The last line is from attribution, as that service is
  // the last of the mode to write the event, and a field is stored as an array of name, kind and
  // value.
  std::ifstream in(folder / "data/analytics.log");
  ASSERT_TRUE(in) << "developer builds keep the log";
  std::string line, last;
  while (std::getline(in, line)) last = line;
  auto j = nlohmann::ordered_json::parse(last);
  EXPECT_EQ(j["service"], "attribution");
  EXPECT_EQ(j["name"], "popup_open");
  EXPECT_EQ(j["fields"][1], (nlohmann::ordered_json{"popup_id", "text", "Bank"}));

  Init(PlatformMode::PC, BuildMode::RELEASE);
  // A release build must also drop the log path set by the developer build just before.
  EXPECT_TRUE(AnalyticsSink::Instance().logFile.empty());
  // After a reset there are no services, and sending an event has to be a harmless no-op rather
  // than a failure.
  AnalyticsUtil::Reset();
  AnalyticsUtil::LevelStart("17", "PC", 1, false, false, false, 1, 5);
  EXPECT_TRUE(Of("product", "level_start_custom").empty()) << "no service before Init";
}

}  // namespace
}  // namespace platform_test

namespace platform_test {
namespace {

TEST_F(AnalyticsTest, TheStartUpLoginStartsProductAnalyticsAndSendsTheSessionEvent) {
  // Must precede the login, since applying the login answer is what sends the activate and session
  // events.
  Init(PlatformMode::PC);
  LoadConfiguration();
  ASSERT_TRUE(LoginLoader::Apply(Post<APILoginMessage>("login")));
  UserData p = UserDataManager::UserData();
  const std::string id = std::to_string(p.Id);
  auto starts = Of("product", "activate");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].Field("userId")->value, id);
  EXPECT_EQ(starts[0].Field("appVersion")->value, build.gameVersion);
  // The in-process server does not count sessions: a later session's event.
  ASSERT_EQ(Of("product", "game_start_custom").size(), 1u);

  // Removes the records of the login, so the counts below cover just the two sessions sent by
  // hand.
  AnalyticsSink::Instance().Clear();
  // A session count of 1 sends first_start with identity and locale. A count of 2 sends
  // game_start_custom, which carries the session number and the player's coins, level and lives
  // instead of the locale.
  for (int sessions : {1, 2}) {
    p.UserStat->SessionsAmount = sessions;
    AnalyticsUtil::SessionStarted(p);
  }
  auto first = Of("product", "first_start");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].fields, (Fields{{"user_id", "text", id}, {"platform", "text", "PC"}, {"game_locale", "text", "en"}}));
  auto later = Of("product", "game_start_custom");
  ASSERT_EQ(later.size(), 1u);
  std::vector<std::string> got;
  for (const auto& f : later[0].fields) got.push_back(f.name + "=" + f.value);
  EXPECT_EQ(got, (std::vector<std::string>{"user_id=" + id, "platform=PC", "sessions=2",
                                           "coins=" + std::to_string(p.Wallet->MoneyAmount),
                                           "level=" + std::to_string(p.GameLevel),
                                           "lives=" + std::to_string(p.Live->EnergyAmount)}));
}

}  // namespace
}  // namespace platform_test
