// The social SDK adapter over its stand-in and the Facebook web state: the user's info and
// friends, graph failures and malformed answers, the state filled by the web page.
#include "SignInFixture.h"
#include "engine/io/Log.h"
#include "platform/portal/PageHost.h"
#include "platform/social/FBAPI.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "platform/social/ISocialSdk.h"
#include "platform/social/LocalSocialSdk.h"

namespace {

// An SDK whose graph answers the test writes.
struct ScriptedSdk : ISocialSdk {
  // Keyed by the exact path with its query, so an entry is found only if the adapter asks for the
  // very same text.
  std::map<std::string, std::pair<std::string, std::string>> graph;  // path -> (json, error)
  std::vector<std::string> asked;
  // Answers inside the call, unlike LocalSocialSdk, which answers on a later frame. Tests using
  // this SDK therefore need no frame steps.
  void Init(std::function<void()> cb, std::function<void(bool)>) override { cb(); }
  bool IsInitialized() override { return true; }
  bool IsLoggedIn() override { return true; }
  void ActivateApp() override {}
  void LogInWithReadPermissions(const std::vector<std::string>&, std::function<void(const std::string&)> cb) override {
    cb("");
  }
  void LogOut() override {}
  void GraphGet(const std::string& path, std::function<void(const std::string&, const std::string&)> cb) override {
    // Noted before the lookup, so requests without a scripted answer are recorded too.
    asked.push_back(path);
    auto it = graph.find(path);
    // A path nobody scripted fails with an error text instead of staying silent, so a request
    // still ends. The friends requests in the failure cases below end this way.
    if (it == graph.end()) cb("", "no answer");
    else cb(it->second.first, it->second.second);
  }
  void ShareLink(const std::string&, const std::string&, const std::string&) override {}
};

class SocialTest : public SignInTest {
 protected:
  // Puts known values into the static state after the base set-up and the login, so that a failed
  // answer that overwrote them would be noticed.
  void SetUp() override {
    SignInTest::SetUp();
    Login();
    FBAPI::playerASID = "old-asid";
    FBAPI::playerName = "Old";
  }
};

}  // namespace

TEST_F(SocialTest, UserInfoFailuresAreLoggedKeepTheStateAndStillCompleteAndAskForFriends) {
  ScriptedSdk sdk;
  FacebookSDKAdapter::sdk = &sdk;
  struct Case {
    std::string json, error, logged;
  };
  // Each case holds the JSON, the error and a piece of the expected log line. The last one is
  // 10,000 characters of properly nested brackets: valid JSON, so it must be refused for its size
  // or depth and not for its syntax.
  for (const Case& c : {Case{"", "timeout", "Get user error: timeout"},
                        Case{"<html>", "", "Get user error: answer is not a JSON object"},
                        Case{R"({"first_name":"X"})", "", "Get user error: answer has no id"},
                        Case{std::string(5000, '[') + std::string(5000, ']'), "", "too large or too deep"}}) {
    sdk.graph["/me?fields=first_name,picture"] = {c.json, c.error};
    // The list is emptied for each case, so the comparison below covers the requests of one call.
    sdk.asked.clear();
    engine::LogCapture log(false);
    int complete = 0;
    FacebookSDKAdapter::GetUserInfo([&] { ++complete; });
    // The completion runs exactly once even on failure; a sign-in waiting for it would otherwise
    // never end.
    EXPECT_EQ(complete, 1) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_EQ(FBAPI::playerASID, "old-asid");
    EXPECT_EQ(FBAPI::playerName, "Old");
    // Friends are requested after the user info although that request failed, and in this order.
    EXPECT_EQ(sdk.asked, (std::vector<std::string>{"/me?fields=first_name,picture", "/me/friends"}));
  }
  // A friends answer that is not a list changes nothing.
  UserDataManager::Instance()->Friends() = {{"keep", "", ""}};
  // The data field is there but holds an object, which must not be taken for a list with one
  // friend.
  sdk.graph["/me/friends"] = {R"({"data":{"id":"1"}})", ""};
  engine::LogCapture log(false);
  FacebookSDKAdapter::GetFriends();
  EXPECT_TRUE(log.Contains("Get friends error: answer has no data list"));
  EXPECT_EQ(UserDataManager::Instance()->Friends().size(), 1u);
}

TEST_F(SocialTest, UserInfoAndFriendsFromTheStandInWithoutRepeatsAndWithoutTheToken) {
  auto* sdk = engine::GameObject::Create("SocialSdk")->AddComponent<LocalSocialSdk>();
  int initialised = 0;
  FacebookSDKAdapter::Init([&] { ++initialised; }, [](bool) {});
  EXPECT_EQ(initialised, 0);  // never inside the call
  Step();
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(FacebookSDKAdapter::IsInitialized());

  engine::LogCapture log(false);
  // Two full rounds of login and user info: if friends were appended, four would be left instead
  // of two.
  for (int round = 0; round < 2; ++round) {
    FacebookSDKAdapter::LogInWithReadPermissions({"public_profile"}, [](const std::string&) {});
    Step();
    ASSERT_TRUE(FacebookSDKAdapter::IsLoggedIn());
    FacebookSDKAdapter::GetUserInfo([] {});
    Step(3);
  }
  EXPECT_TRUE(sdk->HasToken());
  EXPECT_EQ(FBAPI::playerASID, "fb-1");
  EXPECT_EQ(FBAPI::playerName, "Mira");
  EXPECT_EQ(FBAPI::photo, "https://a.example/1.png");
  auto& friends = UserDataManager::Instance()->Friends();
  ASSERT_EQ(friends.size(), 2u);  // two sign-ins, no repeats
  // The order follows the friends list of the account fb-1, while names and photos come from the
  // friends' own account entries.
  EXPECT_EQ(friends[0].id, "fb-2");
  EXPECT_EQ(friends[1].name, "Lena");
  EXPECT_EQ(friends[1].photo, "https://a.example/3.png");

  // Logging out ends the session; the state keeps its values (sent only with a session).
  FacebookSDKAdapter::LogOut();
  EXPECT_FALSE(FacebookSDKAdapter::IsLoggedIn());
  EXPECT_FALSE(sdk->HasToken());
  EXPECT_EQ(FBAPI::playerASID, "fb-1");
  // The adapter's Init reached this very component, which was made before the call.
  EXPECT_EQ(sdk->calls.front(), "Init");
}

TEST_F(SocialTest, AStandInFileWithBadAccountsSkipsThemWithTheFileNamed) {
  // Two entries are unusable, one without an id and one that is a plain number. The third has an
  // id and nothing else, and that is enough.
  WriteStandIns(R"({"social":{"login":"x","accounts":[{"first_name":"no id"},7,{"id":"x"}]}})");
  engine::LogCapture log(false);
  auto* sdk = engine::GameObject::Create("SocialSdk")->AddComponent<LocalSocialSdk>();
  EXPECT_EQ(sdk->Accounts().size(), 1u);
  EXPECT_TRUE(log.Contains("stand-ins.json"));
  WriteStandIns("{broken");
  // Reloading a file that cannot be read drops the old accounts rather than keeping them.
  sdk->Reload();
  EXPECT_TRUE(sdk->Accounts().empty());
  EXPECT_TRUE(log.Contains("is not a JSON object"));
  // A login with no account behind it fails with a text.
  std::string error;
  // This account existed in the first file and went away with the reload, so the login finds
  // nothing behind the id.
  sdk->loginAccount = "x";
  sdk->LogInWithReadPermissions({}, [&](const std::string& e) { error = e; });
  // The error arrives on the next frame and not inside the login call.
  Step();
  EXPECT_EQ(error, "unknown account");
}

TEST_F(SocialTest, TheWebPageFillsTheFacebookStateThroughItsBridge) {
  auto* api = engine::GameObject::Create("FBAPI")->AddComponent<FBAPI>();
  int loaded = 0;
  api->userInfoLoad.Add([&] { ++loaded; });
  // True means only that the callback was delivered. The answer has no id, so it raises no event
  // and does not mark the user as known.
  EXPECT_TRUE(PageHost::Send("FBAPI", "UserInfoLoaded", R"({"name":"no id"})"));
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(FBAPI::userInfoExist);
  PageHost::Send("FBAPI", "UserInfoLoaded",
                 R"({"id":"psid-1","name":"Ann","photo":"https://p/a","platform":"IOS",
                     "entryPointData":{"fb_instant_game_campaign_id":"c1","fb_instant_game_adset_id":"g1",
                                       "fb_instant_game_ad_id":"a1"}})");
  // The asid comes in a message of its own and does not raise the load event again: the counter
  // stays at 1.
  PageHost::Send("FBAPI", "AsidLoaded", R"({"asid":"asid-9"})");
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(FBAPI::userInfoExist);
  EXPECT_EQ(FBAPI::platform, "IOS");

  build->platformMode = PlatformMode::FB;
  // The platform has to be set up before the form is filled, because the identity fields depend on
  // it.
  MakePlatform(PlatformMode::FB);
  FormData fields;
  NetworkHelper::FillPostData(fields);
  EXPECT_EQ(FormData::TextOf(*fields.Find("user_id")).value_or(""), "psid-1");
  EXPECT_EQ(FormData::TextOf(*fields.Find("asid")).value_or(""), "asid-9");
  // The value comes from the entry point's fb_instant_game_adset_id, so the form's name for the
  // field differs from the page's.
  EXPECT_EQ(FormData::TextOf(*fields.Find("AdGroupId")).value_or(""), "g1");
}
