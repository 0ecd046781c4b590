// The play screen of the shipped meta scene with its start packs and win streak: a press
// chooses an owned pack and the level start sends it, an empty pack opens its purchase popup, a
// locked one its hint, an endless one counts down to its end time; the streak bar and popup.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "level/LevelLaunch.h"
#include "level/StartBonuses.h"
#include "meta/MetaController.h"
#include "meta/MetaScreens.h"
#include "meta/PlayScreenStartPacks.h"
#include "client/GameFlowServices.h"
#include "shell/ShellServices.h"
#include "rules/TimeUtil.h"
#include "level/BuyBoosterPopups.h"
#include "shell/Screens.h"
#include "tests/meta/MetaFixture.h"

namespace {

// Drives the start packs and the win streak in the real meta scene. Each test sets the client
// profile first, then opens the play screen, presses packs by calling their click handlers, and
// reads the outcome from scene objects looked up under this panel path and from the fixture's own
// level launch, which holds the chosen packs. Profile changes made while the screen is open reach
// the buttons through the data-updated event or by leaving and reopening the screen.
// Time-dependent checks move the fixture's clock by hand, apart from the frame steps.
constexpr const char* kPanel = "Meta UI/Screens/PlayMeta/Panel";

class PlayScreenPacksTest : public MetaSceneFixture {
 public:
  // The base set-up runs first, then the level service is pointed at this fixture's launch, so a
  // pack chosen on screen can be read back from it. The streak flag is static and is reset here
  // and in the tear-down, so no test inherits it from another.
  void SetUp() override {
    MetaSceneFixture::SetUp();
    GameFlowServices::level = &launch;
    engine::KeyValueStore::Default().SetInt(PlayMetaScreen::kWinStackShowedKey, 1);
    StreakDisplay::winStackedIncreased = false;
  }
  // The fixture's own level service goes back in before launch is destroyed. The start callback is
  // cleared because a test's lambda captures a local by reference, which is gone once the test
  // body ends.
  void TearDown() override {
    GameFlowServices::level = &level;
    MetaController::startLevel = nullptr;
    StreakDisplay::winStackedIncreased = false;
    MetaSceneFixture::TearDown();
  }
  // The meta scene with the play screen open for the profile as set.
  void OpenPlayScreen() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    StepSeconds(0.5f);
    Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
    StepSeconds(0.5f);
    ASSERT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::PlayMeta);
  }
  static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(std::string(kPanel) + "/" + path); }
  // A path that finds nothing counts as not shown, the same as an object that is inactive or sits
  // under an inactive parent.
  static bool Shown(const std::string& path) {
    engine::GameObject* g = At(path);
    return g && g->activeInHierarchy();
  }
  // Returns a message holding the path instead of failing, so a mismatch in the calling check
  // names the object that had no text.
  static std::string TextOf(const std::string& path) {
    engine::GameObject* g = At(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }
  // The first pack's object has no number in its name: 0 gives "StartBonuses", 2 gives
  // "StartBonuses (2)". Null if the object or its click component is not found.
  static StartBoosterButtonClick* Pack(int i) {
    engine::GameObject* g = At(i == 0 ? "Packs/StartBonuses" : "Packs/StartBonuses (" + std::to_string(i) + ")");
    return g ? g->GetComponent<StartBoosterButtonClick>() : nullptr;
  }
  static void Press(int i) {
    ASSERT_TRUE(Pack(i));
    Pack(i)->OnClick();
  }
  // On the client and on the server alike.
  void OwnPacks(int a, int b, int c) {
    // The server's profile is loaded, changed and saved whole, so only the three amounts differ in
    // it afterwards.
    UserData stored = server.Load();
    for (UserData* p : {&Me(), &stored}) {
      p->Boosters->StartBonuses1Amount = a;
      p->Boosters->StartBonuses2Amount = b;
      p->Boosters->StartBonuses3Amount = c;
    }
    server.Save(stored);
  }
  int64_t Now() { return TimeUtil::TimeNow(Me()); }

  LevelLaunch launch;
};

TEST_F(PlayScreenPacksTest, APressChoosesAnOwnedPackAndTheLevelStartSpendsIt) {
  Me().GameLevel = 9;
  OwnPacks(0, 2, 0);
  OpenPlayScreen();
  EXPECT_EQ(TextOf("Packs/StartBonuses (1)/CountBg/Count"), "2");
  EXPECT_FALSE(Shown("Packs/StartBonuses (1)/Check"));
  Press(1);
  EXPECT_TRUE(Shown("Packs/StartBonuses (1)/Check"));
  EXPECT_TRUE(launch.StartBoosterSelected(1));
  Press(1);  // a second press takes the choice back
  EXPECT_FALSE(Shown("Packs/StartBonuses (1)/Check"));
  EXPECT_FALSE(launch.StartBoosterSelected(1));
  // Three presses make on, off, on, so the pack is chosen when the level starts.
  Press(1);

  int started = 0;
  // Has to be in place before OnPlay; the counter shows that one press on play starts exactly one
  // level.
  MetaController::startLevel = [&] {
    ++started;
    LevelLaunch::PlayProfileLevel();
  };
  auto* play = engine::GameObject::Find("Meta UI/Screens/PlayMeta")->GetComponent<PlayMetaScreen>();
  play->OnPlay();
  StepSeconds(0.5f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(Me().Boosters->StartBonuses2Amount, 1) << "the chosen pack went with the level start";
  EXPECT_EQ(Me().Boosters->StartBonuses1Amount, 0);
  EXPECT_EQ(Me().Boosters->StartBonuses3Amount, 0);
}

TEST_F(PlayScreenPacksTest, AnEmptyPackOpensItsPurchaseAndALockedOneItsUnlockLevel) {
  Me().GameLevel = 9;
  OwnPacks(0, 0, 0);
  OpenPlayScreen();
  // With none owned, the plus takes the place of the number.
  EXPECT_TRUE(Shown("Packs/StartBonuses/CountBg/Plus"));
  EXPECT_FALSE(Shown("Packs/StartBonuses/CountBg/Count"));
  Press(0);
  EXPECT_EQ(Pack(0)->last, StartBoosterButton::Press::BuyPopup);
  EXPECT_FALSE(launch.StartBoosterSelected(0));
  StepSeconds(0.5f);
  ASSERT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::BuyStartBonus);
  auto* popup = dynamic_cast<BuyStartBonusPopup*>(Screens::Instance()->GetScreen(ScreenType::BuyStartBonus));
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->startBonusIndex, 0);

  // Below the unlock level every pack is locked: a press shows the hint and chooses nothing.
  Me().GameLevel = 6;
  // Four of the third pack are owned, so the lock below shows that owning a pack does not open it.
  OwnPacks(0, 0, 4);
  // Removed so that the lock rests on the game level and not on a value stored earlier.
  engine::KeyValueStore::Default().DeleteKey("BoosterForceUnlocked");
  Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
  StepSeconds(0.5f);
  users->SendDataUpdatedEvent();
  EXPECT_TRUE(Shown("Packs/StartBonuses (2)/Lock"));
  EXPECT_FALSE(Shown("Packs/StartBonuses (2)/CountBg"));
  Press(2);
  EXPECT_EQ(Pack(2)->last, StartBoosterButton::Press::Locked);
  EXPECT_FALSE(launch.StartBoosterSelected(2));
  EXPECT_FALSE(Shown("Packs/StartBonuses (2)/Check"));
  EXPECT_TRUE(Shown("BoosterHint"));
  EXPECT_EQ(TextOf("BoosterHint"), "Opens at level 7");
}

TEST_F(PlayScreenPacksTest, AnEndlessPackCountsDownAndLeavesTheEndlessLookAtItsEndTime) {
  Me().GameLevel = 9;
  OwnPacks(1, 0, 0);
  // 90,000 ms is 90 seconds, read as "1:30" below. Stepping frames while the screen opens does not
  // use up this time, as the clock moves only when a test sets it.
  const int64_t end = Now() + 90'000;
  Me().Boosters->EndlessStartBooster1EndTime = end;
  OpenPlayScreen();
  EXPECT_TRUE(Shown("Packs/StartBonuses/Countdown"));
  EXPECT_FALSE(Shown("Packs/StartBonuses/CountBg"));
  EXPECT_EQ(TextOf("Packs/StartBonuses/Countdown"), "1:30");

  // Chosen before it became endless: the refresh drops the choice, a press only shows the hint.
  launch.SetStartBoosterSelected(0, true);
  users->SendDataUpdatedEvent();
  EXPECT_FALSE(launch.StartBoosterSelected(0));
  Press(0);
  EXPECT_EQ(Pack(0)->last, StartBoosterButton::Press::EndlessHint);
  EXPECT_FALSE(launch.StartBoosterSelected(0));
  EXPECT_TRUE(Shown("EndlessBoosterHint"));

  struct Case {
    int64_t offset;
    // The end time itself is already outside the endless time: 1 ms before it the countdown still
    // shows, at offset 0 the owned count is back.
    bool endless;
  } cases[] = {{-1001, true}, {-1, true}, {0, false}, {1, false}};
  for (const Case& c : cases) {
    Me().Boosters->EndlessStartBooster1EndTime = end;
    // Moves the clock by the difference, so that Now() lands exactly on end + offset whatever gap
    // there is between the clock and the profile's time.
    clock.SetNowMs(clock.NowMs() + (end + c.offset - Now()));
    users->SendDataUpdatedEvent();
    Step();
    EXPECT_EQ(Shown("Packs/StartBonuses/Countdown"), c.endless) << c.offset;
    EXPECT_EQ(Shown("Packs/StartBonuses/CountBg/Count"), !c.endless) << c.offset;
    if (c.endless) {
      // Part seconds are dropped: 1001 ms left reads "0:01", and 1 ms left reads "00:00" although
      // the pack is still endless.
      EXPECT_EQ(TextOf("Packs/StartBonuses/Countdown"), c.offset == -1001 ? "0:01" : "00:00") << c.offset;
    }
  }
  // Left alone, the countdown itself redraws the button once its end time comes.
  Me().Boosters->EndlessStartBooster1EndTime = Now() + 2000;
  users->SendDataUpdatedEvent();
  Step();
  ASSERT_TRUE(Shown("Packs/StartBonuses/Countdown"));
  EXPECT_EQ(TextOf("Packs/StartBonuses/Countdown"), "0:02");
  // Lands exactly on the end time. No data-updated event is sent here, so the redraw can come only
  // from the countdown.
  clock.AdvanceMs(2000);
  Step();
  EXPECT_FALSE(Shown("Packs/StartBonuses/Countdown"));
  EXPECT_TRUE(Shown("Packs/StartBonuses/CountBg/Count"));

  // Out of the endless time the owned pack is chosen and spent again.
  Press(0);
  EXPECT_TRUE(launch.StartBoosterSelected(0));
}

TEST_F(PlayScreenPacksTest, TheStartBonusTutorialUnlocksTheButtonsOneAfterTheOther) {
  Me().GameLevel = 7;  // the start-bonus tutorial opens with the play screen
  OwnPacks(3, 3, 3);
  OpenPlayScreen();  // half a second in
  ASSERT_TRUE(ShellServices::TutorialIsActive());
  for (const char* p : {"Packs/StartBonuses/Lock", "Packs/StartBonuses (1)/Lock", "Packs/StartBonuses (2)/Lock"})
    EXPECT_TRUE(Shown(p)) << p;
  // Counted from the opening of the screen, the checks fall at 0.5 s with all three locked, 1.1 s
  // with the first open, and 1.6 s with all open.
  StepSeconds(0.6f);
  EXPECT_FALSE(Shown("Packs/StartBonuses/Lock"));
  EXPECT_TRUE(Shown("Packs/StartBonuses/CountBg/Count"));
  EXPECT_TRUE(Shown("Packs/StartBonuses (1)/Lock"));
  StepSeconds(0.5f);
  EXPECT_FALSE(Shown("Packs/StartBonuses (1)/Lock"));
  EXPECT_FALSE(Shown("Packs/StartBonuses (2)/Lock"));
}

TEST_F(PlayScreenPacksTest, TheStreakBarShowsTheStreakAndOpensThePopup) {
  Me().GameLevel = 16;
  Me().Boosters->WinStack = 2;
  StreakDisplay::winStackedIncreased = true;  // the last win raised it
  OpenPlayScreen();
  ASSERT_TRUE(Shown("WinStack"));
  auto* bar = At("WinStack")->GetComponent<PlayMetaScreenStackBonusContainer>();
  // After a raising win the bar opens one step behind: a streak of 2 is first drawn as step 1,
  // with the slider at that step's 0.341. Opening also uses up the flag.
  EXPECT_EQ(bar->shown.step, 1);
  EXPECT_TRUE(Shown("WinStack/Steps/Step1"));
  EXPECT_FALSE(Shown("WinStack/Steps/Step2"));
  EXPECT_FLOAT_EQ(At("WinStack/Slider")->GetComponent<engine::Slider>()->value(), 0.341f);
  EXPECT_TRUE(Shown("WinStack/Particles"));
  EXPECT_FALSE(StreakDisplay::winStackedIncreased);

  At("WinStack")->GetComponent<ShowStackBonusScreenButton>()->OnClick();
  StepSeconds(0.5f);
  ASSERT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::StackBonusScreen);
  auto* popup = dynamic_cast<StackBonusScreen*>(Screens::Instance()->GetScreen(ScreenType::StackBonusScreen));
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->flags.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(popup->flags[i].Get());
    // The popup's flags count from 0, so a streak of 2 lights flag 1 and no other.
    EXPECT_EQ(popup->flags[i].Get()->activeInHierarchy(), i == 1) << i;
  }

  // The next opening shows the streak as it is; below level 15 there is no bar.
  Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
  StepSeconds(0.5f);
  Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
  StepSeconds(0.5f);
  // The raise flag was used up by the first opening, so the bar now draws the full streak of 2.
  // The bar pointer still holds because the scene was not loaded again.
  EXPECT_EQ(bar->shown.step, 2);
  EXPECT_FLOAT_EQ(At("WinStack/Slider")->GetComponent<engine::Slider>()->value(), 0.666f);
  // The streak of 2 is left in place, so the level alone hides the bar.
  Me().GameLevel = 14;
  Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
  StepSeconds(0.5f);
  Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
  StepSeconds(0.5f);
  EXPECT_FALSE(Shown("WinStack"));
}

}  // namespace
