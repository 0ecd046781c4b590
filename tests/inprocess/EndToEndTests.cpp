// A new player's first session through the real client in server mode None, and again over
// HTTP against the local rules server; then a restart over the same data folder.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "protocol/APIPaths.h"
#include "client/LevelStartRequestManager.h"
#include "support/RulesTestServer.h"
#include "tests/inprocess/InProcessFixture.h"

namespace inprocess_test {
namespace {

// What the callers of each answer copy into the current profile.
class FirstSession {
 public:
  explicit FirstSession(InProcessTest& t) : t_(t) {}

  void Run() {
    UserData& me = UserDataManager::UserData();
    const int startCoins = me.Wallet->MoneyAmount;

    // Level 1 with the first start bonus chosen.
    t_.level.selected[0] = true;
    engine::GameObject* go = engine::GameObject::Create("PlayButton");
    auto* starter = go->AddComponent<LevelStartRequestManager>();
    starter->LevelStartRequest();
    ASSERT_TRUE(t_.StepUntilIdle([&] { return !t_.curtain.loaded.empty(); }));
    EXPECT_EQ(t_.curtain.loaded, std::vector<std::string>{"GameScene"});
    EXPECT_FALSE(starter->startRequestInProcess);
    ASSERT_TRUE(t_.level.level);
    EXPECT_EQ(t_.level.level->levelGoals.movesCount, 20);  // from the moves file, not the level file
    EXPECT_FALSE(t_.level.level->levelGoals.hard);
    EXPECT_EQ(t_.offers.updates, 1);
    ASSERT_EQ(t_.analytics.levelStarts.size(), 1u);
    EXPECT_EQ(t_.analytics.levelStarts[0].levelId, 1);
    EXPECT_TRUE(t_.analytics.levelStarts[0].b1);
    // The answer's parts replaced the client's: a life and a start bonus were taken.
    EXPECT_EQ(me.Live->EnergyAmount, 4);
    EXPECT_GT(me.Live->AddEnergyTime, 0);
    EXPECT_EQ(me.Boosters->StartBonuses1Amount, 2);
    UserData stored = t_.StoredProfile();
    EXPECT_EQ(Converter::Write(*me.Live), Converter::Write(*stored.Live));
    EXPECT_EQ(Converter::Write(*me.Boosters), Converter::Write(*stored.Boosters));
    EXPECT_EQ(Converter::Write(me.UserEvents), Converter::Write(stored.UserEvents));
    EXPECT_EQ(Converter::Write(me.UserSeasonPass), Converter::Write(stored.UserSeasonPass));

    // Won: 20 coins, a star, the next level and the life back.
    FormData won;
    won.Set("event_entities", R"({"LevelComplete":1})");
    auto complete = t_.Post<APILevelCompleteMessage>("level_complete", won);
    ASSERT_EQ(complete.Code, 200);
    EXPECT_EQ(complete.GameLevel, 2);
    ASSERT_TRUE(complete.Rewards);
    EXPECT_EQ(*complete.Rewards, (std::vector<RewardData>{{RewardType::Gold, 20}, {RewardType::Star, 1}}));
    me.GameLevel = complete.GameLevel;
    me.Wallet = complete.Wallet;
    me.Live = complete.Live;
    me.Boosters = complete.UserBoosters;
    users().SetUserEvents(complete.UserEvents, false);
    me.UserMoneyEvents = complete.UserMoneyEvents;
    me.UserSeasonPass = complete.UserSeasonPass;
    me.UserChestLevels = complete.UserChestLevels;
    EXPECT_EQ(me.Wallet->MoneyAmount, startCoins + 20);
    EXPECT_EQ(me.Wallet->StarsAmount, 1);
    EXPECT_EQ(me.Live->EnergyAmount, 5);
    EXPECT_EQ(me.Live->AddEnergyTime, 0);

    // The star builds the first building of location 1 (price 1).
    FormData building;
    building.Set("buildingIndex", 0);
    auto built = t_.Post<APIBuildMessage>("build", building);
    ASSERT_EQ(built.Code, 200);
    me.Wallet = built.UserWallet;
    me.Buildings = built.UserBuildings;
    EXPECT_EQ(me.Wallet->StarsAmount, 0);
    EXPECT_EQ(me.Buildings->Building1, 1);

    // A spin from the developer tools, then the wheel: the first spin lands on sector 0.
    FormData spins;
    spins.Set("spinsAmount", 1);
    auto added = t_.Post<APIMessage>("cheat_add_spins", spins);
    ASSERT_EQ(added.Code, 200);
    UserFortuneWheel wheel;
    ASSERT_TRUE(added.ReadContent(wheel));
    me.FortuneWheel = wheel;
    auto spin = t_.Post<APIRollFortuneWheelMessage>("roll_fortune_wheel");
    ASSERT_EQ(spin.Code, 200);
    EXPECT_EQ(spin.RewardIndex, 0);
    ASSERT_TRUE(spin.Rewards);
    EXPECT_EQ(*spin.Rewards, (std::vector<RewardData>{{RewardType::AttackPoints, 1}}));
    me.FortuneWheel = spin.UserFortuneWheel;
    me.Wallet = spin.UserWallet;
    EXPECT_EQ(me.FortuneWheel->SpinsAmount, 0);
    EXPECT_EQ(t_.Post<APIRollFortuneWheelMessage>("roll_fortune_wheel").Code, 508);

    // The first daily bonus: day 1 of the cycle, 50 coins.
    auto bonus = t_.Post<APITakeDailyBonusMessage>("take_daily_bonus");
    ASSERT_EQ(bonus.Code, 200);
    ASSERT_TRUE(bonus.Rewards);
    EXPECT_EQ(*bonus.Rewards, (std::vector<RewardData>{{RewardType::Gold, 50}}));
    me.Wallet = bonus.UserWallet;
    me.DailyBonus = bonus.DailyBonus;
    me.Live = bonus.Live;
    me.Boosters = bonus.Boosters;
    EXPECT_EQ(me.Wallet->MoneyAmount, startCoins + 70);

    // A hammer pack for 1900 coins.
    FormData hammer;
    hammer.Set("booster", static_cast<int>(BoosterType::Hammer));
    auto bought = t_.Post<APIBuyBoostersMessage>("buy_booster", hammer);
    ASSERT_EQ(bought.Code, 200);
    me.Wallet = bought.UserWallet;
    me.Boosters = bought.UserBoosters;
    EXPECT_EQ(me.Wallet->MoneyAmount, startCoins + 70 - 1900);
    EXPECT_EQ(me.Boosters->HammerBooster, 6);
    users().SendDataUpdatedEvent();
  }

 private:
  UserDataManager& users() { return *UserDataManager::Instance(); }
  InProcessTest& t_;
};

class EndToEndTest : public InProcessTest {
 protected:
  void SetUp() override {
    InProcessTest::SetUp();
    build.buildMode = BuildMode::RELEASE;  // so a level start takes a life
    server.allowCheats = true;             // the developer tools' spin
  }
};

TEST_F(EndToEndTest, NewPlayerFirstSessionSurvivesARestart) {
  LoadConfiguration();
  EXPECT_FALSE(store.HasKey("UserDataJSON"));
  Login();
  UserData& me = UserDataManager::UserData();
  EXPECT_EQ(me.Wallet->MoneyAmount, 3000);
  EXPECT_EQ(me.Live->EnergyAmount, 5);
  EXPECT_EQ(me.GameLevel, 1);
  EXPECT_TRUE(store.HasKey("UserDataJSON"));

  FirstSession(*this).Run();
  if (HasFatalFailure()) return;
  // What the client holds is what the server keeps.
  const std::string before = ProfileJson();
  EXPECT_EQ(before, Converter::Write(StoredProfile()));

  // A new process: a new engine, a new store connection over the same folder, the caches of
  // the run empty again.
  Restart();
  LoadConfiguration();
  Login();
  EXPECT_EQ(ProfileJson(), before);
  EXPECT_TRUE(server.BackupKeys().empty());
}

// The same session over a socket: the client in server mode Test, the rules behind HTTP.
class HttpEndToEndTest : public EndToEndTest {
 protected:
  void SetUp() override {
    EndToEndTest::SetUp();
    // The rules server and the client share this process's configuration cache: it is filled
    // once, before any traffic.
    LoadConfiguration();
    WarmConfiguration();
    build.serverMode = ServerMode::Test;
    ServerServices::emulator = nullptr;
    rules = std::make_unique<RulesTestServer>();
    rules->AllowCheats(true);
    ASSERT_TRUE(NetworkHelper::SetHost(rules->BaseUrl()));
    net->transferTimeoutSeconds = 5;
  }
  void TearDown() override {
    engine::Http::CancelAll();
    rules.reset();
    NetworkHelper::host.clear();
    EndToEndTest::TearDown();
  }
  UserData StoredProfile() override { return rules->Profile(device.id).value_or(UserData{}); }
  std::unique_ptr<RulesTestServer> rules;
};

TEST_F(HttpEndToEndTest, NewPlayerFirstSessionOverHttp) {
  Login();
  UserData& me = UserDataManager::UserData();
  EXPECT_EQ(me.Wallet->MoneyAmount, 3000);
  EXPECT_NE(me.Id, 0);
  ASSERT_TRUE(me.UserHash);

  FirstSession(*this).Run();
  if (HasFatalFailure()) return;
  std::optional<UserData> kept = rules->Profile(device.id);
  ASSERT_TRUE(kept);
  EXPECT_EQ(ProfileJson(), Converter::Write(*kept));
  // Every request carried the session, and only one was ever on the wire.
  EXPECT_EQ(rules->StaleSessions(), 0);
  EXPECT_EQ(rules->Peer().MaxInFlight(), 1);
  auto levelFiles = rules->Peer().JournalFor("load_xml");
  ASSERT_EQ(levelFiles.size(), 1u);
  EXPECT_EQ(levelFiles[0].FieldValue("file_name"), "Levels/Main/Lvl_0001");
}

TEST_F(HttpEndToEndTest, ASecondLoginOfTheSameIdMakesTheFirstClientStale) {
  Login();
  const int coins = UserDataManager::UserData().Wallet->MoneyAmount;

  // The same player signs in on another device.
  httplib::Client other("127.0.0.1", rules->Peer().Http().Port());
  httplib::MultipartFormDataItems form{{"user_id", device.id, "", ""}, {"platform", "PC", "", ""}};
  auto res = other.Post("/Default/login", form);
  ASSERT_TRUE(res);
  APILoginMessage theirs;
  ASSERT_TRUE(Converter::Read(res->body, theirs));
  EXPECT_EQ(theirs.Code, 200);

  // This client's next request meets 405: the quit window, no answer, nothing changed.
  bool answered = false;
  FormData hammer;
  hammer.Set("booster", 0);
  net->Post<APIBuyBoostersMessage>("buy_booster", hammer, [&](const APIBuyBoostersMessage&) { answered = true; });
  ASSERT_TRUE(StepUntilIdle([&] { return !window.shown.empty(); }));
  EXPECT_FALSE(answered);
  EXPECT_EQ(window.shown.back().message, "L:ActiveSessionErrorDesc");
  EXPECT_EQ(rules->StaleSessions(), 1);
  EXPECT_EQ(rules->Profile(device.id)->Wallet->MoneyAmount, coins);
  window.Press();
  EXPECT_EQ(device.quits, 1);
}

TEST_F(HttpEndToEndTest, ATransportFailureIsResentAndAppliedOnce) {
  Login();
  const int coins = UserDataManager::UserData().Wallet->MoneyAmount;
  rules->FailNext("buy_booster", ScriptedAnswer::Status(503));
  FormData hammer;
  hammer.Set("booster", static_cast<int>(BoosterType::Hammer));
  auto bought = Post<APIBuyBoostersMessage>("buy_booster", hammer);
  EXPECT_EQ(bought.Code, 200);
  EXPECT_EQ(rules->Peer().JournalFor("buy_booster").size(), 2u);
  std::optional<UserData> kept = rules->Profile(device.id);
  EXPECT_EQ(kept->Wallet->MoneyAmount, coins - 1900);
  EXPECT_EQ(kept->Boosters->HammerBooster, 6);
  EXPECT_EQ(bought.UserWallet->MoneyAmount, coins - 1900);
}

TEST_F(HttpEndToEndTest, AnAnswerLostAfterTheRulesRanIsNotAppliedTwice) {
  Login();
  const int coins = UserDataManager::UserData().Wallet->MoneyAmount;
  FormData hammer;
  hammer.Set("booster", static_cast<int>(BoosterType::Hammer));
  rules->LoseAnswerOfNext("buy_booster");
  auto bought = Post<APIBuyBoostersMessage>("buy_booster", hammer);
  EXPECT_EQ(bought.Code, 200);
  EXPECT_EQ(rules->Peer().JournalFor("buy_booster").size(), 2u);
  EXPECT_EQ(rules->RepeatsAnswered(), 1);
  std::optional<UserData> kept = rules->Profile(device.id);
  EXPECT_EQ(kept->Wallet->MoneyAmount, coins - 1900) << "charged once";
  EXPECT_EQ(kept->Boosters->HammerBooster, 6);
  EXPECT_EQ(bought.UserWallet->MoneyAmount, coins - 1900);

  // A lost login answer: the resend gets the same session, so the client is not made stale.
  rules->LoseAnswerOfNext("login");
  Login();
  // What is left pays for a pack, not for a second hammer (a purchase the wallet cannot pay is
  // refused).
  FormData pack;
  pack.Set("start_bonus_index", 0);
  auto again = Post<APIBuyBoostersMessage>("buy_start_bonus", pack);
  EXPECT_EQ(again.Code, 200);
  EXPECT_EQ(rules->StaleSessions(), 0);
  EXPECT_EQ(rules->Profile(device.id)->Wallet->MoneyAmount, coins - 1900 - 900) << "a new request is applied";
}

}  // namespace
}  // namespace inprocess_test
