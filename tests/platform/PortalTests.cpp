// The page host and the three portal bridges: callbacks by object and operation name, the
// JSON answers of each portal, and the launch parameters of the page address.
#include "SignInFixture.h"
#include "engine/io/Log.h"
#include "platform/portal/OKAPI.h"
#include "platform/portal/PageHost.h"
#include "platform/portal/PortalLaunchSettings.h"
#include "platform/portal/VKAPI.h"
#include "platform/portal/YAAPI.h"
#include "platform/bootstrap/APISController.h"
#include "platform/signin/UserSignInManager.h"
#include "platform/social/FBAPI.h"

namespace {

// Adds only bridge creation to the sign-in fixture. Tests that need a profile call Login()
// themselves, and tests that need all platform services call MakePlatform() instead of making one
// bridge.
class PortalTest : public SignInTest {
 protected:
  // Puts the component on an object named T::kObjectName, since the page addresses its callbacks
  // by object name. A bridge has its callbacks registered as soon as this returns: the tests send
  // to it with no frame step in between.
  template <class T>
  T* MakeBridge() {
    return engine::GameObject::Create(T::kObjectName)->template AddComponent<T>();
  }
};

}  // namespace

TEST_F(PortalTest, OnlyRegisteredObjectsAndOperationsAreDeliveredAndRefusalsKeepThePayloadOutOfTheLog) {
  std::vector<std::string> got;
  int owner = 0;
  // The owner is only an identity: the address of a local int is enough to tie the pair to whoever
  // may later remove it.
  PageHost::Register("Probe", "Ping", &owner, [&](const std::string& text) { got.push_back(text); });
  engine::LogCapture log(false);
  EXPECT_TRUE(PageHost::Send("Probe", "Ping", "hello"));
  // Both halves of the pair must match: here a known object gets an unknown operation, and on the
  // next line an unknown object gets a known operation.
  EXPECT_FALSE(PageHost::Send("Probe", "Pong", "secret-token-1"));
  EXPECT_FALSE(PageHost::Send("Other", "Ping", "secret-token-2"));
  EXPECT_EQ(got, (std::vector<std::string>{"hello"}));
  EXPECT_TRUE(log.Contains("Probe.Pong is not registered"));
  EXPECT_TRUE(log.Contains("Other.Ping is not registered"));
  // The two refused payloads share this prefix, so one check covers both refusals.
  EXPECT_FALSE(log.Contains("secret-token"));

  // The size limit, at and just over.
  EXPECT_TRUE(PageHost::Send("Probe", "Ping", std::string(PageHost::kMaxPayloadBytes, 'a')));
  EXPECT_FALSE(PageHost::Send("Probe", "Ping", std::string(PageHost::kMaxPayloadBytes + 1, 'a')));

  // Another owner's unregistration leaves the pair; the owner's own removes it.
  int stranger = 0;
  // Both ints are alive at once, so their addresses are sure to differ and this call cannot pass
  // for the owner's own.
  PageHost::Unregister("Probe", &stranger);
  EXPECT_TRUE(PageHost::Registered("Probe", "Ping"));
  PageHost::Unregister("Probe", &owner);
  EXPECT_FALSE(PageHost::Send("Probe", "Ping", "late"));
}

TEST_F(PortalTest, AThrowingHandlerIsLoggedAndACallMadeInsideAHandlerWaitsItsTurn) {
  std::vector<std::string> order;
  int owner = 0;
  // Inner is registered only after this handler, which works because the name is looked up when
  // Outer runs, not when it is registered.
  PageHost::Register("Probe", "Outer", &owner, [&](const std::string&) {
    order.push_back("outer begin");
    // A nested call is put off until the running handler has returned. Run on the spot, "inner"
    // would land between the two outer entries.
    PageHost::Send("Probe", "Inner");
    order.push_back("outer end");
  });
  PageHost::Register("Probe", "Inner", &owner, [&](const std::string&) { order.push_back("inner"); });
  PageHost::Register("Probe", "Throw", &owner, [](const std::string&) { throw std::runtime_error("bad page"); });
  engine::LogCapture log(false);
  // The exception must be caught inside Send. If it came out here, the test would end before the
  // ordering part.
  PageHost::Send("Probe", "Throw");
  EXPECT_TRUE(log.Contains("Probe.Throw failed: bad page"));
  PageHost::Send("Probe", "Outer");
  // No frame is stepped after Send, so the waiting call has to run before the outermost Send
  // returns, not on a later frame.
  EXPECT_EQ(order, (std::vector<std::string>{"outer begin", "outer end", "inner"}));
}

TEST_F(PortalTest, ABridgeGoesAwayWithItsCallbacks) {
  VKAPI* vk = MakeBridge<VKAPI>();
  EXPECT_TRUE(PageHost::Registered("VKAPI", "VkProfileInfoResponse"));
  // Nothing is stepped between this and the next Send, so the callbacks have to be gone when
  // Destroy returns, even if other clean-up comes later.
  engine::Destroy(vk->gameObject());
  EXPECT_FALSE(PageHost::Send("VKAPI", "VkProfileInfoResponse", "{}"));
}

TEST_F(PortalTest, VkProfileAnswers) {
  VKAPI* vk = MakeBridge<VKAPI>();
  std::vector<std::string> events;
  vk->userInfoLoad.Add([&] { events.push_back("loaded"); });
  vk->userInfoLoadError.Add([&](const std::string& m) { events.push_back("error " + m); });
  // One profile answer and the single event it must raise. The whole event list is compared, so an
  // answer that raised both an error and a load would fail.
  struct Case {
    const char* json;
    const char* event;
  };
  // The first case carries an error and a usable response together, and the error wins. An object
  // without a response and an empty response list give the same text, while an array at the root
  // counts as unreadable. The good answer stands last because the identity checks after the loop
  // read what it left behind.
  for (const Case& c : {
           Case{R"({"error":{"error_code":5,"error_msg":"denied"},"response":[{"id":"1"}]})", "error denied"},
           Case{R"({})", "error No response"},
           Case{R"({"response":[]})", "error No response"},
           Case{R"([1,2])", "error Unreadable profile response"},
           Case{R"({"response":[{"id":"vk-7","first_name":"Vera","photo_100":"https://p/7"}]})", "loaded"},
       }) {
    events.clear();
    PageHost::Send("VKAPI", "VkProfileInfoResponse", c.json);
    EXPECT_EQ(events, (std::vector<std::string>{c.event})) << c.json;
  }
  EXPECT_EQ(VKAPI::identity.userId, "vk-7");
  EXPECT_EQ(VKAPI::identity.userName, "Vera");
  EXPECT_EQ(VKAPI::identity.userAvatarUrl, "https://p/7");
}

TEST_F(PortalTest, FriendListsOfTheVkAndOkPagesReplaceTheOldOnes) {
  Login();
  MakeBridge<VKAPI>();
  MakeBridge<OKAPI>();
  // A reference to the live list, so each check below sees the current content without fetching it
  // again.
  auto& friends = UserDataManager::Instance()->Friends();
  const char* vkFriends = R"({"response":{"items":[{"id":"1","first_name":"A","photo_100":"p1"},{"id":"2","first_name":"B"}]}})";
  PageHost::Send("VKAPI", "VkGetFriendsResponse", vkFriends);
  // The same answer goes in twice on purpose: appending would leave four friends instead of two.
  // The second friend has no photo and is still kept.
  PageHost::Send("VKAPI", "VkGetFriendsResponse", vkFriends);
  ASSERT_EQ(friends.size(), 2u);
  EXPECT_EQ(friends[0].name, "A");
  EXPECT_EQ(friends[0].photo, "p1");
  // An error answer from VK empties the list. This differs from OK below, where an answer of the
  // wrong shape leaves the list alone.
  PageHost::Send("VKAPI", "VkGetFriendsResponse", R"({"error":{"error_code":1,"error_msg":"x"}})");
  EXPECT_TRUE(friends.empty());

  PageHost::Send("OKAPI", "FriendsLoaded", R"(["11","12","13"])");
  // OK sends bare ids rather than objects. The repeat would give six entries if the list were
  // extended instead of replaced.
  PageHost::Send("OKAPI", "FriendsLoaded", R"(["11","12","13"])");
  ASSERT_EQ(friends.size(), 3u);
  EXPECT_EQ(friends[2].id, "13");
  // An object where a list is expected is ignored, so the three friends from before stay.
  PageHost::Send("OKAPI", "FriendsLoaded", R"({"not":"a list"})");
  EXPECT_EQ(friends.size(), 3u);
}

TEST_F(PortalTest, OkApiCallbackRaisesTheAdEventOfItsMethod) {
  OKAPI* ok = MakeBridge<OKAPI>();
  std::vector<std::string> events;
  ok->interstitialWatched.Add([&] { events.push_back("interstitialWatched"); });
  ok->interstitialWatchError.Add([&] { events.push_back("interstitialWatchError"); });
  ok->rewardedVideoPreloaded.Add([&] { events.push_back("rewardedVideoPreloaded"); });
  ok->rewardedVideoPreloadError.Add([&] { events.push_back("rewardedVideoPreloadError"); });
  ok->rewardedVideoWatched.Add([&] { events.push_back("rewardedVideoWatched"); });
  ok->rewardedVideoWatchError.Add([&] { events.push_back("rewardedVideoWatchError"); });
  struct Case {
    const char* method;
    const char* result;
    const char* event;
  };
  // The method picks the pair of events and the result picks one of the two: "ok" raises the
  // success event, and the other results listed raise the error event. An unknown method raises
  // nothing, even with "ok".
  for (const Case& c : {Case{"showAd", "ok", "interstitialWatched"},
                        Case{"showAd", "closed", "interstitialWatchError"},
                        Case{"loadAd", "ok", "rewardedVideoPreloaded"},
                        Case{"loadAd", "no_fill", "rewardedVideoPreloadError"},
                        Case{"showLoadedAd", "ok", "rewardedVideoWatched"},
                        Case{"showLoadedAd", "skip", "rewardedVideoWatchError"},
                        Case{"other", "ok", ""}}) {
    events.clear();
    engine::LogCapture log(false);
    // The JSON is joined by hand, which works only while the table's texts need no escaping. The
    // first row gives {"method":"showAd","result":"ok"}.
    PageHost::Send("OKAPI", "APICallback", std::string(R"({"method":")") + c.method + R"(","result":")" + c.result + R"("})");
    // A row whose event text has no first character expects no event at all, not an event with an
    // empty name.
    EXPECT_EQ(events, *c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{}) << c.method;
    // A failed ad must leave its result in the log, for example "no_fill", because the error
    // events carry no argument that could tell why.
    if (std::string(c.result) != "ok" && *c.event) {
      EXPECT_TRUE(log.Contains(c.result)) << c.method;
    }
  }
  // Send returning true shows that the operation is registered and takes text that is not JSON.
  EXPECT_TRUE(PageHost::Send("OKAPI", "ConsoleWrite", "anything"));
}

TEST_F(PortalTest, YandexProfileAndSignInKeepTheOldIdAndTheLitePlayerFlag) {
  YAAPI* ya = MakeBridge<YAAPI>();
  int loaded = 0;
  ya->userInfoLoad.Add([&] { ++loaded; });
  // Set to false first, so that the true expected below can only come from the answer, which has
  // no playerLite field.
  YAAPI::playerLite = false;
  PageHost::Send("YAAPI", "UserInfoLoaded", R"({"id":"ya-1","name":"Ann"})");
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(YAAPI::playerLite);  // absent counts as a lite player
  EXPECT_EQ(YAAPI::identity.userId, "ya-1");

  std::vector<std::string> calls;
  ya->SignIn([&] { calls.push_back("first done"); }, [&] { calls.push_back("first error"); });
  ya->SignIn([&] { calls.push_back("done"); }, [&] { calls.push_back("error"); });  // replaces the first
  PageHost::Send("YAAPI", "UserSignedIn", R"({"id":"ya-2","name":"Bo","playerLite":false})");
  // The callbacks were used up by the answer before, but this one still updates the identity.
  PageHost::Send("YAAPI", "UserSignedIn", R"({"id":"ya-3"})");  // nobody waits any more
  EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
  // Each sign-in answer moves the current id to oldId before storing the new one. The ids run
  // ya-1, ya-2, ya-3, so after the first answer oldId is ya-1 and after the second it is ya-2.
  EXPECT_EQ(YAAPI::oldId, "ya-2");
  EXPECT_EQ(YAAPI::identity.userId, "ya-3");

  // A sign-in answer without an id is an error, and the identity stays.
  ya->SignIn([&] { calls.push_back("done"); }, [&] { calls.push_back("error"); });
  PageHost::Send("YAAPI", "UserSignedIn", R"({"name":"Nobody"})");
  EXPECT_EQ(calls.back(), "error");
  EXPECT_EQ(YAAPI::identity.userId, "ya-3");
  // The text differs from the earlier "error", so the check on the last entry cannot pass on what
  // the previous attempt left.
  ya->SignIn([&] { calls.push_back("done"); }, [&] { calls.push_back("error2"); });
  PageHost::Send("YAAPI", "UserSignInError");
  EXPECT_EQ(calls.back(), "error2");
}

TEST_F(PortalTest, ATypedUserIdIsTakenOnlyInDeveloperBuilds) {
  // The mode is set before the bridge is made, and a fresh bridge is made after the mode changes
  // below, so each one is created under the mode it is tested in.
  build->buildMode = BuildMode::RELEASE;
  OKAPI* release = MakeBridge<OKAPI>();
  EXPECT_FALSE(PageHost::Send("OKAPI", "IdEntered", "someone-else"));
  EXPECT_EQ(OKAPI::identity.userId, "");
  // The release bridge has to go first, since both bridges would answer under the same object
  // name.
  engine::Destroy(release->gameObject());
  build->buildMode = BuildMode::DEVELOPER;
  OKAPI* ok = MakeBridge<OKAPI>();
  int loaded = 0;
  ok->userInfoLoad.Add([&] { ++loaded; });
  EXPECT_TRUE(PageHost::Send("OKAPI", "IdEntered", "42"));
  EXPECT_EQ(OKAPI::identity.userId, "42");
  EXPECT_EQ(loaded, 1);
}

TEST_F(PortalTest, LaunchParametersComeFromTheQueryOfThePageAddress) {
  PortalLaunchSettings none = PortalLaunchSettings::Read("https://vk.example/app");
  EXPECT_EQ(none.apiId, "");
  // Of the repeated viewer_id the first value, 7, wins. A pair is split at its first equals sign
  // only, so sid keeps "a=b==". The piece without an equals sign is skipped and does not stop
  // access_token after it from being read.
  PortalLaunchSettings s = PortalLaunchSettings::Read(
      "https://vk.example/app?api_url=https://api.vk.example&api_id=51&viewer_id=7&viewer_id=8&sid=a=b==&broken&"
      "access_token=t0k&secret=");
  EXPECT_EQ(s.apiUrl, "https://api.vk.example");
  EXPECT_EQ(s.apiId, "51");
  EXPECT_EQ(s.viewerId, "7");
  EXPECT_EQ(s.sid, "a=b==");
  EXPECT_EQ(s.access_token, "t0k");
  EXPECT_EQ(s.secret, "");
  EXPECT_EQ(s.viewerType, "");

  // The address must be in place before the bridge is made, because the bridge already has its
  // settings when MakeBridge returns.
  PageHost::pageAddress = "https://ok.example/game?api_id=9&secret=s3cr3t";
  // Capturing starts before the bridge exists, so anything logged while it reads the address is
  // covered too.
  engine::LogCapture log(false);
  OKAPI* ok = MakeBridge<OKAPI>();
  EXPECT_EQ(ok->settings.apiId, "9");
  EXPECT_FALSE(log.Contains("s3cr3t"));
}

namespace {
constexpr const char* kPortalStandIns = R"({"portal": {
  "address": "https://portal.example/game?api_id=3",
  "ads": "no_fill",
  "VK": {"profile": {"response": [{"id": "vk-1", "first_name": "Vera"}]},
         "friends": {"response": {"items": [{"id": "vk-2", "first_name": "Ivan"}]}}},
  "OK": {"profile": {"id": "ok-1", "name": "Olga"}, "friends": ["ok-2"]},
  "YA": {"profile": {"id": "ya-1", "playerLite": true}, "signIn": {"id": "ya-2", "name": "Yana", "playerLite": false}},
  "FB": {"profile": {"id": "psid-1", "name": "Finn"}, "asid": {"asid": "asid-1"}}}})";
}  // namespace

TEST_F(PortalTest, ThePageStandInAnswersEachPortalsStartUpAsAPageWould) {
  WriteStandIns(kPortalStandIns);
  Login();
  struct Case {
    PlatformMode mode;
    const char* step;
    // A function rather than a string: the identity is filled by the load, so it has to be read
    // after the step is done and not when the table is built.
    std::function<std::string()> user;
  };
  for (const Case& c : {Case{PlatformMode::VK, "VKLoader", [] { return VKAPI::identity.userId; }},
                        Case{PlatformMode::OK, "OKLoader", [] { return OKAPI::identity.userId; }},
                        Case{PlatformMode::YA, "YALoader", [] { return YAAPI::identity.userId; }},
                        Case{PlatformMode::FB, "FBLoader", [] { return FBAPI::playerScopedID; }}}) {
    PlatformServices* platform = MakePlatform(c.mode);
    // The component is created by its type name and comes back as a base pointer. The unchecked
    // cast holds only while each name in the table belongs to a Loader.
    auto* step = static_cast<Loader*>(engine::GameObject::Create("Step")->AddComponent(c.step));
    step->Load();
    EXPECT_FALSE(step->isDone) << c.step;  // the page answers on a later frame
    StepUntil([&] { return step->isDone; }, 5);
    EXPECT_TRUE(step->isDone) << c.step;
    EXPECT_FALSE(c.user().empty()) << c.step;
    engine::Destroy(step->gameObject());
    engine::Destroy(platform->gameObject());
    // MakePlatform does not hand this object back, so it is fetched through its instance. Without
    // removing it, the next round would start with the bridges of the previous portal.
    engine::Destroy(APISController::Instance()->gameObject());
    Step();
  }
  // The Facebook state is static, so it can still be read although its bridge was destroyed in the
  // loop.
  EXPECT_EQ(FBAPI::playerASID, "asid-1");
  auto& friends = UserDataManager::Instance()->Friends();
  // This depends on the table order: VK runs first and leaves vk-2, then OK replaces it with ok-2.
  ASSERT_EQ(friends.size(), 1u);  // OK's list replaced VK's
  EXPECT_EQ(friends[0].id, "ok-2");
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(PortalTest, ThePageStandInAnswersTheSignInAndTheAdsOfItsBridges) {
  WriteStandIns(kPortalStandIns);
  Login();
  MakePlatform(PlatformMode::YA);
  // Gives the page time to answer with the profile. The lite flag and the id ya-1 have to be there
  // before the sign-in, as the checks below compare against them.
  Step(2);
  EXPECT_TRUE(YAAPI::playerLite);
  bool done = false;
  UserSignInManager::Instance()->SignIn(UserSignInMode::Yandex, [&] { done = true; }, [] { FAIL(); });
  StepUntil([&] { return done; }, 5);
  EXPECT_TRUE(done);
  EXPECT_FALSE(YAAPI::playerLite);
  EXPECT_EQ(YAAPI::oldId, "ya-1");
  // The recorder adds the identity fields at the moment of each request, so ya-2 here shows that
  // the identity had changed before the login was sent.
  EXPECT_EQ(recorder.Field("login", "user_id"), "ya-2");

  std::vector<std::string> events;
  YAAPI* ya = YAAPI::Instance();
  ya->rewardedVideoWatchError.Add([&] { events.push_back("rewarded error"); });
  ya->interstitialWatchError.Add([&] { events.push_back("interstitial error"); });
  ya->ShowRewardedAd();
  // Both ads are requested before any frame is stepped, and their errors must arrive in the order
  // of the requests.
  ya->ShowInterstitialAd();
  Step(2);
  EXPECT_EQ(events, (std::vector<std::string>{"rewarded error", "interstitial error"}));
}
