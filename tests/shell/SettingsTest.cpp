// The in-level settings panel, the settings screen's sign-in, the language list and the
// support link.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "client/ServerServices.h"
#include "shell/LauncherServices.h"
#include "shell/ScreenAnimator.h"
#include "shell/Screens.h"
#include "shell/ScrollRectEnabler.h"
#include "shell/SettingsControls.h"
#include "shell/DisplayService.h"
#include "engine/backend/Backend.h"
#include "ShellFixture.h"
#include "tests/support/RecordingBrowser.h"

namespace {

// Lets a test finish or restart the level by flipping one flag, which the button sees on its next
// frame.
struct Goals : ILevelGoals {
  bool complete = false;
  bool GoalsComplete() override { return complete; }
};

class SettingsTest : public ShellTest {
 protected:
  // The goals and the profile are ready before a test makes a button, as the button depends on
  // both.
  void SetUp() override {
    ShellTest::SetUp();
    ShellServices::goals = &goals;
    MakeProfile();
  }
  // Writes the level and wires the panel, the exit button and the panel area while the button is
  // inactive, so that it finds everything when it comes alive. The exit button is a child of the
  // panel, so closing the panel takes it out of view whatever its own flag says.
  SettingsButton* MakeSettingsButton(int gameLevel) {
    UserDataManager::UserData().GameLevel = gameLevel;
    auto* b = MakeInactive<SettingsButton>("Settings");
    b->gameObject()->AddComponent<engine::Button>();
    b->settingsContent = engine::GameObject::Create("Panel");
    b->exitButton = engine::GameObject::Create("Exit", b->settingsContent.Get()->transform());
    b->overCheckers.emplace_back(engine::GameObject::Create("PanelArea")->AddComponent<MouseOverUIChecker>());
    Activate(b);
    Step();
    return b;
  }
  // Holds the press for one frame and the release for another, so that code reading the input once
  // a frame sees both.
  void Press() {
    engine::Input::SimulateMouse({10, 10}, 0, true);
    Step();
    engine::Input::SimulateMouse({10, 10}, 0, false);
    Step();
  }
  Goals goals;
};

// The limit lies between 1 and 2, and level 0 falls on the hidden side with level 1.
TEST_F(SettingsTest, ExitButtonShowsOnlyAboveTheFirstLevel) {
  for (auto [level, shown] : {std::pair{1, false}, {2, true}, {0, false}}) {
    SCOPED_TRACE(level);
    SettingsButton* b = MakeSettingsButton(level);
    EXPECT_FALSE(b->SettingsActive());
    // Looks at the exit button's own flag, which is settled although the panel around it is still
    // closed.
    EXPECT_EQ(b->exitButton.Get()->activeSelf(), shown);
  }
}

TEST_F(SettingsTest, MetGoalsKeepThePanelShutButAnOpenOneStillCloses) {
  SettingsButton* b = MakeSettingsButton(5);
  b->button()->Press();
  EXPECT_TRUE(b->SettingsActive());
  goals.complete = true;
  // The button weighs the goals and the panel once a frame, so a step is needed after either
  // changes. It can be pressed while the goals are open or the panel is, and locks when the goals
  // are met and the panel is shut.
  Step();
  EXPECT_TRUE(b->button()->interactable);  // open: it can still be closed
  b->button()->Press();
  EXPECT_FALSE(b->SettingsActive());
  Step();
  EXPECT_FALSE(b->button()->interactable);
  // The lock on the button is not the only guard: the panel's own opening code checks the goals as
  // well.
  b->button()->Press();  // even a press that gets through does not open it
  EXPECT_FALSE(b->SettingsActive());

  goals.complete = false;  // a restarted level
  Step();
  EXPECT_TRUE(b->button()->interactable);

  // During a tutorial only the button with the continue marker opens it.
  FakeTutorial tutorial;
  tutorial.active = true;
  ShellServices::tutorial = &tutorial;
  // The button is not in the tutorial's set yet, so the press is swallowed. Once it is in the set,
  // the same press opens the panel while the tutorial is still active.
  b->button()->Press();
  EXPECT_FALSE(b->SettingsActive());
  tutorial.continued.insert(b->gameObject());
  b->button()->Press();
  EXPECT_TRUE(b->SettingsActive());
}

TEST_F(SettingsTest, APressOutsideThePanelAreasClosesIt) {
  SettingsButton* b = MakeSettingsButton(5);
  b->starRect = engine::GameObject::Create("Star")->AddComponent<engine::RectTransform>();
  b->starDefaultX = 10;
  b->starOpenX = 200;
  // Opening moves the star to its open position and closing returns it to the default one, here
  // from 10 to 200 and back.
  b->SetSettingsActive(true);
  EXPECT_EQ(b->starRect.Get()->anchoredPosition().x, 200);
  // The checker's flag is set by hand, and both presses use the same point on the screen. Only the
  // flag differs between them, so it alone decides whether the panel closes.
  b->overCheckers[0].Get()->mouseOver = true;
  Press();
  EXPECT_TRUE(b->SettingsActive());
  b->overCheckers[0].Get()->mouseOver = false;
  Press();
  EXPECT_FALSE(b->SettingsActive());
  EXPECT_EQ(b->starRect.Get()->anchoredPosition().x, 10);
}

class LanguageListTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The language must be chosen before the panel is built, because the list marks the current
    // one when it fills itself.
    loc = MakeShippedLocalization();
    loc->SetCurrentLanguage("EN");
    // The line and the button are inactive templates from which the list makes its rows. The
    // children are later fetched by position, so their order in this text must stay content, line,
    // button.
    panel = Build(R"({"name": "LanguagePanel", "components": [{"type": "CanvasGroup"}, {"type": "ScreenAnimator",
        "disableOnStart": false}], "children": [{"name": "Content", "components": [{"type": "RectTransform"}]},
        {"name": "Line", "active": false, "components": [{"type": "RectTransform"}]},
        {"name": "LanguageButton", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"},
          {"type": "Button"}, {"type": "SettingsLanguageButton", "languageText": "LanguageButton/Label", "checkmark": "LanguageButton/Check",
           "defaultSprite": "lang_off", "selectedSprite": "lang_on"}],
          "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                       {"name": "Check"}]}]})");
    // Added from code after the panel is built, so its three references can be set before the
    // first frame in which the list is filled.
    list = panel->AddComponent<SettingsLanguagesScreen>();
    list->content = panel->transform()->GetChild(0)->gameObject()->GetComponent<engine::RectTransform>();
    list->line = panel->transform()->GetChild(1)->gameObject();
    list->button = panel->transform()->GetChild(2)->gameObject()->GetComponent<SettingsLanguageButton>();
    Step(2);
  }
  // Searches under the content only, which keeps the button template beside it out of the result.
  std::vector<SettingsLanguageButton*> Buttons() {
    return list->content.Get()->gameObject()->GetComponentsInChildren<SettingsLanguageButton>();
  }
  // Collects the codes of all buttons whose checkmark is on, so a list with two marks or none
  // fails the comparison as surely as a wrong one.
  std::vector<std::string> Checked() {
    std::vector<std::string> out;
    for (auto* b : Buttons())
      if (b->checkmark.Get()->activeSelf()) out.push_back(b->language);
    return out;
  }
  LocalizationService* loc = nullptr;
  engine::GameObject* panel = nullptr;
  SettingsLanguagesScreen* list = nullptr;
};

TEST_F(LanguageListTest, SixteenLanguagesInFourRowsOfFourWithOneCheckmark) {
  engine::Transform* content = list->content.Get()->transform();
  // Checked fatally, since the loop below indexes the rows.
  ASSERT_EQ(content->childCount(), 4);
  for (int r = 0; r < 4; ++r) EXPECT_EQ(content->GetChild(r)->childCount(), 4);
  auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 16u);
  EXPECT_EQ(buttons[0]->language, "EN");
  EXPECT_EQ(buttons[1]->language, "RU");
  EXPECT_EQ(buttons[15]->language, "VI");
  // A language is listed under its own name, not under its name in the current language.
  EXPECT_EQ(buttons[1]->languageText.Get()->text, "Русский");
  EXPECT_EQ(Checked(), (std::vector<std::string>{"EN"}));
  EXPECT_EQ(buttons[0]->GetComponent<engine::Image>()->sprite, "lang_on");
  EXPECT_EQ(buttons[1]->GetComponent<engine::Image>()->sprite, "lang_off");
  // The chosen button's label starts 60 from the left edge and the others start at 20, so the
  // marking shifts the text as well as changing the sprite.
  EXPECT_EQ(buttons[0]->languageText.Get()->GetComponent<engine::RectTransform>()->offsetMin().x, 60);
  EXPECT_EQ(buttons[1]->languageText.Get()->GetComponent<engine::RectTransform>()->offsetMin().x, 20);
}

TEST_F(LanguageListTest, ChoosingALanguageSwitchesRechecksAndClosesThePanel) {
  auto* show = Build(R"({"name": "ShowLanguages", "components": [{"type": "Button"},
      {"type": "SettingsShowLanguagesButton"}], "children": [{"name": "Text", "components": [{"type": "Text"}]}]})")
                   ->GetComponent<SettingsShowLanguagesButton>();
  // The button opens the panel through this animator, the same one that closes it after a choice.
  show->screenAnimator = panel->GetComponent<ScreenAnimator>();
  Step();
  auto* showText = show->GetComponentInChildren<engine::Text>();
  EXPECT_EQ(showText->text, "English");

  show->button()->Press();
  Step(30);
  EXPECT_TRUE(panel->activeSelf());
  // The language, the checkmark and the name on the opening button all change within the press,
  // before a frame has passed. Only the closing takes time, hence the 30 frames further down.
  Buttons()[1]->button()->Press();
  EXPECT_EQ(loc->CurrentLanguage(), "RU");
  EXPECT_EQ(Checked(), (std::vector<std::string>{"RU"}));
  EXPECT_EQ(showText->text, "Русский");
  Step(30);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SettingsTest, SupportLinkFollowsThePlatformMode) {
  test_support::RecordingBrowser browser;
  auto config = std::make_shared<BuildConfiguration>();
  config->supportUrlOk = "https://ok.example/group";
  config->supportUrlOther = "https://support.example/form";
  // The instance is shared with the test, so changing the mode below also changes what the link
  // reads.
  BuildConfiguration::SetInstance(config);
  auto* link = MakeInactive<SettingsSupportButton>("Support");
  Activate(link);
  link->OpenUrlLink();
  // Changed after the link was activated: the address is chosen at each opening and not stored at
  // the start.
  config->platformMode = PlatformMode::OK;
  link->OpenUrlLink();
  EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://support.example/form", "https://ok.example/group"}));
}

// A page that no browser takes is said so in the info window, with its address; one that
// opens says nothing, and an address that is not http(s) is never handed over.
TEST_F(SettingsTest, APageNoBrowserOpensIsSaidSoWithItsAddress) {
  // Refuses at first and counts the requests, so the test can tell an address that was never
  // handed over from one that was turned down.
  struct Browser : ISystemBrowser {
    bool accepts = false;
    int asked = 0;
    bool OpenUrl(const std::string&) override {
      ++asked;
      return accepts;
    }
  } browser;
  struct Window : IInfoWindow {
    std::vector<std::string> messages;
    void Show(const std::string&, const std::string& message, const std::string&, std::function<void()>) override {
      messages.push_back(message);
    }
  } window;
  ShellServices::browser = &browser;
  ServerServices::infoWindow = &window;
  auto config = std::make_shared<BuildConfiguration>();
  config->supportUrlOther = "https://support.example/form";
  BuildConfiguration::SetInstance(config);
  auto* link = MakeInactive<SettingsSupportButton>("Support");
  Activate(link);
  link->OpenUrlLink();
  ASSERT_EQ(window.messages.size(), 1u);
  // The message must contain the full address, so the player can still reach the page by hand.
  EXPECT_NE(window.messages[0].find("https://support.example/form"), std::string::npos) << window.messages[0];
  // A leftover placeholder would mean that the address was not put into the text.
  EXPECT_EQ(window.messages[0].find("{0}"), std::string::npos);
  browser.accepts = true;
  EXPECT_TRUE(ShellServices::OpenUrl("https://support.example/form"));
  // Refused before the browser is asked. The two requests counted below are the failed link and
  // the accepted page; a third would mean this address got through.
  EXPECT_FALSE(ShellServices::OpenUrl("file:///etc/passwd"));
  EXPECT_EQ(browser.asked, 2);
  // Neither the page that opened nor the refused address adds a message.
  EXPECT_EQ(window.messages.size(), 1u);
  // The window is a local object, so the service pointer must not outlast the test.
  ServerServices::infoWindow = nullptr;
}

TEST_F(SettingsTest, SignInClosesTheScreensAndReloadsOrReturnsToTheMeta) {
  // Keeps the callbacks instead of calling them, so that the test picks the moment and the outcome
  // of the answer. The reloads and login checks are counted, the rest does nothing.
  struct Platform : ILauncherPlatform {
    std::function<void()> complete, error, signedOut;
    int reloads = 0, loginChecks = 0;
    void InitServices(const BuildConfiguration&) override {}
    bool SignInProcess() override { return false; }
    void SignIn(UserSignInMode, std::function<void()> c, std::function<void()> e) override {
      complete = std::move(c);
      error = std::move(e);
    }
    void SignOut(UserSignInMode, std::function<void()> c) override { signedOut = std::move(c); }
    void ReloadLocation() override { ++reloads; }
    bool PlayerLite() override { return false; }
    void CheckLoginButtonVisibility() override { ++loginChecks; }
    bool LoginButtonIsShow() override { return true; }
    void DisableLoginButtons() override {}
    void StartScreenPlay(const std::string&, const std::string&) override {}
  } platform;
  LauncherServices::platform = &platform;
  Screens* registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
  // Makes a hidden screen of the given type and component class. The settings need their real
  // class here, while for the menu the base class will do.
  auto screenJson = [](const std::string& type, const std::string& component) {
    return R"({"name": ")" + type + R"(", "components": [{"type": "CanvasGroup"}, {"type": ")" + component +
           R"(", "screenType": ")" + type + R"(", "destroyParent": false}, {"type": "ScreenAnimator"}]})";
  };
  auto* settings = Build(screenJson("Settings", "SettingsScreen"))->GetComponent<SettingsScreen>();
  Build(screenJson("MainMeta", "ScreenBase"));
  Step();
  registry->ShowScreen(ScreenType::Settings, true);
  // Showing the settings checks once whether the login buttons should be visible.
  EXPECT_EQ(platform.loginChecks, 1);

  // The screen closes as soon as the request goes out, before any answer. Success then reloads the
  // location.
  settings->FacebookSignIn();
  EXPECT_FALSE(settings->IsShow());
  platform.complete();
  EXPECT_EQ(platform.reloads, 1);
  settings->AppleSignIn();
  // A failed sign-in does not reload; it brings the menu back, since the screens were closed when
  // the request started.
  platform.error();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::MainMeta);
  settings->AppleSignOut();
  // Signing out ends in a reload like a successful sign-in, which makes two.
  platform.signedOut();
  EXPECT_EQ(platform.reloads, 2);

  // An answer after the screen is gone does nothing.
  settings->YandexSignIn();
  engine::Destroy(settings->gameObject());
  // The stored callback outlives the screen that gave it, so it must notice that its screen is
  // gone. The count stays at 2.
  platform.complete();
  EXPECT_EQ(platform.reloads, 2);
}

TEST_F(SettingsTest, FullScreenSwitchFlipsTheDisplayOnThePress) {
  struct Display : IDisplayMode {
    bool full = true;
    std::vector<bool> sets;
    bool FullScreen() override { return full; }
    // Assigns the new state and logs it in one expression, so the log holds the value of each
    // call.
    void SetFullScreen(bool v) override { sets.push_back(full = v); }
  } display;
  ShellServices::display = &display;
  auto* button = MakeInactive<FullScreenSettingsButton>("FullScreen");
  button->fullScreenOffIcon = engine::GameObject::Create("Off");
  button->fullScreenOnIcon = engine::GameObject::Create("On");
  // The switch reads the display when it is activated, and here the display is already full
  // screen, so the on icon lights up.
  Activate(button);
  EXPECT_TRUE(button->fullScreenEnabled);
  EXPECT_TRUE(button->fullScreenOnIcon.Get()->activeSelf());
  EXPECT_FALSE(button->fullScreenOffIcon.Get()->activeSelf());
  engine::PointerEventData e;
  // Pointer down alone is enough; no release or click follows. The display is set once, and the
  // icons change in the same call.
  button->OnPointerDown(e);
  EXPECT_EQ(display.sets, std::vector<bool>{false});
  EXPECT_TRUE(button->fullScreenOffIcon.Get()->activeSelf());
  EXPECT_FALSE(button->fullScreenOnIcon.Get()->activeSelf());
}

// The display service behind the switch: headless and offscreen backends and a service without
// one remember the state; a backend that refuses keeps its state.
TEST_F(SettingsTest, DisplayServiceTakesTheSwitchToTheBackendAndARefusalKeepsTheState) {
  // A backend with a window that refuses to change its mode: SetFullScreen reports false, and the
  // other members are the least the interface demands.
  struct Refusing : engine::IBackend {
    engine::BackendKind Kind() const override { return engine::BackendKind::Window; }
    bool Open(std::string&) override { return true; }
    void PollEvents() override {}
    void Render() override {}
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
    bool QuitRequested() const override { return false; }
    bool FixedStep() const override { return true; }
    bool SaveScreenshot(const std::string&, std::string&) override { return false; }
    bool SetFullScreen(bool) override { return false; }
  };
  struct Case {
    const char* name;
    std::unique_ptr<engine::IBackend> backend;
    // Whether a press changes the state. It holds even without a backend, as the service then
    // keeps the state itself; only the refusing backend stays windowed.
    bool follows;
  };
  Case cases[] = {{"no backend", nullptr, true},
                  {"headless", engine::CreateBackend(engine::BackendKind::Headless), true},
                  {"offscreen", engine::CreateBackend(engine::BackendKind::Offscreen), true},
                  {"refusing", std::make_unique<Refusing>(), false}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayService display(c.backend.get());
    ShellServices::display = &display;
    EXPECT_FALSE(display.FullScreen()) << "a run starts windowed";
    // No icons are assigned in this test, so the switch must cope without them.
    auto* button = MakeInactive<FullScreenSettingsButton>("FullScreen");
    Activate(button);
    EXPECT_FALSE(button->fullScreenEnabled);
    engine::PointerEventData e;
    button->OnPointerDown(e);
    // Reads the state back instead of assuming that the request worked. After a refusal the
    // service still reports windowed.
    EXPECT_EQ(display.FullScreen(), c.follows);
    if (c.backend) {
      EXPECT_EQ(c.backend->FullScreen(), c.follows);
    }
    // The second press ends windowed in all cases: the willing ones have gone there and back, and
    // the refusing one never left.
    button->OnPointerDown(e);
    EXPECT_FALSE(display.FullScreen());
    // A switch made later reads the state the display holds.
    display.SetFullScreen(true);
    // Made after the mode was set from code, without a press. It must take its state from the
    // display, which is still windowed behind the refusing backend.
    auto* later = MakeInactive<FullScreenSettingsButton>("Later");
    Activate(later);
    EXPECT_EQ(later->fullScreenEnabled, c.follows);
    // The service lives for one pass of the loop, so the pointer is cleared before it goes out of
    // scope.
    ShellServices::display = nullptr;
  }
}

}  // namespace

namespace {

// The shipped settings scene: its list is built, opened by the demo press, and a choice
// re-labels the screen.
class SettingsSceneTest : public ShellTest {};

// Runs on the real scene file, so it also covers the wiring that the other tests do in code. It
// finds its objects by name, and renaming them in the scene breaks it.
TEST_F(SettingsSceneTest, ListOpensAndAChoiceRelabelsTheScreen) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("Settings"));
  // Long enough for the list to be filled and for the panel to finish opening, which the
  // interactable check below relies on.
  Step(30);
  engine::GameObject* panel = engine::GameObject::Find("LanguagePanel");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->GetComponent<engine::CanvasGroup>()->interactable);
  auto buttons = panel->GetComponentsInChildren<SettingsLanguageButton>();
  ASSERT_EQ(buttons.size(), 16u);
  engine::Transform* row = engine::GameObject::Find("Settings_Language")->transform();
  auto* current = row->Find("Current")->gameObject()->GetComponent<engine::Text>();
  EXPECT_EQ(current->text, "English");

  buttons[1]->button()->Press();
  // Gives the panel time to close, which is checked last.
  Step(30);
  EXPECT_EQ(current->text, "Русский");
  // The row's caption changes too, so the choice reaches the screen's translated texts and not
  // only the name of the current language.
  EXPECT_EQ(row->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, "Язык");
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
