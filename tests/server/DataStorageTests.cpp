/*
 * Checks how DataStorage and the start-up loaders fetch, cache and re-read XML files, using a
 * scripted local server, a real key-value store and a temporary folder. The fixture connects the
 * three before each test. A test then arranges a stored version and a cached file, starts a load,
 * steps frames until a callback runs, and compares the text, the request count, the store and the
 * disk. A file's version is stored under its name plus "Version", while its text lies in the
 * persistent folder. The loaders and version holders keep static state, so tests that touch it
 * clear it themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "client/DataLoaders.h"
#include "client/DataStorage.h"
#include "client/ServerParametersLoader.h"
#include "engine/core/GameObject.h"
#include "client/ServerParameters.h"
#include "support/GameTestServer.h"
#include "tests/server/ServerFakes.h"

namespace {

namespace fs = std::filesystem;

const char* kMoves = R"(<?xml version="1.0" encoding="utf-8"?><Moves><Moves Id="1" Moves="20" /></Moves>)";

// The XML travels as a JSON string, so dump() escapes its quotes. Even XML that is cut short still
// makes a readable answer, which lets a test fail the XML check alone.
std::string XmlAnswer(const std::string& xml) {
  Json j = {{"Code", 200}, {"Content", xml}};
  return j.dump();
}

// Each step gets a game object of its own, so destroying one leaves the others alone.
template <class T>
T* AddStep() {
  return engine::GameObject::Create("Step")->AddComponent<T>();
}

class DataStorageTest : public ServerClientTest {
 protected:
  void SetUp() override {
    ServerClientTest::SetUp();
    // The random suffix keeps test processes that run side by side out of each other's folder.
    folder = fs::temp_directory_path() / ("match3-data-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    engine::Paths::SetPersistentDataPath(folder.string());
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(store.Open((folder / "prefs.sqlite").string()));
    ServerServices::store = &store;
    ASSERT_TRUE(NetworkHelper::SetHost(server.BaseUrl()));
    server.SetDefault("load_xml", ScriptedAnswer::Json(XmlAnswer(kMoves)));
  }
  void TearDown() override {
    // The store's database file lies inside the folder, so it is closed before the folder is
    // deleted; some platforms refuse to delete an open file.
    store.Close();
    ServerClientTest::TearDown();
    fs::remove_all(folder);
  }

  // Loads and waits for the text or the error.
  std::string Load(const std::string& name, int version, std::string* error = nullptr) {
    // The callbacks write into these locals by reference, so the wait below has to outlast the
    // request. On an error the text stays empty, which is what callers compare with "".
    std::string text, err;
    bool done = false;
    DataStorage::LoadXML(
        name, version,
        [&](const std::string& t) {
          text = t;
          done = true;
        },
        [&](const std::string& e) {
          err = e;
          done = true;
        });
    // ASSERT_TRUE returns without a value, so it can't be used in a function that returns a
    // string.
    EXPECT_TRUE(StepUntil([&] { return done; }));
    if (error) *error = err;
    return text;
  }

  fs::path folder;
  engine::KeyValueStore store;
  GameTestServer server;
};

TEST_F(DataStorageTest, VersionRules) {
  struct Case {
    // No value means that neither a version nor a cached file exists before the load.
    std::optional<int> stored;
    int server;
    bool fetched;
    std::optional<int> storedAfter;
  } cases[] = {
      {7, 7, false, 7},
      {7, 8, true, 8},
      {7, -1, true, 7},  // -1: fetched every time, nothing written
      {std::nullopt, 0, true, 0},
      {std::nullopt, -1, true, std::nullopt},
  };
  for (const auto& c : cases) {
    // Both the version and the file must go, or one case would decide the next one's result.
    store.DeleteAll();
    fs::remove(DataStorage::CachePath("movesData"));
    if (c.stored) {
      store.SetInt("movesDataVersion", *c.stored);
      // The cached text has Id 9 and the server's has Id 1, so the text alone shows which source
      // answered.
      ASSERT_TRUE(engine::Paths::WriteFileAtomic(DataStorage::CachePath("movesData"), "<Moves><Moves Id=\"9\" /></Moves>"));
    }
    size_t before = server.RequestCount();
    std::string text = Load("movesData", c.server);
    EXPECT_EQ(server.RequestCount() - before, c.fetched ? 1u : 0u) << c.server;
    EXPECT_EQ(text, c.fetched ? kMoves : "<Moves><Moves Id=\"9\" /></Moves>");
    // No case stores -100, so a missing key can't pass for the expected version.
    if (c.storedAfter)
      EXPECT_EQ(store.GetInt("movesDataVersion", -100), *c.storedAfter);
    else
      EXPECT_FALSE(store.HasKey("movesDataVersion"));
    if (c.fetched && c.server != -1) { EXPECT_EQ(engine::Paths::ReadTextFile(DataStorage::CachePath("movesData")), kMoves); }
  }
  // The last fetch came from the case with server version -1, yet the form carries the game
  // version.
  auto fetch = server.JournalFor("load_xml").back();
  EXPECT_EQ(fetch.FieldValue("file_name"), "movesData");
  EXPECT_EQ(fetch.FieldValue("version"), build.gameVersion);  // the game version, not the file's
}

TEST_F(DataStorageTest, ACachedFileCutShortOrMissingIsFetchedAgain) {
  // The stored and the requested version are both 3, so only the state of the file can cause the
  // request. Null stands for a missing file.
  for (const char* cached : std::initializer_list<const char*>{"<Moves><Moves Id=\"1\" Mo", nullptr}) {
    store.SetInt("movesDataVersion", 3);
    if (cached)
      ASSERT_TRUE(engine::Paths::WriteFileAtomic(DataStorage::CachePath("movesData"), cached));
    else
      fs::remove(DataStorage::CachePath("movesData"));
    size_t before = server.RequestCount();
    engine::LogCapture log(false);
    EXPECT_EQ(Load("movesData", 3), kMoves);
    EXPECT_EQ(server.RequestCount() - before, 1u);
    EXPECT_TRUE(log.Contains("fetching it again"));
    EXPECT_EQ(engine::Paths::ReadTextFile(DataStorage::CachePath("movesData")), kMoves);
  }
}

TEST_F(DataStorageTest, AnswersThatAreNoFileAreNeverCached) {
  std::pair<ScriptedAnswer, const char*> cases[] = {
      {ScriptedAnswer::Code(505), "Bad request (505)"},
      {ScriptedAnswer::Json(R"({"Code":200})"), "no content"},
      {ScriptedAnswer::Json(XmlAnswer("<Moves><Moves")), "not XML"},
  };
  for (auto& [answer, expected] : cases) {
    // The scripted answer is used up by one request; after that the default answer, a good file,
    // is served again.
    server.Script("load_xml", {answer});
    std::string error;
    EXPECT_EQ(Load("movesData", 4, &error), "");
    EXPECT_NE(error.find(expected), std::string::npos) << error;
    EXPECT_FALSE(store.HasKey("movesDataVersion"));
    EXPECT_FALSE(fs::exists(DataStorage::CachePath("movesData")));
  }
  // Without an error handler the info window offers "Repeat", which asks again.
  server.Script("load_xml", {ScriptedAnswer::Code(505)});
  std::string text;
  DataStorage::LoadXML("movesData", 4, [&](const std::string& t) { text = t; });
  ASSERT_TRUE(StepUntil([&] { return !window.shown.empty(); }));
  EXPECT_EQ(window.shown[0].button, "L:Repeat");
  // The scripted 505 is spent, so the repeated request gets the good file and version 4 is stored.
  window.Press();
  ASSERT_TRUE(StepUntil([&] { return !text.empty(); }));
  EXPECT_EQ(store.GetInt("movesDataVersion", -1), 4);
}

TEST_F(DataStorageTest, NamesFromOutsideNeverLeaveTheCacheFolder) {
  // Accepted names are folder parts joined by single slashes. Parent steps, a leading or trailing
  // slash, an empty part, a dot, a backslash, a space and the empty name are all refused.
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {{"Levels/Main/Lvl_0001", true}, {"Levels/Chest/Chest_01_03", true}, {"eventsData", true},
               {"../evil", false},            {"/etc/passwd", false},            {"Levels//x", false},
               {"a/./b", false},              {"a\\b", false},                   {"", false},
               {"Levels/", false},            {"x.xml", false},                  {"a b", false}};
  for (const auto& c : cases) EXPECT_EQ(DataStorage::IsSafeFileName(c.name), c.safe) << c.name;

  // An unsafe name is still fetched, but nothing is read or written for it.
  server.SetDefault("load_xml", ScriptedAnswer::Json(XmlAnswer("<Field />")));
  EXPECT_EQ(Load("../../escaped", 5), "<Field />");
  // One level up and two levels up are both checked, since the name climbs two folders.
  EXPECT_FALSE(fs::exists(folder.parent_path() / "escaped.xml"));
  EXPECT_FALSE(fs::exists(folder / ".." / ".." / "escaped.xml"));
  EXPECT_FALSE(store.HasKey("../../escapedVersion"));
  EXPECT_FALSE(DataStorage::SaveXML("<x/>", "../x"));

  // A level name with folders is cached in sub-folders of the persistent folder.
  EXPECT_EQ(Load("Levels/Main/Lvl_0002", 5), "<Field />");
  EXPECT_TRUE(fs::exists(folder / "Levels/Main/Lvl_0002.xml"));
}

TEST_F(DataStorageTest, ServerModeNoneReadsTheShippedFilesAtOnce) {
  build.serverMode = ServerMode::None;
  std::string text;
  DataStorage::LoadXML("movesData", 123, [&](const std::string& t) { text = t; });
  EXPECT_NE(text.find("<Moves"), std::string::npos);  // before LoadXML returned
  EXPECT_EQ(server.RequestCount(), 0u);
  EXPECT_FALSE(store.HasKey("movesDataVersion"));

  std::string error;
  EXPECT_EQ(Load("noSuchFile", 0, &error), "");
  EXPECT_NE(error.find("doesn't exist"), std::string::npos) << error;
  // With a server an unsafe name is still fetched, but here it would have to be read from disk, so
  // it ends in an error.
  EXPECT_EQ(Load("../content", 0, &error), "");
  EXPECT_NE(error.find("refused"), std::string::npos) << error;
}

TEST_F(DataStorageTest, LoadersFillTheCacheAndKeepOrRenewTheirRecords) {
  build.serverMode = ServerMode::None;
  // Both caches are static; clearing them makes the count of 12 below start from nothing.
  XMLUtil::xmlCache.clear();
  MovesDataLoader::Forget();
  // Each loader is a start-up step of its own, as the launcher scene places them.
  std::vector<DataLoader*> loaders = {
      AddStep<EventsDataLoader>(),     AddStep<MoneyEventsDataLoader>(),    AddStep<EventsBotsDataLoader>(),
      AddStep<MovesDataLoader>(),      AddStep<SeasonPassDataLoader>(),     AddStep<BuildingsPriceDataLoader>(),
      AddStep<DailyBonusDataLoader>(), AddStep<BankDataLoader>(),           AddStep<ChestsDataLoader>(),
      AddStep<FortuneWheelDataLoader>(), AddStep<OffersDataLoader>(),       AddStep<SpecialOfferDataLoader>()};
  bool storeConnected = false;
  // The hook captures a local by reference, so it is taken off again before the test ends.
  BankDataLoader::connectStore = [&] { storeConnected = true; };
  for (DataLoader* l : loaders) {
    l->Load();
    EXPECT_TRUE(l->isDone) << l->fileName();  // mode None: done within Load
    EXPECT_FLOAT_EQ(l->progress, 1.0f);
    EXPECT_TRUE(XMLUtil::ExistInCache(l->fileName())) << l->fileName();
  }
  BankDataLoader::connectStore = nullptr;
  EXPECT_TRUE(storeConnected);
  // Twelve loaders give twelve entries only if no two of them share a file name.
  EXPECT_EQ(XMLUtil::xmlCache.size(), 12u);
  EXPECT_FALSE(EventsDataLoader::EventsData().events.empty());
  EXPECT_EQ(&MovesDataLoader::MovesData(), &MovesDataLoader::MovesData());  // kept
  EXPECT_TRUE(BankDataLoader::BankDataExist());
  ::BankData a = BankDataLoader::BankData();
  a.items.clear();
  EXPECT_FALSE(BankDataLoader::BankData().items.empty());  // a new record each time

  XMLUtil::AddToCache("movesData", "<Moves />");
  EXPECT_FALSE(MovesDataLoader::MovesData().moves.empty());  // still the kept record
  bool reloaded = false;
  // The reload reads the shipped file again, so the moves are there although the cached text was
  // just replaced by an empty list.
  MovesDataLoader::ReloadMovesDataXML([&] { reloaded = true; });
  EXPECT_TRUE(reloaded);
  EXPECT_FALSE(MovesDataLoader::MovesData().moves.empty());
  MovesDataLoader::Forget();
}

TEST_F(DataStorageTest, AStepDestroyedWhileItsRequestIsOnTheWayIsNotTold) {
  XMLUtil::xmlCache.clear();
  MovesDataLoader::Forget();
  server.Script("load_xml", {ScriptedAnswer::Hold(XmlAnswer(kMoves))});
  server.Script("load_server_parameters",
                {ScriptedAnswer::Hold(R"({"Code":200,"Content":{"MaxMetaLevel":4,"XMLVersion":3}})")});
  auto* moves = AddStep<MovesDataLoader>();
  auto* parameters = AddStep<ServerParametersLoader>();
  moves->Load();
  parameters->Load();
  // One request is held at the server while the other still waits in the queue, so both steps die
  // with their answers outstanding.
  ASSERT_TRUE(StepUntil([&] { return server.HeldNow() == 1; }));
  engine::Destroy(moves->gameObject());
  engine::Destroy(parameters->gameObject());
  Step(2);  // their memory is gone now
  server.Release(-1);
  ASSERT_TRUE(StepUntil([&] { return net->requestsQueue.empty(); }));
  // What was asked for still arrived; nobody was told.
  EXPECT_TRUE(XMLUtil::ExistInCache("movesData"));
  EXPECT_EQ(ServerParametersLoader::MaxMetaLevel, 4);
  EXPECT_EQ(XMLVersions::Version, 3);
  // These are statics; later tests should find them at zero.
  XMLVersions::Version = 0;
  ServerParametersLoader::MaxMetaLevel = 0;
  MovesDataLoader::Forget();
}

TEST(BundleVersions, UnknownNamesAreVersionZero) {
  BundleVersions::bundlesVersions = {{"location1", 4}};
  EXPECT_EQ(BundleVersions::GetBundlesVersion("location1"), 4);
  EXPECT_EQ(BundleVersions::GetBundlesVersion("location2"), 0);
  ServerParameters p;
  ASSERT_TRUE(Converter::Read(R"({"MaxMetaLevel":3,"XMLVersion":-1,"AssetBundlesVersions":{"chip":2}})", p));
  EXPECT_EQ(p.XMLVersion, -1);
  EXPECT_EQ(p.AssetBundlesVersions.at("chip"), 2);
  BundleVersions::bundlesVersions.clear();
}

}  // namespace
