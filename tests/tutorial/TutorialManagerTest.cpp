// The tutorial engine: the switch, the conditions, the triggers, the step timing, the resume
// after a cancel, and continue objects present, absent and pressed too early.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/render/SpriteRenderer.h"
#include "match/views/ItemView.h"
#include "level/TutorialHighlightedUI.h"
#include "level/TutorialPictures.h"
#include "tutorial/TutorialFixture.h"

namespace {

// The rows fix an order of precedence. Editor play mode switches tutorials off even with a key of
// 0, a stored key beats the build mode, and the build mode decides when the key is absent. So
// DEVELOPER is off without a key but on with key 0.
TEST_F(TutorialTest, TheSwitchFollowsTheKeyTheBuildModeAndTheEditorPlayMode) {
  struct Case {
    BuildMode mode;
    int key;  // -1: absent
    bool editor;
    bool off;
  } cases[] = {
      {BuildMode::DEVELOPER, -1, false, true},  {BuildMode::RELEASE, -1, false, false},
      {BuildMode::DEVELOPER, 0, false, false},  {BuildMode::RELEASE, 1, false, true},
      {BuildMode::RELEASE, -1, true, true},     {BuildMode::DEVELOPER, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " key " << c.key << " editor " << c.editor);
    build->buildMode = c.mode;
    // The store lasts through all rows, so an absent key has to be deleted. Otherwise the fifth
    // row would still see the 1 stored by the fourth and come out off because of the key, not the
    // editor flag.
    if (c.key < 0) store.DeleteKey("TutorialIsOff");
    else store.SetInt("TutorialIsOff", c.key);
    TutorialManager::editorPlayMode = c.editor;
    EXPECT_EQ(TutorialManager::TutorsIsOffStatic(), c.off);
  }
  // Switched off, a level trigger starts nothing.
  build->buildMode = BuildMode::DEVELOPER;
  // The last row left key 0 and the editor flag set. Both are cleared so that the developer build
  // alone accounts for the switch being off.
  store.DeleteKey("TutorialIsOff");
  TutorialManager::editorPlayMode = false;
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialType::Game);
  EXPECT_FALSE(m.TutorialIsActive());
  m.ShowTutorial(TutorialManager::tutorial3Id, true);
  EXPECT_FALSE(m.TutorialIsActive()) << "by id with the check";
  m.ShowTutorial(TutorialManager::tutorial3Id, false);  // the developer console
  ASSERT_TRUE(m.ActiveTutorial());
  EXPECT_EQ(m.ActiveTutorial()->id, 3);
}

// TutorialIsValid gets the state as an argument, so the fixture's `player` plays no part here; the
// manager only supplies the table. Most checks differ from a passing state in one field, which
// ties a refusal to that condition.
TEST_F(TutorialTest, ConditionsDecideWhichTutorialIsValid) {
  TutorialManager& m = Manager();
  // Builds a new state on each call, with one booster of each kind and the clock at 1000, so no
  // change carries over to the next check.
  auto valid = [&](int id, auto change) {
    TutorialPlayerState p;
    p.hammers = p.hands = p.verticalLines = p.horizontalLines = 1;
    p.now = 1000;
    change(p);
    return TutorialManager::TutorialIsValid(*Find(m, id), p);
  };
  auto none = [](TutorialPlayerState&) {};
  EXPECT_TRUE(valid(1, none));
  EXPECT_FALSE(valid(1, [](auto& p) { p.gameLevel = 2; }));
  // The hammer tutorial needs its level exactly and a hammer.
  EXPECT_TRUE(valid(8, [](auto& p) { p.gameLevel = 8; }));
  EXPECT_FALSE(valid(8, [](auto& p) { p.gameLevel = 8, p.hammers = 0; }));
  EXPECT_FALSE(valid(8, [](auto& p) { p.gameLevel = 9; }));
  EXPECT_FALSE(valid(9, [](auto& p) { p.gameLevel = 14, p.hands = 0; }));
  EXPECT_FALSE(valid(10, [](auto& p) { p.gameLevel = 17, p.verticalLines = 0; }));
  EXPECT_FALSE(valid(11, [](auto& p) { p.gameLevel = 19, p.horizontalLines = 0; }));
  EXPECT_TRUE(valid(11, [](auto& p) { p.gameLevel = 19; }));
  // The first building: meta level 1, game level 2, a star, nothing built yet.
  auto building = [](auto& p) { p.gameLevel = 2, p.stars = 1; };
  EXPECT_TRUE(valid(2, building));
  // The override must follow building(p). The other way round, building would set stars back to 1
  // and the tutorial would be valid.
  EXPECT_FALSE(valid(2, [&](auto& p) { building(p), p.stars = 0; }));
  EXPECT_FALSE(valid(2, [&](auto& p) { building(p), p.firstBuildingLevel = 1; }));
  EXPECT_FALSE(valid(2, [&](auto& p) { building(p), p.metaLevel = 2; }));
  // Season-pass tutorials: a running pass whose tutorial was not watched; 13 on its popup.
  auto pass = [](auto& p) { p.seasonPass = true, p.seasonPassEndTime = 1001; };
  EXPECT_TRUE(valid(12, pass));
  EXPECT_FALSE(valid(12, none));
  EXPECT_FALSE(valid(12, [&](auto& p) { pass(p), p.seasonPassWatched = true; }));
  // The end time must lie strictly after `now`: with the clock at 1000, a pass ending at 1001
  // still runs and one ending at 1000 is over.
  EXPECT_FALSE(valid(12, [&](auto& p) { pass(p), p.seasonPassEndTime = 1000; })) << "ends now";
  EXPECT_FALSE(valid(13, pass)) << "its popup is not shown";
  // 62 is the screen number that the shipped table stores as currentScreen for tutorial 13.
  EXPECT_TRUE(valid(13, [&](auto& p) { pass(p), p.screenShown = [](int type) { return type == 62; }; }));
}

// The state `p` reaches nothing but TutorialIsValid, so the validity check itself swaps the texts,
// in the manager's own Tutorial. Asking whether a tutorial is valid can therefore change it.
TEST_F(TutorialTest, TheNewYearPassGivesTutorialTwelveItsXmasTexts) {
  TutorialManager& m = Manager();
  TutorialPlayerState p;
  p.seasonPass = true;
  // `now` keeps its default here, which has to be below 1 for the pass to count as running.
  p.seasonPassEndTime = 1;
  p.seasonPassId = "NewYearPass";
  Tutorial& t = *Find(m, 12);
  ASSERT_TRUE(TutorialManager::TutorialIsValid(t, p));
  EXPECT_EQ(t.steps[0].text, "");
  EXPECT_EQ(t.steps[1].text, "SeasonPassTutorialText1_Xmas");
  EXPECT_EQ(t.steps[2].text, "SeasonPassTutorialText2_Xmas");
}

// Follows tutorial 1 from its trigger to its stored completion. A tutorial is active as soon as it
// is triggered but shown only once the step's delay has passed, so the two states are checked
// separately.
TEST_F(TutorialTest, ATriggerStartsTheFirstValidTutorialOfItsTypeOnceAndNeverTwoAtATime) {
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialType::Meta);
  EXPECT_FALSE(m.TutorialIsActive()) << "no meta tutorial fits a level-1 player";
  m.ShowTutorial(TutorialType::Game);
  ASSERT_TRUE(m.ActiveTutorial());
  EXPECT_EQ(m.ActiveTutorial()->id, 1);
  m.ShowTutorial(TutorialManager::tutorial3Id, false);
  EXPECT_EQ(m.ActiveTutorial()->id, 1) << "a trigger while one runs starts nothing";

  // Run to its end: shown after 3 s, the step has cells, so it ends through the board.
  StepSeconds(2.9);
  EXPECT_FALSE(m.TutorialIsShow());
  StepSeconds(0.2);
  EXPECT_TRUE(m.TutorialIsShow());
  // Tutorial 1 has a single step, so moving on from it ends the tutorial and writes its completion
  // key.
  m.NextTutorialStep();
  EXPECT_FALSE(m.TutorialIsActive());
  EXPECT_EQ(store.GetInt("Tutorial1Complete", 0), 1);
  // The stored key rules tutorial 1 out, and no other Game tutorial fits this player, so the
  // trigger finds nothing to start.
  m.ShowTutorial(TutorialType::Game);
  EXPECT_FALSE(m.TutorialIsActive()) << "complete";
  // The season-pass tutorials 12 and 13 never count as complete; 14 does.
  store.SetInt("Tutorial12Complete", 1);
  store.SetInt("Tutorial14Complete", 1);
  EXPECT_FALSE(TutorialManager::TutorialComplete(12));
  EXPECT_TRUE(TutorialManager::TutorialComplete(14));
}

// Tutorial 3 has steps 0 to 2. Cancelled on step 0 it resumes at 1, cancelled on 1 it resumes at
// 2, and moving on from 2 completes it.
TEST_F(TutorialTest, ACancelledTutorialGoesOnAfterTheStepItHadReached) {
  player.gameLevel = 2;
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialType::Game);
  ASSERT_TRUE(m.ActiveTutorial());
  Tutorial& three = *m.ActiveTutorial();
  EXPECT_EQ(three.id, 3);
  StepSeconds(3.1);
  EXPECT_TRUE(m.TutorialIsShow());
  m.CancelTutorial();
  EXPECT_FALSE(m.TutorialIsActive());
  EXPECT_FALSE(m.TutorialIsShow());
  // A cancel writes no completion key, which is why the same trigger can pick the tutorial again.
  EXPECT_FALSE(store.HasKey("Tutorial3Complete"));
  StepSeconds(5);
  EXPECT_FALSE(m.TutorialIsShow()) << "a cancelled step does not come back on its own";

  m.ShowTutorial(TutorialType::Game);
  // The same object comes back, not a new copy, so the step index it holds survives the cancel.
  ASSERT_EQ(m.ActiveTutorial(), &three);
  EXPECT_EQ(three.stepIndex, 1);
  // Cancelled again while step 1 waits for its delay: the next start goes to step 2.
  StepSeconds(1);
  m.CancelTutorial();
  StepSeconds(3);
  // 4 s have passed since step 1 started, so a delay still running after the cancel would have
  // shown the step by now.
  EXPECT_FALSE(m.TutorialIsShow());
  m.ShowTutorial(TutorialType::Game);
  EXPECT_EQ(three.stepIndex, 2);
  // No frame has run since this start: a step can be ended before it is shown, and the last one
  // still completes the tutorial.
  m.NextTutorialStep();
  EXPECT_TRUE(store.HasKey("Tutorial3Complete"));
  // Started by id after its end, it completes again at once.
  m.ShowTutorial(TutorialManager::tutorial3Id, false);
  EXPECT_FALSE(m.TutorialIsActive());
}

// The object named by the step exists but cannot be pressed, so waiting for a press on it would
// block the tutorial. It gets no continue marker, and a tap at 4.1 s, past the 3 s delay plus 1 s,
// moves to step 1.
TEST_F(TutorialTest, AContinueObjectWithNothingToPressTurnsTheStepIntoATapStep) {
  engine::GameObject* hummer = engine::GameObject::Create("Hummer");  // no button, no press handler
  player.gameLevel = 8;
  player.hammers = 1;
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialType::Game);
  Tutorial& eight = *m.ActiveTutorial();
  StepSeconds(4.1);
  EXPECT_FALSE(m.ContinueUI());
  EXPECT_FALSE(m.HasContinueMarker(*hummer));
  m.PointerPressed();
  EXPECT_EQ(eight.stepIndex, 1);
}

TEST_F(TutorialTest, AStepWhoseContinueObjectIsMissingEndsAtTheFirstTapOnceInteractable) {
  player.gameLevel = 8;
  player.hammers = 1;
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialType::Game);
  ASSERT_TRUE(m.ActiveTutorial());
  Tutorial& eight = *m.ActiveTutorial();
  ASSERT_EQ(eight.id, 8);
  StepSeconds(3.1);  // shown; "Hummer" is not in the scene
  ASSERT_TRUE(m.TutorialIsShow());
  // The table names "Hummer" here. The manager clears the name in its own copy of the step when
  // the object is not found, leaving a step that a tap can end.
  EXPECT_EQ(eight.steps[0].uiContinue, "");
  EXPECT_FALSE(m.ContinueUI());
  m.PointerPressed();
  EXPECT_EQ(eight.stepIndex, 0) << "not interactable before showDelay + 1 s";
  StepSeconds(0.8);  // 3.9 s
  m.PointerPressed();
  EXPECT_EQ(eight.stepIndex, 0);
  // Brings the time to 4.1 s, just past the limit of 3 + 1 s that the taps at 3.1 s and 3.9 s fell
  // short of.
  StepSeconds(0.2);
  EXPECT_TRUE(m.Interactable());
  m.PointerPressed();
  EXPECT_EQ(eight.stepIndex, 1);
  // The next step's cell is not on any board here (no level runs): it could never be played,
  // so it too ends at a tap once interactable.
  StepSeconds(2.5);
  EXPECT_TRUE(eight.steps[1].swipeCells.empty());
  m.PointerPressed();
  EXPECT_FALSE(m.TutorialIsActive());
}

// Covers both kinds of lifted object: the container has a canvas whose sorting must be restored,
// while the button has none, so one is added and later removed.
TEST_F(TutorialTest, AContinueButtonEndsTheStepOnlyAfterItsDelayAndHighlightsRestoreTheirCanvas) {
  engine::GameObject* hummer = engine::GameObject::Create("Hummer");
  engine::Button* button = hummer->AddComponent<engine::Button>();
  int ownClicks = 0;
  button->onClick.AddListener([&] { ++ownClicks; });
  engine::GameObject* container = engine::GameObject::Create("HammerContainer");
  auto* own = container->AddComponent<engine::Canvas>();
  own->overrideSorting = false;
  own->sortingOrder = 5;

  player.gameLevel = 8;
  player.hammers = 1;
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialType::Game);
  Tutorial& eight = *m.ActiveTutorial();
  StepSeconds(3.1);
  ASSERT_TRUE(m.ContinueUI());
  EXPECT_TRUE(m.HasContinueMarker(*hummer));
  EXPECT_TRUE(m.HasHighlightMarker(*hummer)) << "the continue marker counts as a highlight";
  EXPECT_TRUE(m.HasHighlightMarker(*container));
  EXPECT_TRUE(own->overrideSorting);
  EXPECT_EQ(own->sortingOrder, TutorialHighlightedUI::kHighlightOrder);
  ASSERT_TRUE(hummer->GetComponent<engine::Canvas>());
  EXPECT_EQ(hummer->GetComponent<engine::Canvas>()->sortingOrder, TutorialContinueUI::kContinueOrder);

  // The marker appeared with the step at 3 s, so at 3.1 s it still refuses the press; one second
  // later it accepts it.
  EXPECT_FALSE(button->Press()) << "before its delay of 1 s";
  EXPECT_EQ(eight.stepIndex, 0);
  StepSeconds(1);
  EXPECT_TRUE(button->Press());
  // One click after two presses also shows that the refused press did not reach the button's own
  // listener.
  EXPECT_EQ(ownClicks, 1) << "the button's own action runs as well";
  EXPECT_EQ(eight.stepIndex, 1);
  Step();
  EXPECT_FALSE(m.HasContinueMarker(*hummer));
  EXPECT_FALSE(hummer->GetComponent<engine::Canvas>()) << "the canvas it added goes";
  // Step 1 lifts the container again; it gets its own sorting back exactly when the step ends.
  StepSeconds(1.1);
  EXPECT_EQ(own->sortingOrder, TutorialHighlightedUI::kHighlightOrder);
  m.CancelTutorial();
  Step();
  EXPECT_FALSE(own->overrideSorting);
  EXPECT_EQ(own->sortingOrder, 5);
  EXPECT_TRUE(button->Press());
  // The index is still 1 after the cancel as well: cancelling does not move it, the next start
  // does.
  EXPECT_EQ(eight.stepIndex, 1) << "no step change after the step";
}

// Tutorial 3 serves here just to have one active, since the component removes itself once no
// tutorial runs. The item is a child of the button, and its sprite must be raised along with it.
TEST_F(TutorialTest, ItemViewsInALiftedButtonDrawOverTheOverlayUntilTheTutorialEnds) {
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialManager::tutorial3Id, false);
  engine::GameObject* button = engine::GameObject::Create("StartBonuses");
  engine::GameObject* item = engine::GameObject::Create("Bomb", button->transform());
  auto* sprite = item->AddComponent<engine::SpriteRenderer>();
  item->AddComponent<ItemView>();
  button->AddComponent<TutorialHighlightedBoosters>();
  Step(2);
  EXPECT_EQ(sprite->sortingLayerName, "UI");
  EXPECT_EQ(sprite->sortingOrder, 23);
  m.CancelTutorial();
  Step(2);
  EXPECT_FALSE(button->GetComponent<TutorialHighlightedBoosters>());
  EXPECT_EQ(sprite->sortingOrder, 11) << "back on the interface layer";
}

TEST_F(TutorialTest, TheHandPointsAtCellsWithTheGestureOfTheirOrder) {
  using M = TutorialPointerMode;
  EXPECT_EQ(TutorialManager::SwipeMode({100, 0}, {0, 0}), M::SwipeLeft);
  EXPECT_EQ(TutorialManager::SwipeMode({0, 0}, {100, 0}), M::SwipeRight);
  // The first point is the start and the second the end. Going from y = 100 to y = 0 counts as up,
  // so y grows downwards.
  EXPECT_EQ(TutorialManager::SwipeMode({0, 100}, {0, 0}), M::SwipeUp);
  EXPECT_EQ(TutorialManager::SwipeMode({0, 0}, {0, 100}), M::SwipeDown);
  EXPECT_EQ(TutorialManager::SwipeMode({5, 5}, {5, 5}), M::Click);

  TutorialStep swap;
  swap.swipeCells = {{1, 1}, {2, 1}};
  engine::Vector2 at;
  M mode;
  ASSERT_TRUE(TutorialManager::CellsPointer(swap, {{0, 0}, {100, 0}}, at, mode));
  EXPECT_EQ(mode, M::SwipeRight);
  // For a swipe the hand sits midway between the two cells: (0 + 100) / 2 = 50.
  EXPECT_FLOAT_EQ(at.x, 50);
  swap.pointerMode = M::DoubleClick;  // the line boosters' steps: a double tap on the first cell
  ASSERT_TRUE(TutorialManager::CellsPointer(swap, {{0, 0}, {100, 0}}, at, mode));
  EXPECT_EQ(mode, M::DoubleClick);
  EXPECT_FLOAT_EQ(at.x, 0);
  TutorialStep tap;
  tap.swipeCells = {{3, 3}};
  ASSERT_TRUE(TutorialManager::CellsPointer(tap, {{7, 8}}, at, mode));
  EXPECT_EQ(mode, M::Click);
  tap.invisibleHand = true;
  EXPECT_FALSE(TutorialManager::CellsPointer(tap, {{7, 8}}, at, mode));
  // A step without cells has nothing to point at, so the result is false, as with an invisible
  // hand; `at` and `mode` are not to be read then.
  EXPECT_FALSE(TutorialManager::CellsPointer(TutorialStep{}, {}, at, mode));
}

}  // namespace
