/*
 * Checks how NetworkHelper queues, sends, resends and answers requests, mostly against a scripted
 * local HTTP server. A test scripts answers per endpoint, posts with a callback, and steps frames
 * until the callback or an info window appears; the server's journal then shows what really went
 * over the wire. Posts leave one at a time in call order, and a failed one keeps its place until
 * it is answered, while image downloads go round the queue. In server mode None an in-process
 * emulator answers instead, inside Post when the queue is empty. Several tests also read the
 * captured log, to prove that failures are reported without session or device values.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <sys/resource.h>

#include <set>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/io/Log.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "client/NetworkHelper.h"
#include "support/GameTestServer.h"
#include "tests/server/ServerFakes.h"

namespace {

// Fields gives the reader the JSON key that belongs to the member.
struct Launch {
  std::string AssetBundlesUrl;
  template <class V>
  void Fields(V& v) {
    v("AssetBundlesUrl", AssetBundlesUrl);
  }
};

// A GET record whose reader tells null from an object.
struct MaybeLaunch {
  bool isNull = false;
  std::string url;
};
}  // namespace

// A specialization has to stand in the namespace of its template, so the unnamed namespace is
// closed before it and opened again after it.
template <>
struct JsonCodec<MaybeLaunch> {
  static void Read(const Json& j, MaybeLaunch& out, const std::string&) {
    // Keeping null apart from an object lets a test tell an empty body from "{}", which would both
    // leave the url empty.
    out.isNull = j.is_null();
    if (j.is_object() && j.contains("AssetBundlesUrl")) out.url = j["AssetBundlesUrl"].get<std::string>();
  }
  // The record is only received in these tests, so writing gives a plain null.
  static Json Write(const MaybeLaunch&) { return Json(); }
};

namespace {

class NetworkHelperTest : public ServerClientTest {
 protected:
  void SetUp() override {
    ServerClientTest::SetUp();
    // The address comes from this fixture's own server, so it has to be set again for every test.
    ASSERT_TRUE(NetworkHelper::SetHost(server.BaseUrl()));
  }
  GameTestServer server;
};

TEST_F(NetworkHelperTest, KeepsCallOrderWithOneRequestOnTheWire) {
  // Held answers wait for Release, so the test decides when each request ends and can look at the
  // queue in between.
  for (const char* e : {"e1", "e2", "e3", "e4", "e5"}) server.Script(e, {ScriptedAnswer::Hold()});
  std::vector<std::string> order;
  // Several callers, some posting from inside another's callback.
  net->Post<APIMessage>("e1", [&](const APIMessage&) {
    order.push_back("e1");
    net->Post<APIMessage>("e5", [&](const APIMessage&) { order.push_back("e5"); });
  });
  // These three are queued before e1 is answered, so e5, posted from e1's callback, has to come
  // after them.
  net->Post<APIMessage>("e2", [&](const APIMessage&) { order.push_back("e2"); });
  net->Post<APIMessage>("e3", [&](const APIMessage&) { order.push_back("e3"); });
  net->Post<APIMessage>("e4", [&](const APIMessage&) { order.push_back("e4"); });
  EXPECT_TRUE(order.empty());  // never answered inside Post outside mode None

  for (int n = 1; n <= 5; ++n) {
    // In round n the server has seen n requests and holds exactly one, the newest. In round 3, for
    // example, e1 and e2 are answered and e3 is held.
    ASSERT_TRUE(StepUntil([&] { return server.RequestCount() >= static_cast<size_t>(n) && server.HeldNow() == 1; }));
    for (int i = 0; i < 30; ++i) Frame();  // plenty of frames: nothing else may leave while one is held
    EXPECT_EQ(server.RequestCount(), static_cast<size_t>(n));
    EXPECT_EQ(net->TransfersInFlight(), 1);
    server.Release(1);
    ASSERT_TRUE(StepUntil([&] { return order.size() == static_cast<size_t>(n); }));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"e1", "e2", "e3", "e4", "e5"}));
  auto journal = server.Journal();
  ASSERT_EQ(journal.size(), 5u);
  // The order of arrival at the server must match the order of the callbacks, not just the final
  // list.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(GameTestServer::EndpointOf(journal[i].path), order[i]);
  EXPECT_EQ(server.MaxInFlight(), 1);
  EXPECT_TRUE(net->requestsQueue.empty());
}

TEST_F(NetworkHelperTest, ElevenAttemptsThenRepeatWindowThenOneResendPerClick) {
  server.SetDefault("login", ScriptedAnswer::Status(503));
  int answers = 0;
  net->Post<APILoginMessage>(std::string(APIPaths::LOGIN), [&](const APILoginMessage& a) {
    ++answers;
    EXPECT_EQ(a.Code, 200);
  });
  // The pauses are measured in unscaled time, the engine's clock that ignores the time scale.
  double start = engine::Time::UnscaledTime();
  bool iconSeen = false;
  ASSERT_TRUE(StepUntil([&] {
    // The icon is gone once the window is up, so it has to be watched for during the wait.
    iconSeen |= net->NoSignalIconShown();
    return !window.shown.empty();
  }));
  double waited = engine::Time::UnscaledTime() - start;
  // The first attempt and ten resends make 11, with one pause before each resend.
  EXPECT_EQ(server.RequestCount(), 11u);
  EXPECT_NEAR(waited, 55.0, 1.0);  // 1 + 2 + ... + 10 s of pauses
  EXPECT_TRUE(iconSeen);
  EXPECT_FALSE(net->NoSignalIconShown());
  EXPECT_EQ(window.shown[0].header, "L:Error");
  EXPECT_EQ(window.shown[0].button, "L:Repeat");
  EXPECT_NE(window.shown[0].message.find("503"), std::string::npos) << window.shown[0].message;

  // Each press waits 10 s and tries once more.
  Step(60 * 30);
  EXPECT_EQ(server.RequestCount(), 11u);
  window.Press();
  // Nine seconds is still inside the ten-second wait, so the count must not have moved.
  Step(60 * 9);
  EXPECT_EQ(server.RequestCount(), 11u);
  // The single attempt fails on the same 503 and opens a second window, without another round of
  // eleven.
  ASSERT_TRUE(StepUntil([&] { return window.shown.size() == 2; }));
  EXPECT_EQ(server.RequestCount(), 12u);
  server.SetDefault("login", ScriptedAnswer::Code(200));
  window.Press();
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
  // Two more seconds would show a late duplicate answer or an extra resend. The total is 11 + 1 +
  // 1 = 13.
  Step(120);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(server.RequestCount(), 13u);
  EXPECT_EQ(window.shown.size(), 2u);
  EXPECT_TRUE(net->requestsQueue.empty());
}

TEST_F(NetworkHelperTest, UnreachableServerShowsTheLocalizedReason) {
  std::string deadUrl;
  {
    // The server stops at the end of this block, which leaves a well-formed address where nobody
    // listens.
    LocalHttpServer gone;
    deadUrl = gone.BaseUrl();
  }
  ASSERT_TRUE(NetworkHelper::SetHost(deadUrl));
  // The connection fails in both cases; whether the device reports a network decides which text
  // the player sees.
  struct Case {
    bool reachable;
    const char* message;
  } cases[] = {{true, "L:technical_work"}, {false, "L:InternetTrouble"}};
  for (const auto& c : cases) {
    window.shown.clear();
    device.reachable = c.reachable;
    net->Post<APIMessage>("login", nullptr);
    ASSERT_TRUE(StepUntil([&] { return !window.shown.empty(); }));
    EXPECT_EQ(window.shown[0].message, c.message);
    // The unanswered request would stay at the head of this helper's queue, so each case gets a
    // new helper. The step lets the destruction take place before the next one is created.
    engine::Destroy(net->gameObject());
    Step();
    net = NetworkHelper::Create();
  }
}

TEST_F(NetworkHelperTest, Code405ShowsTheQuitWindowAndBlocksLaterRequests) {
  server.Script("level_start", {ScriptedAnswer::Code(405)});
  bool called = false;
  net->Post<APIStartLevelMessage>("level_start", [&](const APIStartLevelMessage&) { called = true; });
  net->Post<APIMessage>("build", [&](const APIMessage&) { called = true; });
  ASSERT_TRUE(StepUntil([&] { return !window.shown.empty(); }));
  // Two minutes is longer than all the resend pauses together (55 s), so a resend would have shown
  // up.
  Step(60 * 120);
  EXPECT_FALSE(called);
  // The "build" request never left: the refused request keeps its place at the head and blocks
  // what follows.
  EXPECT_EQ(server.RequestCount(), 1u);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].header, "L:Error");
  EXPECT_EQ(window.shown[0].message, "L:ActiveSessionErrorDesc");
  EXPECT_EQ(window.shown[0].button, "L:Quit");
  window.Press();
  EXPECT_EQ(device.quits, 1);
  // Pressing Quit does not empty the queue; both requests are still in it.
  EXPECT_EQ(net->requestsQueue.size(), 2u);
}

TEST_F(NetworkHelperTest, SendsTheFormWithIdentityFields) {
  // Before login: no "id" nor "userHash"; caller fields named like identity fields are replaced.
  FormData data;
  // The form mixes the kinds of value that are sent differently: booleans, an empty text, an
  // absent value, a name that clashes with an identity field, a fraction and raw bytes.
  data.Set("startBonuses1", true);
  data.Set("startBonuses2", false);
  data.Set("empty", "");
  data.Set("absent", FormValue{});
  data.Set("platform", "mine");
  data.Set("duration", 1.5);
  data.Set("photo", std::vector<uint8_t>{0xFF, 0xD8, 0x01});
  bool done = false;
  net->Post<APIMessage>("level_start", std::move(data), [&](const APIMessage&) { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));

  // The profile appears between the two requests, so only the second can carry "id" and
  // "userHash".
  users.profile.emplace();
  users.profile->Id = 42;
  users.profile->UserHash = "hash-xyz";
  done = false;
  net->Post<APIMessage>("build", FormData{{"buildingIndex", int64_t{2}}}, [&](const APIMessage&) { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));

  auto journal = server.Journal();
  ASSERT_EQ(journal.size(), 2u);
  const RecordedRequest& first = journal[0];
  EXPECT_EQ(first.path, "/Default/level_start");
  std::vector<std::string> names;
  for (auto& f : first.fields) names.push_back(f.name);
  // The fields "empty" and "absent" are left out altogether. The replaced "platform" keeps the
  // caller's position, and the identity fields that are new come at the end.
  EXPECT_EQ(names, (std::vector<std::string>{"startBonuses1", "startBonuses2", "platform", "duration", "photo", "user_id",
                                             "request_id"}));
  EXPECT_EQ(first.FieldValue("startBonuses1"), "True");
  EXPECT_EQ(first.FieldValue("startBonuses2"), "False");
  EXPECT_EQ(first.FieldValue("platform"), "PC");
  EXPECT_EQ(first.FieldValue("duration"), "1.5");
  EXPECT_EQ(first.FieldValue("user_id"), "device-1");
  ASSERT_TRUE(first.Field("photo"));
  // A value made of bytes goes out as a file part, with the field's name as its file name.
  EXPECT_TRUE(first.Field("photo")->IsFile());
  EXPECT_EQ(first.Field("photo")->fileName, "photo");
  EXPECT_EQ(first.Field("photo")->contentType, "image/jpeg");
  EXPECT_EQ(first.Field("photo")->value, std::string("\xFF\xD8\x01", 3));
  EXPECT_FALSE(first.Field("id"));
  EXPECT_FALSE(first.Field("userHash"));

  const RecordedRequest& second = journal[1];
  EXPECT_EQ(second.FieldValue("buildingIndex"), "2");
  EXPECT_EQ(second.FieldValue("userHash"), "hash-xyz");
  EXPECT_EQ(second.FieldValue("id"), "42");
  EXPECT_FALSE(first.FieldValue("request_id").empty());
  // Each request gets an id of its own.
  EXPECT_NE(first.FieldValue("request_id"), second.FieldValue("request_id"));
}

TEST_F(NetworkHelperTest, PlatformModesChooseTheApiPathAndIdentity) {
  users.profile.emplace();  // Id 0 and no hash: neither is sent
  struct Case {
    PlatformMode mode;
    BuildMode buildMode;
    std::string deviceId;
    PlatformIdentity identity;
    std::string path;
    // Only the listed fields are checked, so a case may send others unnoticed.
    std::map<std::string, std::string> fields;  // "" = must be absent
  };
  PlatformIdentity fb;
  fb.facebookLoggedIn = true;
  fb.fbPlayerASID = "asid-1";
  fb.fbPlayerScopedID = "psid-1";
  fb.fbPlayerName = "Ann";
  PlatformIdentity apple;
  apple.appleUserId = "apple-1";
  PlatformIdentity vk;
  vk.vk = {"vk-7", "Vera", ""};
  PlatformIdentity ya;
  ya.ya = {"ya-1", "", "http://a/b.png"};
  ya.yaOldId = "old-1";
  // On PC the device id "n/a" becomes "123" in a developer build and is left out in a release
  // build. On MOBILE the identity picks the path: a Facebook login gives /FBGemvale and an Apple
  // id gives /Apple. Empty names and avatars are not sent.
  std::vector<Case> cases = {
      {PlatformMode::PC, BuildMode::DEVELOPER, "n/a", {}, "/Default/x", {{"user_id", "123"}, {"platform", "PC"}}},
      {PlatformMode::PC, BuildMode::RELEASE, "n/a", {}, "/Default/x", {{"user_id", ""}, {"id", ""}, {"userHash", ""}}},
      {PlatformMode::MOBILE, BuildMode::RELEASE, "d", fb, "/FBGemvale/x",
       {{"asid", "asid-1"}, {"userName", "Ann"}, {"platform", "ANDROID"}, {"user_id", "d"}}},
      {PlatformMode::MOBILE, BuildMode::RELEASE, "d", apple, "/Apple/x", {{"apple_id", "apple-1"}, {"asid", ""}}},
      {PlatformMode::FB, BuildMode::RELEASE, "d", fb, "/FB/x",
       {{"user_id", "psid-1"}, {"asid", "asid-1"}, {"platform", "FB"}, {"AdCampaignId", ""}}},
      {PlatformMode::VK, BuildMode::RELEASE, "d", vk, "/VK/x", {{"user_id", "vk-7"}, {"userName", "Vera"}, {"avatarUrl", ""}}},
      {PlatformMode::YA, BuildMode::RELEASE, "d", ya, "/YA/x",
       {{"user_id", "ya-1"}, {"oldYaId", "old-1"}, {"avatarUrl", "http://a/b.png"}, {"userName", ""}}},
  };
  // One helper serves all cases while the settings change under it, so path and identity must be
  // worked out for each request and not remembered from the first.
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    build.platformMode = c.mode;
    build.buildMode = c.buildMode;
    device.id = c.deviceId;
    identity.identity = c.identity;
    bool done = false;
    net->Post<APIMessage>("x", [&](const APIMessage&) { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    RecordedRequest r = server.Journal().back();
    EXPECT_EQ(r.path, c.path) << i;
    for (const auto& [name, value] : c.fields) {
      if (value.empty())
        EXPECT_FALSE(r.Field(name)) << i << " " << name;
      else
        EXPECT_EQ(r.FieldValue(name), value) << i << " " << name;
    }
  }
}

TEST_F(NetworkHelperTest, GetSendsNoContentTypeFirstAndJsonpOnResends) {
  // The 500 forces one resend, which is the request expected to carry the other header.
  server.Script("load_launch_configuration",
                {ScriptedAnswer::Status(500), ScriptedAnswer::Json(R"({"AssetBundlesUrl":"https://cdn"})")});
  std::string got;
  net->Get<Launch>(server.BaseUrl() + "/Default/load_launch_configuration", [&](const Launch& l) { got = l.AssetBundlesUrl; });
  ASSERT_TRUE(StepUntil([&] { return !got.empty(); }));
  EXPECT_EQ(got, "https://cdn");
  auto journal = server.Journal();
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].method, "GET");
  EXPECT_FALSE(journal[0].HasHeader("Content-Type"));
  EXPECT_EQ(journal[1].Header("Content-Type"), "application/jsonp");
  // A GET carries no form, so no identity fields either.
  EXPECT_TRUE(journal[0].fields.empty());
}

TEST_F(NetworkHelperTest, AGetBodyThatIsEmptyOrNullReachesTheReaderAsNullOnce) {
  struct Case {
    const char* body;
    bool isNull;
  };
  // Blank bodies count as null. "{}" is an object without the key, so it is not null although its
  // url stays empty too.
  for (const Case& c : {Case{"", true}, Case{" \r\n", true}, Case{"null", true}, Case{"{}", false},
                        Case{R"({"AssetBundlesUrl":"https://cdn"})", false}}) {
    server.Script("load_launch_configuration", {ScriptedAnswer::Json(c.body)});
    size_t before = server.Journal().size();
    int calls = 0;
    MaybeLaunch got;
    net->Get<MaybeLaunch>(server.BaseUrl() + "/Default/load_launch_configuration", [&](const MaybeLaunch& l) {
      got = l;
      ++calls;
    });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; })) << "'" << c.body << "'";
    // A few more frames would bring out a second call of the callback.
    Step(3);
    EXPECT_EQ(calls, 1) << c.body;
    EXPECT_EQ(got.isNull, c.isNull) << "'" << c.body << "'";
    // An empty body is a valid answer to a GET; treating it as unreadable would resend it.
    EXPECT_EQ(server.Journal().size(), before + 1) << "not resent: '" << c.body << "'";
  }
}

TEST_F(NetworkHelperTest, TimeOutDropAndBrokenAnswersAreResentAndAnsweredOnce) {
  net->transferTimeoutSeconds = 0.2;
  // The first answer comes after 1.0 s but the transfer gives up after 0.2 s, so the second
  // attempt brings the 200.
  server.Script("a", {ScriptedAnswer::Code(200).After(1.0), ScriptedAnswer::Code(200)});
  // The connection is dropped once. The 201 that follows is handed to the callback unchanged, not
  // treated as a failure.
  server.Script("b", {ScriptedAnswer::Drop(), ScriptedAnswer::Code(201)});
  // Three stages: a body that can't be parsed, JSON whose Code is text instead of a number, and a
  // good answer. The first two are resent, which makes three requests for "c".
  server.Script("c", {ScriptedAnswer::Broken(), ScriptedAnswer::Json(R"({"Code":"two hundred"})"),
                      ScriptedAnswer::Json(R"({"Code":200,"Wallet":{"MoneyAmount":7}})")});
  std::vector<std::string> order;
  int money = 0, codeB = 0;
  engine::LogCapture log(false);
  net->Post<APIMessage>("a", [&](const APIMessage&) { order.push_back("a"); });
  net->Post<APIMessage>("b", [&](const APIMessage& m) {
    order.push_back("b");
    codeB = m.Code;
  });
  net->Post<APILevelCompleteMessage>("c", [&](const APILevelCompleteMessage& m) {
    order.push_back("c");
    money = m.Wallet ? m.Wallet->MoneyAmount : -1;
  });
  ASSERT_TRUE(StepUntil([&] { return order.size() == 3; }));
  Step(60);
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(codeB, 201);
  EXPECT_EQ(money, 7);
  EXPECT_EQ(server.JournalFor("a").size(), 2u);
  EXPECT_EQ(server.JournalFor("b").size(), 2u);
  EXPECT_EQ(server.JournalFor("c").size(), 3u);
  // The log says where reading failed, never what was read.
  EXPECT_TRUE(log.Contains("/c: HTTP 200, unreadable answer (at line 1, column 1)"));
  EXPECT_TRUE(log.Contains("/c: HTTP 200, unreadable answer (not of the answer's shape)"));
  // Both words come from the bodies of the unreadable answers, so finding one would mean that the
  // log quotes what was received.
  EXPECT_FALSE(log.Contains("html"));
  EXPECT_FALSE(log.Contains("two hundred"));
  EXPECT_TRUE(window.shown.empty());
  // Each resend is the same request to the server: the same id every time, another per request.
  std::set<std::string> ids;
  // A set drops duplicates, so a size of 1 means that all three attempts carried the same id.
  for (const auto& r : server.JournalFor("c")) ids.insert(r.FieldValue("request_id"));
  EXPECT_EQ(ids.size(), 1u);
  EXPECT_NE(*ids.begin(), server.JournalFor("b")[0].FieldValue("request_id"));
  EXPECT_EQ(server.JournalFor("b")[0].FieldValue("request_id"), server.JournalFor("b")[1].FieldValue("request_id"));
}

TEST_F(NetworkHelperTest, ACallbackThatThrowsIsLoggedAndTheQueueGoesOn) {
  std::vector<std::string> order;
  engine::LogCapture log(false);
  net->Post<APIMessage>("a", [&](const APIMessage&) {
    order.push_back("a");
    throw std::runtime_error("callback broke");
  });
  net->Post<APIMessage>("b", [&](const APIMessage&) {
    order.push_back("b");
    // A handler for std::exception alone would let this int through.
    throw 42;  // not even an exception class
  });
  net->Post<APIMessage>("c", [&](const APIMessage&) { order.push_back("c"); });
  ASSERT_TRUE(StepUntil([&] { return order.size() == 3; }, 20000));
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(net->requestsQueue.empty());
  EXPECT_TRUE(log.Contains("callback broke"));
  // The answer had already arrived when the callback failed, so the request counts as done and
  // leaves the queue.
  EXPECT_EQ(server.RequestCount(), 3u) << "nothing was resent";
}

TEST_F(NetworkHelperTest, ASessionHashInACutAnswerNeverReachesTheLog) {
  // The first answer breaks off inside the hash, so an error message that quoted its input would
  // give the hash away. The second is whole and ends the wait.
  server.Script("login", {ScriptedAnswer::Json(R"({"Code":200,"Content":{"Id":9,"UserHash":"secret-hash-cut)"),
                          ScriptedAnswer::Json(R"({"Code":200,"Content":{"Id":9,"UserHash":"secret-hash-whole"}})")});
  engine::LogCapture log(false);
  bool done = false;
  net->Post<APILoginMessage>("login", [&](const APILoginMessage&) { done = true; });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  // Without this check the test would also pass if the failure were not logged at all.
  bool positionLogged = false;
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.find("secret-hash"), std::string::npos) << line;
    positionLogged |= line.find("/Default/login: HTTP 200, unreadable answer (at line 1, column") != std::string::npos;
  }
  EXPECT_TRUE(positionLogged);
}

TEST_F(NetworkHelperTest, AnAnswerOverItsCapIsCutOffAndNotFetchedAgainAndAgain) {
  // The filler alone is as long as the cap, so the JSON around it pushes the answer over.
  std::string huge = R"({"Code":200,"Content":")" + std::string(NetworkHelper::kMaxAnswerBytes, 'x') + R"("})";
  server.SetDefault("load_xml", ScriptedAnswer::Json(huge));
  engine::LogCapture log(false);
  int answers = 0;
  net->Post<APIMessage>("load_xml", [&](const APIMessage&) { ++answers; });
  ASSERT_TRUE(StepUntil([&] { return !window.shown.empty(); }, 20000));
  // A 503 is tried eleven times before the window opens, but an oversized answer opens it after
  // one request, so the large download is not repeated unasked.
  EXPECT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(window.shown[0].message, "L:technical_work");
  EXPECT_TRUE(log.Contains("larger than"));
  // "Repeat" still tries once a press; a smaller answer then goes through.
  server.SetDefault("load_xml", ScriptedAnswer::Code(200));
  window.Press();
  ASSERT_TRUE(StepUntil([&] { return answers == 1; }, 20000));
  EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(NetworkHelperTest, IdentityValuesNeverReachTheLog) {
  users.profile.emplace();
  users.profile->Id = 9;
  users.profile->UserHash = "secret-hash-9";
  device.id = "secret-device-9";
  // Every attempt fails to be read, so each part of the resend path gets a chance to write to the
  // log.
  server.SetDefault("login", ScriptedAnswer::Broken());
  engine::LogCapture log(false);
  net->Post<APIMessage>("login", nullptr);
  ASSERT_TRUE(StepUntil([&] { return !window.shown.empty(); }));
  // An empty log would make the loop below pass without checking anything.
  ASSERT_FALSE(log.Lines().empty());
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.find("secret-hash-9"), std::string::npos) << line;
    EXPECT_EQ(line.find("secret-device-9"), std::string::npos) << line;
  }
  // The hash really was sent, so its absence from the log is not due to a missing field.
  EXPECT_EQ(server.JournalFor("login").back().FieldValue("userHash"), "secret-hash-9");
}

TEST(NetworkHelperHost, HttpsUnlessLocalOrTest) {
  FixedBuildConfiguration build;
  ServerServices::build = &build;
  struct Case {
    ServerMode mode;
    const char* address;
    bool allowed;
  } cases[] = {
      {ServerMode::Prod, "https://game.example/", true},  {ServerMode::Prod, "http://game.example", false},
      {ServerMode::Test, "http://127.0.0.1:5000", true},   {ServerMode::Local, "http://localhost:5000", true},
      {ServerMode::Local, "ftp://x", false},               {ServerMode::Prod, "", false},
      {ServerMode::None, "http://game.example", false},    {ServerMode::Prod, "https://", false},
  };
  for (const auto& c : cases) {
    build.serverMode = c.mode;
    EXPECT_EQ(NetworkHelper::SetHost(c.address), c.allowed) << c.address;
    // A refused address must clear the host set before it: the second case follows an accepted one
    // and still has to leave the host empty.
    EXPECT_EQ(NetworkHelper::host.empty(), !c.allowed) << c.address;
  }
  build.serverMode = ServerMode::Prod;
  // All trailing slashes are cut, not just one, so a path that starts with a slash can be
  // appended.
  EXPECT_TRUE(NetworkHelper::SetHost("https://game.example//"));
  EXPECT_EQ(NetworkHelper::host, "https://game.example");
  // The host is static and would otherwise carry over into later tests.
  NetworkHelper::host.clear();
  AppContext::Reset();
}

class InProcessTest : public ServerClientTest {
 protected:
  void SetUp() override {
    ServerClientTest::SetUp();
    // The mode is changed after the base set-up, and no address is set because no request goes
    // over the network.
    build.serverMode = ServerMode::None;
  }
};

TEST_F(InProcessTest, AnswersInsidePostWhenTheQueueIsEmptyElseInItsTurn) {
  emulator.answers["login"] = R"({"Code":200,"Content":{"Id":5},"CrysConvertation":true})";
  emulator.answers["level_start"] = R"({"Code":502})";
  std::vector<std::string> order;
  users.profile.emplace();
  users.profile->UserHash = "h";
  net->Post<APILoginMessage>("login", FormData{{"a", "1"}}, [&](const APILoginMessage& m) {
    order.push_back("login");
    EXPECT_TRUE(m.CrysConvertation);
    UserData u;
    EXPECT_TRUE(m.ReadContent(u));
    EXPECT_EQ(u.Id, 5);
    // Made inside a callback: waits for the end of the frame.
    net->Post<APIStartLevelMessage>("level_start", [&](const APIStartLevelMessage& s) {
      order.push_back("level_start:" + std::to_string(s.Code));
    });
  });
  // The login was answered before Post returned, while the request made in its callback is still
  // waiting.
  EXPECT_EQ(order, (std::vector<std::string>{"login"}));
  int unknownCode = 0;
  // The queue is not empty now, so this one waits behind "level_start". One step answers that
  // request, the next answers this one.
  net->Post<APIMessage>("no_such_endpoint", [&](const APIMessage& m) { unknownCode = m.Code; });
  EXPECT_EQ(order.size(), 1u);
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"login", "level_start:502"}));
  Step();
  // The emulator has no answer for this endpoint, and the caller gets code 505.
  EXPECT_EQ(unknownCode, 505);
  EXPECT_TRUE(net->requestsQueue.empty());
  // The in-process server sees the caller's fields and the request id, no identity fields.
  ASSERT_FALSE(emulator.calls.empty());
  const FormData& fields = emulator.calls[0].second;
  // The two are "a" and the request id; the hash set in the profile above is not passed along.
  EXPECT_EQ(fields.Size(), 2u);
  EXPECT_TRUE(fields.Contains("a"));
  EXPECT_TRUE(fields.Contains(NetworkHelper::kRequestIdField));
}

TEST_F(InProcessTest, ACallbackThatThrowsLeavesTheQueueInEveryTurn) {
  emulator.answers["a"] = R"({"Code":200})";
  std::vector<std::string> order;
  engine::LogCapture log(false);
  // The head is answered inside Post: the exception does not escape to the caller.
  EXPECT_NO_THROW(net->Post<APIMessage>("a", [&](const APIMessage&) {
    order.push_back("1");
    // This request is made while the first is being answered, so it is queued and its exception is
    // thrown in a later frame, outside the outer Post.
    net->Post<APIMessage>("a", [&](const APIMessage&) {
      order.push_back("2");
      throw std::logic_error("second broke");  // answered from the end-of-frame sequence
    });
    throw std::runtime_error("first broke");
  }));
  net->Post<APIMessage>("a", [&](const APIMessage&) { order.push_back("3"); });
  // "2" and "3" are still queued here and are answered in later frames, although the callbacks of
  // "1" and "2" throw.
  Step(3);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(net->requestsQueue.empty());
  // The sequence that answers queued requests still runs.
  net->Post<APIMessage>("a", [&](const APIMessage&) { order.push_back("4"); });
  // With the queue empty, "4" is answered inside its Post. "5" is posted after it, and the steps
  // make sure that it gets its turn.
  net->Post<APIMessage>("a", [&](const APIMessage&) { order.push_back("5"); });
  Step(3);
  EXPECT_EQ(order.back(), "5");
  EXPECT_TRUE(log.Contains("first broke"));
  EXPECT_TRUE(log.Contains("second broke"));
}

}  // namespace

namespace {

// Builds a 3 x 2 picture of one colour in memory, so the test needs no image file and knows the
// size and the first byte to expect.
std::string TinyPng() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
  std::vector<char> buffer(4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 leaves the stream open after saving, so its position can still be read below; that
  // position is the length of the PNG in the buffer.
  IMG_SavePNG_RW(s, rw, 0);
  size_t size = static_cast<size_t>(SDL_RWtell(rw));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return std::string(buffer.data(), size);
}

TEST_F(NetworkHelperTest, LoadFileDecodesImagesOutsideTheQueueAndGivesNothingOnFailure) {
  // The answer's body may be any bytes, so the picture goes through the same call as JSON.
  server.Script("avatar.png", {ScriptedAnswer::Json(TinyPng())});
  server.Script("broken.png", {ScriptedAnswer::Json("not an image")});
  server.Script("gone.png", {ScriptedAnswer::Status(404)});
  server.Script("held", {ScriptedAnswer::Hold()});
  net->Post<APIMessage>("held", nullptr);  // the queue is busy; images do not wait for it
  std::map<std::string, std::shared_ptr<DownloadedImage>> got;
  // The callbacks run after the loop has moved on, so each captures the name by value.
  for (const char* name : {"avatar.png", "broken.png", "gone.png"})
    net->LoadFile(server.BaseUrl() + "/img/" + name, [&, name](const std::string&, std::shared_ptr<DownloadedImage> image) {
      got[name] = image;
    });
  ASSERT_TRUE(StepUntil([&] { return got.size() == 3; }));
  // A failed download still calls back, but with a null image, so this is checked before the
  // fields are read.
  ASSERT_TRUE(got["avatar.png"]);
  EXPECT_EQ(got["avatar.png"]->width, 3);
  EXPECT_EQ(got["avatar.png"]->height, 2);
  // Four bytes per pixel: 3 * 2 * 4 = 24. The first byte is the red value 10 that the picture was
  // filled with.
  EXPECT_EQ(got["avatar.png"]->rgba.size(), 3u * 2u * 4u);
  EXPECT_EQ(got["avatar.png"]->rgba[0], 10);
  EXPECT_FALSE(got["broken.png"]);
  EXPECT_FALSE(got["gone.png"]);
  // The held request reaches the peer in its own time; the images did not wait for it.
  EXPECT_TRUE(StepUntil([&] { return server.JournalFor("held").size() == 1u; }));
  // Lets the held request go, so that it is not left waiting when the fixture is torn down.
  server.Release(-1);
}

// The CRC-32 that PNG puts after each chunk, worked out bit by bit without a table.
uint32_t Crc32(std::string_view bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    // The mask 0 - (c & 1) is all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return c ^ 0xFFFFFFFFu;
}

// PNG stores its numbers with the high byte first: 30000 is 0x7530 and becomes 00 00 75 30.
std::string Be32(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A well-formed PNG declaring width x height grey pixels and holding almost none: a decoder
// makes room for every pixel before it finds the data short.
std::string PngDeclaring(uint32_t width, uint32_t height) {
  std::string ihdr = "IHDR" + Be32(width) + Be32(height) + std::string("\x08\x00\x00\x00\x00", 5);
  // The length is given because the literal holds zero bytes, which would otherwise end the string
  // early.
  std::string idat = std::string("IDAT\x78\x9c\x03\x00\x00\x00\x00\x01", 12);
  // A chunk's length counts its data only, while its checksum covers the type as well. So ihdr has
  // 17 characters but declares 13, and idat has 12 but declares 8. Wrong checksums could get the
  // picture refused as damaged instead of for its size.
  return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + ihdr + Be32(Crc32(ihdr)) + Be32(8) + idat +
         Be32(Crc32(idat)) + Be32(0) + "IEND" + Be32(Crc32("IEND"));
}

// This is the highest memory use of the process so far, which never falls; Linux gives it in
// kilobytes.
long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

TEST_F(NetworkHelperTest, APictureDeclaringAHugeSizeIsRefusedBeforeDecoding) {
  server.Script("bomb.png", {ScriptedAnswer::Json(PngDeclaring(30000, 30000))});
  // One pixel over the side limit and one pixel high: the total is small, so the limit on the side
  // has to catch it.
  server.Script("edge.png", {ScriptedAnswer::Json(PngDeclaring(NetworkHelper::kMaxImageSide + 1, 1))});
  // Taken before the downloads, so the difference at the end shows how far this test raised the
  // peak.
  long before = PeakRssKb();
  std::map<std::string, std::shared_ptr<DownloadedImage>> got;
  for (const char* name : {"bomb.png", "edge.png"})
    net->LoadFile(server.BaseUrl() + "/img/" + name,
                  [&, name](const std::string&, std::shared_ptr<DownloadedImage> image) { got[name] = image; });
  ASSERT_TRUE(StepUntil([&] { return got.size() == 2; }));
  EXPECT_FALSE(got["bomb.png"]);
  EXPECT_FALSE(got["edge.png"]);
  // Decoding would have taken 900 MB for the pixels alone.
  EXPECT_LT(PeakRssKb() - before, 100 * 1024);
}

}  // namespace
