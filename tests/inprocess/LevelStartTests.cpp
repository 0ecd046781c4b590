// Level files and the level start.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "client/LevelStartRequestManager.h"
#include "client/DataStorage.h"
#include "client/LevelsDataManager.h"
#include "support/GameTestServer.h"
#include "tests/inprocess/InProcessFixture.h"

namespace inprocess_test {
namespace {

// A numeric id is filled with zeros to four digits, so 7 becomes 0007, and a longer one such as
// 12345 is kept whole rather than cut. An id that starts with Chest_ is used as it is, in the
// Chest folder.
TEST(LevelsDataManagerTest, FileNamesOfLevelIds) {
  struct Case {
    const char* id;
    const char* file;
  } cases[] = {
      {"7", "Levels/Main/Lvl_0007"},
      {"12", "Levels/Main/Lvl_0012"},
      {"1234", "Levels/Main/Lvl_1234"},
      {"12345", "Levels/Main/Lvl_12345"},
      {"Chest_02_10", "Levels/Chest/Chest_02_10"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelsDataManager::GetLevelFileName(c.id), c.file) << c.id;
}

TEST(LevelsDataManagerTest, MovesFromTheMainListThenTheChestListElseFifty) {
  MovesData moves;
  // Repeated ids make the search order visible: "3" gives 31 and not the later 99, and Chest_01_01
  // gives the main list's 17 although the chest list says 12. Chest_01_02 is found in the chest
  // list alone (14), and "4" in neither, hence 50.
  moves.moves = {{"3", 31, 0}, {"Chest_01_01", 17, 1}, {"3", 99, 1}};
  moves.chestMoves = {{"Chest_01_01", 12, 0}, {"Chest_01_02", 14, 1}};
  EXPECT_EQ(LevelsDataManager::GetMovesAmount("3", moves), 31);
  EXPECT_EQ(LevelsDataManager::GetMovesAmount("Chest_01_01", moves), 17);
  EXPECT_EQ(LevelsDataManager::GetMovesAmount("Chest_01_02", moves), 14);
  EXPECT_EQ(LevelsDataManager::GetMovesAmount("4", moves), 50);
}

// Here the in-process server answers within the call, so the tests look at the result right after
// LevelStartRequest() without stepping frames.
class LevelStartTest : public InProcessTest {
 public:
  void SetUp() override {
    InProcessTest::SetUp();
    LoadConfiguration();
    Login();
    starter = engine::GameObject::Create("Play")->AddComponent<LevelStartRequestManager>();
  }
  LevelStartRequestManager* starter = nullptr;
};

TEST_F(LevelStartTest, ARefusedStartShowsTheCodeAndAllowsANewPress) {
  // A start without lives is refused in release builds; a developer build would let it through.
  build.buildMode = BuildMode::RELEASE;
  // Only the server's profile loses its lives. The client's copy still has them, so the request is
  // sent and the refusal comes from the server.
  UserData kept = StoredProfile();
  kept.Live->EnergyAmount = 0;
  server.Save(kept);
  const std::string before = server.StoredText();
  starter->LevelStartRequest();
  EXPECT_FALSE(starter->startRequestInProcess);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].header, "L:Error");
  EXPECT_EQ(window.shown[0].message, APIMessageCodes::GetCodeMessage(502));
  EXPECT_TRUE(curtain.loaded.empty());
  // The stored text is compared whole: a refused start must not write anything, not even a refill
  // timer.
  EXPECT_EQ(server.StoredText(), before);
}

TEST_F(LevelStartTest, AMissingLevelFileShowsAnErrorAndAllowsANewPress) {
  UserData kept = StoredProfile();
  kept.GameLevel = 9999;  // no such file
  server.Save(kept);
  // The client's copy is set to the same level as the store, so both sides mean the same missing
  // file.
  UserDataManager::UserData().GameLevel = 9999;
  starter->LevelStartRequest();
  EXPECT_FALSE(starter->startRequestInProcess);
  ASSERT_EQ(window.shown.size(), 1u);
  // The message names the file that was looked for, which tells this error apart from a refusal by
  // code.
  EXPECT_NE(window.shown[0].message.find("Lvl_9999"), std::string::npos);
  EXPECT_TRUE(curtain.loaded.empty());
  EXPECT_FALSE(level.level);
}

TEST_F(LevelStartTest, TheLevelRecordTakesMovesAndHardnessFromTheMovesFile) {
  UserData kept = StoredProfile();
  kept.GameLevel = 10;  // hard in the moves file
  server.Save(kept);
  UserDataManager::UserData().GameLevel = 10;
  // The try count is the client's own and has to reach the analytics event unchanged.
  level.tries = 3;
  starter->LevelStartRequest();
  ASSERT_TRUE(level.level);
  EXPECT_EQ(level.level->levelGoals.movesCount, 32);  // movesData.xml: <Moves Id="10" Moves="32" Hard="1" />
  EXPECT_TRUE(level.level->levelGoals.hard);
  ASSERT_EQ(analytics.levelStarts.size(), 1u);
  EXPECT_EQ(analytics.levelStarts[0].levelId, 10);
  EXPECT_EQ(analytics.levelStarts[0].tryCount, 3);
  EXPECT_EQ(analytics.levelStarts[0].platform, "PC");
}

// Over a socket, so the first answer is still on its way when the second press comes.
class LevelStartOverHttpTest : public InProcessTest {
 public:
  void SetUp() override {
    InProcessTest::SetUp();
    LoadConfiguration();
    Login();
    // This mode together with the host sends the requests to the peer over HTTP instead of to the
    // in-process server.
    build.serverMode = ServerMode::Test;
    ASSERT_TRUE(NetworkHelper::SetHost(peer.BaseUrl()));
    starter = engine::GameObject::Create("Play")->AddComponent<LevelStartRequestManager>();
  }
  void TearDown() override {
    // Requests still under way are cancelled before the base takes the scene down, so no answer
    // reaches a component that is gone. The host is static and would otherwise send later tests to
    // this peer.
    engine::Http::CancelAll();
    NetworkHelper::host.clear();
    InProcessTest::TearDown();
  }
  GameTestServer peer;
  LevelStartRequestManager* starter = nullptr;
};

TEST_F(LevelStartOverHttpTest, TwoQuickPressesSendOneLevelStart) {
  peer.Script("level_start", {ScriptedAnswer::Code(200)});
  std::string level1 = *engine::Paths::ReadTextFile(DataStorage::AppDataXmlPath("Levels/Main/Lvl_0001"));
  APIMessage file;
  file.Code = 200;
  // The level's XML travels as a JSON string inside the message, the form load_xml answers in.
  file.Content = Json(level1);
  peer.Script("load_xml", {ScriptedAnswer::Json(Converter::Write(file))});
  starter->LevelStartRequest();
  // No frame is stepped between the presses, so startRequestInProcess is still set and the second
  // press is dropped.
  starter->LevelStartRequest();
  EXPECT_TRUE(starter->startRequestInProcess);
  // The scene load is the last step of a start, so by then both requests have been answered and
  // the journal can be counted.
  ASSERT_TRUE(StepUntilIdle([&] { return !curtain.loaded.empty(); }));
  EXPECT_EQ(peer.JournalFor("level_start").size(), 1u);
  // The level file is fetched from the server every time, never from the device cache.
  ASSERT_EQ(peer.JournalFor("load_xml").size(), 1u);
  EXPECT_FALSE(engine::Paths::FileExists(DataStorage::CachePath("Levels/Main/Lvl_0001")));
  EXPECT_FALSE(starter->startRequestInProcess);
}

TEST_F(LevelStartOverHttpTest, ALevelFileThatIsNotALevelShowsAnError) {
  peer.Script("level_start", {ScriptedAnswer::Code(200)});
  APIMessage file;
  file.Code = 200;
  // Well-formed XML with a value that is not a boolean: the failure comes from reading the level,
  // after both requests have succeeded.
  file.Content = Json("<Field><Line><Cell exist=\"maybe\"/></Line></Field>");
  peer.Script("load_xml", {ScriptedAnswer::Json(Converter::Write(file))});
  starter->LevelStartRequest();
  ASSERT_TRUE(StepUntilIdle([&] { return !window.shown.empty(); }));
  EXPECT_FALSE(starter->startRequestInProcess);
  EXPECT_TRUE(curtain.loaded.empty());
}

}  // namespace
}  // namespace inprocess_test
