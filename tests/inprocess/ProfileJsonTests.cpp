// The direct profile codec gives what the tree-based converter gives: the same bytes written,
// the same records read, the same texts refused.
#include <gtest/gtest.h>

#include <limits>

#include "server/APIMessages.h"
#include "server/ProfileJson.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

// Reads with both; both must agree on success and, when read, on the record.
template <class T>
void ExpectSameRead(const std::string& text) {
  T tree{}, direct{};
  std::string treeError, directError;
  const bool treeOk = Converter::Read(text, tree, &treeError);
  const bool directOk = ProfileJson::Read(text, direct, &directError);
  ASSERT_EQ(directOk, treeOk) << text << "\n tree: " << treeError << "\n direct: " << directError;
  if (treeOk) {
    EXPECT_EQ(Converter::Write(direct), Converter::Write(tree)) << text;
  }
}

TEST(ProfileJsonTest, ReadsWhatTheConverterReads) {
  const char* texts[] = {
      R"({})",
      R"({"wallet":{"moneyamount":5},"GAMELEVEL":3})",
      R"({"wallet":{"MoneyAmount":1},"Wallet":{"MoneyAmount":2}})",
      R"({"Wallet":{"MoneyAmount":2},"wallet":{"MoneyAmount":1}})",
      R"({"X":[1,{"a":null},"s",true,-2.5e3],"GameLevel":4,"Y":{"z":[]}})",
      R"({"Wallet":null,"UserName":null,"UserHash":null,"PaymentsData":null})",
      R"({"UserOffers":[],"PaymentsData":[{"PaymentAmount":9.99,"PaymentTime":1709719200000}]})",
      R"({"GameLevel":3.0})",
      R"({"GameLevel":3.5})",
      R"({"GameLevel":2147483648})",
      R"({"GameLevel":-2147483649})",
      R"({"GameLevel":99999999999999999999})",
      R"({"GameLevel":"3"})",
      R"({"UserStat":{"PayAmount":1}})",
      R"({"UserStat":{"PayAmount":"1"}})",
      R"({"Settings":{"Lang":"ru","TimeLapse":-60}})",
      R"({"UserName":"a\"b\\c\/d\u00e9\ud83d\ude00\n\t\b\f\r\u0001"})",
      "{\"UserName\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}",
      " \n{ \"GameLevel\" : 2 } \t",
      R"({"Live":{"EnergyAmount":true}})",
      R"({"Buildings":[1,2]})",
      // Not JSON, or not a profile.
      R"({"GameLevel":2)",
      R"({"GameLevel":2}x)",
      R"({"GameLevel":02})",
      R"({"GameLevel":-})",
      R"({"GameLevel":1.})",
      R"({"UserName":"\ud83d"})",
      R"({"UserName":"\udc00x"})",
      R"({"UserName":"\x"})",
      "{\"UserName\":\"a\x01\"}",
      "{\"UserName\":\"\xc3\"}",
      "{\"UserName\":\"\xed\xa0\x80\"}",
      "{\"UserName\":\"\xc0\xaf\"}",
      R"([1,2])",
      R"("text")",
      R"(null)",
      "",
      R"({"a":tru})",
      R"({"a" 1})",
      R"({"a":1,})",
      R"({'a':1})",
  };
  for (const char* t : texts) ExpectSameRead<UserData>(t);
}

TEST(ProfileJsonTest, ReadsEnumerationsListsAndMapsLikeTheConverter) {
  for (const char* t : {R"({"Id":"E","State":"active","EventOpponentsData":[{"UserId":-1,"BotPlayerData":"{}"}]})",
                        R"({"State":2})", R"({"State":"Finished"})", R"({"EventOpponentsData":null})"})
    ExpectSameRead<UserEventData>(t);
  for (const char* t : {R"({"MaxMetaLevel":3,"XMLVersion":-1,"AssetBundlesVersions":{"location1":2,"b":0}})",
                        R"({"AssetBundlesVersions":{"a":"x"}})", R"({"AssetBundlesVersions":[]})"})
    ExpectSameRead<ServerParameters>(t);
  for (const char* t : {R"({"Code":200,"Content":{"a":[1,2,{"b":"c"}]}})", R"({"Code":200,"Content":"<xml/>"})",
                        R"({"Code":200,"Content":null})", R"({"Code":200,"Content":{"a":})"})
    ExpectSameRead<APIMessage>(t);
}

TEST(ProfileJsonTest, RefusesNestingTooDeepForTheStack) {
  std::string deep = "{\"X\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  UserData u;
  std::string error;
  EXPECT_FALSE(ProfileJson::Read(deep, u, &error));
  EXPECT_NE(error.find("too deep"), std::string::npos);
}

TEST(ProfileJsonTest, WritesTheConvertersBytes) {
  UserData u;
  u.UserName = "quote\" backslash\\ slash/ newline\n tab\t bell\x07 del\x7f e\xc3\xa9 euro\xe2\x82\xac smile\xf0\x9f\x98\x80";
  u.AvatarUrl = "broken \xc3 utf8 \xff\xfe";
  u.UserHash = std::nullopt;
  u.UserStat->PayAmount = 9.99f;
  u.Live->AddEnergyTime = std::numeric_limits<int64_t>::max();
  u.Live->EndlessLiveEndTime = std::numeric_limits<int64_t>::min();
  u.Wallet->MoneyAmount = std::numeric_limits<int>::min();
  UserPaymentData pay;
  for (float f : {0.1f, 1e20f, 1e-7f, 3000.0f, 0.0f, -2.5f, std::numeric_limits<float>::infinity()}) {
    pay.PaymentAmount = f;
    u.PaymentsData->push_back(pay);
  }
  u.SetUserEvents({UserEventData{"E", EventState::Complete, 1, 2, 3, 4, 5, std::vector<UserEventOpponentData>(2)}});
  EXPECT_EQ(ProfileJson::Write(u), Converter::Write(u));

  APILoginMessage login;
  login.Code = 200;
  login.Content = Converter::ToJson(u);
  login.ReadyToStartOffers = std::vector<Offer>{};
  EXPECT_EQ(ProfileJson::Write(login), Converter::Write(login));
  ServerParameters p;
  p.AssetBundlesVersions = {{"b", 2}, {"a", 1}};
  EXPECT_EQ(ProfileJson::Write(p), Converter::Write(p));
}

// A profile some weeks into the game, as the in-process server keeps it.
TEST_F(LocalServerTest, AFullProfileRoundTripsTheSameBothWays) {
  server.allowCheats = true;
  Ask<APILoginMessage>("login");
  Ask<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{30}}});
  Ask<APILoginMessage>("login");
  for (const char* id : {"WildWest", "KnightsTournament", "FasterThenRocket"})
    Ask<APIEventActivateMessage>("event_activation", FormData{{"eventId", id}});
  Ask<APIMessage>("cheat_start_season_pass", FormData{{"duration", 0.0}});
  Ask<APIOffersUpdateMessage>("start_offer_new", FormData{{"offer_id", "GoldPack1"}});
  Ask<APIPurchaseMessage>("androidpay", FormData{{"itemId", "moneypack2"}});
  for (int i = 0; i < 3; ++i) Ask<APILevelCompleteMessage>("level_complete", FormData{{"event_entities", R"({"LevelComplete":1})"}});

  const std::string text = server.StoredText();
  UserData tree, direct;
  ASSERT_TRUE(Converter::Read(text, tree));
  ASSERT_TRUE(ProfileJson::Read(text, direct));
  EXPECT_EQ(Converter::Write(tree), text);
  EXPECT_EQ(ProfileJson::Write(direct), text);
  EXPECT_GT(text.size(), 4000u);
}

}  // namespace
}  // namespace inprocess_test
