// The sign-in manager with its three services and the login buttons, against the in-process server and the social and Apple stand-ins.
#include "SignInFixture.h"
#include "engine/io/Log.h"
#include "platform/LoginLoader.h"
#include "platform/apple/AppleAuthApi.h"
#include "platform/apple/LocalAppleSignIn.h"
#include "platform/portal/PageHost.h"
#include "platform/portal/YAAPI.h"
#include "platform/signin/LoginButtons.h"
#include "platform/signin/UserSignInManager.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "platform/social/LocalSocialSdk.h"

namespace {

class UserSignInTest : public SignInTest {
 protected:
  // Brings the manager up in mobile mode with a profile already loaded. The Login() here does not
  // count in the recorder: the tests see 0 logins after a cancelled sign-in and 1 after a
  // completed one.
  UserSignInManager* Mobile() {
    Login();
    MakePlatform(PlatformMode::MOBILE);
    Step();
    return UserSignInManager::Instance();
  }
};

}  // namespace

TEST_F(UserSignInTest, ASecondRequestWhileOneRunsIsDroppedAndItsCallbacksNeverRun) {
  UserSignInManager* manager = Mobile();
  int first = 0, second = 0;
  // The second counter collects every callback that must stay silent, including the error callback
  // of this first request.
  manager->SignIn(UserSignInMode::Facebook, [&] { ++first; }, [&] { ++second; });
  manager->SignIn(UserSignInMode::Apple, [&] { ++second; }, [&] { ++second; });
  manager->SignOut(UserSignInMode::Facebook, [&] { ++second; });
  Step(10);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(recorder.Count("login"), 1);
  EXPECT_EQ(LocalAppleSignIn::kCanceled, 1001);
  auto* apple = engine::GameObject::Find("AppleAuth")->GetComponent<LocalAppleSignIn>();
  // The dropped request must not even reach the Apple service; silent callbacks alone would not
  // show that.
  EXPECT_TRUE(apple->calls.empty());
}

TEST_F(UserSignInTest, ACancelledFacebookLoginLogsAndCallsTheErrorOnce) {
  UserSignInManager* manager = Mobile();
  LocalSocialSdk::Instance()->loginAccount = "";
  engine::LogCapture log(false);
  int errors = 0;
  manager->SignIn(UserSignInMode::Facebook, [] { FAIL(); }, [&] { ++errors; });
  Step(5);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.Contains("Facebook sign in error: "));
  EXPECT_FALSE(manager->SignInProcess());
  // A sign-in that fails at Facebook never gets as far as a login request to the server.
  EXPECT_EQ(recorder.Count("login"), 0);

  LocalSocialSdk::Instance()->loginError = "network down";
  // This request is accepted only because the failure before it ended the busy state. The counter
  // runs on, so 2 means one error call for each attempt.
  manager->SignIn(UserSignInMode::Facebook, [] { FAIL(); }, [&] { ++errors; });
  Step(5);
  EXPECT_EQ(errors, 2);
  EXPECT_TRUE(log.Contains("Facebook sign in error: network down"));
}

TEST_F(UserSignInTest, FacebookSignInClearsTheAppleIdentityBeforeTheLogin) {
  UserSignInManager* manager = Mobile();
  AppleAuthApi::SetUserId("apple-1");
  // The platform mode is mobile, yet the path is "Apple": the stored Apple identity decides it.
  EXPECT_EQ(NetworkHelper::GetApiPath(PlatformMode::MOBILE), "Apple");
  bool done = false;
  manager->SignIn(UserSignInMode::Facebook, [&] { done = true; }, [] { FAIL(); });
  StepUntil([&] { return done; }, 20);
  ASSERT_TRUE(done);
  EXPECT_FALSE(AppleAuthApi::IsLoggedIn());
  // The recorded fields are those at the moment of the request, so this proves the Apple id was
  // cleared before the login was sent and not merely by the end.
  EXPECT_EQ(recorder.Field("login", "apple_id"), "");
  EXPECT_EQ(recorder.Field("login", "asid"), "fb-1");
  // The friends came with the sign-in, a frame later.
  Step(2);
  ASSERT_EQ(UserDataManager::Instance()->Friends().size(), 2u);
}

TEST_F(UserSignInTest, AppleSignInEndsTheFacebookSessionAndTheLoginCarriesTheAppleId) {
  UserSignInManager* manager = Mobile();
  bool done = false;
  manager->SignIn(UserSignInMode::Facebook, [&] { done = true; }, [] { FAIL(); });
  StepUntil([&] { return done; }, 20);
  // Without a Facebook session at this point, the later check that the session has ended would
  // prove nothing.
  ASSERT_TRUE(FacebookSDKAdapter::IsLoggedIn());
  done = false;
  manager->SignIn(UserSignInMode::Apple, [&] { done = true; }, [] { FAIL(); });
  StepUntil([&] { return done; }, 20);
  ASSERT_TRUE(done);
  EXPECT_FALSE(FacebookSDKAdapter::IsLoggedIn());
  // The id is written to the stored preferences as well, under the key that AppleAuthApi uses.
  EXPECT_EQ(store.GetString(AppleAuthApi::kUserIdKey), "apple-1");
  EXPECT_EQ(recorder.Field("login", "apple_id"), "apple-1");
  EXPECT_EQ(recorder.Field("login", "userName"), "Tom");
  EXPECT_EQ(recorder.Field("login", "asid"), "");
}

TEST_F(UserSignInTest, ARefusedLoginStillCompletesAndKeepsTheProfile) {
  UserSignInManager* manager = Mobile();
  // An arbitrary marker: a profile that was reset or replaced by the refused login would no longer
  // hold 17.
  UserDataManager::UserData().GameLevel = 17;
  // From here the recorder answers logins itself with an error code and does not pass them to the
  // in-process server.
  recorder.refuseLogins = true;
  bool done = false;
  // The platform sign-in succeeded, so the success callback runs although the server refused. The
  // player learns of the refusal from the info window.
  manager->SignIn(UserSignInMode::Facebook, [&] { done = true; }, [] { FAIL(); });
  StepUntil([&] { return done; }, 20);
  ASSERT_TRUE(done);
  EXPECT_FALSE(manager->SignInProcess());
  EXPECT_EQ(UserDataManager::UserData().GameLevel, 17);
  ASSERT_EQ(window.messages.size(), 1u);
  // Finding the text at position 0 is a prefix test. The recording window joins header and message
  // with a colon, so this checks the header and leaves the message open.
  EXPECT_EQ(window.messages[0].rfind("Error: ", 0), 0u);
}

TEST_F(UserSignInTest, ACompletionThatThrowsStillEndsTheBusyState) {
  UserSignInManager* manager = Mobile();
  // The manager has to catch this itself; an exception leaving the frame step would end the test
  // before the busy state could be checked.
  manager->SignIn(UserSignInMode::Facebook, [] { throw std::runtime_error("view gone"); }, [] {});
  Step(10);
  EXPECT_FALSE(manager->SignInProcess());
  bool again = false;
  manager->SignIn(UserSignInMode::Apple, [&] { again = true; }, [] {});
  Step(10);
  EXPECT_TRUE(again);
}

TEST_F(UserSignInTest, ShortSignOutLeavesBothPlatformsWithoutALogin) {
  UserSignInManager* manager = Mobile();
  bool done = false;
  manager->SignIn(UserSignInMode::Facebook, [&] { done = true; }, [] {});
  StepUntil([&] { return done; }, 20);
  // Set by hand after the Facebook sign-in, because that sign-in clears the Apple identity. Only
  // in this order are both platforms logged in at once.
  AppleAuthApi::SetUserId("apple-1");
  const int logins = recorder.Count("login");
  bool out = false;
  manager->SignOut([&] { out = true; });
  // No frame has been stepped, so this form of sign-out completes inside the call.
  EXPECT_TRUE(out);
  EXPECT_FALSE(FacebookSDKAdapter::IsLoggedIn());
  EXPECT_FALSE(AppleAuthApi::IsLoggedIn());
  EXPECT_FALSE(manager->SignInProcess());
  // A login started by the sign-out would show up within these frames; the count must stay as it
  // was.
  Step(5);
  EXPECT_EQ(recorder.Count("login"), logins);
}

TEST_F(UserSignInTest, YandexSignInGoesThroughThePageAndSignOutIsRefusedWithoutGettingStuck) {
  Login();
  MakePlatform(PlatformMode::YA);
  UserSignInManager* manager = UserSignInManager::Instance();
  // Gives the sign-in an earlier id to carry over, which the login request must then send as
  // oldYaId.
  YAAPI::identity.userId = "ya-old";
  bool done = false;
  manager->SignIn(UserSignInMode::Yandex, [&] { done = true; }, [] { FAIL(); });
  // The manager stays busy until the page answers, and the next line plays the page's part.
  EXPECT_TRUE(manager->SignInProcess());
  ASSERT_TRUE(PageHost::Send("YAAPI", "UserSignedIn", R"({"playerLite":false,"id":"ya-new","name":"Ann","photo":"https://p/1"})"));
  Step(3);
  EXPECT_TRUE(done);
  EXPECT_EQ(recorder.Field("login", "user_id"), "ya-new");
  EXPECT_EQ(recorder.Field("login", "oldYaId"), "ya-old");

  engine::LogCapture log(false);
  manager->SignOut(UserSignInMode::Yandex, [] { FAIL(); });
  EXPECT_TRUE(log.Contains("Sign out not supported"));
  // A refused sign-out must not leave the busy state set, since requests made while it is set are
  // dropped.
  EXPECT_FALSE(manager->SignInProcess());
}

TEST_F(UserSignInTest, LoginButtonsFollowTheSdkTheSessionAndTheAppleIdentity) {
  Mobile();
  auto* root = engine::GameObject::Create("Buttons");
  auto* buttons = root->AddComponent<LoginButtons>();
  auto make = [&](const char* name) {
    engine::GameObject* g = engine::GameObject::Create(name, root->transform());
    return g;
  };
  engine::GameObject* login = make("FbLogin");
  engine::GameObject* logout = make("FbLogout");
  engine::GameObject* appleLogin = make("AppleLogin");
  buttons->fbLoginButton = login;
  buttons->fbLogoutButton = logout;
  buttons->appleLoginButton = appleLogin;  // the Yandex and Apple logout buttons are missing

  // The missing buttons must be skipped and not dereferenced. The tests call this after each
  // change, and the checks read the state it leaves.
  buttons->CheckLoginButtonVisibility();  // SDK not initialised yet
  EXPECT_FALSE(login->activeSelf());
  EXPECT_FALSE(buttons->LoginButtonIsShow());

  FacebookSDKAdapter::Init([] {}, [](bool) {});
  Step(2);
  buttons->CheckLoginButtonVisibility();
  EXPECT_TRUE(login->activeSelf());
  EXPECT_FALSE(logout->activeSelf());
  EXPECT_FALSE(appleLogin->activeSelf());
  EXPECT_TRUE(buttons->LoginButtonIsShow());

  // An Apple identity hides the Facebook login button even though there is no Facebook session.
  AppleAuthApi::SetUserId("apple-1");
  buttons->CheckLoginButtonVisibility();
  EXPECT_FALSE(login->activeSelf());
  // Cleared again, so that the next check depends on the Facebook session alone.
  AppleAuthApi::SetUserId("");

  FacebookSDKAdapter::LogInWithReadPermissions({"public_profile"}, [](const std::string&) {});
  Step(2);
  buttons->CheckLoginButtonVisibility();
  EXPECT_FALSE(login->activeSelf());
  EXPECT_TRUE(logout->activeSelf());
  buttons->DisableButtons();
  EXPECT_FALSE(logout->activeSelf());
}
