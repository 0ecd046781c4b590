// The meta scene when the season pass starts (from game level 25) while the pass's screens are
// not loaded: the start popup is logged and skipped, the main meta screen stays usable.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "level/TutorialManager.h"
#include "meta/MetaController.h"
#include "meta/MetaScreens.h"
#include "rules/SeasonPassUtil.h"
#include "rules/TimeUtil.h"
#include "shell/Screens.h"
#include "tests/meta/MetaFixture.h"

namespace {

struct PassCase {
  int month;
  int gameLevel;  // after the level just won
  const char* popup;  // the start popup asked for, or nullptr
  bool tutorials = false;
};

class MetaSeasonPassStartTest : public MetaSceneFixture, public ::testing::WithParamInterface<PassCase> {};

// Wins the level before `gameLevel` on the server, as the meta scene sees it on return.
void WinUpTo(MetaSeasonPassStartTest& t, int gameLevel) {
  t.server.allowCheats = true;
  ASSERT_EQ(t.Post<APIMessage>("cheat_set_user_game_level", FormData{{"levelNumber", int64_t{gameLevel - 1}}}).Code,
            200);
  ASSERT_EQ(t.Post<APIStartLevelMessage>("level_start").Code, 200);
  ASSERT_EQ(t.Post<APILevelCompleteMessage>("level_complete", FormData{{"event_entities", R"({"LevelComplete":1})"}})
                .Code,
            200);
  t.Login();
}

TEST_P(MetaSeasonPassStartTest, MissingStartPopupIsSkippedAndTheBuildingsButtonPresses) {
  const PassCase& c = GetParam();
  DateTime day;
  day.year = 2026;
  day.month = c.month;
  day.day = 29;
  day.hour = 10;
  clock.SetNowMs(TimeUtil::TimeToMilliseconds(day));
  store.SetInt(TutorialManager::TutorialIsOffKey, c.tutorials ? 0 : 1);
  WinUpTo(*this, c.gameLevel);
  ASSERT_EQ(Me().GameLevel, c.gameLevel);
  const bool passRuns = Me().UserSeasonPass && Me().UserSeasonPass->EndTime > 0;
  EXPECT_EQ(passRuns, c.popup != nullptr);
  if (passRuns) {
    EXPECT_EQ(Me().UserSeasonPass->SeasonPassId, c.month == 12 ? SeasonPassUtil::NEW_YEAR_PASS_ID : "");
  }

  engine::LogCapture log(false);
  ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
  StepSeconds(1);
  ASSERT_TRUE(MetaController::Instance() && MetaController::Instance()->MetaShown());
  // The pass's meta tutorial has no pass button to point at.
  ASSERT_TRUE(TutorialManager::Instance());
  EXPECT_FALSE(TutorialManager::Instance()->TutorialIsActive());
  for (const char* popup : {"DefaultSeasonPassStartEndScreen", "NewYearSeasonPassStartEndScreen"})
    EXPECT_EQ(log.Contains(std::string("Popup ") + popup + " is null"), c.popup && std::string(c.popup) == popup)
        << popup;

  Screens* screens = Screens::Instance();
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  auto* main = dynamic_cast<MainMetaScreen*>(screens->GetScreen(ScreenType::MainMeta));
  ASSERT_TRUE(main && main->buildingsButton.Get());
  EXPECT_TRUE(main->buildingsButton.Get()->Press());
  Step();
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::BuildingsScreen);
}

INSTANTIATE_TEST_SUITE_P(Levels, MetaSeasonPassStartTest,
                         ::testing::Values(PassCase{12, 24, nullptr},
                                           PassCase{12, 25, "NewYearSeasonPassStartEndScreen"},
                                           PassCase{12, 26, "NewYearSeasonPassStartEndScreen"},
                                           PassCase{1, 25, "DefaultSeasonPassStartEndScreen"},
                                           PassCase{6, 26, "DefaultSeasonPassStartEndScreen"},
                                           PassCase{12, 25, "NewYearSeasonPassStartEndScreen", true}),
                         [](const auto& info) {
                           return "Month" + std::to_string(info.param.month) + "Level" +
                                  std::to_string(info.param.gameLevel) + (info.param.tutorials ? "Tutorials" : "");
                         });

}  // namespace
