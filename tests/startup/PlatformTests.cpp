// The PC and mobile start-up login (the device id, in process and over HTTP) and the terms gate.
#include "StartupFixture.h"
#include "platform/DeviceServices.h"
#include "platform/LoginLoader.h"
#include "platform/TermsAccept.h"
#include "support/LocalHttpServer.h"

namespace {

// Records what the login code shows instead of drawing it. Each Show adds "header: message" to the
// list, while button and action keep just the latest call. Nothing is pressed by itself: a test
// presses the button by calling action.
struct RecordingInfoWindow : IInfoWindow {
  std::vector<std::string> messages;
  std::string button;
  std::function<void()> action;
  void Show(const std::string& header, const std::string& message, const std::string& buttonText,
            std::function<void()> buttonAction) override {
    messages.push_back(header + ": " + message);
    button = buttonText;
    action = std::move(buttonAction);
  }
};

// Answers each login with the next text of its list (the last one again when they run out).
struct ScriptedLoginServer : IServerEmulator {
  std::vector<std::string> answers;
  size_t calls = 0;
  std::optional<std::string> Handle(const std::string&, const FormData&) override {
    // The index is clamped to the last answer: with two texts, calls 0, 1, 2 give answers 0, 1, 1,
    // while calls keeps counting. The list needs at least one text before the first login, because
    // size() - 1 wraps around on an empty one.
    return answers[std::min(calls++, answers.size() - 1)];
  }
};

// Refuses by a well-formed answer with a code and no content, so the login is turned down rather
// than unreadable.
struct CodeServer : IServerEmulator {
  std::optional<std::string> Handle(const std::string&, const FormData&) override { return R"({"Code":404})"; }
};

struct RecordingBrowser : ISystemBrowser {
  std::vector<std::string> opened;
  bool OpenUrl(const std::string& url) override {
      opened.push_back(url);
      return true;
    }
};

class PlatformTest : public StartupTest {
 protected:
  // The window is a member of the fixture, so the raw pointer put in ServerServices stays valid
  // through the test body and TearDown.
  void SetUp() override {
    StartupTest::SetUp();
    ServerServices::infoWindow = &window;
  }
  // Activates the loader but does not call Load, which leaves the test time to choose the server
  // first.
  LoginLoader* MakeLogin() {
    auto* login = MakeInactive<LoginLoader>("Login");
    login->gameObject()->SetActive(true);
    return login;
  }
  RecordingInfoWindow window;
};

}  // namespace

TEST_F(PlatformTest, LoginInProcessInstallsTheProfileWithinTheStep) {
  LoadShippedConfiguration();
  LoginLoader* login = MakeLogin();
  login->Load();
  // No frame is stepped after Load, so request, answer and profile must all be handled inside that
  // one call.
  EXPECT_TRUE(login->isDone);
  UserDataManager* users = UserDataManager::Instance();
  ASSERT_TRUE(users && users->HasProfile());
  EXPECT_EQ(UserDataManager::UserData().GameLevel, 1);
  EXPECT_TRUE(window.messages.empty());
}

TEST_F(PlatformTest, RefusedLoginShowsTheCodeAndKeepsTheStepLoading) {
  CodeServer refusing;
  ServerServices::emulator = &refusing;
  LoginLoader* login = MakeLogin();
  login->Load();
  // Five frames give a late completion or a repeated message time to appear; the step must still
  // be loading with one message shown.
  Step(5);
  EXPECT_FALSE(login->isDone);
  EXPECT_TRUE(login->loadingInProcess);
  ASSERT_EQ(window.messages.size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix check: the header "Error"
  // joined to its text by the recorder.
  EXPECT_EQ(window.messages[0].rfind("Error: ", 0), 0u);
  EXPECT_FALSE(UserDataManager::Instance() && UserDataManager::Instance()->HasProfile());
}

TEST_F(PlatformTest, LoginAnswerThatIsNotAProfileOffersRepeatAndTheNextGoodAnswerEndsTheStep) {
  // A string, an array and an object with a mistyped Id. All three arrive with Code 200, so it is
  // reading the content that fails, not the code.
  for (const char* content : {R"("just text")", R"([1,2])", R"({"Id":"not a number"})"}) {
    SCOPED_TRACE(content);
    ScriptedLoginServer server;
    server.answers = {std::string(R"({"Code":200,"Content":)") + content + "}",
                      R"({"Code":200,"Content":{"Id":42,"GameLevel":7,"MetaLevel":2}})"};
    ServerServices::emulator = &server;
    // The fixture's window is shared by the rounds. Without emptying it the second round would
    // count two messages; assigning in place keeps the address ServerServices holds.
    window = RecordingInfoWindow{};
    LoginLoader* login = MakeLogin();
    login->Load();
    Step(2);
    EXPECT_FALSE(login->isDone);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.button, "Repeat");
    ASSERT_TRUE(window.action);
    // Repeat sends the login again and gets the second answer. The count of 2 below shows that one
    // press made exactly one more request.
    window.action();
    Step(2);
    EXPECT_TRUE(login->isDone);
    EXPECT_EQ(server.calls, 2u);
    EXPECT_EQ(UserDataManager::UserData().GameLevel, 7);
    // The loader goes while this round's server, a local of the loop body, is still alive.
    engine::Destroy(login->gameObject());
    Step();
  }
}

TEST_F(PlatformTest, DeviceIdLoginOverHttpCarriesOneStableIdPerInstallation) {
  LocalHttpServer game;
  game.Post("/Default/login", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"Code":200,"Content":{"Id":42,"GameLevel":7,"MetaLevel":2}})", "application/json");
  });
  build->serverMode = ServerMode::Local;
  ASSERT_TRUE(NetworkHelper::SetHost(game.BaseUrl()));
  auto* device = MakeInactive<DeviceServices>("Device");
  device->gameObject()->SetActive(true);
  // Activation alone has to register the device services, since the login below takes the device
  // id from there.
  ASSERT_EQ(ServerServices::device, device);

  LoginLoader* login = MakeLogin();
  login->Load();
  // The condition pumps HTTP as well as testing isDone, because the login can end only after the
  // local server's reply has been delivered.
  StepUntil([&] {
    engine::Http::PumpUntilIdle(0.05);
    return login->isDone;
  });
  ASSERT_TRUE(login->isDone);
  EXPECT_EQ(UserDataManager::Instance()->UserId(), "42");
  EXPECT_EQ(UserDataManager::UserData().GameLevel, 7);
  auto journal = game.Journal();
  // Exactly one request reached the server, so entry 0 is the login and its fields can be read
  // without searching.
  ASSERT_EQ(journal.size(), 1u);
  std::string userId = journal[0].FieldValue("user_id");
  EXPECT_EQ(journal[0].FieldValue("platform"), "PC");

  // Another run of the same installation sends the same id.
  engine::Destroy(device->gameObject());
  Step();
  auto* again = MakeInactive<DeviceServices>("Device2");
  again->gameObject()->SetActive(true);
  // The first component is destroyed by now, so an equal id has to come from something that
  // outlives it.
  EXPECT_EQ(again->DeviceUniqueIdentifier(), userId);
  EXPECT_EQ(userId.size(), 32u);
  // Two fresh identifiers differ, so the match above is not just a generator that repeats one
  // value.
  EXPECT_NE(DeviceServices::NewIdentifier(), DeviceServices::NewIdentifier());
}

TEST_F(PlatformTest, TermsDialogStaysUntilAcceptedAndComesBackAfterAPageIsOpened) {
  build->termsUrlOther = "https://example.test/terms";
  RecordingBrowser browser;
  ShellServices::browser = &browser;
  auto* terms = MakeInactive<TermsAccept>("Terms");
  engine::GameObject* dialog = engine::GameObject::Create("Dialog", terms->transform());
  // The dialog starts hidden, so finding it shown after one step proves that the component opened
  // it.
  dialog->SetActive(false);
  terms->dialog = dialog;
  terms->gameObject()->SetActive(true);
  EXPECT_FALSE(LauncherServices::TermsWasAccept());
  Step();
  EXPECT_TRUE(terms->DialogShown());

  terms->TermAndServicesAction();
  EXPECT_EQ(browser.opened, std::vector<std::string>{"https://example.test/terms"});
  EXPECT_FALSE(terms->DialogShown());
  // Opening the page hid the dialog without accepting anything; it has to be back by the end of
  // these 61 steps.
  Step(61);
  EXPECT_TRUE(terms->DialogShown());

  terms->AcceptAction();
  EXPECT_FALSE(terms->DialogShown());
  EXPECT_TRUE(store.HasKey("TermsWasAccept"));
  EXPECT_TRUE(LauncherServices::TermsWasAccept());
  // Asking for the popup after acceptance leaves it closed, so callers need not check first.
  terms->ShowPopup();
  EXPECT_FALSE(terms->DialogShown());
}

TEST_F(PlatformTest, AcceptTermsFlagAnswersTheDialog) {
  // The flag is set before the component wakes, and no dialog object is assigned, so DialogShown
  // must also answer without one.
  engine::CommandLine::Set({"--accept-terms"});
  auto* terms = MakeInactive<TermsAccept>("Terms");
  terms->gameObject()->SetActive(true);
  Step();
  EXPECT_TRUE(TermsAccept::WasAccepted());
  EXPECT_FALSE(terms->DialogShown());
}

TEST_F(PlatformTest, TermsLinksOpenTheBuildsAddressesAndALinkWithoutOneIsHidden) {
  RecordingBrowser browser;
  ShellServices::browser = &browser;
  build->termsUrlMobile = "https://example.test/m/terms";
  build->privacyUrlMobile = "https://example.test/m/privacy";
  build->termsUrlOther = "https://example.test/terms";
  build->privacyUrlOther = "";
  struct Case {
    PlatformMode mode;
    bool termsShown, privacyShown;
    std::vector<std::string> opened;
  };
  // Outside MOBILE the "Other" addresses apply. For VK the privacy address is empty, so that
  // button is hidden and just the terms page ends up in opened.
  const Case cases[] = {
      {PlatformMode::MOBILE, true, true, {"https://example.test/m/terms", "https://example.test/m/privacy"}},
      {PlatformMode::VK, true, false, {"https://example.test/terms"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumName(c.mode));
    build->platformMode = c.mode;
    browser.opened.clear();
    auto* terms = MakeInactive<TermsAccept>("Terms");
    engine::GameObject* dialog = engine::GameObject::Create("Dialog", terms->transform());
    terms->dialog = dialog;
    terms->termsButton = engine::GameObject::Create("TermsAndService", dialog->transform());
    terms->privacyButton = engine::GameObject::Create("PrivacyPolicy", dialog->transform());
    dialog->SetActive(false);
    terms->gameObject()->SetActive(true);
    Step();
    ASSERT_TRUE(terms->DialogShown());
    EXPECT_EQ(terms->termsButton->activeSelf(), c.termsShown);
    EXPECT_EQ(terms->privacyButton->activeSelf(), c.privacyShown);
    // Both actions are called directly, whatever the buttons show, so a link without an address
    // must open nothing even when its action runs.
    terms->TermAndServicesAction();
    terms->PrivacyPolicyAction();
    EXPECT_EQ(browser.opened, c.opened);
    engine::Destroy(terms->gameObject());
    Step();
  }
}

TEST(ShippedBuildConfiguration, NamesTheTermsPrivacyAndStorePages) {
  auto build = SettingsAssets::LoadAs<BuildConfiguration>("BuildConfiguration");
  for (const std::string* url : {&build->termsUrlMobile, &build->termsUrlOther, &build->privacyUrlMobile,
                                 &build->privacyUrlOther, &build->androidStoreUrl, &build->amazonStoreUrl})
    EXPECT_EQ(url->rfind("https://", 0), 0u) << "'" << *url << "'";
}
