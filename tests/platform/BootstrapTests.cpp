// The platform objects made at the launcher's creation and the platform start-up steps: only the
// step of the build's mode waits, and the login after it carries the identity it waited for.
#include "SignInFixture.h"
#include "platform/LoginLoader.h"
#include "platform/ads/AdService.h"
#include "platform/bootstrap/APISController.h"
#include "platform/bootstrap/PlatformLoaders.h"
#include "platform/signin/LoginButtons.h"
#include "platform/signin/SocialLoginButton.h"
#include "platform/portal/OKAPI.h"
#include "platform/portal/PageHost.h"
#include "platform/portal/VKAPI.h"
#include "platform/portal/YAAPI.h"
#include "platform/social/FBAPI.h"
#include "platform/social/FacebookSDKAdapter.h"
#include "platform/social/LocalSocialSdk.h"

namespace {

// Builds the start-up steps either alone, to look at one step's state, or under a real launcher,
// to check order and login. Page messages and stepped frames are what move a waiting step on.
class BootstrapTest : public SignInTest {
 protected:
  // The five platform steps, loaded once each.
  std::vector<Loader*> LoadAllSteps() {
    auto* g = engine::GameObject::Create("Steps");
    std::vector<Loader*> steps = {g->AddComponent<FBLoader>(), g->AddComponent<VKLoader>(), g->AddComponent<OKLoader>(),
                                  g->AddComponent<YALoader>(), g->AddComponent<AppleAuthLoader>()};
    for (Loader* s : steps) s->Load();
    return steps;
  }
  static int Done(const std::vector<Loader*>& steps) {
    int n = 0;
    for (Loader* s : steps) n += s->isDone;
    return n;
  }
  // A launcher scene with these steps under it, the platform services installed first.
  Launcher* MakeLauncher(PlatformMode mode, const std::vector<std::string>& stepTypes) {
    build->platformMode = mode;
    engine::GameObject::Create("PlatformServices")->AddComponent<PlatformServices>();
    engine::GameObject* root = engine::GameObject::Create("Launcher");
    // The root stays inactive until all steps hang under it, so the launcher starts with the full
    // list. The order of stepTypes is the order of launcher->loaders, which the login test relies
    // on when it indexes them.
    root->SetActive(false);
    auto* launcher = root->AddComponent<Launcher>();
    for (const std::string& type : stepTypes)
      engine::GameObject::Create(type, root->transform())->AddComponent(type);
    root->SetActive(true);
    return launcher;
  }
};

}  // namespace

TEST_F(BootstrapTest, OnPcEveryPlatformStepFinishesAtOnceAndNoPlatformObjectIsMade) {
  MakePlatform(PlatformMode::PC);
  // No frame is stepped between Load and the count: all five steps finish inside Load.
  EXPECT_EQ(Done(LoadAllSteps()), 5);
  EXPECT_EQ(VKAPI::Instance(), nullptr);
  EXPECT_EQ(OKAPI::Instance(), nullptr);
  EXPECT_EQ(YAAPI::Instance(), nullptr);
  EXPECT_EQ(FBAPI::Instance(), nullptr);
  EXPECT_EQ(FacebookSDKAdapter::sdk, nullptr);
  // The controller itself exists in PC mode; it just has no bridge object under it.
  EXPECT_EQ(APISController::Instance()->transform()->childCount(), 0u);
}

TEST_F(BootstrapTest, EachPortalModeMakesItsNamedBridgeUnderTheController) {
  struct Case {
    PlatformMode mode;
    const char* object;
  };
  for (const Case& c : {Case{PlatformMode::VK, "VKAPI"}, Case{PlatformMode::OK, "OKAPI"}, Case{PlatformMode::YA, "YAAPI"},
                        Case{PlatformMode::FB, "FBAPI"}}) {
    auto* controller = engine::GameObject::Create("APIS")->AddComponent<APISController>();
    controller->Init(c.mode);
    EXPECT_TRUE(engine::GameObject::Find(std::string("APIS/") + c.object)) << c.object;
    // VKAPI takes the profile under VkProfileInfoResponse, the other bridges under UserInfoLoaded;
    // a registered handler shows that the page can reach the bridge by name.
    EXPECT_TRUE(PageHost::Registered(c.object, "UserInfoLoaded") || PageHost::Registered(c.object, "VkProfileInfoResponse"));
    // The page's stand-in does not take the ads over from the ad network's stand-in.
    EXPECT_EQ(AdService::okBridge, nullptr);
    EXPECT_EQ(AdService::yaBridge, nullptr);
    engine::Destroy(controller->gameObject());
    Step();
  }
}

TEST_F(BootstrapTest, TheLoginWaitsForThePortalsUserInfoAndCarriesIt) {
  LoadShippedConfiguration();
  Launcher* launcher = MakeLauncher(PlatformMode::YA, {"FBLoader", "VKLoader", "OKLoader", "YALoader",
                                                       "AppleAuthLoader", "LoginLoader"});
  ASSERT_EQ(launcher->loaders.size(), 6u);
  // Half a second of frames gives the login every chance to run early. It must not: loaders 0 to 2
  // (FB, VK, OK) are done, but loader 3, the YA step, is still waiting and LoginLoader comes last.
  Step(30);
  EXPECT_FALSE(launcher->allLoadersComplete);
  EXPECT_EQ(recorder.Count("login"), 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(launcher->loaders[i]->isDone);
  EXPECT_TRUE(launcher->loaders[3]->loadingInProcess);

  ASSERT_TRUE(PageHost::Send("YAAPI", "UserInfoLoaded", R"({"id":"ya-77","name":"Ann","playerLite":false})"));
  StepUntil([&] { return launcher->allLoadersComplete; }, 20);
  EXPECT_TRUE(launcher->allLoadersComplete);
  EXPECT_EQ(recorder.Count("login"), 1);
  EXPECT_EQ(recorder.Field("login", "user_id"), "ya-77");
  EXPECT_EQ(recorder.Field("login", "userName"), "Ann");
}

TEST_F(BootstrapTest, AStepThatStartsAfterThePageAnsweredTakesTheUserInfoAlreadyThere) {
  struct Case {
    PlatformMode mode;
    const char* object;
  };
  for (const Case& c : {Case{PlatformMode::OK, "OKAPI"}, Case{PlatformMode::YA, "YAAPI"}}) {
    SCOPED_TRACE(c.object);
    auto* controller = engine::GameObject::Create("APIS")->AddComponent<APISController>();
    controller->Init(c.mode);
    build->platformMode = c.mode;
    // Creates and loads a step after the bridge is already up. The casts give both branches the
    // common type Loader*, which the conditional operator needs.
    auto late = [&]() -> Loader* {
      engine::GameObject* g = engine::GameObject::Create("Late");
      Loader* step = c.mode == PlatformMode::OK ? static_cast<Loader*>(g->AddComponent<OKLoader>())
                                                : static_cast<Loader*>(g->AddComponent<YALoader>());
      step->Load();
      return step;
    };
    // An error alone is shown to the late step, which keeps waiting for the info.
    ASSERT_TRUE(PageHost::Send(c.object, "UserInfoLoaded", "not json"));
    // Drops whatever the bad message itself may have shown, so only what the late step shows is
    // compared.
    window.messages.clear();
    Loader* first = late();
    EXPECT_FALSE(first->isDone);
    EXPECT_EQ(window.messages, (std::vector<std::string>{"Get user info error: Unreadable user info"}));
    // The error did not end the wait: the step is still listening, and good info finishes it
    // without a frame being stepped.
    ASSERT_TRUE(PageHost::Send(c.object, "UserInfoLoaded", R"({"id":"u-1","name":"Ann"})"));
    EXPECT_TRUE(first->isDone);
    // Info that came before the step: done at once, nothing shown.
    window.messages.clear();
    // Load finds the stored info. The earlier error must not come up again, hence the empty
    // message list.
    Loader* second = late();
    EXPECT_TRUE(second->isDone);
    EXPECT_TRUE(window.messages.empty());
    engine::Destroy(first->gameObject());
    engine::Destroy(second->gameObject());
    engine::Destroy(controller->gameObject());
    Step();
  }
}

TEST_F(BootstrapTest, PortalStepErrorsShowTheInfoWindowAndKeepTheStepLoading) {
  MakePlatform(PlatformMode::VK);
  auto* step = engine::GameObject::Create("VK")->AddComponent<VKLoader>();
  step->Load();
  PageHost::Send("VKAPI", "InitError", "blocked");
  // An empty detail leaves out the line break as well as the text, as the second expected message
  // shows.
  PageHost::Send("VKAPI", "InitError", "");
  PageHost::Send("VKAPI", "VkProfileInfoResponse", R"({"error":{"error_code":7,"error_msg":"no rights"}})");
  EXPECT_EQ(window.messages,
            (std::vector<std::string>{"Error: VK SDK Init error.\nblocked", "Error: VK SDK Init error.",
                                      "Get user info error: no rights"}));
  EXPECT_FALSE(step->isDone);
  EXPECT_TRUE(step->loadingInProcess);

  // A step that is gone leaves no handler behind.
  engine::Destroy(step->gameObject());
  Step();
  window.messages.clear();
  // The bridge was not destroyed with the step, so a handler left behind would show a window here.
  PageHost::Send("VKAPI", "InitError", "again");
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(BootstrapTest, OnMobileTheSdkStartsOnceAndASessionWaitsForTheUsersInfo) {
  MakePlatform(PlatformMode::MOBILE);
  LocalSocialSdk* sdk = LocalSocialSdk::Instance();
  ASSERT_TRUE(sdk);
  auto* first = engine::GameObject::Create("FB1")->AddComponent<FBLoader>();
  first->Load();
  EXPECT_FALSE(first->isDone);  // the SDK answers a frame later
  Step();
  EXPECT_TRUE(first->isDone);   // no session: nothing more to wait for
  // Without a session no Graph call is made, so nothing keeps the step waiting.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"Init", "ActivateApp"}));

  // Already initialised (an earlier scene) and with a session: no second Init, the activation
  // is reported, and the step waits for the user's info.
  sdk->LogInWithReadPermissions({"public_profile"}, [](const std::string&) {});
  // The login answer arrives with the next frame; the call list is then cleared so that only the
  // second step's calls are compared.
  Step();
  sdk->calls.clear();
  auto* second = engine::GameObject::Create("FB2")->AddComponent<FBLoader>();
  second->Load();
  // Both calls are made inside Load. The step stays open until the Graph answer comes with the
  // next frame, and by then playerASID is set.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"ActivateApp", "Graph /me?fields=first_name,picture"}));
  EXPECT_FALSE(second->isDone);
  Step();
  EXPECT_TRUE(second->isDone);
  EXPECT_EQ(FBAPI::playerASID, "fb-1");
}

TEST_F(BootstrapTest, AnSdkThatDoesNotStartLetsTheLaunchGoOn) {
  MakePlatform(PlatformMode::AMAZON_ANDROID);
  // Has to be set before Load, which starts the SDK. A failed start still finishes the step, or
  // the launcher would be held up by it.
  LocalSocialSdk::Instance()->initSucceeds = false;
  auto* step = engine::GameObject::Create("FB")->AddComponent<FBLoader>();
  step->Load();
  Step();
  EXPECT_TRUE(step->isDone);
  EXPECT_FALSE(FacebookSDKAdapter::IsInitialized());
}

TEST_F(BootstrapTest, InTheFacebookWebGameTheStepWaitsForTheStateUnlessItIsThere) {
  MakePlatform(PlatformMode::FB);
  auto* waiting = engine::GameObject::Create("FB1")->AddComponent<FBLoader>();
  waiting->Load();
  EXPECT_FALSE(waiting->isDone);
  // The page's message finishes the waiting step at once. The state stays in FBAPI, so the next
  // step finds it and is done within Load.
  PageHost::Send("FBAPI", "UserInfoLoaded", R"({"id":"psid-1"})");
  EXPECT_TRUE(waiting->isDone);
  auto* atOnce = engine::GameObject::Create("FB2")->AddComponent<FBLoader>();
  atOnce->Load();
  EXPECT_TRUE(atOnce->isDone);

  // The typed id is taken in developer builds only.
  FBAPI::ResetState();
  build->buildMode = BuildMode::RELEASE;
  // FBAPI was reset just before because a leftover state would finish this step inside Load and
  // the typed id would not be tried.
  auto* typed = engine::GameObject::Create("FB3")->AddComponent<FBLoader>();
  typed->Load();
  typed->IdEntered("someone");
  EXPECT_FALSE(typed->isDone);
  EXPECT_EQ(FBAPI::playerScopedID, "");
  build->buildMode = BuildMode::DEVELOPER;
  // The same step takes an id after the mode changes, so the mode is read when the id is entered,
  // not when the step loads.
  typed->IdEntered("me");
  EXPECT_TRUE(typed->isDone);
  EXPECT_EQ(FBAPI::playerScopedID, "me");
}

TEST_F(BootstrapTest, TheLaunchersFacebookButtonSignsInAndRunsTheLocationStepAgain) {
  LoadShippedConfiguration();
  Launcher* launcher = MakeLauncher(PlatformMode::MOBILE, {"FBLoader", "LoginLoader"});
  auto* location = engine::GameObject::Create("Location")->AddComponent<StepLoader>();
  location->finishOnLoad = true;
  launcher->locationBundlesLoader = location;
  engine::GameObject* buttons = engine::GameObject::Create("LoginButtons");
  auto* logins = buttons->AddComponent<LoginButtons>();
  engine::GameObject* fb = engine::GameObject::Create("FacebookLogin", buttons->transform());
  // Hidden at first, so that the visibility check below is what has to show it.
  fb->SetActive(false);
  auto* fbButton = fb->AddComponent<SocialLoginButton>();
  logins->fbLoginButton = fb;
  StepUntil([&] { return launcher->allLoadersComplete; }, 20);
  ASSERT_TRUE(launcher->allLoadersComplete);
  launcher->CheckLoginButtonVisibility();
  EXPECT_TRUE(fb->activeSelf());
  EXPECT_TRUE(logins->LoginButtonIsShow());

  // OnClick hides the button and marks the sign-in as running at once; the login and the location
  // step follow over the next frames.
  fbButton->OnClick();
  EXPECT_FALSE(fb->activeSelf());
  EXPECT_TRUE(LauncherServices::SignInProcess());
  StepUntil([&] { return location->loads == 1 && launcher->allLoadersComplete; }, 30);
  EXPECT_EQ(location->loads, 1);
  EXPECT_FALSE(LauncherServices::SignInProcess());
  // One login from the launch and one from the button, the second carrying the social id.
  EXPECT_EQ(recorder.Count("login"), 2);
  EXPECT_EQ(recorder.Field("login", "asid"), "fb-1");
  launcher->CheckLoginButtonVisibility();
  EXPECT_FALSE(fb->activeSelf());  // signed in: the login button goes
}
