// Sign-in and sign-out in the meta scene end with the location reloaded behind the curtain, on
// a frame-stepped timeline: closed at once, the location step after 0.5 s, then the state
// event, the views refreshed without build animation, the main meta screen and the curtain open.
#include "SignInFixture.h"
#include "platform/signin/FBLoginLogoutBundlesController.h"
#include "platform/signin/UserSignInManager.h"
#include "platform/signin/YandexLoginPopup.h"
#include "platform/signin/SocialLoginButton.h"
#include "engine/ui/Button.h"
#include "platform/bootstrap/APISController.h"
#include "platform/social/FBAPI.h"
#include "platform/social/LocalSocialSdk.h"
#include "client/UserDataUpdateListener.h"

namespace {

// The meta scene's controller: records the build-animation switch around each refresh.
struct RecordingMeta : IMetaController {
  bool animatedBuild = true;
  std::vector<bool> switches;
  bool MetaInteractable() override { return true; }
  void SetModeChangeInProcess(bool) override {}
  void MetaIsReady(bool) override {}
  void ShowEventsPopup() override {}
  void SetAnimatedBuild(bool value) override {
    animatedBuild = value;
    switches.push_back(value);
  }
};

// A profile view: what the build animation was when it was refreshed.
class ProbeView : public UserDataUpdateListener {
 public:
  static inline RecordingMeta* meta = nullptr;
  static inline std::vector<std::string> seen;
  void UserDataUpdated(const UserData& p) override {
    seen.push_back(std::to_string(p.MetaLevel) + (meta && meta->animatedBuild ? " animated" : " still"));
  }
};

// A location step that the test finishes.
class HeldLocationStep : public Loader {
 public:
  int loads = 0;
  void Load() override {
    Loader::Load();
    ++loads;
  }
};

class LocationReloadTest : public SignInTest {
 protected:
  void SetUp() override {
    SignInTest::SetUp();
    ShellServices::meta = &meta;
    ProbeView::meta = &meta;
    ProbeView::seen.clear();
    engine::EventBus<StateUpdatedEvent>::Subscribe([this](const StateUpdatedEvent&) { ++stateEvents; }, this);
    LoadShippedConfiguration();
    curtain = engine::Instantiate("LauncherSceneCurtain")->GetComponent<SceneLoaderCanvas>();
    auto* g = engine::GameObject::Create("Reload");
    reload = g->AddComponent<FBLoginLogoutBundlesController>();
    step = g->AddComponent<HeldLocationStep>();
    reload->locationBundlesLoader = step;
    Step();
  }
  void TearDown() override {
    engine::EventBus<StateUpdatedEvent>::UnsubscribeOwner(this);
    SignInTest::TearDown();
  }

  RecordingMeta meta;
  int stateEvents = 0;
  SceneLoaderCanvas* curtain = nullptr;
  FBLoginLogoutBundlesController* reload = nullptr;
  HeldLocationStep* step = nullptr;
};

}  // namespace

ENGINE_COMPONENT(ProbeView, "ProbeView");

TEST_F(LocationReloadTest, ReloadRunsItsStepsInOrderOnTheFrameTimeline) {
  Login();
  engine::GameObject::Create("View")->AddComponent<ProbeView>();
  Step();
  ProbeView::seen.clear();

  reload->LoadLocationCoroutine();
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);
  // 0.5 s at 1/60 s a frame: the step is not asked before the 30th frame.
  Step(28);
  EXPECT_EQ(step->loads, 0);
  Step(3);
  EXPECT_EQ(step->loads, 1);
  // Until the step is done the curtain stays closed and nothing is refreshed.
  Step(120);
  EXPECT_EQ(stateEvents, 0);
  EXPECT_TRUE(ProbeView::seen.empty());
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);

  step->Done();
  Step(2);
  EXPECT_EQ(stateEvents, 1);
  // The same location: still refreshed, without build animation, and switched on again after.
  ASSERT_EQ(ProbeView::seen.size(), 1u);
  EXPECT_EQ(ProbeView::seen[0], std::to_string(UserDataManager::UserData().MetaLevel) + " still");
  EXPECT_EQ(meta.switches, (std::vector<bool>{false, true}));
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Open);
  EXPECT_EQ(reload->Running(), 0);
}

TEST_F(LocationReloadTest, FacebookSignInAndSignOutEachReloadWithTheNewProfile) {
  Login();
  MakePlatform(PlatformMode::MOBILE);
  Step();
  auto* manager = UserSignInManager::Instance();
  ASSERT_TRUE(manager);
  int completed = 0;
  manager->SignIn(UserSignInMode::Facebook, [&] { ++completed; reload->LoadLocationCoroutine(); }, [] { FAIL(); });
  EXPECT_TRUE(manager->SignInProcess());
  StepUntil([&] { return completed > 0; }, 30);
  ASSERT_EQ(completed, 1);
  EXPECT_FALSE(manager->SignInProcess());
  // The login carried the Facebook identity the sign-in fetched.
  EXPECT_EQ(recorder.Field("login", "asid"), "fb-1");
  EXPECT_EQ(recorder.Field("login", "userName"), "Mira");
  EXPECT_EQ(NetworkHelper::GetApiPath(PlatformMode::MOBILE), "FBGemvale");
  StepUntil([&] { return step->loads == 1; }, 60);
  step->Done();
  StepUntil([&] { return curtain->CurrentState() == SceneLoaderCanvas::State::Open; }, 10);
  EXPECT_EQ(stateEvents, 1);

  manager->SignOut(UserSignInMode::Facebook, [&] { ++completed; reload->LoadLocationCoroutine(); });
  StepUntil([&] { return completed > 1; }, 30);
  ASSERT_EQ(completed, 2);
  EXPECT_EQ(recorder.Count("login"), 2);
  EXPECT_EQ(recorder.Field("login", "asid"), "");
  EXPECT_EQ(NetworkHelper::GetApiPath(PlatformMode::MOBILE), "Default");
  StepUntil([&] { return step->loads == 2; }, 60);
  step->Done();
  StepUntil([&] { return curtain->CurrentState() == SceneLoaderCanvas::State::Open; }, 10);
  EXPECT_EQ(stateEvents, 2);
}

TEST_F(LocationReloadTest, AStepThatGoesAwayLeavesTheCurtainClosed) {
  Login();
  reload->LoadLocationCoroutine();
  Step(31);
  ASSERT_EQ(step->loads, 1);
  engine::Destroy(step);
  Step(5);
  EXPECT_EQ(stateEvents, 0);
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);
}

TEST_F(LocationReloadTest, TheYandexLoginPopupSignsInThroughThePageThenReloadsTheLocation) {
  WriteStandIns(R"({"portal": {"YA": {"signIn": {"id": "ya-9", "name": "Yana", "playerLite": false}}}})");
  Login();
  MakePlatform(PlatformMode::YA);
  engine::GameObject* g = engine::GameObject::Create("YandexLogin");
  g->SetActive(false);
  auto* popup = g->AddComponent<YandexLoginPopup>();
  g->SetActive(true);
  popup->Login();
  StepUntil([&] { return reload->Running() == 1; }, 10);
  EXPECT_EQ(reload->Running(), 1);
  EXPECT_EQ(recorder.Field("login", "user_id"), "ya-9");
  EXPECT_EQ(curtain->CurrentState(), SceneLoaderCanvas::State::Close);

  // The page refuses the next sign-in: no reload, and nothing stays busy.
  WriteStandIns(R"({"portal": {}})");
  engine::Destroy(APISController::Instance()->gameObject());
  Step();
  APISController* controller = engine::GameObject::Create("APIS")->AddComponent<APISController>();
  controller->Init(PlatformMode::YA);
  Step();
  popup->Login();
  Step(3);
  EXPECT_FALSE(UserSignInManager::Instance()->SignInProcess());
  EXPECT_EQ(recorder.Count("login"), 1);
}

// The settings screen's sign-in and sign-out buttons (as the meta scene places them): each
// press ends in a new login and the location reloaded behind the curtain.
TEST_F(LocationReloadTest, TheSettingsSignInAndSignOutButtonsReloadTheLocation) {
  Login();
  MakePlatform(PlatformMode::MOBILE);
  Step();
  auto button = [](const char* name, bool signOut) {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->SetActive(false);
    g->AddComponent<engine::Button>();
    auto* b = g->AddComponent<SocialLoginButton>();
    b->mode = UserSignInMode::Facebook;
    b->signOut = signOut;
    g->SetActive(true);
    return g->GetComponent<engine::Button>();
  };
  engine::Button* signIn = button("SignIn", false);
  engine::Button* signOut = button("SignOut", true);
  Step();
  ASSERT_TRUE(signIn->Press());
  StepUntil([&] { return step->loads == 1; }, 120);
  ASSERT_EQ(step->loads, 1);
  EXPECT_EQ(recorder.Field("login", "asid"), "fb-1");
  step->Done();
  StepUntil([&] { return curtain->CurrentState() == SceneLoaderCanvas::State::Open; }, 10);
  EXPECT_EQ(stateEvents, 1);

  ASSERT_TRUE(signOut->Press());
  StepUntil([&] { return step->loads == 2; }, 120);
  ASSERT_EQ(step->loads, 2);
  EXPECT_EQ(recorder.Field("login", "asid"), "");
  step->Done();
  StepUntil([&] { return curtain->CurrentState() == SceneLoaderCanvas::State::Open; }, 10);
  EXPECT_EQ(stateEvents, 2);
}
