// How the in-process server keeps the profile: creation, unreadable texts, refused checks,
// failed writes, and the gate of the developer endpoints.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "tests/inprocess/LocalServerFixture.h"

namespace inprocess_test {
namespace {

// Profiles stored by earlier builds: fields in the earlier order, and the text padded with
// spaces to whole blocks of 512 bytes (with up to one spare block). Each reads as exactly the
// profile its text holds, and the next save stores the profile's text alone.
TEST_F(LocalServerTest, AProfileStoredPaddedOrInTheEarlierOrderReadsExactly) {
  const std::optional<std::string> earlier =
      engine::Paths::ReadTextFile(std::string(MATCH3_SOURCE_DIR) + "/tests/inprocess/fixtures/profile_written_by_0_9.json");
  ASSERT_TRUE(earlier);
  UserData want;
  ASSERT_TRUE(Converter::Read(*earlier, want));
  const std::string today = Converter::Write(want);
  ASSERT_NE(today, *earlier);  // the earlier order
  auto padded = [](std::string text, size_t spareBlocks) {
    text.resize((text.size() + 511) / 512 * 512 + spareBlocks * 512, ' ');
    return text;
  };
  const std::string stored[] = {*earlier, padded(*earlier, 0), padded(*earlier, 1), padded(today, 0),
                                padded(today, 1) + "\n"};
  for (const std::string& text : stored) {
    ASSERT_TRUE(store.SetString("UserDataJSON", text));
    const UserData loaded = server.Load();
    EXPECT_EQ(Converter::Write(loaded), today) << text.size();
    EXPECT_EQ(server.StoredText(), text) << "reading changes nothing";
    server.Save(loaded);
    EXPECT_EQ(server.StoredText(), today) << text.size();
  }
  EXPECT_TRUE(server.BackupKeys().empty());
}

TEST_F(LocalServerTest, TheFirstLoginStoresANewProfile) {
  EXPECT_FALSE(store.HasKey("UserDataJSON"));
  auto login = Ask<APILoginMessage>("login");
  ASSERT_EQ(login.Code, 200);
  UserData profile;
  ASSERT_TRUE(login.ReadContent(profile));
  EXPECT_EQ(profile.Wallet->MoneyAmount, 3000);
  EXPECT_EQ(profile.Live->EnergyAmount, 5);
  EXPECT_EQ(profile.GameLevel, 1);
  EXPECT_FALSE(login.CrysConvertation);
  ASSERT_TRUE(store.HasKey("UserDataJSON"));
  // The profile's text as it stands, nothing after it.
  EXPECT_EQ(server.StoredText(), Converter::Write(profile));

  // Deleting the account changes nothing here: the next login finds the same profile.
  EXPECT_EQ(Ask<APIMessage>("delete_player_account").Code, 200);
  auto again = Ask<APILoginMessage>("login");
  EXPECT_EQ(again.Content, login.Content);
}

TEST_F(LocalServerTest, AnUnreadableProfileIsKeptAsideAndReported) {
  std::vector<std::pair<std::string, std::string>> reports;
  LocalServerImpl::onUnreadableProfile = [&](const std::string& key, const std::string& error) {
    reports.emplace_back(key, error);
  };
  store.SetString("UserDataJSON", "{\"Wallet\": {\"MoneyAmount\": 12");  // cut short
  engine::LogCapture log(false);
  auto login = Ask<APILoginMessage>("login");
  EXPECT_EQ(login.Code, 200);
  EXPECT_TRUE(log.Contains("User parse error"));
  EXPECT_TRUE(log.Contains("Create new user"));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "UserDataJSON.unreadable.1");
  EXPECT_EQ(store.GetString("UserDataJSON.unreadable.1"), "{\"Wallet\": {\"MoneyAmount\": 12");
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, 3000);  // play goes on with a new profile

  // A second damaged text gets a key of its own; the first backup stays as it was.
  store.SetString("UserDataJSON", "{\"Wallet\": 5}");
  Ask<APIMessage>("use_booster", FormData{{"used_booster", int64_t{0}}});
  EXPECT_EQ(server.BackupKeys(), (std::vector<std::string>{"UserDataJSON.unreadable.1", "UserDataJSON.unreadable.2"}));
  EXPECT_EQ(store.GetString("UserDataJSON.unreadable.1"), "{\"Wallet\": {\"MoneyAmount\": 12");
  EXPECT_EQ(store.GetString("UserDataJSON.unreadable.2"), "{\"Wallet\": 5}");
}

// A request is one transaction of the store; one whose rules fail keeps what it had stored
// before failing (here: the unreadable text moved aside), reported once, as each write alone.
TEST_F(LocalServerTest, ARequestWhoseRulesFailKeepsTheUnreadableTextItMovedAside) {
  int reports = 0;
  LocalServerImpl::onUnreadableProfile = [&](const std::string&, const std::string&) { ++reports; };
  store.SetString("UserDataJSON", "{\"Wallet\": 5}");
  ForgetConfiguration();  // the rules of "level_complete" cannot run now
  engine::LogCapture log(false);
  EXPECT_EQ(Ask<APILevelCompleteMessage>("level_complete").Code, 505);
  EXPECT_TRUE(log.Contains("failed, nothing stored"));
  EXPECT_EQ(server.BackupKeys(), std::vector<std::string>{"UserDataJSON.unreadable.1"});
  EXPECT_FALSE(store.HasKey("UserDataJSON"));
  EXPECT_EQ(Ask<APILevelCompleteMessage>("level_complete").Code, 505);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(server.BackupKeys().size(), 1u);
  // The next request after a failed one starts its own transaction and stores.
  LoadConfiguration();
  EXPECT_EQ(Ask<APILoginMessage>("login").Code, 200);
  engine::KeyValueStore reader;
  ASSERT_TRUE(reader.Open(store.FilePath()));
  EXPECT_TRUE(reader.HasKey("UserDataJSON")) << "committed, seen by another connection";
}

// The server keeps the profile it last read or wrote, but the store's text decides: a text
// changed behind its back (another server on the same store, a direct write) is read anew.
TEST_F(LocalServerTest, EachRequestSeesTheStoredTextEvenWhenChangedBehindTheServer) {
  Ask<APILoginMessage>("login");
  LocalServerImpl other(store);
  UserData p = other.Load();
  p.Wallet->MoneyAmount = 1234;
  other.Save(p);
  EXPECT_EQ(server.Load().Wallet->MoneyAmount, 1234);

  p.Wallet->MoneyAmount = 5000;
  store.SetString("UserDataJSON", Converter::Write(p));
  auto bought = Ask<APIBuyBoostersMessage>("buy_booster", FormData{{"booster", int64_t{0}}});
  ASSERT_EQ(bought.Code, 200);
  EXPECT_EQ(bought.UserWallet->MoneyAmount, 3100);
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, 3100);

  // What a request wrote reads back as the same record.
  Edit([](UserData& q) { q.Wallet->MoneyAmount = 5000; });
  const std::string written = server.StoredText();
  UserData fresh;
  ASSERT_TRUE(Converter::Read(written, fresh));
  EXPECT_EQ(Converter::Write(server.Load()), Converter::Write(fresh));

  // What the writer had to replace is read back replaced, as from the text.
  Edit([](UserData& q) {
    q.UserName = "broken \xC3 name";
    q.UserStat->PayAmount = std::numeric_limits<float>::quiet_NaN();
  });
  const UserData replaced = server.Load();
  EXPECT_EQ(replaced.UserName, "broken \xEF\xBF\xBD name");
  EXPECT_EQ(replaced.UserStat->PayAmount, 0.0f);
}

// The profile kept from the last request is taken only while nothing can have changed the
// stored text: each way of changing it behind the server is followed by requests that see it.
TEST_F(LocalServerTest, TheKeptProfileGivesWayToEveryChangeOfTheStoredText) {
  Ask<APILoginMessage>("login");
  auto textWith = [&](int money) {
    UserData p = server.Load();
    p.Wallet->MoneyAmount = money;
    return Converter::Write(p);
  };
  auto storedMoney = [&] {
    UserData p;
    EXPECT_TRUE(Converter::Read(store.GetString("UserDataJSON"), p));
    return p.Wallet ? p.Wallet->MoneyAmount : -1;
  };
  engine::KeyValueStore other;
  ASSERT_TRUE(other.Open(store.FilePath()));
  const std::string elsewhere = folder / "data/elsewhere.sqlite";
  auto writeWhileAway = [&](const std::string& path, const std::string& text) {
    engine::KeyValueStore away;
    ASSERT_TRUE(away.Open(path));
    away.SetString("UserDataJSON", text);
  };
  const std::vector<std::pair<const char*, std::function<void(int)>>> changes = {
      {"another connection writes it", [&](int money) { other.SetString("UserDataJSON", textWith(money)); }},
      {"our store writes it", [&](int money) { store.SetString("UserDataJSON", textWith(money)); }},
      {"our store deletes it",
       [&](int money) {
         const std::string text = textWith(money);
         store.DeleteKey("UserDataJSON");
         EXPECT_EQ(server.Load().Wallet->MoneyAmount, 3000) << "a new profile";
         other.SetString("UserDataJSON", text);
       }},
      {"our store deletes every key",
       [&](int money) {
         const std::string text = textWith(money);
         store.DeleteAll();
         EXPECT_EQ(server.Load().Wallet->MoneyAmount, 3000) << "a new profile";
         other.SetString("UserDataJSON", text);
       }},
      {"a transaction around a save rolled back",
       [&](int money) {
         other.SetString("UserDataJSON", textWith(money));
         engine::KeyValueStore::Transaction tx(store);
         Edit([](UserData& p) { p.Wallet->MoneyAmount = 1; });
         EXPECT_EQ(server.Load().Wallet->MoneyAmount, 1);
       }},
      {"the store opened on another file",
       [&](int money) {
         writeWhileAway(elsewhere, textWith(money));
         ASSERT_TRUE(store.Open(elsewhere));
       }},
      {"the store reopened after another connection wrote",
       [&](int money) {
         const std::string text = textWith(money);
         store.Close();
         writeWhileAway(elsewhere, text);
         ASSERT_TRUE(store.Open(elsewhere));
       }},
  };
  int money = 4000;
  for (const auto& [what, change] : changes) {
    ++money;
    change(money);
    if (HasFatalFailure()) return;
    EXPECT_EQ(server.Load().Wallet->MoneyAmount, money) << what;
    // The booster's price is taken from what is stored now, and the result stored.
    auto bought = Ask<APIBuyBoostersMessage>("buy_booster", FormData{{"booster", int64_t{0}}});
    ASSERT_EQ(bought.Code, 200) << what;
    EXPECT_EQ(bought.UserWallet->MoneyAmount, money - 1900) << what;
    EXPECT_EQ(storedMoney(), money - 1900) << what;
  }
}

TEST_F(LocalServerTest, RefusedChecksLeaveTheStoredTextAsItWas) {
  Ask<APILoginMessage>("login");
  Edit([](UserData& p) { p.Buildings->Building2 = 2; });
  struct Case {
    const char* endpoint;
    FormData fields;
    int code;
  } cases[] = {
      {"build", {{"buildingIndex", int64_t{0}}}, 501},  // no stars
      {"build", {{"buildingIndex", int64_t{1}}}, 500},  // at the location's maximum
      {"build", {{"buildingIndex", int64_t{4}}}, 505},  // location 1 has four buildings
      {"use_booster", {{"used_booster", int64_t{4}}}, 505},
      {"buy_booster", {{"booster", int64_t{-1}}}, 505},
      {"buy_start_bonus", {{"start_bonus_index", int64_t{3}}}, 505},
      {"roll_fortune_wheel", {}, 508},
      {"androidpay", {{"itemId", "nosuchitem"}}, 406},
      {"chest_levels_unlock", {}, 501},
  };
  Edit([](UserData& p) { p.Wallet->MoneyAmount = 699; });
  for (const Case& c : cases) {
    const std::string before = server.StoredText();
    auto answer = Ask<APIMessage>(c.endpoint, c.fields);
    EXPECT_EQ(answer.Code, c.code) << c.endpoint;
    EXPECT_EQ(server.StoredText(), before) << c.endpoint;
  }
}

TEST_F(LocalServerTest, AWriteThatFailsIsNeverAnsweredAsSuccess) {
  Ask<APILoginMessage>("login");
  store.Close();
  engine::LogCapture log(false);
  EXPECT_EQ(Ask<APILoginMessage>("login").Code, 505);
  EXPECT_EQ(Ask<APIBuyBoostersMessage>("buy_booster", FormData{{"booster", int64_t{0}}}).Code, 505);
  EXPECT_TRUE(log.Contains("not stored"));
}

TEST_F(LocalServerTest, DeveloperEndpointsOnlyWithTheDeveloperTools) {
  Ask<APILoginMessage>("login");
  FormData money{{"moneyAmount", int64_t{500}}};
  build.buildMode = BuildMode::RELEASE;
  const std::string before = server.StoredText();
  EXPECT_EQ(Ask<APIMessage>("cheat_add_money", money).Code, 505);
  EXPECT_EQ(Ask<APIMessage>("give_endless_lives", FormData{{"minutes", int64_t{30}}}).Code, 505);
  EXPECT_EQ(server.StoredText(), before);
  build.buildMode = BuildMode::DEVELOPER;
  auto added = Ask<APIMessage>("cheat_add_money", money);
  EXPECT_EQ(added.Code, 200);
  UserWallet wallet;
  ASSERT_TRUE(added.ReadContent(wallet));
  EXPECT_EQ(wallet.MoneyAmount, 3500);
  server.allowCheats = false;
  EXPECT_EQ(Ask<APIMessage>("cheat_add_money", money).Code, 505);
}

TEST_F(LocalServerTest, NamesItDoesNotHandleGetNoRecordAndTheClientMovesOn) {
  EXPECT_FALSE(server.Handle("load_xml", {}));
  EXPECT_FALSE(server.Handle("get_purchase_data", {}));
  EXPECT_FALSE(server.Handle("cheat_reset_data", {}));
  EXPECT_EQ(Post<APIMessage>("get_purchase_data").Code, 505);
  EXPECT_EQ(Post<APIMessage>("login").Code, 200);
  EXPECT_TRUE(net->requestsQueue.empty());
  EXPECT_EQ(LocalServerImpl::HandledEndpoints().size(), 78u);
}

TEST_F(LocalServerTest, ServerParametersComeFromTheMaxMetaLevelFile) {
  auto answer = Ask<APIMessage>("load_server_parameters");
  ASSERT_EQ(answer.Code, 200);
  ServerParameters p;
  ASSERT_TRUE(answer.ReadContent(p));
  EXPECT_EQ(p.MaxMetaLevel, 3);
  EXPECT_EQ(p.XMLVersion, 0);
  EXPECT_TRUE(p.AssetBundlesVersions.empty());
  EXPECT_FALSE(store.HasKey("UserDataJSON"));
}

TEST_F(LocalServerTest, LoginRefreshesTheDailyBonusFromGameLevel22) {
  Ask<APILoginMessage>("login");
  for (int level : {21, 22}) {
    Edit([&](UserData& p) {
      p.GameLevel = level;
      p.DailyBonus = UserDailyBonus{};
    });
    Ask<APILoginMessage>("login");
    EXPECT_EQ(StoredProfile().DailyBonus->DailyBonusEnterTime != 0, level == 22) << level;
  }
}

TEST_F(LocalServerTest, TheGamesServerAnswersThroughTheGamesStore) {
  ServerServices::store = &store;
  int calls = 0;
  LocalServerImpl::Request<APILoginMessage>("login", {}, [&](const APILoginMessage& a) {
    ++calls;
    EXPECT_EQ(a.Code, 200);
  });
  LocalServerImpl::Request<APIMessage>("no_such_endpoint", {}, [&](const APIMessage& a) {
    ++calls;
    EXPECT_EQ(a.Code, 505);
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(LocalServerImpl::LoadData().Wallet->MoneyAmount, 3000);
  UserData p = LocalServerImpl::LoadData();
  p.Wallet->MoneyAmount = 1;
  EXPECT_TRUE(LocalServerImpl::SaveData(p));
  EXPECT_EQ(StoredProfile().Wallet->MoneyAmount, 1);
}

}  // namespace
}  // namespace inprocess_test
