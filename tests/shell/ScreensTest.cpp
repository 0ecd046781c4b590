// The screens registry: the popup queue, the history, the developer panel giving way, the
// cloud overlay, registration from UI scenes and the show and hide animation.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "shell/CloudsScreen.h"
#include "shell/ScreenAnimator.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/ShellFixture.h"
#include "shell/TweenUtil.h"

namespace {

// A screen that keeps the data of its last show.
struct DataScreen : ScreenBase {
  using ScreenBase::Show;
  // Holds a copy of what Show received. A test must read it back with the exact type it passed in,
  // or std::any_cast throws.
  std::any lastData;
  int shows = 0;
  // Keeps the data first and then lets the base class do the real showing, so the screen behaves
  // like an ordinary one in the registry.
  void Show(const std::any& data) override {
    lastData = data;
    ++shows;
    ScreenBase::Show(data);
  }
};
// Makes the class known under the name that the JSON in Add and in the UI scene test uses.
ENGINE_COMPONENT(DataScreen, "TestDataScreen");

// Reads the registry in the middle of a frame and at its end, to tell "at once" from "at the
// end of the frame".
struct FrameProbe : engine::Component {
  // Runs once: std::exchange empties the member before the call, so the callback does not fire
  // again on later frames and may safely set a new one.
  std::function<void()> onUpdate;
  std::function<void()> onLateUpdate;
  void Update() override {
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override {
    if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
  }
};

class ScreensTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The registry comes before the screens, which look for it when they are built and move under
    // it.
    registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
    for (ScreenType t : {ScreenType::MainMeta, ScreenType::MainGame, ScreenType::Settings, ScreenType::Bank,
                         ScreenType::WorldMap, ScreenType::RewardScreen, ScreenType::FortuneWheelPopup,
                         ScreenType::DailyBonusPopup, ScreenType::NoAdsPopup, ScreenType::LastLocationPopup,
                         ScreenType::BuyLive, ScreenType::DeveloperToolsScreen})
      Add(t);
    // One frame lets the screens settle, so that tests begin with all of them hidden.
    Step();
  }
  // Builds a screen the way a scene file would: a canvas group and an animator beside the screen,
  // and a Content child for the animator to scale. It is a root of its own, so destroyParent is
  // off. A type added twice replaces the earlier entry in the map.
  DataScreen* Add(ScreenType type) {
    std::string json = R"({"name": ")" + ScreenTypeName(type) + R"(", "components": [
        {"type": "CanvasGroup"}, {"type": "TestDataScreen", "screenType": ")" + ScreenTypeName(type) +
                       R"(", "destroyParent": false}, {"type": "ScreenAnimator"}],
        "children": [{"name": "Content"}]})";
    auto* s = Build(json)->GetComponent<DataScreen>();
    screens[type] = s;
    return s;
  }
  // Uses at(), so asking about a type that was not added throws instead of slipping a null screen
  // into the map.
  bool Shown(ScreenType t) { return screens.at(t)->IsShow(); }
  void ShowPopup(ScreenType t, bool insert = false) { registry->ShowPopup(t, std::any{}, insert); }
  // Copies the queue's types, front first, so a test can compare the whole order at once.
  std::vector<ScreenType> Queue() {
    std::vector<ScreenType> q;
    for (auto& p : registry->ActivePopups()) q.push_back(p.screenType);
    return q;
  }

  Screens* registry = nullptr;
  // Plain pointers that do not notice destruction. A test that destroys a screen must also erase
  // its entry, because later loops over the map dereference them all.
  std::map<ScreenType, DataScreen*> screens;
};

TEST_F(ScreensTest, ScreensMoveUnderTheRegistryAndStartHidden) {
  EXPECT_EQ(Screens::Instance(), registry);
  // One for each type in the list of SetUp.
  EXPECT_EQ(registry->screens.size(), 12u);
  for (auto& [t, s] : screens) {
    EXPECT_EQ(s->transform()->parent(), registry->transform());
    EXPECT_FALSE(s->gameObject()->activeSelf()) << ScreenTypeName(t);
  }
  EXPECT_EQ(registry->GetScreen(ScreenType::Bank), screens[ScreenType::Bank]);
  // A type with no screen in the scene gives null and no substitute.
  EXPECT_EQ(registry->GetScreen(ScreenType::Collections), nullptr);
}

TEST_F(ScreensTest, QueuedPopupWaitsAndShowsAtTheEndOfTheFrameItsFrontClosed) {
  ShowPopup(ScreenType::DailyBonusPopup);
  ShowPopup(ScreenType::NoAdsPopup);
  EXPECT_TRUE(Shown(ScreenType::DailyBonusPopup));
  EXPECT_FALSE(Shown(ScreenType::NoAdsPopup));
  EXPECT_EQ(registry->ActivePopupsCount(), 2);

  auto* probe = engine::GameObject::Create("Probe")->AddComponent<FrameProbe>();
  // Starts as true, so the false checked later proves that the LateUpdate callback really ran.
  bool shownAtLateUpdate = true;
  // Closing in Update hides the front, but the next popup is still hidden in the LateUpdate of
  // that frame. It appears only in the work done after LateUpdate, which Step includes.
  probe->onUpdate = [&] { registry->ClosePopup(); };
  probe->onLateUpdate = [&] { shownAtLateUpdate = Shown(ScreenType::NoAdsPopup); };
  Step();
  EXPECT_FALSE(Shown(ScreenType::DailyBonusPopup));
  EXPECT_FALSE(shownAtLateUpdate);
  EXPECT_TRUE(Shown(ScreenType::NoAdsPopup));  // by the end of that same frame
  EXPECT_EQ(Queue(), std::vector<ScreenType>{ScreenType::NoAdsPopup});

  registry->ClosePopup();
  Step();
  EXPECT_EQ(registry->ActivePopupsCount(), 0);
  registry->ClosePopup();  // empty queue: nothing
  // The bank is not in the queue, so hiding it as a popup changes nothing either.
  registry->HidePopup(ScreenType::Bank);
  Step();
  EXPECT_EQ(registry->ActivePopupsCount(), 0);
}

TEST_F(ScreensTest, PopupQueuedIntoTheEmptiedQueueInTheSameFrameShowsAtOnce) {
  ShowPopup(ScreenType::DailyBonusPopup);
  // The closed popup leaves the queue at once, with no frame between. The next one therefore
  // becomes the front of an empty queue and shows immediately.
  registry->ClosePopup();
  ShowPopup(ScreenType::LastLocationPopup);
  EXPECT_TRUE(Shown(ScreenType::LastLocationPopup));
  // The closing has left work for the end of the frame. That work must neither hide the new front
  // nor queue it a second time.
  Step();
  EXPECT_TRUE(Shown(ScreenType::LastLocationPopup));
  EXPECT_EQ(Queue(), std::vector<ScreenType>{ScreenType::LastLocationPopup});
}

TEST_F(ScreensTest, InsertsGoDirectlyBehindTheFrontAndRepeatsAreIgnored) {
  ShowPopup(ScreenType::DailyBonusPopup);
  ShowPopup(ScreenType::NoAdsPopup);
  // An insert goes to the second place, so the later of two inserts comes out earlier. The queue
  // goes from daily, no-ads to daily, location, no-ads and then daily, lives, location, no-ads.
  ShowPopup(ScreenType::LastLocationPopup, true);
  ShowPopup(ScreenType::BuyLive, true);
  EXPECT_EQ(Queue(), (std::vector<ScreenType>{ScreenType::DailyBonusPopup, ScreenType::BuyLive,
                                              ScreenType::LastLocationPopup, ScreenType::NoAdsPopup}));
  ShowPopup(ScreenType::DailyBonusPopup);  // already the shown front
  EXPECT_EQ(registry->ActivePopupsCount(), 4);
  registry->HidePopup(ScreenType::LastLocationPopup);  // behind the front: the front stays
  Step();
  EXPECT_TRUE(Shown(ScreenType::DailyBonusPopup));
  EXPECT_EQ(registry->ActivePopupsCount(), 3);
  // The None type is ignored, and an unregistered popup is logged and ignored. The count of 3
  // below covers both.
  ShowPopup(ScreenType::None);
  engine::LogCapture log(false);
  ShowPopup(ScreenType::Collections);
  EXPECT_TRUE(log.Contains("Popup Collections is null"));
  EXPECT_EQ(registry->ActivePopupsCount(), 3);

  // Into an empty queue an insert is an ordinary entry.
  registry->CloseAll();
  ShowPopup(ScreenType::NoAdsPopup, true);
  EXPECT_TRUE(Shown(ScreenType::NoAdsPopup));
}

TEST_F(ScreensTest, DeveloperPanelGivesWayToAnyQueuedPopup) {
  ShowPopup(ScreenType::DeveloperToolsScreen);
  EXPECT_TRUE(Shown(ScreenType::DeveloperToolsScreen));
  // The panel is hidden and leaves the queue right away, but the popup that replaces it waits for
  // the end of the frame. This differs from a popup put into a queue that is already empty, which
  // shows at once.
  ShowPopup(ScreenType::DailyBonusPopup);
  EXPECT_FALSE(Shown(ScreenType::DeveloperToolsScreen));
  EXPECT_EQ(Queue(), std::vector<ScreenType>{ScreenType::DailyBonusPopup});
  EXPECT_FALSE(Shown(ScreenType::DailyBonusPopup));
  Step();
  EXPECT_TRUE(Shown(ScreenType::DailyBonusPopup));
}

TEST_F(ScreensTest, HistoryRecordsWhereToGoBack) {
  // Nothing was shown before this, so there is no screen to record. Each later call records the
  // screen being left: the menu first and then the settings.
  registry->ShowScreen(ScreenType::MainMeta, true);
  registry->ShowScreen(ScreenType::Settings, true);
  registry->ShowScreen(ScreenType::Bank, true);
  EXPECT_EQ(registry->History(), (std::vector<ScreenType>{ScreenType::MainMeta, ScreenType::Settings}));
  EXPECT_TRUE(Shown(ScreenType::Bank));
  EXPECT_FALSE(Shown(ScreenType::Settings));

  // Takes the last entry off the history and shows it. The bank that was closed is not recorded,
  // so going back does not build a loop.
  registry->CloseCurrentScreen();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::Settings);
  EXPECT_TRUE(Shown(ScreenType::Settings));
  EXPECT_EQ(registry->History(), std::vector<ScreenType>{ScreenType::MainMeta});

  // Going to a screen already in the history takes it out (its first occurrence).
  registry->ShowScreen(ScreenType::WorldMap, true);
  // On the way here the history is menu, settings. The world map being left is added and the
  // settings are taken out, so a screen is not both current and in the history.
  registry->ShowScreen(ScreenType::Settings, true);
  EXPECT_EQ(registry->History(), (std::vector<ScreenType>{ScreenType::MainMeta, ScreenType::WorldMap}));

  // Without writing, nothing is recorded.
  registry->ShowScreen(ScreenType::Bank, false);
  EXPECT_EQ(registry->History().size(), 2u);

  // From the reward screen nothing is recorded; it clears the history itself.
  registry->ShowScreen(ScreenType::RewardScreen, true);
  EXPECT_TRUE(registry->History().empty());
  // The reward screen is the one being left, so it is not written even though writing is asked
  // for.
  registry->ShowScreen(ScreenType::Bank, true);
  EXPECT_TRUE(registry->History().empty());
  // The bank would normally be recorded on the way out, yet going to the game screen leaves the
  // history empty.
  registry->ShowScreen(ScreenType::MainGame, true);
  EXPECT_TRUE(registry->History().empty());
}

TEST_F(ScreensTest, AScreenTheSceneDoesNotHoldLeavesTheCurrentOneShown) {
  registry->ShowScreen(ScreenType::MainMeta, true);
  ShowPopup(ScreenType::NoAdsPopup);
  // A failed show must have no side effects: the current screen, the history and the waiting popup
  // all stay. A show that succeeds empties the popup queue.
  registry->ShowScreen(ScreenType::InstructionScreen, std::any{}, true);  // not registered here
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::MainMeta);
  EXPECT_TRUE(Shown(ScreenType::MainMeta));
  EXPECT_TRUE(registry->History().empty());
  EXPECT_EQ(Queue(), std::vector<ScreenType>{ScreenType::NoAdsPopup});
  // Closing still hides it when the screen to go back to is not there either.
  registry->ShowScreen(ScreenType::Bank, true);
  registry->CloseCurrentScreen();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::MainMeta);
  // Writes nothing to the history, so closing has to fall back on the main screen.
  registry->ShowScreen(ScreenType::Settings, false);
  engine::Destroy(screens.at(ScreenType::MainGame)->gameObject());  // no meta scene: back goes to it
  // The map holds a bare pointer to the destroyed screen, so the entry goes with it.
  screens.erase(ScreenType::MainGame);
  Step();
  registry->CloseCurrentScreen();
  // With no screen to show, none is current, and the settings must still be hidden, or the player
  // would be left with a closed screen in view.
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::None);
  EXPECT_FALSE(Shown(ScreenType::Settings));
}

TEST_F(ScreensTest, BackFromAnEmptyHistoryGoesToTheMetaOrTheGameScreen) {
  registry->ShowScreen(ScreenType::MainMeta, true);
  registry->ShowScreen(ScreenType::Settings, false);
  registry->CloseCurrentScreen();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::MainGame);  // no meta scene loaded
  FakeMeta meta;
  // Whether this service is set decides the fallback: the game screen without it, the menu with
  // it.
  ShellServices::meta = &meta;
  registry->ShowScreen(ScreenType::Settings, false);
  registry->CloseCurrentScreen();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::MainMeta);
  EXPECT_TRUE(Shown(ScreenType::MainMeta));
}

TEST_F(ScreensTest, ShowingAScreenEmptiesTheQueueAndHidesThePopup) {
  ShowPopup(ScreenType::DailyBonusPopup);
  ShowPopup(ScreenType::NoAdsPopup);
  // The data travels through the registry to the screen unchanged, and the test reads it back as
  // an int.
  registry->ShowScreen(ScreenType::Bank, std::any(42), true);
  EXPECT_EQ(registry->ActivePopupsCount(), 0);
  EXPECT_FALSE(Shown(ScreenType::DailyBonusPopup));
  EXPECT_TRUE(Shown(ScreenType::Bank));
  EXPECT_EQ(std::any_cast<int>(screens[ScreenType::Bank]->lastData), 42);
  // The second popup would appear here, at the end of the frame, if it had stayed in the queue
  // when the first was hidden.
  Step();
  EXPECT_FALSE(Shown(ScreenType::NoAdsPopup));

}

TEST_F(ScreensTest, CloseAllHidesEverythingAndClearsHistoryAndQueue) {
  registry->ShowScreen(ScreenType::MainMeta, true);
  registry->ShowScreen(ScreenType::Settings, true);
  ShowPopup(ScreenType::DailyBonusPopup);
  ShowPopup(ScreenType::NoAdsPopup);
  registry->CloseAll();
  // Gives any leftover queue work its chance to run, so a popup that survived the clearing would
  // be seen.
  Step();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::None);
  EXPECT_TRUE(registry->History().empty());
  EXPECT_EQ(registry->ActivePopupsCount(), 0);
  for (auto& [t, s] : screens) EXPECT_FALSE(s->IsShow()) << ScreenTypeName(t);
}

TEST_F(ScreensTest, CloudsShowOnlyOverTheirFourScreens) {
  auto* clouds = Build(R"({"name": "Clouds", "components": [{"type": "CanvasGroup"}, {"type": "ScreenAnimator"},
                                                           {"type": "CloudsScreen"}]})")
                     ->GetComponent<CloudsScreen>();
  // The overlay is reached through its own accessor. The checks below depend on it, so the test
  // stops here if it is missing.
  ASSERT_EQ(registry->GetCloudsScreen(), clouds);
  Add(ScreenType::ShootingRangeTakeScreen);
  Add(ScreenType::PinataHolidayTakeScreen);
  Step();
  // The rows run in sequence on one registry, so each starts from the state the last one left.
  // They make the clouds appear, disappear, stay on between two of their screens, and go away when
  // no screen is current.
  struct Case {
    ScreenType type;
    bool clouds;
  } cases[] = {{ScreenType::RewardScreen, true},  {ScreenType::Bank, false},
               {ScreenType::FortuneWheelPopup, true}, {ScreenType::MainMeta, false},
               {ScreenType::ShootingRangeTakeScreen, true}, {ScreenType::PinataHolidayTakeScreen, true},
               {ScreenType::None, false}};
  for (const Case& c : cases) {
    registry->ShowScreen(c.type, true);
    EXPECT_EQ(clouds->IsShow(), c.clouds) << ScreenTypeName(c.type);
  }
}

TEST_F(ScreensTest, ScreenFadesInAndScalesItsContentThenFadesOutAndSwitchesOff) {
  DataScreen* bank = screens[ScreenType::Bank];
  ScreenAnimator* animator = bank->animator();
  ASSERT_TRUE(animator);
  registry->ShowScreen(ScreenType::Bank, true);
  EXPECT_TRUE(bank->gameObject()->activeSelf());
  engine::CanvasGroup* group = animator->CanvasGroup();
  EXPECT_TRUE(group->interactable);
  // 12 frames are 0.2 s, beyond the half at 0.175 s. The fade is finished by then, while the
  // scaling still runs.
  Step(12);  // past half of the 0.35 s show: fully opaque already
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_LT(animator->Content()->localScale.x, 1.2f);
  // 22 frames are about 0.37 s, so the show is over and the content rests at the last value of the
  // shared curve.
  Step(10);
  EXPECT_FLOAT_EQ(animator->Content()->localScale.x, TweenUtil::CommonScreenAnimationScaleCurve().Evaluate(1));

  registry->ShowScreen(ScreenType::Settings, true);
  // Input is cut off at once, but the object must stay active, or there would be nothing left to
  // fade.
  EXPECT_FALSE(group->interactable);
  EXPECT_TRUE(bank->gameObject()->activeSelf());
  // 8 frames are about 0.13 s of the 0.25 s fade, so the screen is partly transparent. Eight more
  // pass the end, and only then is the object switched off.
  Step(8);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_LT(group->alpha, 1.0f);
  Step(8);  // 0.25 s hide done
  EXPECT_FALSE(bank->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
}

TEST_F(ScreensTest, ScreensOfAUiSceneLeaveTheirRootWhichGoesAtTheEndOfTheFrame) {
  // Two screens under one root: the second still registers after the first moved out.
  engine::GameObject* root = Build(R"({"name": "UiSceneRoot", "children": [
      {"name": "A", "components": [{"type": "TestDataScreen", "screenType": "StackBonusScreen"}]},
      {"name": "B", "components": [{"type": "TestDataScreen", "screenType": "NoAdsPopup", "overlayScreen": true}]}]})");
  ScreenBase* a = registry->GetScreen(ScreenType::StackBonusScreen);
  ASSERT_TRUE(a);
  ScreenBase* b = nullptr;
  // Searched by name because SetUp has already registered another screen of the same type, so a
  // lookup by type could return that one. Empty references are skipped.
  for (auto& r : registry->screens)
    if (r && r->gameObject()->name == "B") b = r.Get();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);  // an overlay goes first
  // The reference turns false when its object is destroyed, so it can be tested where the plain
  // root pointer could not.
  engine::Ref<engine::GameObject> rootRef(root);
  EXPECT_TRUE(rootRef);
  // The root lasts until the end of the frame and then goes. Both screens live on, because they
  // had already moved out from under it.
  Step();
  EXPECT_FALSE(rootRef);
  EXPECT_TRUE(a->IsAlive());
  EXPECT_TRUE(b->IsAlive());
}

TEST_F(ScreensTest, ChestRewardFliesClosesAndShowsTheRewardScreen) {
  // Records the chest that flew and the flags it received, so the test can check what was called
  // and how often.
  struct FakeRewards : IRewardsState {
    std::string chest;
    std::vector<bool> addToController;
    int RewardsAmount() override { return 0; }
    void ShowChestFly(const std::string& id, engine::Vector3) override { chest = id; }
    void SetAddRewardsToAnimationController(bool v) override { addToController.push_back(v); }
  } rewards;
  FakeMeta meta;
  ShellServices::rewards = &rewards;
  ShellServices::meta = &meta;
  // A popup is open beforehand, so the check for an empty queue shows that the chest flow closes
  // it.
  ShowPopup(ScreenType::DailyBonusPopup);
  registry->ShowChestReward({RewardData{RewardType::Gold, 100}}, "chest_1", {0, 1, 0}, true);
  EXPECT_EQ(rewards.chest, "chest_1");
  // The meta's mode is switched on right at the call and goes off once the reward screen is up, so
  // the flow must make both calls in this order.
  EXPECT_EQ(meta.modeChanges, std::vector<bool>{true});
  // After about 0.12 s the popup is gone and the reward screen is not there yet: closing and
  // showing are separate steps.
  Step(7);
  EXPECT_EQ(registry->ActivePopupsCount(), 0);
  EXPECT_FALSE(Shown(ScreenType::RewardScreen));
  // 32 frames in all, a little over half a second, are enough for the reward screen.
  Step(25);
  EXPECT_EQ(meta.modeChanges, (std::vector<bool>{true, false}));
  EXPECT_EQ(rewards.addToController, std::vector<bool>{true});
  ASSERT_TRUE(Shown(ScreenType::RewardScreen));
  // The screen receives the whole list as a vector of RewardData. Passing it as another type would
  // make this cast throw.
  auto shown = std::any_cast<std::vector<RewardData>>(screens[ScreenType::RewardScreen]->lastData);
  EXPECT_EQ(shown.size(), 1u);
}

TEST_F(ScreensTest, RegistryAnswersTheProfileManagerThroughItsSeam) {
  ASSERT_EQ(GameFlowServices::screens, registry);
  EXPECT_TRUE(GameFlowServices::screens->HasScreen(IScreens::MainMeta));
  // Goes through the interface, which names its screens with its own constants, and must reach the
  // same screen as a direct call.
  GameFlowServices::screens->ShowScreen(IScreens::MainMeta);
  EXPECT_TRUE(Shown(ScreenType::MainMeta));
  // The registry takes itself out of the service slot when destroyed, so the next user finds null
  // and not a dangling pointer.
  engine::Destroy(registry->gameObject());
  EXPECT_EQ(GameFlowServices::screens, nullptr);
}

}  // namespace
