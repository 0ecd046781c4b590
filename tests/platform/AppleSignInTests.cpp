// Sign in with Apple against its stand-in: the stored id, the given name, the credential check
// at start, and answers that are not a usable credential.
#include "SignInFixture.h"
#include "engine/io/Log.h"
#include "platform/apple/AppleAuthApi.h"
#include "platform/apple/LocalAppleSignIn.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "platform/social/LocalSocialSdk.h"

namespace {

class AppleTest : public SignInTest {
 protected:
  void SetUp() override {
    SignInTest::SetUp();
    engine::GameObject* g = engine::GameObject::Create("AppleAuth");
    stand = g->AddComponent<LocalAppleSignIn>();
    api = g->AddComponent<AppleAuthApi>();
  }
  // Signs in; "done", "error" or "" (no answer).
  std::string SignIn() {
    std::string result;
    api->SignIn([&] { result = "done"; }, [&] { result = "error"; });
    Step(3);
    return result;
  }
  LocalAppleSignIn* stand = nullptr;
  AppleAuthApi* api = nullptr;
};

}  // namespace

TEST_F(AppleTest, SignInFromTheStandInFileStoresTheIdAndTheGivenNameAndEndsTheFacebookSession) {
  auto* sdk = engine::GameObject::Create("SocialSdk")->AddComponent<LocalSocialSdk>();
  sdk->LogInWithReadPermissions({"public_profile"}, [](const std::string&) {});
  Step(2);
  ASSERT_TRUE(FacebookSDKAdapter::IsLoggedIn());
  engine::LogCapture log(false);
  ASSERT_EQ(SignIn(), "done");
  EXPECT_EQ(store.GetString("APPLE_USER_ID"), "apple-1");
  EXPECT_EQ(AppleAuthApi::UserName, "Tom");
  EXPECT_FALSE(FacebookSDKAdapter::IsLoggedIn());
  EXPECT_TRUE(api->HasIdentityToken());
  // The token is in memory only: not in the store, not in the log.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("identityToken"), std::string::npos) << line;

  // A login without a full name keeps the name of the previous one.
  stand->loginAccount = "apple-3";
  ASSERT_EQ(SignIn(), "done");
  EXPECT_EQ(AppleAuthApi::UserId(), "apple-3");
  EXPECT_EQ(AppleAuthApi::UserName, "Tom");

  api->SignOut();
  EXPECT_FALSE(AppleAuthApi::IsLoggedIn());
  EXPECT_FALSE(api->HasIdentityToken());
}

TEST_F(AppleTest, AnswersThatAreNotAUsableCredentialReachTheErrorAndStoreNothing) {
  struct Case {
    const char* answer;
    const char* reason;  // "" for a credential of another kind (no log line)
  };
  for (const Case& c : {Case{"not json", "not a JSON object"},
                        Case{"[]", "not a JSON object"},
                        Case{R"({"user":"x"})", "no credential kind"},
                        Case{R"({"kind":"AppleId"})", "has no user"},
                        Case{R"({"kind":"AppleId","user":""})", "has no user"},
                        Case{R"({"kind":"AppleId","user":7})", "has no user"},
                        Case{R"({"kind":"AppleId","user":"u","fullName":"Tom"})", "fullName is not an object"},
                        Case{R"({"kind":"AppleId","user":"u","fullName":{"givenName":3}})", "givenName is not a text"},
                        Case{R"({"kind":"Password","user":"u"})", ""}}) {
    engine::LogCapture log(false);
    stand->rawAnswer = c.answer;
    EXPECT_EQ(SignIn(), "error") << c.answer;
    EXPECT_FALSE(AppleAuthApi::IsLoggedIn()) << c.answer;
    if (*c.reason) {
      EXPECT_TRUE(log.Contains(c.reason)) << c.answer;
    }
  }
  // Deep nesting is refused before any parser recurses.
  stand->rawAnswer = std::string(20000, '[') + std::string(20000, ']');
  EXPECT_EQ(SignIn(), "error");
  // The player cancels.
  stand->loginAccount = "";
  EXPECT_EQ(SignIn(), "error");
}

TEST_F(AppleTest, InitAsksForTheCredentialStateOnlyWithAStoredIdAndForgetsARevokedOne) {
  int complete = 0;
  api->Init([&] { ++complete; });
  EXPECT_EQ(complete, 1);
  EXPECT_TRUE(stand->calls.empty());

  struct Case {
    const char* user;
    bool kept;
  };
  for (const Case& c : {Case{"apple-1", true}, Case{"apple-2", false}, Case{"unknown", false}}) {
    AppleAuthApi::SetUserId(c.user);
    complete = 0;
    api->Init([&] { ++complete; });
    EXPECT_EQ(complete, 0);  // the state comes later
    Step(2);
    EXPECT_EQ(complete, 1) << c.user;
    EXPECT_EQ(AppleAuthApi::IsLoggedIn(), c.kept) << c.user;
  }
}

TEST_F(AppleTest, WithoutSignInWithAppleASignInFailsAtOnce) {
  engine::Destroy(stand);
  EXPECT_EQ(AppleAuthApi::appleAuthManager, nullptr);
  EXPECT_EQ(SignIn(), "error");
}
