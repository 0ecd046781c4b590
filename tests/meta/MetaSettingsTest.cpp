// The settings screen as the player reaches it in the meta: the gear on the main screen opens
// it, the language list switches the texts, the close button goes back.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/backend/Input.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransformUtility.h"
#include "shell/SceneCurtain.h"
#include "shell/ScreenBase.h"
#include "engine/ui/Text.h"
#include "platform/account/AccountDeletion.h"
#include "shell/BuildConfiguration.h"
#include "shell/SettingsControls.h"
#include "shell/ShellServices.h"
#include "shell/SoundSheduler.h"
#include "shell/Screens.h"
#include "tests/meta/MetaFixture.h"
#include "tests/support/RecordingBrowser.h"
#include "tests/support/TapAt.h"

namespace {

class MetaSettingsTest : public MetaSceneFixture {
 public:
  static void Press(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    ASSERT_TRUE(g) << path;
    auto* b = g->GetComponent<engine::Button>();
    ASSERT_TRUE(b && b->IsInteractable()) << path;
    b->Press();
  }
  // Whether the row's child `name` (found also while inactive) is shown.
  static bool ChildShown(const std::string& row, const std::string& name) {
    engine::GameObject* r = engine::GameObject::Find(row);
    if (!r) return false;
    for (int i = 0; i < r->transform()->childCount(); ++i)
      if (engine::GameObject* c = r->transform()->GetChild(i)->gameObject(); c->name == name) return c->activeSelf();
    return false;
  }
  static std::string TextAt(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }
};

TEST_F(MetaSettingsTest, TheGearOpensSettingsWhoseLanguageListSwitchesTheTexts) {
  ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
  StepSeconds(0.5f);
  Screens* screens = Screens::Instance();
  ASSERT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  Press("Meta UI/Screens/MainMeta/SettingsButton");
  StepSeconds(0.5f);
  ASSERT_EQ(screens->CurrentScreen(), ScreenType::Settings);
  const std::string base = "Meta UI/Screens/Settings";
  EXPECT_EQ(TextAt(base + "/Title"), "Settings");
  EXPECT_EQ(TextAt(base + "/Rows/Language/Current"), "English");
  for (const char* row : {"Sound", "Music", "Vibration", "Support", "Terms", "Privacy", "DeleteAccount"})
    EXPECT_TRUE(engine::GameObject::Find(base + "/Rows/" + row)->activeInHierarchy()) << row;

  Press(base + "/Rows/Language");
  StepSeconds(0.5f);
  engine::GameObject* panel = engine::GameObject::Find(base + "/LanguagePanel");
  ASSERT_TRUE(panel && panel->activeInHierarchy());
  SettingsLanguageButton* russian = nullptr;
  for (SettingsLanguageButton* b : engine::SceneManager::FindObjectsOfType<SettingsLanguageButton>())
    if (b->language == "RU") russian = b;
  ASSERT_TRUE(russian);
  russian->GetComponent<engine::Button>()->Press();
  StepSeconds(0.5f);
  EXPECT_EQ(localization->CurrentLanguage(), "RU");
  EXPECT_EQ(TextAt(base + "/Title"), "Настройки");
  EXPECT_EQ(TextAt(base + "/Rows/Sound/Label"), "Звук");
  EXPECT_EQ(TextAt(base + "/Rows/Language/Current"), "Русский");

  Press(base + "/Close");
  StepSeconds(0.5f);
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  localization->SetCurrentLanguage("EN");
}

// The meta takes the Play press from the frame its main screen shows: the fading curtain
// holds no press, so a tap on Play opens the play screen at once.
TEST_F(MetaSettingsTest, TheOpeningCurtainLetsTheFirstPressThrough) {
  engine::GameObject* g = engine::Instantiate("LauncherSceneCurtain");
  auto* curtain = g->GetComponent<SceneLoaderCanvas>();
  ASSERT_TRUE(curtain && curtain->canvasGroup.Get());
  Step();
  curtain->LoadScene("MetaScene");
  EXPECT_TRUE(curtain->canvasGroup->blocksRaycasts);  // closed: nothing under it takes a press
  for (int i = 0; i < 600 && !(engine::SceneManager::IsLoaded("MetaScene") && !curtain->ChangeInProgress() &&
                                 curtain->CurrentState() == SceneLoaderCanvas::State::Open);
       ++i)
    Step();
  EXPECT_FALSE(curtain->canvasGroup->blocksRaycasts);
  engine::GameObject* play = engine::GameObject::Find("Meta UI/Screens/MainMeta/PlayButton");
  ASSERT_TRUE(play);
  auto* button = play->GetComponent<engine::Button>();
  ASSERT_TRUE(button);
  int frames = 0;
  for (; frames < 120 && !button->IsInteractable(); ++frames) Step();
  EXPECT_LE(frames, 1);  // the meta shows its main screen
  EXPECT_GT(curtain->canvasGroup->alpha, 0);  // the curtain is still fading out over it
  engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, play->transform()->position());
  test_support::TapAt(at, [&] { Step(); });
  ASSERT_TRUE(Screens::Instance());
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::PlayMeta);
}

// The switches of the settings screen are the profile's settings: pressed off, they read off
// after a new login (a restart) and the rows show them off when the screen opens again.
TEST_F(MetaSettingsTest, SoundMusicAndVibrationSwitchesSurviveARestart) {
  engine::GameObject* sounds = engine::GameObject::Create("Sounds");
  sounds->AddComponent<SoundSheduler>();
  ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
  StepSeconds(0.5f);
  Press("Meta UI/Screens/MainMeta/SettingsButton");
  StepSeconds(0.5f);
  const std::string rows = "Meta UI/Screens/Settings/Rows/";
  for (const char* row : {"Sound", "Music", "Vibration"}) {
    EXPECT_TRUE(ChildShown(rows + row, "On")) << row;
    Press(rows + row);
    Step();
    EXPECT_TRUE(ChildShown(rows + row, "Off")) << row;
  }
  StepSeconds(0.5f);
  Login();  // the next start's login answer
  const UserSettings settings = UserDataManager::Settings();
  EXPECT_EQ(settings.SoundEnabled, 0);
  EXPECT_EQ(settings.MusicEnabled, 0);
  EXPECT_EQ(settings.VibrationEnabled, 0);
  ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
  StepSeconds(0.5f);
  Press("Meta UI/Screens/MainMeta/SettingsButton");
  StepSeconds(0.5f);
  for (const char* row : {"Sound", "Music", "Vibration"}) {
    EXPECT_TRUE(ChildShown(rows + row, "Off")) << row;
    EXPECT_FALSE(ChildShown(rows + row, "On")) << row;
  }
}

// The terms rows open the build's pages; the delete row brings the deletion popup, whose
// delete button waits for the language's word.
TEST_F(MetaSettingsTest, TermsRowsOpenTheBuildsPagesAndTheDeleteRowBringsThePopup) {
  test_support::RecordingBrowser browser;
  auto config = std::make_shared<BuildConfiguration>();
  config->termsUrlOther = "https://terms.example/";
  config->privacyUrlOther = "https://privacy.example/";
  BuildConfiguration::SetInstance(config);
  ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
  StepSeconds(0.5f);
  Press("Meta UI/Screens/MainMeta/SettingsButton");
  StepSeconds(0.5f);
  const std::string rows = "Meta UI/Screens/Settings/Rows/";
  Press(rows + "Terms");
  Press(rows + "Privacy");
  EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://terms.example/", "https://privacy.example/"}));
  ShellServices::browser = nullptr;

  Press(rows + "DeleteAccount");
  StepSeconds(0.5f);
  auto* popup = dynamic_cast<AccountDeletionPopup*>(Screens::Instance()->GetScreen(ScreenType::AccountDeletionPopup));
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt("Meta UI/Screens/AccountDeletionPopup/Panel/Input/Hint"), "Type “Delete” to confirm");
  EXPECT_FALSE(popup->DeleteButtonActive());
  popup->OnInputFieldInputEnd("DELETE");
  EXPECT_TRUE(popup->DeleteButtonActive());
  popup->interactable = false;  // a deletion on its way: the close control waits
  Press("Meta UI/Screens/AccountDeletionPopup/Panel/Close");
  StepSeconds(0.5f);
  EXPECT_TRUE(popup->IsShow());
  popup->interactable = true;
  Press("Meta UI/Screens/AccountDeletionPopup/Panel/Close");
  StepSeconds(0.5f);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::Settings);
}

}  // namespace
