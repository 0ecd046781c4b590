// The shell's demo scene, run headless: a screen, a shown and a queued popup, and the info
// window in the language asked for.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/InfoWindow.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/ShellFixture.h"

namespace {

// Loads the whole demo scene and checks what a player would see: the screen, the popup in front
// and the texts. Run does the loading, so anything that affects start-up, such as the command line
// or the stored language, has to be set before it is called. The tests then read the result
// through the static instances of Screens and InfoWindow.
class ShellDemoTest : public ShellTest {
 protected:
  void Run() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("ShellDemo"));
    // Thirty frames are half a second of game time, which lets the scene finish its start-up
    // steps.
    Step(30);
  }
};

TEST_F(ShellDemoTest, ShowsTheMainScreenWithAQueuedPopupAndTheInfoWindow) {
  Run();
  Screens* screens = Screens::Instance();
  ASSERT_TRUE(screens);
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  // The count includes the queued popup, so it is 2 although only one popup is showing.
  ASSERT_EQ(screens->ActivePopupsCount(), 2);
  EXPECT_TRUE(screens->GetScreen(ScreenType::DailyBonusPopup)->IsShow());
  EXPECT_FALSE(screens->GetScreen(ScreenType::NoAdsPopup)->IsShow());
  EXPECT_FALSE(engine::GameObject::Find("ShellDemoUI"));  // the UI scene's root went

  InfoWindow* info = InfoWindow::Instance();
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->IsShown());
  EXPECT_EQ(info->headerText->text, "Error");
  auto* title = screens->GetScreen(ScreenType::MainMeta)->transform()->Find("Content/Title");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->gameObject()->GetComponent<engine::Text>()->text, "Main screen");
  auto* lives = screens->GetScreen(ScreenType::MainMeta)->transform()->Find("Content/Lives");
  EXPECT_EQ(lives->gameObject()->GetComponent<engine::Text>()->text, "5 lives");

  // The button answers the window; closing the front popup brings the queued one.
  info->okButton->Press();
  EXPECT_FALSE(info->IsShown());
  screens->ClosePopup();
  Step();
  EXPECT_TRUE(screens->GetScreen(ScreenType::NoAdsPopup)->IsShow());
}

TEST_F(ShellDemoTest, TextsInTheLanguageOfTheCommandLine) {
  // ShellTest::TearDown empties the command line again, so the language does not leak into later
  // tests.
  engine::CommandLine::Set({"--headless", "--lang", "ru"});
  Run();
  InfoWindow* info = InfoWindow::Instance();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->headerText->text, "Ошибка");
  EXPECT_EQ(info->okButton->GetComponentInChildren<engine::Text>(true)->text, "Повторить");
  auto* lives = Screens::Instance()->GetScreen(ScreenType::MainMeta)->transform()->Find("Content/Lives");
  EXPECT_EQ(lives->gameObject()->GetComponent<engine::Text>()->text, "5 жизней");
}

TEST_F(ShellDemoTest, TextsInTheStoredLanguage) {
  // The fixture's device language is English, so a German text proves that the stored value goes
  // first.
  store.SetString(LocalizationService::langKey, "DE");
  Run();
  EXPECT_EQ(InfoWindow::Instance()->headerText->text, "Fehler");
}

}  // namespace
