// The season-pass tutorials on the pass's stand-in screens: the popup's own tutorial (13, 14 for
// the New Year pass), the meta tutorial 12 from the pass button through the popup, and the
// pass's end time at its boundary.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "level/SeasonPassScreenStandIn.h"
#include "level/TutorialCanvas.h"
#include "shell/Screens.h"
#include "tutorial/TutorialFixture.h"

namespace {

// Sets up a pass that is still running, with the clock at 5000 and the end at 6000, and lets the
// tutorial conditions ask the real Screens object which popup is shown. A screen that does not
// exist counts as not shown.
class SeasonPassTutorialTest : public TutorialTest {
 protected:
  void SetUp() override {
    TutorialTest::SetUp();
    screens = engine::GameObject::Create("Screens")->AddComponent<Screens>();
    player.seasonPass = true;
    player.now = 5000;
    player.seasonPassEndTime = 6000;
    player.screenShown = [this](int type) {
      ScreenBase* s = screens->GetScreen(static_cast<ScreenType>(type));
      return s && s->IsShow();
    };
  }
  engine::Button* ButtonOf(const char* name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    return g ? g->GetComponent<engine::Button>() : nullptr;
  }
  // Empty when there is no canvas or its text box is hidden, so comparing with an expected text
  // also proves that the box is visible.
  std::string ShownText(TutorialManager& m) {
    TutorialCanvas* c = m.canvas.Get();
    return c && c->textContainer.Get()->gameObject()->activeSelf() ? c->text.Get()->text : "";
  }
  Screens* screens = nullptr;
};

// Each pass has its own tutorial, text and rule for being remembered: after the same press 14 is
// stored as complete and 13 is not.
TEST_F(SeasonPassTutorialTest, ThePopupAsksForItsTutorialWhichRunsOnItsPaidReward) {
  struct Case {
    const char* passId;
    int tutorial;
    const char* text;
    bool remembered;
  } cases[] = {{"SeasonPass2", 13, "SeasonPassTutorialText6", false},
               {"NewYearPass", 14, "SeasonPassTutorialText6_Xmas", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passId);
    TutorialManager& m = Manager();
    SeasonPassScreenStandIn* pass = SeasonPassScreenStandIn::Create(c.passId, false);
    ASSERT_EQ(screens->GetScreen(SeasonPassScreenStandIn::PopupType(c.passId)), pass);
    pass->ShowPopup();
    ASSERT_TRUE(m.ActiveTutorial());
    EXPECT_EQ(m.ActiveTutorial()->id, c.tutorial);
    EXPECT_TRUE(m.TutorialIsValid(*m.ActiveTutorial())) << "its popup is shown";
    StepSeconds(1.05);
    ASSERT_TRUE(m.TutorialIsShow());
    EXPECT_EQ(ShownText(m), ServerServices::Localize(c.text));
    EXPECT_TRUE(m.HasHighlightMarker(*engine::GameObject::Find("SeasonPassFirstPaidItem")));
    EXPECT_TRUE(m.canvas.Get()->hand.Get()->gameObject()->activeSelf()) << "the hand at the paid item";
    engine::Button* take = ButtonOf("SeasonPassTakeFirstPaidButton");
    ASSERT_TRUE(take);
    EXPECT_TRUE(m.HasContinueMarker(*take->gameObject()));
    // The button already carries its marker but refuses the press at 1.05 s; the same press is
    // taken at 1.55 s.
    EXPECT_FALSE(take->Press()) << "before its delay of 0.5 s";
    StepSeconds(0.5);
    EXPECT_TRUE(take->Press());
    // One press does both jobs: it takes the reward and ends the tutorial.
    EXPECT_EQ(pass->paidTaken, 1);
    EXPECT_FALSE(m.TutorialIsActive());
    EXPECT_EQ(TutorialManager::TutorialComplete(c.tutorial), c.remembered);
    // Both passes use the same object names. Without removing the first popup and running a frame,
    // Find could return its item or button in the second case.
    engine::Destroy(pass->gameObject());
    Step();
  }
  // A pass whose tutorial was watched asks for nothing.
  TutorialManager& m = Manager();
  // With the loop's state reset, the watched flag passed to Create is what sets this popup apart
  // from the first case. The popup still opens; only its tutorial stays away.
  m.ResetTutorialData();
  SeasonPassScreenStandIn* watched = SeasonPassScreenStandIn::Create("SeasonPass2", true);
  watched->ShowPopup();
  EXPECT_TRUE(watched->IsShow());
  EXPECT_FALSE(m.TutorialIsActive());
}

// Follows tutorial 12 through its three steps, checking for each that its target is ready and that
// pressing it moves the tutorial on. The waits add up, since each step's delay starts after the
// press before it.
TEST_F(SeasonPassTutorialTest, TheMetaTutorialLeadsFromThePassButtonThroughThePopupWithTheXmasTexts) {
  player.seasonPassId = "NewYearPass";
  SeasonPassScreenStandIn* pass = SeasonPassScreenStandIn::Create(player.seasonPassId, false);
  pass->ShowMetaButton();
  ASSERT_TRUE(engine::GameObject::Find("NewYearSeasonPassMetaButton(Clone)"));
  TutorialManager& m = Manager();
  m.ShowTutorial(TutorialType::Meta);
  ASSERT_TRUE(m.ActiveTutorial());
  EXPECT_EQ(m.ActiveTutorial()->id, 12);

  // Step 0: the pass button lifted, the arrow at it; its press opens the popup.
  StepSeconds(0.55);
  EXPECT_TRUE(m.HasHighlightMarker(*pass->MetaButton()));
  engine::Button* open = ButtonOf("SeasonPassUIButton");
  ASSERT_TRUE(open);
  // Refused 0.55 s after the start and taken at 1.55 s, by which time the arrow is shown too.
  EXPECT_FALSE(open->Press()) << "before its delay of 1 s";
  StepSeconds(1);
  EXPECT_TRUE(m.canvas.Get()->arrow.Get()->gameObject()->activeSelf()) << "the arrow, 0.5 s after the step";
  EXPECT_TRUE(open->Press());
  EXPECT_TRUE(pass->IsShow());
  // Opening this popup with no tutorial running starts 14, as the test above shows, so the id
  // proves that a running tutorial is not replaced.
  EXPECT_EQ(m.ActiveTutorial()->id, 12) << "the popup's own tutorial waits while 12 runs";

  // Step 1 after 4 s: the first free reward, with the holiday text.
  StepSeconds(4.05);
  EXPECT_EQ(ShownText(m), ServerServices::Localize("SeasonPassTutorialText1_Xmas"));
  EXPECT_TRUE(m.HasHighlightMarker(*engine::GameObject::Find("SeasonPassFirstFreeItem")));
  StepSeconds(0.5);
  // An assertion, because without this press step 2 would not come and the checks after it would
  // mean nothing.
  ASSERT_TRUE(ButtonOf("SeasonPassTakeFirstFreeButton")->Press());
  EXPECT_EQ(pass->freeTaken, 1);

  // Step 2 after 1 s: the progress bar's info button ends it.
  StepSeconds(1.05);
  EXPECT_EQ(ShownText(m), ServerServices::Localize("SeasonPassTutorialText2_Xmas"));
  StepSeconds(0.5);
  ASSERT_TRUE(ButtonOf("SeasonProgressBarInfoButton")->Press());
  EXPECT_EQ(pass->infoShown, 1);
  EXPECT_FALSE(m.TutorialIsActive());
  EXPECT_FALSE(TutorialManager::TutorialComplete(12)) << "held back by the pass's watched flag instead";
}

// With now at 5000, an end at 4999 or 5000 is refused and 5001 is accepted: a pass ending at this
// very moment is already over.
TEST_F(SeasonPassTutorialTest, ThePassMustEndAfterNow) {
  SeasonPassScreenStandIn* def = SeasonPassScreenStandIn::Create("SeasonPass2", false);
  SeasonPassScreenStandIn* newYear = SeasonPassScreenStandIn::Create("NewYearPass", false);
  // Tutorials 13 and 14 each need their own popup on screen, so both are shown and the end time
  // alone decides the cases.
  def->Show();
  newYear->Show();
  TutorialManager& m = Manager();
  m.CancelTutorial();  // the popups asked; only the conditions are looked at here
  struct Case {
    int64_t endTime;
    bool valid;
  } cases[] = {{player.now - 1, false}, {player.now, false}, {player.now + 1, true}};
  for (int id : {12, 13, 14})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "tutorial " << id << " end " << c.endTime - player.now);
      // Each case changes one field in a copy of the state, so no case affects the next and the
      // manager's own state is not touched.
      TutorialPlayerState p = player;
      p.seasonPassEndTime = c.endTime;
      EXPECT_EQ(TutorialManager::TutorialIsValid(*Find(m, id), p), c.valid);
    }
  // No pass, or its tutorial watched: none of them.
  for (int id : {12, 13, 14}) {
    TutorialPlayerState none = player;
    none.seasonPass = false;
    TutorialPlayerState watched = player;
    watched.seasonPassWatched = true;
    EXPECT_FALSE(TutorialManager::TutorialIsValid(*Find(m, id), none));
    EXPECT_FALSE(TutorialManager::TutorialIsValid(*Find(m, id), watched));
  }
}

// Without the pass's screens (their bundle not loaded) there is no pass button: the meta
// tutorial waits for it instead of running its steps over nothing.
TEST_F(SeasonPassTutorialTest, TheMetaTutorialWaitsForThePassButton) {
  for (const char* id : {"SeasonPass2", "NewYearPass"}) {
    SCOPED_TRACE(id);
    player.seasonPassId = id;
    // Lets the conditions look for objects in the scene by name; one that is missing or under an
    // inactive parent counts as not shown.
    player.objectShown = [](const std::string& name) {
      engine::GameObject* g = engine::GameObject::Find(name);
      return g && g->activeInHierarchy();
    };
    TutorialManager& m = Manager();
    m.ShowTutorial(TutorialType::Meta);
    // The refused request is not kept for later: the tutorial starts only when it is asked for
    // again, once the button is there.
    EXPECT_FALSE(m.TutorialIsActive());
    SeasonPassScreenStandIn* pass = SeasonPassScreenStandIn::Create(id, false);
    pass->ShowMetaButton();
    m.ShowTutorial(TutorialType::Meta);
    ASSERT_TRUE(m.ActiveTutorial());
    EXPECT_EQ(m.ActiveTutorial()->id, 12);
    // The second pass must begin with no tutorial running and no button in the scene, or its first
    // check would fail.
    m.CancelTutorial();
    engine::Destroy(pass->gameObject());
    Step();
  }
}

}  // namespace
