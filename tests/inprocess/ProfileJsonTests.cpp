// The profile codec: a text and a document tree are read by the same rules, what the old
// code stored reads back and is written again byte for byte, and nesting from outside is held
// to one limit.
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/Paths.h"
#include "protocol/APIMessages.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

// Reads `text` straight and through a tree; both must agree on success and on the record.
template <class T>
void ExpectSameRead(const std::string& text) {
  T straight{}, viaTree{};
  std::string straightError, treeError;
  const bool straightOk = Converter::Read(text, straight, &straightError);
  Json tree;
  const bool treeOk = Converter::Parse(text, tree, &treeError) && Converter::ReadParsed(tree, viaTree, &treeError);
  ASSERT_EQ(straightOk, treeOk) << text << "\n straight: " << straightError << "\n tree: " << treeError;
  if (treeOk) {
    EXPECT_EQ(Converter::Write(straight), Converter::Write(viaTree)) << text;
  } else {
    EXPECT_EQ(straightError, treeError) << text;
  }
}

TEST(ProfileJsonTest, TextsAndTreesReadTheSame) {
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
      R"({"UserName":"\\udc00\\u"})",
      "{\"UserName\":\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\"}",
      " \n{ \"GameLevel\" : 2 } \t",
      R"({"Live":{"EnergyAmount":true}})",
      R"({"Buildings":[1,2]})",
      R"([1,2])",
      R"("text")",
      R"(null)",
  };
  for (const char* t : texts) ExpectSameRead<UserData>(t);
  // Far more values than bytes / 6, the token list's first size, and containers closed after
  // it grows: the record is still read past them.
  std::string dense = "{\"X\":[[";
  for (int i = 0; i < 5000; ++i) dense += i ? ",0" : "0";
  dense += "],{\"a\":[]},[[],[]]],\"GameLevel\":4}";
  ExpectSameRead<UserData>(dense);
  UserData fromDense;
  ASSERT_TRUE(Converter::Read(dense, fromDense));
  EXPECT_EQ(fromDense.GameLevel, 4);
  for (const char* t : {R"({"Id":"E","State":"active","EventOpponentsData":[{"UserId":-1,"BotPlayerData":"{}"}]})",
                        R"({"State":2})", R"({"State":"Finished"})", R"({"EventOpponentsData":null})"})
    ExpectSameRead<UserEventData>(t);
  for (const char* t : {R"({"MaxMetaLevel":3,"XMLVersion":-1,"AssetBundlesVersions":{"location1":2,"b":0}})",
                        R"({"AssetBundlesVersions":{"a":"x"}})", R"({"AssetBundlesVersions":[]})"})
    ExpectSameRead<ServerParameters>(t);
  for (const char* t : {R"({"Code":200,"Content":{"a":[1,2,{"b":"c"}],"a":3}})", R"({"Code":200,"Content":"<xml/>"})",
                        R"({"Code":200,"Content":null})"})
    ExpectSameRead<APIMessage>(t);
}

// Key names are compared a word at a time: at every length, equal names match and a name with
// any one byte changed, or one byte longer, does not.
TEST(ProfileJsonTest, KeyNamesMatchOnlyWhenEqual) {
  const std::string letters = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEF";
  for (size_t n = 0; n <= 40; ++n) {
    const std::string name = letters.substr(0, n);
    EXPECT_TRUE(converter_detail::SameName(name, std::string(name))) << n;
    EXPECT_FALSE(converter_detail::SameName(name, name + "x")) << n;
    for (size_t i = 0; i < n; ++i) {
      std::string other = name;
      other[i] = '_';
      EXPECT_FALSE(converter_detail::SameName(name, other)) << n << " at " << i;
    }
  }
}

// Plain runs of every length between escapes, at every offset from the text's start, and texts
// that end where the buffer does: each is written as the tree writer writes it and decodes to
// what was encoded, and a bad byte after an escape is still refused at its own column.
TEST(ProfileJsonTest, TextsWithEscapesRoundTripAtEveryRunLengthAndOffset) {
  for (int offset = 0; offset < 17; ++offset) {
    for (int run = 0; run < 35; ++run) {
      std::string value(static_cast<size_t>(offset), 'o');
      // Enough escapes that the decoded text falls a whole block behind the reading point.
      for (int i = 0; i < 24; ++i) {
        for (int k = 0; k < run; ++k) value += static_cast<char>('a' + (k + i) % 26);
        value += i % 5 == 1 ? "\n\xc3\xa9" : i % 5 == 2 ? "\\" : i % 5 == 3 ? "\x01\x1f\x7f\t" : "\"";
      }
      const std::string text = Json(value).dump();
      EXPECT_EQ(Converter::Write(value), text);
      std::string read;
      ASSERT_TRUE(Converter::Read(text, read)) << text;
      EXPECT_EQ(read, value) << text;
      UserData u;
      ASSERT_TRUE(Converter::Read("{\"UserName\":" + text + ",\"AvatarUrl\":\"" + std::string(20, 'z') + "\"}", u));
      EXPECT_EQ(u.UserName, value);
      EXPECT_EQ(u.AvatarUrl, std::string(20, 'z'));

      const std::string bad = "{\"UserName\":\"" + std::string(static_cast<size_t>(run), 'x') + "\\\"" +
                              std::string(static_cast<size_t>(offset), 'y') + "\x01\"}";
      std::string error;
      EXPECT_FALSE(Converter::Read(bad, u, &error)) << bad;
      EXPECT_NE(error.find("column " + std::to_string(bad.size() - 2)), std::string::npos) << bad << ": " << error;
    }
  }
}

// A long text read right after a base text reads as the tree reader reads it, whether it is the
// same, a byte longer or shorter, changed at either end, followed by an escape, cut off, or a
// key: nothing of the text read before carries over.
TEST(ProfileJsonTest, LongTextsReadAfterAnotherReadAsATreeReaderReadsThem) {
  std::string raw;  // between the quotes, as written
  for (int i = 1; raw.size() < 1500; ++i)
    raw += i % 7 == 0 ? "\\\"Id\\\":" : i % 7 == 3 ? "\\u00e9\xc3\xa9\\n" : i % 7 == 5 ? "\\\\" : "abcdefghij";
  raw += "klmno";  // plain letters at both ends, changed below
  auto doc = [](const std::string& body) { return "{\"UserName\":\"" + body + "\",\"AvatarUrl\":\"a\"}"; };
  std::string changedFirst = raw, changedLast = raw, changedMiddle = raw;
  changedFirst[0] = 'x';
  changedLast.back() = 'x';
  changedMiddle[raw.find('e', raw.size() / 2)] = '#';
  const std::string texts[] = {
      doc(raw),
      doc(raw + "x"),
      doc(raw.substr(0, raw.size() - 1)),
      doc(changedFirst),
      doc(changedLast),
      doc(changedMiddle),
      doc(raw + "\\\"more"),
      doc(raw + "\\u0041"),
      doc(raw + "\\\\"),
      "{\"UserName\":\"" + raw + "\",\"AvatarUrl\":\"" + raw + "\"}",
      "{\"" + raw + "\":1,\"UserName\":\"" + raw + "\"}",
      "[\"" + raw + "\",\"" + raw + "\",\"" + raw + "\"]",
  };
  for (const std::string& t : texts) {
    std::string base;
    ASSERT_TRUE(Converter::Read("\"" + raw + "\"", base));
    const Json tree = Json::parse(t);
    if (tree.is_array()) {
      std::vector<std::string> read;
      ASSERT_TRUE(Converter::Read(t, read)) << t;
      EXPECT_EQ(read, tree.get<std::vector<std::string>>());
      continue;
    }
    UserData u;
    ASSERT_TRUE(Converter::Read(t, u)) << t;
    EXPECT_EQ(u.UserName, tree["UserName"].get<std::string>()) << t;
    if (tree.contains("AvatarUrl")) {
      EXPECT_EQ(u.AvatarUrl, tree["AvatarUrl"].get<std::string>()) << t;
    }
  }
  // Cut off after the base text, or with no quote after it: refused.
  std::string base;
  ASSERT_TRUE(Converter::Read("\"" + raw + "\"", base));
  for (const std::string& t : {"{\"UserName\":\"" + raw, "{\"UserName\":\"" + raw + "\\", "\"" + raw + "\\\"",
                               "\"" + raw.substr(0, raw.find('a', raw.size() / 2))}) {
    UserData u;
    std::string error;
    EXPECT_FALSE(Converter::Read(t, u, &error)) << t;
    EXPECT_EQ(error.rfind("not JSON: ", 0), 0u) << error;
  }
  // A long text with a lone surrogate is refused every time.
  for (int i = 0; i < 2; ++i) {
    UserData u;
    EXPECT_FALSE(Converter::Read(doc(raw + "\\udc00"), u));
  }
}

// Escapes our writer never writes (\/ \b \f \r, \u forms) next to the ones it does, back to
// back, at every offset: each reads as a tree reader reads it, and a broken escape is refused
// at its backslash.
TEST(ProfileJsonTest, EveryEscapeReadsAtEveryOffset) {
  const char* escapes[] = {"\\/", "\\b", "\\f", "\\r", "\\n", "\\t", "\\\"", "\\\\", "\\u0041", "\\u00e9",
                           "\\ud83d\\ude00", "\\\"\\\"", "\\\\\\/", "\\/\\u0000\\/"};
  for (int offset = 0; offset < 17; ++offset) {
    for (const char* e : escapes) {
      const std::string body = std::string(static_cast<size_t>(offset), 'o') + e + "p" + e + e + "q";
      const std::string text = "\"" + body + "\"";
      std::string read;
      ASSERT_TRUE(Converter::Read(text, read)) << text;
      EXPECT_EQ(read, Json::parse(text).get<std::string>()) << text;

      const std::string bad = "{\"UserName\":\"" + body + "\\x\"}";
      UserData u;
      std::string error;
      EXPECT_FALSE(Converter::Read(bad, u, &error)) << bad;
      EXPECT_NE(error.find("column " + std::to_string(bad.size() - 3)), std::string::npos) << bad << ": " << error;
    }
  }
}

TEST(ProfileJsonTest, RefusesWhatIsNotJson) {
  const std::string texts[] = {
      R"({"GameLevel":2)",
      R"({"GameLevel":2}x)",
      R"({"GameLevel":02})",
      R"({"GameLevel":-})",
      R"({"GameLevel":1.})",
      R"({"GameLevel":1e999})",
      R"({"UserName":"\ud83d"})",
      R"({"UserName":"\udc00x"})",
      R"({"UserName":"\x"})",
      "{\"UserName\":\"a\x01\"}",
      "{\"UserName\":\"\xc3\"}",
      "{\"UserName\":\"\xed\xa0\x80\"}",
      "{\"UserName\":\"\xc0\xaf\"}",
      "{\"GameLevel\":2}\xff",
      R"({"UserName":"\u00e9","Settings":"\udc00"})",
      R"({"UserName":"\\\udc00"})",
      std::string("{\"GameLevel\":2}\0x", 17),
      std::string("{\"UserName\":\"a\0b\"}", 19),
      "",
      "  ",
      R"({"a":tru})",
      R"({"a" 1})",
      R"({"a":1,})",
      R"({'a':1})",
      R"({"Code":200,"Content":{"a":})",
  };
  for (const std::string& t : texts) {
    UserData u;
    std::string error;
    EXPECT_FALSE(Converter::Read(t, u, &error)) << t;
    EXPECT_EQ(error.rfind("not JSON: ", 0), 0u) << t << ": " << error;
    EXPECT_NE(error.find(" at line 1, column "), std::string::npos) << t << ": " << error;
    Json tree;
    EXPECT_FALSE(Converter::Parse(t, tree)) << t;
  }
  // Broken UTF-8 is reported at its first byte.
  UserData u;
  std::string error;
  EXPECT_FALSE(Converter::Read("{\"UserName\":\"ab\xff\"}", u, &error));
  EXPECT_NE(error.find("UTF-8 at line 1, column 16"), std::string::npos) << error;
}

// 512 nested containers are read (skipped under an unknown key, or kept in a tree field); one
// more is refused on every path, however deep the text goes on.
TEST(ProfileJsonTest, NestingIsHeldToTheLimit) {
  auto nested = [](int arrays) { return std::string(arrays, '[') + std::string(arrays, ']'); };
  const int limit = Converter::kMaxDepth;
  struct Case {
    int arrays;
    bool readable;
  } cases[] = {{limit - 2, true}, {limit - 1, true}, {limit, false}, {100000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrays);
    const std::string text = "{\"X\":" + nested(c.arrays) + "}";
    UserData u;
    std::string error;
    EXPECT_EQ(Converter::Read(text, u, &error), c.readable) << error;
    if (!c.readable) {
      EXPECT_NE(error.find("nested deeper than 512"), std::string::npos) << error;
    }
    APIMessage m;
    EXPECT_EQ(Converter::Read("{\"Content\":" + nested(c.arrays) + "}", m), c.readable);
    Json tree;
    EXPECT_EQ(Converter::Parse(text, tree), c.readable);
  }
  // A tree built in code is held to the same limit when read into a record.
  Json deep = Json::array();
  for (int i = 0; i < limit; ++i) deep = Json::array({deep});
  APIMessage m;
  std::string error;
  EXPECT_FALSE(Converter::ReadParsed(Json{{"Content", deep}}, m, &error));
  EXPECT_NE(error.find("nested deeper than 512"), std::string::npos) << error;
}

// A profile saved by the earlier codec (a player some levels in, with events, opponents, a
// season pass, an offer and a payment; a name with escapes and a broken UTF-8 avatar address
// already replaced when it was written).
TEST(ProfileJsonTest, ReadsAProfileStoredByTheEarlierCodec) {
  const std::optional<std::string> stored =
      engine::Paths::ReadTextFile(std::string(MATCH3_SOURCE_DIR) + "/tests/inprocess/fixtures/profile_written_by_0_9.json");
  ASSERT_TRUE(stored);
  UserData p;
  std::string error;
  ASSERT_TRUE(Converter::Read(*stored, p, &error)) << error;
  EXPECT_EQ(p.UserName, "Ann \"A\" \\ e\xc3\xa9 \xf0\x9f\x98\x80 tab\t");
  EXPECT_EQ(p.AvatarUrl, "broken \xef\xbf\xbd x");
  EXPECT_EQ(p.GameLevel, 31);
  EXPECT_EQ(p.Wallet->MoneyAmount, 6040);
  EXPECT_FLOAT_EQ(p.UserStat->PayAmount, 9.99f);
  EXPECT_EQ(p.Live->EndlessLiveEndTime, 2147483647000);
  ASSERT_EQ(p.GetUserEvents().size(), 5u);
  EXPECT_EQ(p.GetUserEvent("WildWest")->State, EventState::Active);
  ASSERT_TRUE(p.GetUserEvent("KnightsTournament")->EventOpponentsData);
  EXPECT_EQ(p.GetUserEvent("KnightsTournament")->EventOpponentsData->size(), 9u);
  EXPECT_EQ(p.GetUserMoneyEvents().size(), 1u);
  ASSERT_TRUE(p.UserSeasonPass);
  ASSERT_EQ(p.PaymentsData->size(), 1u);
  // Written again in today's order: the same keys and values, byte for byte inside each value.
  const std::string again = Converter::Write(p);
  EXPECT_NE(again, *stored);
  EXPECT_EQ(again.size(), stored->size());
  EXPECT_EQ(nlohmann::json::parse(again), nlohmann::json::parse(*stored));
  UserData reread;
  ASSERT_TRUE(Converter::Read(again, reread, &error)) << error;
  EXPECT_EQ(Converter::Write(reread), again);
}

TEST(ProfileJsonTest, WritesTheStoredForms) {
  UserData u;
  u.UserName = "quote\" backslash\\ slash/ newline\n tab\t bell\x07 del\x7f e\xc3\xa9";
  u.AvatarUrl = "broken \xc3 utf8 \xff\xfe";
  u.Live->AddEnergyTime = std::numeric_limits<int64_t>::max();
  u.Live->EndlessLiveEndTime = std::numeric_limits<int64_t>::min();
  const std::string text = Converter::Write(u);
  EXPECT_NE(text.find(R"("UserName":"quote\" backslash\\ slash/ newline\n tab\t bell\u0007 del)"
                      "\x7f e\xc3\xa9\""),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\"AvatarUrl\":\"broken \xef\xbf\xbd utf8 \xef\xbf\xbd\xef\xbf\xbd\""), std::string::npos) << text;
  EXPECT_NE(text.find(R"("AddEnergyTime":9223372036854775807,"EndlessLiveEndTime":-9223372036854775808,)"),
            std::string::npos);
  EXPECT_NE(text.find(R"("UserHash":null,)"), std::string::npos);

  struct Case {
    float value;
    const char* text;
  } floats[] = {{0.1f, "0.1"},     {9.99f, "9.99"}, {1e20f, "1e+20"}, {1e-7f, "1e-07"},
                {3000.0f, "3000.0"}, {0.0f, "0.0"},  {-2.5f, "-2.5"},  {std::numeric_limits<float>::infinity(), "0.0"}};
  for (const Case& c : floats) {
    UserPaymentData pay;
    pay.PaymentAmount = c.value;
    const std::string w = Converter::Write(pay);
    EXPECT_NE(w.find(std::string("\"PaymentAmount\":") + c.text + ","), std::string::npos) << w;
  }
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

  std::string text = server.StoredText();
  text.erase(text.find_last_not_of(' ') + 1);  // the store's padding
  UserData straight, viaTree;
  ASSERT_TRUE(Converter::Read(text, straight));
  Json tree;
  ASSERT_TRUE(Converter::Parse(text, tree));
  ASSERT_TRUE(Converter::ReadParsed(tree, viaTree));
  EXPECT_EQ(Converter::Write(straight), text);
  EXPECT_EQ(Converter::Write(viaTree), text);
  EXPECT_EQ(Converter::Dump(tree), text);
  EXPECT_GT(text.size(), 4000u);
}

// The event lists are read once per text: the records follow the text when it changes, by a
// setter or by hand, and copies of the profile share what was read.
TEST(ProfileJsonTest, EmbeddedEventListsFollowTheirText) {
  UserData p;
  EXPECT_TRUE(p.GetUserEvents().empty());
  p.SetUserEvents({UserEventData{"A", EventState::Active, 1, 0, 0, 0, 5, std::nullopt}});
  ASSERT_EQ(p.GetUserEvents().size(), 1u);
  p.UserEvents->UserEventsJson = R"([{"Id":"B","State":2},{"Id":"C"}])";
  ASSERT_EQ(p.GetUserEvents().size(), 2u);
  EXPECT_EQ(p.GetUserEvents()[0].Id, "B");
  UserData copy = p;
  UserEventData b = *copy.GetUserEvent("B");
  b.CurrentRewardIndex = 7;
  copy.SetUserEvent(b);
  EXPECT_EQ(copy.GetUserEvent("B")->CurrentRewardIndex, 7);
  EXPECT_EQ(p.GetUserEvent("B")->CurrentRewardIndex, 0);
  p.UserEvents->UserEventsJson = "[{\"Id\":";
  EXPECT_TRUE(p.GetUserEvents().empty());
  p.UserEvents->UserEventsJson.reset();
  EXPECT_TRUE(p.GetUserEvents().empty());

  p.SetUserMoneyEvents({UserMoneyEventData{"M", 1, 2, 3}});
  UserData read;
  ASSERT_TRUE(Converter::Read(Converter::Write(p), read));
  ASSERT_TRUE(read.GetUserMoneyEvent("M"));
  EXPECT_EQ(read.GetUserMoneyEvent("M")->CurrentRewardIndex, 2);
}

}  // namespace
}  // namespace inprocess_test
