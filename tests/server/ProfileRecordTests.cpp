#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "protocol/Converter.h"
#include "protocol/OffersData.h"
#include "protocol/UserData.h"

namespace {

Json ParseJson(const std::string& s) { return Json::parse(s); }

TEST(ProfileRecord, NewProfileWritesTheDefaultsWithNullsForAbsentParts) {
  Json j = ParseJson(Converter::Write(UserData{}));
  for (const char* absent : {"UserEvents", "UserMoneyEvents", "UserSeasonPass", "UserChestLevels", "SpecialOffers",
                             "UserHash"})
    EXPECT_TRUE(j.at(absent).is_null()) << absent;
  EXPECT_TRUE(j["UserOffers"].is_array() && j["UserOffers"].empty());
  EXPECT_TRUE(j["PaymentsData"].is_array() && j["PaymentsData"].empty());
  EXPECT_EQ(j["Wallet"]["MoneyAmount"], 3000);
  EXPECT_EQ(j["Live"]["EnergyAmount"], 5);
  for (const char* b : {"StartBonuses1Amount", "StartBonuses2Amount", "StartBonuses3Amount", "HammerBooster",
                        "HandBooster", "HorizontalLineBooster", "VerticalLineBooster"})
    EXPECT_EQ(j["Boosters"][b], 3) << b;
  EXPECT_EQ(j["MetaLevel"], 1);
  EXPECT_EQ(j["GameLevel"], 1);
  // Nothing omitted; what is set once comes first, the parts nearly every request changes
  // last, the event lists just before them.
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Id", "UserId", "Asid", "UserHash", "UserName", "AvatarUrl", "Settings",
                                            "Buildings", "FortuneWheel", "DailyBonus", "UserStat", "PaymentsData",
                                            "SpecialOffers", "UserOffers", "UserEvents", "UserMoneyEvents",
                                            "UserChestLevels", "UserSeasonPass", "MetaLevel", "GameLevel", "Live",
                                            "Boosters", "Wallet"}));
}

TEST(ProfileRecord, ReadsKeysInAnyCaseEnumsByNameAndIgnoresUnknownKeys) {
  const char* text = R"({"id":7,"USERHASH":"h-1","$type":"X","gamelevel":12,
      "wallet":{"moneyamount":10,"StarsAmount":4,"extra":[1,2]},
      "Live":{"EnergyAmount":2,"AddEnergyTime":1700000000123},
      "UserEvents":{"UserEventsJson":"[{\"Id\":\"WildWest\",\"State\":\"Active\"}]"},
      "Settings":null})";
  UserData u;
  std::string error;
  ASSERT_TRUE(Converter::Read(text, u, &error)) << error;
  EXPECT_EQ(u.Id, 7);
  EXPECT_EQ(u.UserHash, "h-1");
  EXPECT_EQ(u.GameLevel, 12);
  EXPECT_EQ(u.MetaLevel, 1);  // absent: default kept
  EXPECT_EQ(u.Wallet->MoneyAmount, 10);
  EXPECT_EQ(u.Wallet->StarsAmount, 4);
  EXPECT_EQ(u.Live->AddEnergyTime, 1700000000123LL);
  EXPECT_FALSE(u.Settings.has_value());
  auto e = u.GetUserEvent("WildWest");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->State, EventState::Active);
}

TEST(ProfileRecord, WrongShapeIsAnErrorNamingThePath) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"Wallet":{"MoneyAmount":"lots"}})", "Wallet.MoneyAmount: expected an integer"},
      {R"({"GameLevel":1.5})", "GameLevel: expected an integer"},
      {R"({"GameLevel":99999999999})", "GameLevel: integer out of range"},
      {R"({"UserOffers":{"a":1}})", "UserOffers: expected a list"},
      {R"({"UserOffers":[{"State":true}]})", "UserOffers[0].State: expected an integer"},
      {R"([1,2])", "(root): expected an object"},
      {R"({"Wallet":)", "not JSON"},
  };
  for (const auto& c : cases) {
    UserData u;
    std::string error;
    EXPECT_FALSE(Converter::Read(c.text, u, &error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(ProfileRecord, RoundTripKeepsEveryPartAndFloatsInShortestForm) {
  UserData u;
  u.Id = 3;
  u.UserHash = "abc";
  u.UserStat->PayAmount = 9.99f;
  u.PaymentsData->push_back(UserPaymentData{});
  u.PaymentsData->back().PaymentAmount = 4.99f;
  u.UserSeasonPass.emplace();
  u.UserSeasonPass->SetTakenFreeRewardsList({0, 2});
  u.UserChestLevels.emplace();
  u.UserChestLevels->SetRewardForGiven(std::vector<RewardData>{{RewardType::ChestKey, 1}});
  std::string text = Converter::Write(u);
  EXPECT_NE(text.find("\"PayAmount\":9.99,"), std::string::npos) << text;
  EXPECT_NE(text.find("\"PaymentAmount\":4.99,"), std::string::npos);

  UserData back;
  ASSERT_TRUE(Converter::Read(text, back));
  EXPECT_EQ(Converter::Write(back), text);
  EXPECT_EQ(back.UserSeasonPass->GetTakenFreeRewardsList(), (std::vector<int>{0, 2}));
  auto waiting = back.UserChestLevels->GetRewardForGiven();
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->front().reward, RewardType::ChestKey);
}

TEST(ProfileRecord, FloatsWrittenAgainGiveTheSameText) {
  const std::pair<float, std::string> known[] = {
      {9.99f, "9.99"}, {3000.0f, "3000.0"}, {1e20f, "1e+20"}, {0.1f, "0.1"},
      {0.0f, "0.0"},   {-0.0f, "-0.0"},     {-4.99f, "-4.99"}, {16777216.0f, "16777216.0"},
  };
  for (int pass = 0; pass < 2; ++pass)
    for (const auto& [f, text] : known) EXPECT_EQ(Converter::Write(f), text) << "pass " << pass;
  // Many amounts written in one order, then again in another: each text is its first.
  std::vector<float> amounts;
  for (int cents = 1; cents <= 300; ++cents) amounts.push_back(static_cast<float>(cents) / 100.0f);
  amounts.push_back(std::numeric_limits<float>::max());
  amounts.push_back(std::numeric_limits<float>::denorm_min());
  std::vector<std::string> first;
  for (float f : amounts) first.push_back(Converter::Write(f));
  for (size_t k = 0; k < amounts.size(); ++k) {
    const size_t i = (k * 7919) % amounts.size();
    EXPECT_EQ(Converter::Write(amounts[i]), first[i]) << amounts[i];
  }
  bool exact = true;
  EXPECT_EQ(Converter::Write(std::numeric_limits<float>::infinity(), exact), "0.0");
  EXPECT_FALSE(exact);
}

TEST(ProfileRecord, SetUserEventReplacesInPlaceOrAppendsAndCreatesThePart) {
  UserData u;
  EXPECT_FALSE(u.GetUserEvent("A"));
  UserEventData a;
  a.Id = "A";
  u.SetUserEvent(a);
  ASSERT_TRUE(u.UserEvents);
  UserEventData b;
  b.Id = "B";
  u.SetUserEvent(b);
  a.ActiveEventCounter = 9;
  u.SetUserEvent(a);
  auto list = u.GetUserEvents();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Id, "A");
  EXPECT_EQ(list[0].ActiveEventCounter, 9);
  EXPECT_EQ(list[1].Id, "B");
  // Getters hand out fresh copies.
  list[0].ActiveEventCounter = 100;
  EXPECT_EQ(u.GetUserEvent("A")->ActiveEventCounter, 9);
}

TEST(ProfileRecord, SettingAnUnchangedListKeepsItsTextAndAnyOtherListOrTextIsWrittenAgain) {
  UserData u;
  UserEventData a;
  a.Id = "A";
  a.SavedPlace = 2;
  u.SetUserEvents({a});
  const std::string written = *u.UserEvents->UserEventsJson;
  u.SetUserEvents(u.GetUserEvents());
  EXPECT_EQ(*u.UserEvents->UserEventsJson, written);
  // One field changed deep in a record is a changed list.
  a.EventOpponentsData.emplace().push_back(UserEventOpponentData{});
  u.SetUserEvents({a});
  EXPECT_NE(*u.UserEvents->UserEventsJson, written);
  EXPECT_EQ(u.GetUserEvent("A")->EventOpponentsData->size(), 1u);
  // A text replaced by hand is written from the list again, even for the list set last.
  const std::string withOpponent = *u.UserEvents->UserEventsJson;
  u.UserEvents->UserEventsJson = written;
  u.SetUserEvents({a});
  EXPECT_EQ(*u.UserEvents->UserEventsJson, withOpponent);
  // A list read from a text in another form is written in the writer's own form.
  u.UserEvents->UserEventsJson = R"([{"id":"A","SavedPlace":2}])";
  a.EventOpponentsData.reset();
  ASSERT_EQ(u.GetUserEvents(), std::vector<UserEventData>{a});
  u.SetUserEvents(u.GetUserEvents());
  EXPECT_EQ(*u.UserEvents->UserEventsJson, written);
}

TEST(ProfileRecord, AnotherProfileWithTheSameTextGetsTheSameListAndADifferentTextItsOwn) {
  UserData first;
  UserEventData a;
  a.Id = "A";
  a.SavedPlace = 3;
  first.SetUserEvent(a);
  // The next request's profile, read from the stored text.
  UserData again;
  ASSERT_TRUE(Converter::Read(Converter::Write(first), again));
  auto list = again.GetUserEvents();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].SavedPlace, 3);
  list[0].SavedPlace = 7;
  EXPECT_EQ(first.GetUserEvent("A")->SavedPlace, 3);
  // Another text, as another process would store it, is read as it stands.
  UserData other;
  other.UserEvents.emplace();
  other.UserEvents->UserEventsJson = R"([{"Id":"A","SavedPlace":5},{"Id":"B"}])";
  ASSERT_EQ(other.GetUserEvents().size(), 2u);
  EXPECT_EQ(other.GetUserEvent("A")->SavedPlace, 5);
  EXPECT_EQ(again.GetUserEvent("A")->SavedPlace, 3);
}

TEST(ProfileRecord, MoneyEventsAndEmbeddedTextsReadEmptyTextsAsEmpty) {
  UserData u;
  EXPECT_TRUE(u.GetUserMoneyEvents().empty());
  UserMoneyEventData m;
  m.Id = "GreatTreasure";
  m.CurrentRewardIndex = 2;
  u.SetUserMoneyEvent(m);
  EXPECT_EQ(u.GetUserMoneyEvent("GreatTreasure")->CurrentRewardIndex, 2);

  UserStat stat;
  EXPECT_TRUE(stat.GetEventsLostStat().empty());
  stat.SetGetEventsLostStat({{"WildWest", 2}});
  EXPECT_EQ(stat.EventsLostStat, R"({"WildWest":2})");

  UserChestLevels chests;
  EXPECT_FALSE(chests.GetChestsRewards().chest1Reward);
  EXPECT_FALSE(chests.RewardTakeAvailable());
  chests.SetChestsRewards(std::vector<RewardData>{{RewardType::Gold, 100}}, std::nullopt, std::nullopt);
  EXPECT_EQ(chests.GetChestsRewards().chest1Reward->at(0).rewardAmount, 100);

  // A damaged embedded text is logged and read as empty, never thrown.
  UserData broken;
  broken.UserEvents.emplace();
  broken.UserEvents->UserEventsJson = "[{\"Id\":";
  EXPECT_TRUE(broken.GetUserEvents().empty());
}

TEST(ProfileRecord, OfferSlotsAreCreatedOnce) {
  struct Case {
    int packs;
    const char* slots;
  } cases[] = {{1, "[0]"}, {2, "[0,0]"}, {3, "[0,0,0]"}, {0, "[0]"}};  // one slot per pack
  for (const auto& c : cases) {
    UserOffer o;
    o.CreateSlots(c.packs);
    EXPECT_EQ(o.SlotsState, c.slots) << c.packs;
    o.SetSlotStates({1});
    o.CreateSlots(2);
    EXPECT_EQ(o.SlotsState, "[1]");
  }
}

TEST(ProfileRecord, NextChestIndexByKeys) {
  std::pair<int, int> cases[] = {{3, 0}, {4, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 0}};
  for (auto [keys, chest] : cases) {
    UserChestLevels c;
    c.KeysAmount = keys;
    EXPECT_EQ(c.GetNextChestIndex(), chest) << keys;
  }
}

TEST(ProfileRecord, CopyFollowsTheCopyTable) {
  UserData u;
  u.Id = 5;
  u.UserId = "dev";
  u.Asid = "as";
  u.UserHash = "hash";
  u.GameLevel = 9;
  u.Wallet->CrystalsAmount = 7;
  u.Wallet->MoneyAmount = 11;
  u.Boosters->WinStack = 2;
  u.Boosters->HammerBooster = 8;
  u.Buildings->Id = 44;
  u.Buildings->Building3 = -2;
  u.UserStat->Platform = "PC";
  u.UserStat->PayAmount = 1.5f;
  u.UserEvents.emplace();
  u.UserMoneyEvents.emplace();
  u.UserSeasonPass.emplace();
  u.UserSeasonPass->MagicSticks = 6;
  u.SpecialOffers.emplace();
  UserOffer offer;
  offer.Id = 3;
  offer.OfferId = "StartPack";
  u.UserOffers->push_back(offer);

  UserData c = u.Copy();
  EXPECT_EQ(c.Id, 0);
  EXPECT_EQ(c.UserId, "");
  EXPECT_EQ(c.Asid, "");
  EXPECT_EQ(c.UserHash, "hash");
  EXPECT_EQ(c.GameLevel, 9);
  EXPECT_EQ(c.Wallet->MoneyAmount, 11);
  EXPECT_EQ(c.Wallet->CrystalsAmount, 0);
  EXPECT_EQ(c.Boosters->WinStack, 0);
  EXPECT_EQ(c.Boosters->HammerBooster, 8);
  EXPECT_EQ(c.Buildings->Id, 0);
  EXPECT_EQ(c.Buildings->Building3, -2);
  EXPECT_FALSE(c.UserStat->Platform);
  EXPECT_FLOAT_EQ(c.UserStat->PayAmount, 1.5f);
  EXPECT_EQ(c.UserSeasonPass->MagicSticks, 6);
  EXPECT_FALSE(c.UserChestLevels);
  EXPECT_FALSE(c.SpecialOffers);
  ASSERT_EQ(c.UserOffers->size(), 1u);
  EXPECT_EQ(c.UserOffers->at(0).Id, 0);
  EXPECT_EQ(c.UserOffers->at(0).OfferId, "StartPack");

  // An incomplete profile copies without failing; its missing parts stay missing.
  UserData preview(u.ToPreview());
  UserData pc = preview.Copy();
  EXPECT_FALSE(pc.Wallet);
  EXPECT_EQ(pc.Buildings->Building3, -2);
}

TEST(ProfileRecord, CommaSeparatedListsAreBounded) {
  EXPECT_EQ(ParseCommaSeparatedInts("1,0,0,0,0,0,0"), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(ParseCommaSeparatedInts("").empty());
  EXPECT_EQ(ParseCommaSeparatedInts("3,x,5"), (std::vector<int>{3, 0, 5}));
  EXPECT_EQ(ParseCommaSeparatedInts("1,1,1,1,1,1,1,1,1,1", 7).size(), 7u);
  EXPECT_EQ(JoinCommaSeparatedInts({2, 0, 1}), "2,0,1");
  EXPECT_EQ(JoinCommaSeparatedInts({}), "");
}

}  // namespace

// The same text gives the same bytes and the same exactness each time, and a text of the same
// size and the same ends written between gives its own.
TEST(ProfileRecord, LongTextsWrittenAgainKeepTheirBytesAndExactness) {
  for (size_t size : {size_t{64}, size_t{200}, size_t{511}, size_t{512}, size_t{2000}}) {
    std::string plain(size, 'a');
    plain[size / 2] = '"';
    std::string other = plain;
    other[10] = '\n';
    std::string broken = plain;
    broken[size * 3 / 4] = '\xff';
    const std::string plainOnce = Converter::Write(plain);
    for (int round = 0; round < 2; ++round) {
      bool exact = false;
      EXPECT_EQ(Converter::Write(plain, exact), plainOnce);
      EXPECT_TRUE(exact);
      const std::string o = Converter::Write(other, exact);
      EXPECT_TRUE(exact);
      EXPECT_EQ(o.substr(0, 14), "\"aaaaaaaaaa\\na") << "size " << size << " round " << round;
      EXPECT_EQ(o.size(), plainOnce.size() + 1);
      const std::string b = Converter::Write(broken, exact);
      EXPECT_FALSE(exact) << "size " << size << " round " << round << ": broken UTF-8 is replaced every time";
      EXPECT_EQ(b, Converter::Dump(Json(broken)));
    }
  }
}

// Whether a value writes exactly is told without writing it, and always as writing tells it.
TEST(ProfileRecord, WritesExactlyAgreesWithTheWriter) {
  auto agrees = [](const auto& value, bool expected, const char* what) {
    bool exact = !expected;
    Converter::Write(value, exact);
    EXPECT_EQ(exact, expected) << what;
    EXPECT_EQ(Converter::WritesExactly(value), expected) << what;
  };
  UserData u;
  u.UserStat.emplace();
  u.UserEvents.emplace();
  u.UserEvents->UserEventsJson = std::string(3000, 'x') + "\xc3\xa9";
  agrees(u, true, "plain profile");
  u.UserStat->PayAmount = std::numeric_limits<float>::quiet_NaN();
  agrees(u, false, "a float that is not finite");
  u.UserStat->PayAmount = std::numeric_limits<float>::max();
  agrees(u, true, "the largest float");
  u.UserEvents->UserEventsJson->back() = '\xff';
  agrees(u, false, "broken UTF-8 at the end of a long text");
  UserEventData e;
  e.Id = "ok";
  UserEventOpponentData o;
  o.BotPlayerData = "\xed\xa0\x80";  // a surrogate
  e.EventOpponentsData = std::vector<UserEventOpponentData>{o};
  agrees(std::vector<UserEventData>{e}, false, "broken UTF-8 in a nested list");
  agrees(std::map<std::string, int>{{"\xc0\xaf", 1}}, false, "an overlong form in a key");
  agrees(std::map<std::string, int>{{"key", 1}}, true, "a plain key");
  agrees(Json::parse(R"({"a":[1.5,"x"]})"), true, "a tree");
  // An offer's conditions are written by their codec, nested in one another.
  auto inner = std::make_shared<OfferNeverStartCondition>();
  inner->offerID = "StartPack";
  auto all = std::make_shared<AndCondition>();
  all->conditions = {std::make_shared<PaymentCondition>(), inner};
  Conditions conditions;
  conditions.conditions = {all};
  agrees(conditions, true, "plain conditions");
  const std::string written = Converter::Write(conditions);
  EXPECT_EQ(Converter::Write(conditions), written) << "a check leaves the writer writing";
  inner->offerID = "Start\xc3";
  agrees(conditions, false, "broken UTF-8 in a nested condition");
  EXPECT_NE(Converter::Write(conditions), written);
}

// Texts of every length and mix (quotes, backslashes, control bytes, UTF-8 of each length and
// broken sequences, at every place of a block) are written as the tree writer writes them.
TEST(ProfileRecord, TextsAreWrittenAsTheTreeWriterWritesThem) {
  const std::vector<std::string> pieces = {"a",      "\"",         "\\",        "\n",       std::string(1, '\0'),
                                           "\x1f",   "\x7f",       "\xc3\xa9",  "\xe2\x82\xac", "\xf0\x9f\x98\x80",
                                           "plain text", "\xff",   "\xc3",      "\xed\xa0\x80", "\xf4\x90\x80\x80"};
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 3000; ++round) {
    std::string s;
    const size_t length = next() % 200;
    // Mostly plain runs with a few specials; every tenth text may hold broken UTF-8.
    const bool mayBreak = round % 10 == 0;
    while (s.size() < length) {
      const uint32_t r = next() >> 8;
      size_t piece = r % 4 == 0 ? 10 : r % (mayBreak ? pieces.size() : 10);
      s += pieces[piece];
    }
    bool exact = false;
    const std::string written = Converter::Write(s, exact);
    const bool utf8 = Converter::WritesExactly(s);
    ASSERT_EQ(written, Converter::Dump(Json(s))) << "round " << round;
    ASSERT_EQ(exact, utf8) << "round " << round;
  }
}

namespace {

// A list of events as the profile embeds it: quotes every few bytes, UTF-8 of each length.
std::string EventsLikeText(size_t size) {
  std::string s = "[";
  for (int i = 0; s.size() < size * 5 / 4 + 100; ++i)
    s += R"({"Id":"Event)" + std::to_string(i) + R"(","Counter":)" + std::to_string(i * 7) +
         R"(,"Name":"caf\u00e9 \u20ac \ud83d\ude00","Path":"a\\b"},)";
  Json j = Json::parse(s.substr(0, s.size() - 1) + "]");
  s = j.dump();
  s.resize(size);
  // The cut may fall inside a character.
  for (size_t i = size; !converter_detail::IsUtf8Text(s); --i) s[i - 1] = ' ';
  return s;
}

// Writes `s` as a profile's text is written; the bytes must be the tree writer's, and the text
// exact unless it is not UTF-8.
void ExpectWrittenAsTheTreeWriter(const std::string& s, const std::string& what) {
  bool exact = false;
  const std::string written = Converter::Write(s, exact);
  EXPECT_EQ(exact, converter_detail::IsUtf8Text(s)) << what;
  EXPECT_EQ(written, Converter::Dump(Json(s))) << what;
}

}  // namespace

// A long text written after another that differs from it in a few places is the tree
// writer's whatever changed and wherever, UTF-8 pieces and escapes across the changed places
// included: nothing of the text written before carries over.
TEST(ProfileRecord, LongTextsWrittenAfterAnotherAreWrittenAsTheTreeWriterWritesThem) {
  const std::string events = EventsLikeText(4300);
  auto with = [](std::string s, std::initializer_list<std::pair<size_t, std::string>> changes) {
    for (const auto& [at, bytes] : changes) s.replace(at, bytes.size(), bytes);
    return s;
  };
  const size_t euro = events.find("\xe2\x82\xac", 300);  // a character across a piece's end
  const size_t quote = events.find('"', 1000);
  struct Case {
    const char* what;
    std::string base, text;
  } cases[] = {
      {"the first byte", events, with(events, {{0, "{"}})},
      {"the last byte", events, with(events, {{events.size() - 1, "x"}})},
      {"two counters far apart", events, with(events, {{700, "9"}, {2100, "8"}})},
      {"a piece later, at its first byte", events, with(events, {{700, "9"}, {764, "#"}})},
      {"a piece later, at the byte before", events, with(events, {{700, "9"}, {763, "#"}})},
      {"a piece later, at the byte after", events, with(events, {{700, "9"}, {765, "#"}})},
      {"a character across the piece's end, changed before it", events,
       with(events, {{euro - 62, "#"}})},
      {"a character across the piece's end, changed after it", events,
       with(events, {{euro - 62, "#"}, {euro + 3, "#"}})},
      {"a character across the piece's end, changed in its last byte", events,
       with(events, {{euro - 62, "#"}, {euro + 2, "\xa2"}})},
      {"a character across the piece's start", events, with(events, {{euro + 1, "\x82\xad"}})},
      {"a quote made plain", events, with(events, {{quote, "'"}})},
      {"a plain byte made a quote and a backslash", events, with(events, {{quote + 2, "\"\\"}})},
      {"a control byte next to a change", with(events, {{900, "\x01"}}), with(events, {{900, "\x01"}, {901, "\n"}})},
      {"a control byte changed", with(events, {{900, "\x01"}}), with(events, {{900, "\x1f"}})},
      {"an escape made plain", with(events, {{900, "\t"}}), with(events, {{900, "t"}})},
      {"one byte more", events, events.substr(0, 700) + "1" + events.substr(700)},
      {"one byte less", events, events.substr(0, 700) + events.substr(701)},
      {"a longer base", events + "tail", with(events, {{2000, "7"}})},
      {"a shorter base", events.substr(0, 3000), events},
      {"broken UTF-8", events, with(events, {{700, "\xff"}})},
      {"a character cut by a change", events, with(events, {{euro + 1, "x"}})},
      {"a base with broken UTF-8", with(events, {{700, "\xff"}}), with(events, {{701, "#"}, {2000, "#"}})},
      {"512 bytes", EventsLikeText(512), with(EventsLikeText(512), {{511, "x"}})},
      {"511 bytes", EventsLikeText(511), with(EventsLikeText(511), {{510, "x"}})},
      {"64 KiB", EventsLikeText(size_t{64} << 10), with(EventsLikeText(size_t{64} << 10), {{40000, "x"}})},
      {"64 KiB and one byte", EventsLikeText((size_t{64} << 10) + 1),
       with(EventsLikeText((size_t{64} << 10) + 1), {{40000, "x"}})},
      {"no byte in common", std::string(3000, 'a'), std::string(3000, '"')},
  };
  for (const Case& c : cases) {
    ExpectWrittenAsTheTreeWriter(c.base, std::string(c.what) + ", the base");
    ExpectWrittenAsTheTreeWriter(c.text, c.what);
    ExpectWrittenAsTheTreeWriter(c.text, std::string(c.what) + ", again");
    ExpectWrittenAsTheTreeWriter(c.base, std::string(c.what) + ", the base again");
  }
}

// Random edits of a list, each text written after the one before: a few bytes changed in
// place (mostly), inserted or removed, at random places, some breaking UTF-8.
TEST(ProfileRecord, ListsEditedAtRandomAreWrittenAsTheTreeWriterWritesThem) {
  const std::vector<std::string> pieces = {"a", "7", "\"", "\\", "\n", std::string(1, '\0'), "\x1f", "\xc3\xa9",
                                           "\xe2\x82\xac", "\xf0\x9f\x98\x80", "\xff", "\xc3", "\xed\xa0\x80"};
  uint32_t seed = 777;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  std::string text = EventsLikeText(2000);
  for (int round = 0; round < 3000; ++round) {
    std::string s = text;
    const uint32_t edits = 1 + (next() >> 8) % 3;
    for (uint32_t e = 0; e < edits; ++e) {
      const size_t at = (next() >> 8) % s.size();
      // Broken UTF-8 in about one text in twenty.
      const std::string& piece = pieces[(next() >> 8) % (round % 20 == 0 ? pieces.size() : pieces.size() - 3)];
      switch ((next() >> 8) % 4) {
        case 0: s.insert(at, piece); break;
        case 1: s.erase(at, piece.size()); break;
        default: s.replace(at, std::min(piece.size(), s.size() - at), piece); break;
      }
    }
    if (s.size() < 600 || s.size() > 4000) s = EventsLikeText(2000);
    ExpectWrittenAsTheTreeWriter(s, "round " + std::to_string(round));
    if (::testing::Test::HasFailure()) return;
    // Mostly the next edit starts from this text; now and then from the one before it.
    if (round % 7 != 0 && converter_detail::IsUtf8Text(s)) text = s;
  }
}

// Opponent lists written again give the same bytes and the same exactness; a list differing in
// one field or one opponent more gives its own, as its opponents written one by one.
TEST(ProfileRecord, OpponentListsWrittenAgainKeepTheirBytesAndExactness) {
  auto opponents = [](int n, int counter, const char* row) {
    std::vector<UserEventOpponentData> list(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      list[static_cast<size_t>(i)].UserId = -(i + 1);
      list[static_cast<size_t>(i)].Counter = counter + i;
      list[static_cast<size_t>(i)].BotPlayerData = row;
    }
    return list;
  };
  const char* row = R"({"Name":"Bot \"One\"","Level":12})";
  const std::vector<std::vector<UserEventOpponentData>> lists = {
      opponents(3, 5, row), opponents(3, 6, row), opponents(4, 5, row), opponents(3, 5, "{}"),
      opponents(3, 5, "\xff{}")};
  std::vector<std::string> first;
  for (const auto& l : lists) first.push_back(Converter::Write(l));
  // The opponents written one by one in a list of their own.
  for (size_t i = 0; i < lists.size(); ++i) {
    std::string apart = "[";
    for (const auto& o : lists[i]) apart += (apart.size() > 1 ? "," : "") + Converter::Write(o);
    EXPECT_EQ(first[i], apart + "]") << "list " << i;
  }
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < lists.size(); ++i) {
      bool exact = false;
      EXPECT_EQ(Converter::Write(lists[i], exact), first[i]) << "list " << i << " round " << round;
      EXPECT_EQ(exact, i != 4) << "list " << i << " round " << round;
    }
}

// Payments lists written again, in turns: -0.0 beside 0.0, a NaN, one amount changed, one record
// more and an equal list in a vector of its own each give the bytes and the exactness of the
// records written one by one.
TEST(ProfileRecord, PaymentsListsWrittenAgainKeepTheirBytesAndExactness) {
  auto payments = [](size_t n, float amount) {
    std::vector<UserPaymentData> list(n);
    for (size_t i = 0; i < n; ++i) {
      UserPaymentData& p = list[i];
      p.Id = static_cast<int>(i) + 1;
      p.ItemId = "pack_" + std::to_string(i);
      p.OrderId = "GPA.3372-" + std::to_string(1000 + i);
      p.PaymentTime = 1700000000 + static_cast<int64_t>(i);
      p.PaymentAmount = i == 0 ? amount : amount + static_cast<float>(i);  // -0.0 + 0 is 0
      p.PurchaseToken = std::string(40, static_cast<char>('a' + i % 26));
      p.Version = "1.2.3";
      p.GameLevel = 10 + static_cast<int>(i);
    }
    return list;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::vector<UserPaymentData>> lists = {payments(12, 0.0f), payments(12, -0.0f), payments(12, 9.99f),
                                                     payments(13, 9.99f), payments(12, nan), {}};
  lists.push_back(lists[2]);
  lists.back()[5].PaymentAmount = std::nextafter(lists.back()[5].PaymentAmount, 100.0f);
  lists.push_back(lists[2]);
  lists.back()[11].PurchaseToken += "\xff";
  // The records written one by one in a list of their own.
  std::vector<std::string> apart;
  std::vector<bool> exactApart;
  for (const auto& l : lists) {
    std::string text = "[";
    bool exact = true;
    for (const auto& p : l) {
      bool one = false;
      text += (text.size() > 1 ? "," : "") + Converter::Write(p, one);
      exact = exact && one;
    }
    apart.push_back(text + "]");
    exactApart.push_back(exact);
  }
  EXPECT_NE(apart[0], apart[1]) << "the first amount is -0 in one, 0 in the other";
  EXPECT_FALSE(exactApart[4]);
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < lists.size(); ++i) {
      const std::vector<UserPaymentData> copy = lists[i];  // an equal list in a new vector
      bool exact = false;
      EXPECT_EQ(Converter::Write(round == 1 ? copy : lists[i], exact), apart[i]) << "list " << i << " round " << round;
      EXPECT_EQ(exact, exactApart[i]) << "list " << i << " round " << round;
    }
}

namespace {

// Reads `text` straight and through a tree; both must agree, and give what they wrote.
void ExpectBothPathsRead(const std::string& text, bool readable, const std::string& written = "") {
  UserData straight, viaTree;
  Json tree;
  const bool a = Converter::Read(text, straight);
  const bool b = Converter::Parse(text, tree) && Converter::ReadParsed(tree, viaTree);
  EXPECT_EQ(a, readable) << text;
  EXPECT_EQ(b, readable) << text;
  if (a && b) {
    EXPECT_EQ(Converter::Write(straight), Converter::Write(viaTree)) << text;
    if (!written.empty()) EXPECT_NE(Converter::Write(straight).find(written), std::string::npos) << text;
  }
}

TEST(ProfileRecord, NumbersAndRepeatedKeysReadTheSameStraightAndThroughATree) {
  // Zero digits with an exponent are zero (the reader's own conversion once made them tiny
  // non-zero values); a number past a double is refused, one below the smallest is zero.
  ExpectBothPathsRead(R"({"MetaLevel":0E070})", true, R"("MetaLevel":0)");
  ExpectBothPathsRead(R"({"Wallet":{"MoneyAmount":0.000e300}})", true, R"("MoneyAmount":0)");
  Json zero;
  ASSERT_TRUE(Converter::Parse("[0E070,0.000e300,-0e10,1e-400,5e-324]", zero));
  EXPECT_EQ(zero[0].get<double>(), 0.0);
  EXPECT_EQ(zero[1].get<double>(), 0.0);
  EXPECT_EQ(zero[2].get<double>(), 0.0);
  EXPECT_TRUE(std::signbit(zero[2].get<double>()));
  EXPECT_EQ(zero[3].get<double>(), 0.0);
  EXPECT_EQ(zero[4].get<double>(), std::numeric_limits<double>::denorm_min());
  EXPECT_FALSE(Converter::Parse("[1e309]", zero));
  EXPECT_FALSE(Converter::Parse("[0.0000001e316]", zero));
  ASSERT_TRUE(Converter::Parse("[18446744073709551615,18446744073709551616,-9223372036854775808,-0]", zero));
  EXPECT_EQ(zero[0].get<uint64_t>(), UINT64_MAX);
  EXPECT_TRUE(zero[1].is_number_float());
  EXPECT_EQ(zero[2].get<int64_t>(), INT64_MIN);
  EXPECT_TRUE(zero[3].is_number_integer());

  // A repeated key takes its last value in its first place, on both paths: a bad value
  // before a good one no longer refuses one path only, nor does a good one merge with the next.
  ExpectBothPathsRead(R"({"Live":200,"Live":{"EnergyAmount":5}})", true, R"("EnergyAmount":5)");
  ExpectBothPathsRead(R"({"Live":{"EnergyAmount":2},"Live":{"EnergyAmount":4}})", true, R"("EnergyAmount":4)");
  ExpectBothPathsRead(R"({"Live":{"EnergyAmount":5},"Live":200})", false);
  ExpectBothPathsRead(R"({"MetaLevel":3,"Wallet":{"MoneyAmount":1,"MoneyAmount":9},"MetaLevel":4})", true,
                      R"("MoneyAmount":9)");
  Json kept;
  ASSERT_TRUE(Converter::Parse(R"({"b":1,"a":[1,{"c":2}],"b":{"x":[3]},"a":7})", kept));
  EXPECT_EQ(kept.dump(), R"({"b":{"x":[3]},"a":7})");
}

}  // namespace
