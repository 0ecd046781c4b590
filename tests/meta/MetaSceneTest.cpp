// The meta scene as shipped, on the in-process server: the spots' first build and rebuilds,
// the attacked look, the popups after a return, the play and build buttons.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "meta/BuildButton.h"
#include "meta/BuildRequestHandler.h"
#include "meta/BuildingSpawnPoint.h"
#include "meta/MetaController.h"
#include "shell/RewardItemsAnimationController.h"
#include "meta/MetaScreens.h"
#include "meta/MetaView.h"
#include "rules/BuildingsUtil.h"
#include "shell/AssetBundle.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/Launcher.h"
#include "shell/BuildConfiguration.h"
#include "liveops/RewardItemAnimated.h"
#include "shell/RewardItemsAnimationController.h"
#include "shell/LocalizationService.h"
#include "shell/SafeAreaInsets.h"
#include "shell/InstructionScreen.h"
#include "shell/Screens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/Screen.h"
#include "engine/backend/Input.h"
#include "engine/io/KeyValueStore.h"
#include "engine/io/Log.h"
#include "client/ServerParametersLoader.h"
#include "rules/TimeUtil.h"
#include "client/DataLoaders.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/meta/MetaFixture.h"

namespace {

// Gives the tests below one way to load the shipped scene and two pointers into it. A test
// prepares the profile first where the first build matters, calls LoadMeta, then changes the
// profile and sends a data event to make the scene react.
class MetaSceneTest : public MetaSceneFixture {
 public:
  // The safe-area hook is static and so outlives a test. It is cleared here because the insets
  // test leaves its last width installed, which would otherwise narrow the screen for whichever
  // test runs next.
  void TearDown() override {
    SafeAreaInsets::deviceSafeAreaWidth = nullptr;
    MetaSceneFixture::TearDown();
  }
  // Call it after the profile, language or platform is set, since the scene reads them while it
  // comes up. It may be called again within a test, and each call refreshes both pointers. It
  // returns void because the ASSERT macros need that.
  void LoadMeta() {
    ASSERT_TRUE(engine::SceneManager::LoadScene("MetaScene"));
    StepSeconds(0.5f);
    view = MetaView::Instance();
    controller = MetaController::Instance();
    ASSERT_TRUE(view && controller);
  }
  // Counts the building sounds since the controller began recording, so a test compares totals.
  // The rfind call with position 0 is a "starts with" check, and its bool adds 0 or 1 for each
  // sound.
  int BuildingSounds() {
    int n = 0;
    for (const std::string& s : controller->soundsPlayed) n += s.rfind("map_building_0", 0) == 0;
    return n;
  }

  // Gives back a readable message in place of a missing text, so a failed comparison prints the
  // path that was not found and can't be mistaken for a text that is empty.
  static std::string TextAt(const std::string& path) {
    engine::GameObject* g = engine::GameObject::Find(path);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(no text at " + path + ")";
  }

  // Both are null until LoadMeta has run and belong to the scene it loaded last. They are not
  // owned here, so copies kept from before another LoadMeta must not be used.
  MetaView* view = nullptr;
  MetaController* controller = nullptr;
};

// The profile starts with spot 0 at level 1, spot 1 at level 2 and the other three empty. The
// builds counter of each spot then tells which ones a later data event touched.
TEST_F(MetaSceneTest, FirstBuildIsStillAndSilentThenOnlyTheChangedSpotRebuilds) {
  BuildingsUtil::SetBuildingsData(Me(), 1, 2, 0, 0, 0);
  LoadMeta();
  EXPECT_TRUE(controller->MetaShown());
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::MainMeta);
  // Empty spots count their first build too: spots 2 to 4 hold level 0 and create no building, yet
  // their counter must also read 1.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(view->GetBuilding(i)->builds, 1) << i;
  EXPECT_EQ(BuildingSounds(), 0);
  ASSERT_TRUE(view->GetBuilding(0)->building.Get());
  EXPECT_EQ(view->GetBuilding(0)->building.Get()->name, "Building1-1-1");
  EXPECT_FALSE(view->GetBuilding(2)->building.Get());
  // Spots stand where the location record puts them.
  EXPECT_FLOAT_EQ(view->GetBuilding(1)->transform()->position().x, 3.0f);

  // A second reference is taken before the spot replaces its own, so the test can watch the old
  // object itself: Get() must still find it just after the rebuild and find nothing once it is
  // destroyed.
  engine::Ref<engine::GameObject> old = view->GetBuilding(0)->building;
  BuildingsUtil::SetBuildingLevel(Me(), 0, 2);
  users->SendDataUpdatedEvent();
  StepSeconds(0.2f);
  EXPECT_EQ(view->GetBuilding(0)->builds, 2);
  EXPECT_EQ(view->GetBuilding(1)->builds, 1);
  // The count covers everything since loading. As the first build added none, a total of 1 means
  // that just the changed spot made a sound.
  EXPECT_EQ(BuildingSounds(), 1);
  ASSERT_TRUE(view->GetBuilding(0)->building.Get());
  EXPECT_EQ(view->GetBuilding(0)->building.Get()->name, "Building1-1-2");
  EXPECT_TRUE(old.Get());  // the old one goes 2.5 s later
  // With the 0.2 s already stepped this makes 2.6 s since the data event, just past the 2.5 s for
  // which the old building stays.
  StepSeconds(2.4f);
  EXPECT_FALSE(old.Get());
}

// A level below zero marks an attacked building: spot 0 goes from 2 to -2, and the data event
// starts the meteor, whose impact swaps the building for a hole with smoke.
TEST_F(MetaSceneTest, AttackedSpotShowsTheMeteorThenTheHole) {
  BuildingsUtil::SetBuildingsData(Me(), 2, 0, 0, 0, 0);
  LoadMeta();
  BuildingSpawnPoint* spot = view->GetBuilding(0);
  BuildingsUtil::SetBuildingLevel(Me(), 0, -2);
  users->SendDataUpdatedEvent();
  // No frame is stepped between the event and this check, so the meteor has to be created within
  // the event call itself.
  EXPECT_TRUE(engine::GameObject::Find("MetaView/Spot1/Meteor"));
  EXPECT_FALSE(spot->attackedHole.Get());
  // The two waits enclose the moment of impact: no hole at 0.6 s, a hole at 0.7 s. A change to the
  // meteor's flight time outside that window fails here.
  StepSeconds(0.6f);
  EXPECT_FALSE(spot->attackedHole.Get());
  // The number of sounds is taken just before the impact. The later size check then proves that
  // the explosion came within the last 0.1 s, and that back() has an element to read.
  size_t before = controller->soundsPlayed.size();
  StepSeconds(0.1f);
  EXPECT_TRUE(spot->attackedHole.Get());
  EXPECT_TRUE(spot->smokeParticles.Get());
  EXPECT_FALSE(spot->building.Get());
  ASSERT_GT(controller->soundsPlayed.size(), before);
  EXPECT_EQ(controller->soundsPlayed.back().rfind("etfx_explosion_rocket", 0), 0u);
  // A second animated build of the same attacked spot adds nothing.
  engine::GameObject* hole = spot->attackedHole.Get();
  // The object's address is compared before and after, so a hole that was removed and created
  // again would fail as well, not just a second one stored in its place.
  spot->CreateAttackedEffect(true);
  StepSeconds(1);
  EXPECT_EQ(spot->attackedHole.Get(), hole);
  // No button for an attacked building.
  spot->CheckBuildButton();
  EXPECT_FALSE(spot->buildButton.Get()->gameObject()->activeSelf());
}

TEST_F(MetaSceneTest, PopupsAfterAReturnQueueInOrder) {
  LoadMeta();
  // Popups of the live-ops features, as their scenes bring them.
  for (ScreenType t : {ScreenType::GreatTreasurePopup, ScreenType::EpicTreasurePopup, ScreenType::ChestLevelsStartPopup}) {
    // The screens are created with the Great popup ahead of the Epic one, while the expected queue
    // has Epic first. The order therefore can't come from the order in which the screens appeared.
    engine::GameObject* g = engine::GameObject::Create(ScreenTypeName(t));
    g->AddComponent<ScreenBase>()->screenType = t;
  }
  Step();
  // Three money events: one whose screen was already shown, which must be left out, and two fresh
  // ones, Epic then Great. Both fresh ones must queue in that order, ahead of the chest levels
  // popup.
  UserMoneyEventData shown, a, b;
  shown.Id = "AristocratTreasure";
  shown.ScreenShowed = 1;
  a.Id = "EpicTreasure";
  b.Id = "GreatTreasure";
  Me().SetUserMoneyEvents({shown, a, b});
  // A default-made chest record stands for a player who has not started that feature, which is the
  // state that brings its start popup.
  Me().UserChestLevels = UserChestLevels{};
  controller->ShowEventsPopup();
  std::vector<ScreenType> queued;
  for (const PopupData& p : Screens::Instance()->ActivePopups()) queued.push_back(p.screenType);
  EXPECT_EQ(queued, (std::vector<ScreenType>{ScreenType::EpicTreasurePopup, ScreenType::GreatTreasurePopup,
                                             ScreenType::ChestLevelsStartPopup}));
}

// Runs the button through both sides of the price. With 0 stars against a price of 1 a click leads
// to the explanation screen; with enough stars it builds, and the price for the next level becomes
// 2.
TEST_F(MetaSceneTest, BuildButtonSendsTheRequestWhenTheStarsReachThePrice) {
  Me().Wallet->StarsAmount = 0;
  LoadMeta();
  BuildingSpawnPoint* spot = view->GetBuilding(0);
  BuildButton* button = spot->buildButton.Get();
  ASSERT_TRUE(button->gameObject()->activeSelf());
  EXPECT_EQ(spot->Price, 1);
  EXPECT_FALSE(button->isActive);
  button->OnClick();  // not enough stars: the instruction screen, no request
  EXPECT_EQ(Me().Buildings->Building1, 0);
  // An empty timeline shows that the handler did not even begin a request. The building level
  // alone could also stay 0 after a request that was refused.
  EXPECT_TRUE(spot->GetComponent<BuildRequestHandler>()->timeline.empty());
  Screens* screens = Screens::Instance();
  ASSERT_EQ(screens->CurrentScreen(), ScreenType::InstructionScreen);
  auto* instruction = dynamic_cast<InstructionScreen*>(screens->GetScreen(ScreenType::InstructionScreen));
  ASSERT_TRUE(instruction && instruction->IsShow());
  EXPECT_EQ(instruction->ShownType(), InstructionScreenType::Stars);
  EXPECT_TRUE(engine::GameObject::Find("Meta UI/Screens/InstructionScreen/Stars")->activeInHierarchy());
  EXPECT_EQ(TextAt("Meta UI/Screens/InstructionScreen/Stars/Hint"),
            "Win levels to earn stars, then spend them on buildings");
  StepSeconds(0.5f);
  Tap();  // a tap anywhere goes back to the location
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta);
  EXPECT_FALSE(instruction->IsShow());
  StepSeconds(0.5f);
  EXPECT_TRUE(screens->GetScreen(ScreenType::MainMeta)->IsShow());

  // Stars equal to the price: the request goes out.
  ASSERT_EQ(Post<APIStartLevelMessage>("level_start").Code, 200);
  // The star is earned by a level start and a level completion sent to the server, not written
  // into the profile. The wallet from the reply replaces the local one, so both sides agree on it
  // before the build request.
  FormData won;
  won.Set("event_entities", R"({"LevelComplete":1})");
  Me().Wallet = Post<APILevelCompleteMessage>("level_complete", won).Wallet;
  Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
  ASSERT_TRUE(button->gameObject()->activeSelf());
  button->OnClick();
  // No frame is stepped after the click: the in-process server has answered and the profile has
  // changed by the time OnClick returns.
  EXPECT_EQ(Me().Buildings->Building1, 1);
  EXPECT_FALSE(button->gameObject()->activeSelf());  // disabled while the spot rebuilds
  StepSeconds(2.1f);
  EXPECT_TRUE(button->gameObject()->activeSelf());  // checked again 2 s after the build
  EXPECT_EQ(spot->Price, 2);
  // Location 1 never offers the fifth spot.
  EXPECT_FALSE(view->GetBuilding(4)->buildButton.Get()->gameObject()->activeSelf());
}

// Follows the play button through three presses: without lives and without the lives screen,
// without lives but with that screen, and with lives. Each press locks the button for one second,
// so the test waits between them.
TEST_F(MetaSceneTest, PlayButtonWithoutLivesShowsBuyLivesAndWaitsOneSecond) {
  LoadMeta();
  int started = 0;
  // startLevel is a static hook that here captures a local variable by reference. It must be set
  // back to nullptr before the test ends, or a later call would write to a variable that is gone.
  MetaController::startLevel = [&] { ++started; };
  Me().Live->EnergyAmount = 0;
  auto* main = engine::GameObject::Find("Meta UI/Screens/MainMeta")->GetComponent<MainMetaScreen>();
  {
    // The lives screen is not loaded: logged, and the main screen stays.
    engine::LogCapture log(false);
    main->ShowPlayScreen();
    EXPECT_TRUE(log.Contains("Screen BuyLive is null"));
    EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::MainMeta);
    EXPECT_TRUE(main->IsShow());
  }
  // The lock sets in even when the press could not open a screen. It still holds at 0.9 s and is
  // gone at 1.1 s.
  EXPECT_FALSE(main->playInteractable);
  StepSeconds(0.9f);
  EXPECT_FALSE(main->playInteractable);
  StepSeconds(0.2f);
  EXPECT_TRUE(main->playInteractable);
  engine::GameObject* buyLives = engine::GameObject::Create("BuyLive");
  buyLives->AddComponent<ScreenBase>()->screenType = ScreenType::BuyLive;
  Step();
  main->ShowPlayScreen();
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::BuyLive);
  // Waits out the lock from the press just above; without it the next press would come while the
  // button is still disabled.
  StepSeconds(1.1f);
  Me().Live->EnergyAmount = 5;
  main->ShowPlayScreen();
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::PlayMeta);
  auto* play = engine::GameObject::Find("Meta UI/Screens/PlayMeta")->GetComponent<PlayMetaScreen>();
  EXPECT_EQ(play->label.text, "Level 1");
  play->OnPlay();
  // Exactly 1 also shows that none of the three ShowPlayScreen calls started a level: outside a
  // tutorial, starting goes through the play screen's own button.
  EXPECT_EQ(started, 1);
  MetaController::startLevel = nullptr;
}

}  // namespace

namespace {

// The first request for the play screen at level 15 is redirected to the streak screen and leaves
// a flag in the key-value store. The second request finds the flag and goes through.
TEST_F(MetaSceneTest, LevelFifteenShowsTheStreakScreenOnce) {
  Me().GameLevel = 15;
  LoadMeta();
  engine::GameObject* g = engine::GameObject::Create("StackBonusScreen");
  g->AddComponent<ScreenBase>()->screenType = ScreenType::StackBonusScreen;
  Step();
  // The flag lives in a store shared beyond this test, so one left over from earlier would skip
  // the streak screen and fail the first check.
  engine::KeyValueStore::Default().DeleteKey(PlayMetaScreen::kWinStackShowedKey);
  Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::StackBonusScreen);
  EXPECT_EQ(engine::KeyValueStore::Default().GetInt(PlayMetaScreen::kWinStackShowedKey), 1);
  Screens::Instance()->ShowScreen(ScreenType::PlayMeta, true);
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::PlayMeta);
  // In the meta scene the life-cost row stays hidden.
  auto* play = dynamic_cast<PlayMetaScreen*>(Screens::Instance()->GetScreen(ScreenType::PlayMeta));
  ASSERT_TRUE(play && play->lifeCostRow.Get());
  EXPECT_FALSE(play->lifeCostRow.Get()->activeSelf());
}

// The setting is turned off while the mode is Attack, and the data event must leave the music
// playing. After the mode is back to Default, it takes another data event for the setting to be
// applied.
TEST_F(MetaSceneTest, MusicFollowsTheSettingOnlyInTheDefaultMode) {
  LoadMeta();
  EXPECT_TRUE(controller->metaMusicOn);
  Me().Settings->MusicEnabled = 0;
  controller->currentMetaMode = MetaMode::Attack;
  users->SendDataUpdatedEvent();
  EXPECT_TRUE(controller->metaMusicOn);
  controller->currentMetaMode = MetaMode::Default;
  users->SendDataUpdatedEvent();
  EXPECT_FALSE(controller->metaMusicOn);
}

}  // namespace

namespace {


TEST_F(MetaSceneTest, CelebrationAndLastLocationPopupIgnoreTapsForThreeSeconds) {
  LoadMeta();
  controller->LevelComplete(0);
  // The celebration comes up about 1 s after LevelComplete, so roughly 0.05 s of its own time has
  // passed here. The next waits bring that to 2.95 s, still locked, and then to 3.1 s, unlocked.
  StepSeconds(1.05f);
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::MetaLevelComplete);
  auto* complete = dynamic_cast<MetaLevelCompleteScreen*>(Screens::Instance()->GetScreen(ScreenType::MetaLevelComplete));
  ASSERT_TRUE(complete);
  StepSeconds(2.9f);
  EXPECT_FALSE(complete->interactable);
  StepSeconds(0.15f);
  EXPECT_TRUE(complete->interactable);
  Tap();
  EXPECT_FALSE(complete->interactable);  // the press belongs to the screen's controls

  // The last location done: the main screen and the popup, which closes on a tap after 3 s.
  ServerParametersLoader::MaxMetaLevel = 1;
  // Four spots at level 2 and the fifth at 0 are a finished location 1, which has no fifth
  // building to offer. With the maximum location set to 1 there is no next one, so the click must
  // take the last-location branch.
  BuildingsUtil::SetBuildingsData(Me(), 2, 2, 2, 2, 0);
  complete->NextLevelClick();
  EXPECT_EQ(complete->lastBranch, NextLocationBranch::LastLocation);
  EXPECT_FALSE(controller->metaLevelComplete);
  Step();
  Step();
  ASSERT_EQ(Screens::Instance()->ActivePopupsCount(), 1);
  EXPECT_EQ(Screens::Instance()->ActivePopups().front().screenType, ScreenType::LastLocationPopup);
  // The early tap comes 1 s after the popup is up and must be ignored. The next one comes at 3.1 s
  // in all, just past the 3 s limit.
  StepSeconds(1);
  Tap();
  EXPECT_EQ(Screens::Instance()->ActivePopupsCount(), 1);  // too early
  StepSeconds(2.1f);
  Tap();
  Step();
  EXPECT_EQ(Screens::Instance()->ActivePopupsCount(), 0);
}

// The expected strings are written out for each language, so a missing entry, a wrong number
// format or a label that bypasses the table shows up as a plain text difference.
TEST_F(MetaSceneTest, ScreenTextsComeFromTheTableInTheCurrentLanguage) {
  struct Case {
    const char* language;
    const char* level;
    const char* area;
    const char* building;
    const char* price;
    const char* buy;
    const char* back;
  };
  for (const Case& c : {Case{"EN", "Level 1", "Area 1", "Building 1", "1 star", "Build", "Back"},
                        Case{"RU", "Уровень 1", "Локация 1", "Здание 1", "1 звезда", "Построить", "Назад"},
                        Case{"TH", "ด่าน 1", "พื้นที่ 1", "อาคาร 1", "1 ดาว", "สร้าง", "กลับ"}}) {
    SCOPED_TRACE(c.language);
    // The language is switched before the scene loads, so each round checks texts filled in during
    // loading and not the refresh of labels already on screen.
    localization->SetCurrentLanguage(c.language);
    LoadMeta();
    EXPECT_EQ(TextAt("Meta UI/Screens/MainMeta/TopBar/Area"), c.area);
    auto* main = engine::GameObject::Find("Meta UI/Screens/MainMeta")->GetComponent<MainMetaScreen>();
    main->ShowPlayScreen();
    EXPECT_EQ(TextAt("Meta UI/Screens/PlayMeta/Panel/Level"), c.level);
    Screens::Instance()->ShowScreen(ScreenType::BuildingsScreen, true);
    Step();
    EXPECT_EQ(TextAt("Meta UI/Screens/BuildingsScreen/Title"), c.area);
    EXPECT_EQ(TextAt("Meta UI/Screens/BuildingsScreen/Rows/Row1/Name"), c.building);
    EXPECT_EQ(TextAt("Meta UI/Screens/BuildingsScreen/Rows/Row1/Price"), c.price);
    EXPECT_EQ(TextAt("Meta UI/Screens/BuildingsScreen/Rows/Row1/Buy/Label"), c.buy);
    EXPECT_EQ(TextAt("Meta UI/Screens/BuildingsScreen/Close/Label"), c.back);
  }
}

TEST_F(MetaSceneTest, MainMetaScreenGetsSideInsetsOnlyWhenTheSafeAreaIsNarrower) {
  struct Case {
    float safeWidth;  // below 0: the device reports none
    float left, right;
  };
  const float width = static_cast<float>(engine::Screen::width());
  // The inset is a fixed 40 on each side and does not grow with the difference: a safe area
  // narrower by 1 gives the same result as one narrower by 132. Equal width or no report gives
  // none.
  for (const Case& c : {Case{-1, 0, 0}, Case{width, 0, 0}, Case{width - 1, 40, -40}, Case{width - 132, 40, -40}}) {
    SCOPED_TRACE(c.safeWidth);
    SafeAreaInsets::deviceSafeAreaWidth = nullptr;
    // The width is captured by value because the hook stays installed after the loop has ended and
    // its cases are gone.
    if (c.safeWidth >= 0) SafeAreaInsets::deviceSafeAreaWidth = [w = c.safeWidth] { return w; };
    LoadMeta();
    auto* rect = dynamic_cast<engine::RectTransform*>(engine::GameObject::Find("Meta UI/Screens/MainMeta")->transform());
    ASSERT_TRUE(rect);
    // The right offset is negative because it is measured from the right anchor: moving that edge
    // inwards by 40 lowers its x to -40.
    EXPECT_FLOAT_EQ(rect->offsetMin().x, c.left);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, c.right);
  }
}

TEST_F(MetaSceneTest, PlayScreenEventPanelSlidesInAfterAQuarterSecondAndNamesTheFirstCompetition) {
  struct Event {
    const char* id;
    int64_t endTime;
  };
  // The first case shows the choice: Foo is not a competition the panel knows, BoomTime has an end
  // time long past, WildWest is running, and Regatta also runs but comes after it. So WildWest is
  // named.
  struct Case {
    std::vector<Event> events;
    std::string shown;  // "" : the leaderboard hidden
  };
  const int64_t later = TimeUtil::TimeNow(Me()) + 3600000;
  for (const Case& c : {Case{{{"Foo", later}, {"BoomTime", 1}, {"WildWest", later}, {"Regatta", later}}, "WildWest"},
                        Case{{{"DiscoParty", later}}, "DiscoParty"}, Case{{{"Foo", later}}, ""}, Case{{}, ""}}) {
    SCOPED_TRACE(c.shown);
    std::vector<UserEventData> list;
    for (const Event& e : c.events) {
      UserEventData d;
      d.Id = e.id;
      // Every event is Active, which leaves the id and the end time as the two things that decide
      // which one is shown.
      d.State = EventState::Active;
      d.EndTime = e.endTime;
      list.push_back(d);
    }
    UserEvents events;
    events.events.Set(events.UserEventsJson, list);
    users->SetUserEvents(events, false);
    LoadMeta();
    engine::GameObject::Find("Meta UI/Screens/MainMeta")->GetComponent<MainMetaScreen>()->ShowPlayScreen();
    ASSERT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::PlayMeta);
    auto* play = dynamic_cast<PlayMetaScreen*>(Screens::Instance()->GetScreen(ScreenType::PlayMeta));
    ASSERT_TRUE(play && play->eventPanel.Get());
    auto* panel = dynamic_cast<engine::RectTransform*>(play->eventPanel.Get()->transform());
    ASSERT_TRUE(panel);
    EXPECT_EQ(play->eventPanelEventId, c.shown);
    // Without a competition just the leaderboard is hidden. The panel itself still slides in, as
    // the position checks below run for the empty cases as well.
    EXPECT_EQ(play->eventPanelLeaderboard.Get()->activeSelf(), !c.shown.empty());
    ASSERT_TRUE(play->eventPanelText.Get());
    EXPECT_EQ(play->eventPanelText.Get()->text, c.shown);
    for (int i = 0; i < 15; ++i) Step();  // the delay
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 265);
    // The way from 265 to -107 is 372 long and takes 15 steps. Six steps are 0.4 of the time, and
    // easing in gives 2 * 0.4 * 0.4 = 0.32 of the way, so x is about 146.
    for (int i = 0; i < 6; ++i) Step();  // 0.4 of the way, eased in and out: 0.32
    EXPECT_NEAR(panel->anchoredPosition().x, 265 - 372 * 0.32f, 0.5f);
    for (int i = 0; i < 9; ++i) Step();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, -107);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, -74);
    // Leaving the screen takes it back out, at once, over a quarter second.
    Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
    // The way out has no delay: after 14 of 15 steps the panel must be strictly between both ends,
    // and the next step puts it exactly back at 265.
    for (int i = 0; i < 14; ++i) Step();
    EXPECT_GT(panel->anchoredPosition().x, -107);
    EXPECT_LT(panel->anchoredPosition().x, 265);
    Step();
    EXPECT_FLOAT_EQ(panel->anchoredPosition().x, 265);
  }
}

// The mascot's three animations follow the life of the screen: the entrance plays once, the idle
// loops for as long as the screen stays, and the exit begins when another screen replaces it.
TEST_F(MetaSceneTest, CelebrationMascotEntersThenIdlesAndLeavesWithTheScreen) {
  LoadMeta();
  controller->LevelComplete(0);
  StepSeconds(1.05f);
  auto* complete = dynamic_cast<MetaLevelCompleteScreen*>(Screens::Instance()->GetScreen(ScreenType::MetaLevelComplete));
  ASSERT_TRUE(complete && complete->skeletonAnimation.Get());
  engine::SkeletonAnimation* mascot = complete->skeletonAnimation.Get();
  EXPECT_EQ(mascot->CurrentAnimationName(), "V_2_start");
  StepSeconds(1.0f);  // the 1 s entrance is over
  EXPECT_EQ(mascot->CurrentAnimationName(), "V_2_idle");
  StepSeconds(4.0f);
  EXPECT_EQ(mascot->CurrentAnimationName(), "V_2_idle");  // looping
  controller->ShowBuildingStore();  // the main meta screen takes its place
  // Checked without a frame in between, so the exit animation has to be set while the screens are
  // being switched.
  EXPECT_EQ(mascot->CurrentAnimationName(), "V_2_end");
}

TEST_F(MetaSceneTest, CelebrationShareButtonShowsOnTheSocialPortalsOnly) {
  LoadMeta();
  auto* complete = dynamic_cast<MetaLevelCompleteScreen*>(Screens::Instance()->GetScreen(ScreenType::MetaLevelComplete));
  ASSERT_TRUE(complete);
  engine::GameObject* share = engine::GameObject::Create("Share", complete->transform());
  complete->shareButton = engine::Ref<engine::GameObject>(share);
  // The configuration is one shared object, so the platform is saved here and put back at the end.
  // Otherwise the tests that follow would run as the last platform of the list.
  BuildConfiguration& build = BuildConfiguration::Current();
  const PlatformMode before = build.platformMode;
  for (auto [platform, shown] : std::vector<std::pair<PlatformMode, bool>>{{PlatformMode::PC, false},
                                                                          {PlatformMode::MOBILE, false},
                                                                          {PlatformMode::VK, true},
                                                                          {PlatformMode::FB, true},
                                                                          {PlatformMode::OK, false},
                                                                          {PlatformMode::YA, false}}) {
    build.platformMode = platform;
    // Show decides the button's visibility anew on each call, so one loaded scene serves all
    // platforms. The list puts shown and hidden cases in turn, so a state left from the call
    // before can't pass.
    complete->Show();
    EXPECT_EQ(share->activeSelf(), shown) << static_cast<int>(platform);
  }
  build.platformMode = before;
}

// A tutorial whose continue marker sits on one object.
struct MarkedTutorial : ITutorialState {
  // Compared by address and not owned. While it is null no object matches, which gives a running
  // tutorial that blocks every button.
  const engine::GameObject* marked = nullptr;
  bool TutorialIsActive() override { return true; }
  bool HasHighlightMarker(const engine::GameObject& g) override { return &g == marked; }
  bool HasContinueMarker(const engine::GameObject& g) override { return &g == marked; }
};

TEST_F(MetaSceneTest, DuringATutorialOnlyTheMarkedPlayButtonReactsAndStartsTheLevelWithoutThePlayScreen) {
  LoadMeta();
  int started = 0;
  MetaController::startLevel = [&] { ++started; };
  MarkedTutorial tutorial;
  // The service keeps a pointer to a local object, so it must be cleared before the test returns.
  ShellServices::tutorial = &tutorial;
  auto* main = engine::GameObject::Find("Meta UI/Screens/MainMeta")->GetComponent<MainMetaScreen>();
  main->ShowPlayScreen();  // not marked: nothing
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::MainMeta);
  EXPECT_EQ(started, 0);
  tutorial.marked = main->playButton.Get()->gameObject();
  main->ShowPlayScreen();
  // With the marker on the play button the same call starts the level at once. The current screen
  // becomes None, so the play screen was skipped and the main screen left.
  EXPECT_EQ(Screens::Instance()->CurrentScreen(), ScreenType::None);
  EXPECT_EQ(started, 1);
  ShellServices::tutorial = nullptr;
  MetaController::startLevel = nullptr;
}

TEST_F(MetaSceneTest, CollectionsButtonOpensTheScreenOnlyWhileTheMetaTakesTaps) {
  struct Case {
    const char* what;
    bool celebrating, tutorial, marked;
    bool opens;
  };
  // Each case changes one condition. A celebration blocks the button, so does a tutorial pointing
  // elsewhere, and a tutorial whose marker is on this very button lets it through.
  for (const Case& c : {Case{"idle", false, false, false, true}, Case{"celebrating", true, false, false, false},
                        Case{"tutorial elsewhere", false, true, false, false},
                        Case{"tutorial on it", false, true, true, true}}) {
    SCOPED_TRACE(c.what);
    LoadMeta();
    engine::GameObject* button = engine::GameObject::Find("Meta UI/Screens/MainMeta/CollectionsButton");
    ASSERT_TRUE(button);
    MarkedTutorial tutorial;
    if (c.marked) tutorial.marked = button;
    if (c.tutorial) ShellServices::tutorial = &tutorial;
    controller->metaLevelComplete = c.celebrating;
    Step();  // the button hooks its click in its first frame
    // Press must report true in the blocked cases too: the button itself takes the press, and the
    // refusal happens in the click handling behind it.
    ASSERT_TRUE(button->GetComponent<engine::Button>()->Press());
    EXPECT_EQ(Screens::Instance()->CurrentScreen(), c.opens ? ScreenType::Collections : ScreenType::MainMeta);
    // Cleared within each round, because the tutorial object ends with the round and the next
    // LoadMeta must not find a pointer to it.
    ShellServices::tutorial = nullptr;
    controller->metaLevelComplete = false;
    // Its badge never shows.
    auto* badge = button->GetComponent<CollectionButtonNotification>();
    // The badge is switched on by hand first, so the check proves that a data event turns it off
    // and not merely that it started hidden.
    badge->notification.Get()->SetActive(true);
    users->SendDataUpdatedEvent();
    EXPECT_FALSE(badge->notification.Get()->activeSelf());
  }
}

TEST_F(MetaSceneTest, PlayButtonLooksHardOnAHardLevelAndFadesWhenEveryLevelIsDone) {
  LoadMeta();
  auto* info = engine::GameObject::Find("Meta UI/Screens/MainMeta/PlayButton")->GetComponent<ShowPlayMetaScreenButtonInfo>();
  ASSERT_TRUE(info);
  auto* group = info->GetComponent<engine::CanvasGroup>();
  const int levels = static_cast<int>(MovesDataLoader::MovesData().moves.size());
  // Levels 9 to 11 must all exist. With fewer levels the case for 11 would fall past the end and
  // be half transparent.
  ASSERT_GE(levels, 11);
  struct Case {
    int gameLevel;
    float alpha;
    const char* sprite;
  };
  // Every tenth level is hard; past the last level the button keeps its look, half transparent.
  for (const Case& c : {Case{9, 1, "MetaPlay"}, Case{10, 1, "MetaPlayHard"}, Case{11, 1, "MetaPlay"},
                        Case{levels, 1, levels % 10 ? "MetaPlay" : "MetaPlayHard"}, Case{levels + 1, 0.5f, nullptr}}) {
    SCOPED_TRACE(c.gameLevel);
    // A null sprite in a case means "unchanged". The sprite is therefore read before the level
    // moves on, and the case past the end must keep the look of the last level.
    const std::string before = info->buttonImage.Get()->sprite;
    Me().GameLevel = c.gameLevel;
    users->SendDataUpdatedEvent();
    EXPECT_FLOAT_EQ(group->alpha, c.alpha);
    EXPECT_EQ(info->buttonImage.Get()->sprite, c.sprite ? std::string(c.sprite) : before);
  }
}

// Both hints are called directly, since what matters is the text and their lifetime. The level
// passed in, 16, must appear in the text of the locked bonus.
TEST_F(MetaSceneTest, PlayScreenStartBonusHintsAndTheirText) {
  LoadMeta();
  engine::GameObject::Find("Meta UI/Screens/MainMeta")->GetComponent<MainMetaScreen>()->ShowPlayScreen();
  auto* play = dynamic_cast<PlayMetaScreen*>(Screens::Instance()->GetScreen(ScreenType::PlayMeta));
  ASSERT_TRUE(play && play->boosterUnavailableHint.Get() && play->endlessBoosterHint.Get());
  play->ShowBoosterUnavailableHint(16);
  EXPECT_TRUE(play->boosterUnavailableHint.Get()->activeSelf());
  EXPECT_EQ(play->boosterUnavailableHintText.Get()->text, "Opens at level 16");
  play->ShowBoosterEndlessHint();
  EXPECT_TRUE(play->endlessBoosterHint.Get()->activeSelf());
  // Leaving the screen takes the locked-bonus hint away.
  Screens::Instance()->ShowScreen(ScreenType::MainMeta, true);
  Step();
  EXPECT_FALSE(play->boosterUnavailableHint.Get()->activeSelf());
}

TEST_F(MetaSceneTest, PlayButtonShowsTheDoubleRewardMarkUntilTheMultiplierEnds) {
  LoadMeta();
  engine::GameObject* button = engine::GameObject::Find("Meta UI/Screens/MainMeta/PlayButton");
  auto* x2 = button->GetComponent<ShowPlayMetaScreenButtonX2>();
  ASSERT_TRUE(x2 && x2->X2Objects.size() == 1 && x2->X2Objects[0].Get());
  const int64_t now = TimeUtil::TimeNow(Me());
  // The end time has to lie strictly ahead: one unit after now shows the mark, exactly now already
  // hides it. An end of 0 stands for no multiplier.
  for (auto [end, shown] : std::vector<std::pair<int64_t, bool>>{{0, false}, {now + 1, true}, {now, false}, {now - 1, false}}) {
    Me().Boosters->EndlessMultiplierX2 = end;
    users->SendDataUpdatedEvent();
    EXPECT_EQ(x2->X2Objects[0].Get()->activeSelf(), shown) << end - now;
  }
}

// The main meta screen's profile widgets as the scene places them: the counters, the play
// button's crowns and countdown, and the invite that only the mobile builds show.
TEST_F(MetaSceneTest, MainMetaWidgetsFollowTheProfileAndTheInviteShowsOnMobileOnly) {
  BuildConfiguration& build = BuildConfiguration::Current();
  const PlatformMode before = build.platformMode;
  for (auto [platform, shown] : std::vector<std::pair<PlatformMode, bool>>{
           {PlatformMode::MOBILE, true}, {PlatformMode::AMAZON_ANDROID, true}, {PlatformMode::PC, false}}) {
    build.platformMode = platform;
    LoadMeta();
    engine::GameObject* invite = engine::GameObject::Find("Meta UI/Screens/MainMeta/InviteButton");
    EXPECT_EQ(invite != nullptr, shown) << static_cast<int>(platform);
    // The two mobile scenes are unloaded so the next platform starts from a new one. The PC scene
    // is tested last and stays loaded, because the widget checks below use it.
    if (platform != PlatformMode::PC) {
      engine::SceneManager::UnloadScene("MetaScene");
      Step();
    }
  }
  build.platformMode = before;

  Me().Wallet->StarsAmount = 7;
  // Five digits, so that the thousands separator shows: the counter must read "12 500".
  Me().Wallet->MoneyAmount = 12500;
  Me().Boosters->WinStack = 2;
  const int64_t now = TimeUtil::TimeNow(Me());
  Me().Boosters->EndlessMultiplierX2 = now + 65000;
  users->SendDataUpdatedEvent();
  Step();
  EXPECT_EQ(TextAt("Meta UI/Screens/MainMeta/TopBar/Stars"), "7");
  EXPECT_EQ(TextAt("Meta UI/Screens/MainMeta/TopBar/Coins"), "12 500");
  const std::string crowns = "Meta UI/Screens/MainMeta/PlayButton/Crowns/Crown";
  EXPECT_EQ(engine::GameObject::Find(crowns + "1"), nullptr);
  EXPECT_NE(engine::GameObject::Find(crowns + "2"), nullptr) << "win stack 2 wears the second crown";
  EXPECT_EQ(engine::GameObject::Find(crowns + "3"), nullptr);
  EXPECT_FALSE(TextAt("Meta UI/Screens/MainMeta/PlayButton/X2Timer/Text").empty());
  Me().Boosters->EndlessMultiplierX2 = now - 1;
  // No data event is sent this time: a single frame is enough, so the countdown has to check the
  // end time by itself while it runs.
  Step();
  EXPECT_EQ(engine::GameObject::Find("Meta UI/Screens/MainMeta/PlayButton/X2Timer"), nullptr);
}

// A coin reward the meta presents flies to the top bar's coins counter: the counter holds the
// amount back while the icons fly, counts up when the first lands, and the icons go.
TEST_F(MetaSceneTest, PresentedCoinsFlyToTheCoinsCounterAndCountItUpOnLanding) {
  // The game's own reward queue behind the counters, as the game binary installs it.
  auto* flowRewards = GameFlowServices::rewards;
  // Install replaces the reward services in both places. The pointers found before are kept and
  // put back at the end, after the reset, so later tests get their usual ones.
  auto* shellRewards = ShellServices::rewards;
  RewardItemsAnimationController::ResetForTests();
  RewardItemsAnimationController::Install();
  LoadMeta();
  Me().Wallet->MoneyAmount = 1250;
  // The wallet already holds the full 1250 when the reward is queued. The counter subtracts what
  // is queued, 1250 - 250 = 1000, so the coins aren't seen before they fly.
  RewardItemsAnimationController::AddReward(RewardType::Gold, 250, -1);
  users->SendDataUpdatedEvent();
  Step();
  const std::string coins = "Meta UI/Screens/MainMeta/TopBar/Coins";
  EXPECT_EQ(TextAt(coins), "1 000") << "the queued coins are not shown yet";
  RewardItemsAnimationController::ShowReward(0);
  // Icons start 0.1 s apart, so three are in the air after 0.3 s. None has landed, which is why
  // the whole 250 is still held back.
  StepSeconds(0.3f);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<RewardItemAnimated>().size(), 3u) << "0.1 s apart";
  EXPECT_EQ(RewardItemsAnimationController::GetRewardAmount(RewardType::Gold), 250);
  EXPECT_EQ(TextAt(coins), "1 000");
  // Long enough for the icons to land: the held amount is back to 0, the counter shows the full
  // wallet and no icon object is left behind.
  StepSeconds(3);
  EXPECT_EQ(RewardItemsAnimationController::GetRewardAmount(RewardType::Gold), 0);
  EXPECT_EQ(TextAt(coins), "1 250");
  EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<RewardItemAnimated>().empty());
  RewardItemsAnimationController::ResetForTests();
  GameFlowServices::rewards = flowRewards;
  ShellServices::rewards = shellRewards;
}

}  // namespace

namespace {
// Presses the button itself instead of simulating a tap at its position, so layout does not
// matter. The path is printed on failure, because several calls in one test would otherwise look
// alike.
void PressAt(const std::string& path) {
  engine::GameObject* g = engine::GameObject::Find(path);
  ASSERT_TRUE(g) << path;
  engine::Button* b = g->GetComponent<engine::Button>();
  ASSERT_TRUE(b) << path;
  b->Press();
}
}  // namespace

// The top bar answers the first taps a newcomer makes: the stars explain themselves, the coins
// show their hint until the next press, the plus opens the bank over the main screen; the play
// button and the map carry the level and the area numbers; the play screen wears the hard look
// on a hard level.
TEST_F(MetaSceneTest, TopBarTapsExplainTheStarsHintTheCoinsAndOpenTheBank) {
  LoadMeta();
  Screens* screens = Screens::Instance();
  ASSERT_TRUE(screens);
  const std::string bar = "Meta UI/Screens/MainMeta/TopBar";
  PressAt(bar + "/Stars/Tap");
  Step();
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::InstructionScreen);
  auto* instruction = engine::SceneManager::FindObjectOfType<InstructionScreen>(true);
  ASSERT_TRUE(instruction);
  EXPECT_EQ(instruction->ShownType(), InstructionScreenType::Stars);
  screens->ShowScreen(ScreenType::MainMeta, std::any{}, true);
  Step();

  EXPECT_EQ(engine::GameObject::Find(bar + "/CoinsHint"), nullptr);
  PressAt(bar + "/Coins/Tap");
  Step();
  EXPECT_NE(engine::GameObject::Find(bar + "/CoinsHint"), nullptr) << "the hint shows";
  // Press and release are two separate inputs, each passed on by Update and followed by a frame,
  // so the scene sees the button go down and come up. The point lies near a corner, away from the
  // hint's own control.
  engine::Input::SimulateMouse({10, 10}, 0, true);
  engine::Input::Update();
  Step();
  engine::Input::SimulateMouse({10, 10}, 0, false);
  engine::Input::Update();
  Step();
  EXPECT_EQ(engine::GameObject::Find(bar + "/CoinsHint"), nullptr) << "a press anywhere hides it";

  PressAt(bar + "/CoinsPlus");
  Step();
  ScreenBase* bank = screens->GetScreen(ScreenType::Bank);
  ASSERT_TRUE(bank);
  // Two checks are needed to tell a popup from a screen: the bank is visible, yet the current
  // screen is still the main one.
  EXPECT_TRUE(bank->IsShow());
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::MainMeta) << "a popup over the main screen";
  screens->ClosePopup();
  Step();

  Me().GameLevel = 10;
  users->SendDataUpdatedEvent();
  Step();
  EXPECT_EQ(TextAt("Meta UI/Screens/MainMeta/PlayButton/Level/Number"), "10");
  EXPECT_EQ(TextAt("Meta UI/Screens/MainMeta/WorldMapButton/Area/Number"), std::to_string(Me().MetaLevel));
  struct Case {
    int level;
    const char* panel;
    const char* close;
  };
  // Every tenth level is hard.
  for (const Case& c : {Case{10, "PlayPanelHard", "PlayCloseHard"}, Case{11, "PlayPanel", "PlayClose"}}) {
    SCOPED_TRACE(c.level);
    // No data event follows the new level, so the play screen has to choose its look when it is
    // shown. Going back to the main screen after each case makes the next one a real opening.
    Me().GameLevel = c.level;
    screens->ShowScreen(ScreenType::PlayMeta, std::any{}, true);
    Step();
    auto* panel = engine::GameObject::Find("Meta UI/Screens/PlayMeta/Panel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetComponent<engine::Image>()->sprite, c.panel);
    EXPECT_EQ(engine::GameObject::Find("Meta UI/Screens/PlayMeta/Panel/Close")->GetComponent<engine::Image>()->sprite,
              c.close);
    screens->ShowScreen(ScreenType::MainMeta, std::any{}, true);
    Step();
  }
}

// The Yandex guest's sign-in popup, queued at the meta's start: its close leads on to the play
// screen when the player has lives, and only once no other popup waits.
TEST_F(MetaSceneTest, TheSignInPopupsCloseLeadsOnToThePlayScreenOnceTheQueueIsEmpty) {
  LoadMeta();
  Screens* screens = Screens::Instance();
  ASSERT_TRUE(screens && screens->GetScreen(ScreenType::YandexLoginPopup));
  // Lives are one of the two conditions for moving on. They are set before any close, so in the
  // first half the waiting popup is what holds the play screen back.
  Me().Live->EnergyAmount = 5;
  screens->ShowPopup(ScreenType::YandexLoginPopup, std::any{}, false);
  screens->ShowPopup(ScreenType::LastLocationPopup, std::any{}, false);
  Step();
  PressAt("Meta UI/Screens/YandexLoginPopup/Panel/Close");
  Step(2);
  EXPECT_TRUE(screens->GetScreen(ScreenType::LastLocationPopup)->IsShow()) << "the next popup comes up";
  EXPECT_NE(screens->CurrentScreen(), ScreenType::PlayMeta);
  screens->ClosePopup();
  Step(2);
  // The same popup is shown again, now with nothing behind it. The lives have not changed since
  // the first close, so the empty queue is the one difference that opens the play screen.
  screens->ShowPopup(ScreenType::YandexLoginPopup, std::any{}, false);
  Step();
  PressAt("Meta UI/Screens/YandexLoginPopup/Panel/Close");
  Step(2);
  EXPECT_FALSE(screens->GetScreen(ScreenType::YandexLoginPopup)->IsShow());
  EXPECT_EQ(screens->CurrentScreen(), ScreenType::PlayMeta);
}

// The full-screen switch is a row of the settings only on the desktop and web builds.
TEST_F(MetaSceneTest, TheFullScreenRowShowsOnTheDesktopAndWebBuildsOnly) {
  BuildConfiguration& build = BuildConfiguration::Current();
  const PlatformMode before = build.platformMode;
  // The platform is set before each load and the scene is unloaded after the check, so every round
  // builds the settings rows for its own platform.
  for (auto [platform, shown] : std::vector<std::pair<PlatformMode, bool>>{
           {PlatformMode::MOBILE, false}, {PlatformMode::AMAZON_ANDROID, false}, {PlatformMode::PC, true},
           {PlatformMode::YA, true}}) {
    SCOPED_TRACE(static_cast<int>(platform));
    build.platformMode = platform;
    LoadMeta();
    Screens::Instance()->ShowScreen(ScreenType::Settings, std::any{}, true);
    Step(2);
    EXPECT_EQ(engine::GameObject::Find("Meta UI/Screens/Settings/Rows/FullScreen") != nullptr, shown);
    // The sound row serves as a control. It must be found on every platform, which proves that a
    // missing full-screen row is not just a settings screen that failed to appear.
    EXPECT_NE(engine::GameObject::Find("Meta UI/Screens/Settings/Rows/Sound"), nullptr);
    engine::SceneManager::UnloadScene("MetaScene");
    Step();
  }
  build.platformMode = before;
}
