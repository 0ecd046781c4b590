// The instruction screen, hint panels and animated panels.
#include <any>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Button.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "shell/AnimatedPanels.h"
#include "shell/InstructionScreen.h"
#include "shell/MainMetaCoinsButton.h"
#include "shell/ScreenAnimator.h"
#include "shell/Screens.h"
#include "shell/SoundSheduler.h"
#include "ShellFixture.h"

namespace {

// The registry's rectangle stands for a 1080 x 1920 screen, and Tap presses at its centre. Hints
// are parented under the registry, so their edge checks work against this size.
class PanelsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
    registry->gameObject()->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
  }
  // Press and release each get a frame of their own, so a tap takes two frames. Timing checks that
  // include a tap must count them.
  void Tap() {
    engine::Input::SimulateMouse({540, 960}, 0, true);
    Step();
    engine::Input::SimulateMouse({540, 960}, 0, false);
    Step();
  }
  // An instruction screen with one page per type; page 2 (BoomTime) and 4 hold five items.
  InstructionScreen* MakeInstruction() {
    // The comma goes in front of each page but the first, which keeps the joined array valid JSON.
    std::string pages;
    for (int i = 0; i < 8; ++i) {
      pages += std::string(i ? "," : "") + R"({"name": "Page)" + std::to_string(i) + R"(", "children": [
          {"name": "Title"}, {"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "D"}]})";
    }
    engine::GameObject* g = Build(R"({"name": "InstructionScreen", "components": [{"type": "CanvasGroup"},
        {"type": "InstructionScreen", "screenType": "InstructionScreen", "destroyParent": false},
        {"type": "ScreenAnimator"}], "children": [{"name": "Content", "children": [)" +
                                  pages + R"(]}, {"name": "Tap"}]})");
    auto* screen = g->GetComponent<InstructionScreen>();
    engine::Transform* content = g->transform()->GetChild(0);
    // The order of the children matters: a page is picked by its index in contents, as with 2 for
    // BoomTime. The references are wired before the first Step.
    for (int i = 0; i < content->childCount(); ++i) screen->contents.emplace_back(content->GetChild(i)->gameObject());
    screen->tapToContinue = g->transform()->GetChild(1)->gameObject();
    Step();
    return screen;
  }
  Screens* registry = nullptr;
};

TEST_F(PanelsTest, InstructionPageItemsPopInOneAfterAnotherWithTheirSounds) {
  ListSounds({"m3_item_fly_out_01_snd", "m3_item_fly_out_02_snd", "m3_item_fly_out_03_snd", "m3_item_fly_out_04_snd"});
  engine::GameObject::Create("Sounds")->AddComponent<SoundSheduler>();
  MakeProfile();
  InstructionScreen* screen = MakeInstruction();
  Step(10);
  // Sounds played while the screen was being set up are cleared, so the counts below cover only
  // this show.
  engine::Audio::Recording()->Clear();
  registry->ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::BoomTime), true);
  engine::GameObject* page = screen->contents[2].Get();
  EXPECT_TRUE(page->activeSelf());
  EXPECT_FALSE(screen->contents[0].Get()->activeSelf());
  auto scale = [&](int i) { return page->transform()->GetChild(i)->localScale.x; };
  EXPECT_EQ(scale(0), 1);  // the first child is not animated
  EXPECT_EQ(scale(1), 0);
  // At 60 frames a second, 11 frames are 0.18 s and 13 are 0.22 s, so the first item must start
  // between the two checks. Its sound comes with the start, while the second item still has scale
  // 0.
  Step(11);  // 0.18 s
  EXPECT_EQ(scale(1), 0);
  EXPECT_EQ(engine::Audio::Recording()->PlayCount("m3_item_fly_out_01_snd"), 0u);
  Step(2);  // 0.22 s: the first item started
  EXPECT_EQ(engine::Audio::Recording()->PlayCount("m3_item_fly_out_01_snd"), 1u);
  EXPECT_EQ(scale(2), 0);
  // That makes 83 frames, about 1.38 s, just past the end of the last item. The scales must then
  // be exactly 1, and each sound must have played once, not once per frame.
  Step(70);  // the last item ends at 1.3 s
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(scale(i), 1);
    EXPECT_EQ(engine::Audio::Recording()->PlayCount(InstructionScreen::ItemSound(i)), 1u);
  }
  // Indices outside 1 to 4 are clamped to the nearest sound: 5 gives 04 and 0 gives 01.
  EXPECT_EQ(InstructionScreen::ItemSound(5), "m3_item_fly_out_04_snd");  // a sixth item reuses 04
  EXPECT_EQ(InstructionScreen::ItemSound(0), "m3_item_fly_out_01_snd");
}

TEST_F(PanelsTest, InstructionTapRoutesOnAndTheConversionNoticeLocksTapsForTwoSeconds) {
  // Counts the calls, because the season pass route leaves through the live-ops interface instead
  // of opening a screen in the registry.
  struct SeasonPass : ILiveOpsScreens {
    int shown = 0;
    void ShowSeasonPassPopup() override { ++shown; }
  } liveOps;
  ShellServices::liveOps = &liveOps;
  InstructionScreen* screen = MakeInstruction();
  // The BoomTime route needs a target, so a popup with the matching screenType is built before the
  // instruction is shown.
  auto* boom = Build(R"({"name": "BoomTimePopup", "components": [{"type": "CanvasGroup"},
      {"type": "ScreenBase", "screenType": "BoomTimePopup", "destroyParent": false}, {"type": "ScreenAnimator"}]})");
  (void)boom;
  Step();

  registry->ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::BoomTime), true);
  Tap();
  EXPECT_FALSE(screen->IsShow());
  // The instruction is already closed after the tap; the popup is looked for one frame later.
  Step();
  ASSERT_FALSE(registry->ActivePopups().empty());
  EXPECT_EQ(registry->ActivePopups().front().screenType, ScreenType::BoomTimePopup);
  // The popup is closed before the next case, so it can't stand between the next tap and the
  // instruction screen.
  registry->CloseAll();
  Step();

  registry->ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::SeasonPass), true);
  Tap();
  EXPECT_EQ(liveOps.shown, 1);

  registry->ShowScreen(ScreenType::InstructionScreen, std::any(InstructionScreenType::CrysConvertation), true);
  EXPECT_FALSE(screen->tapToContinue.Get()->activeSelf());
  // 110 frames plus the tap's two make 112, or 1.87 s, still inside the lock. Eight more make 120,
  // exactly 2 s, when taps count again and the prompt appears.
  Step(110);
  Tap();  // 1.87 s: ignored
  EXPECT_TRUE(screen->IsShow());
  EXPECT_FALSE(screen->Interactable());
  Step(8);
  EXPECT_TRUE(screen->Interactable());
  EXPECT_TRUE(screen->tapToContinue.Get()->activeSelf());
  Tap();
  EXPECT_FALSE(screen->IsShow());
}

// A hint whose content sits in a given place on a 1080 x 1920 screen.
class HintPanelTest : public PanelsTest {
 protected:
  // Positions are measured from the screen centre, so x runs from -540 to 540 and y from -960 to
  // 960. With the default width, the content spans -320 to -20 across and 20 to 120 up from the
  // hint.
  HintPanel* MakeHint(engine::Vector3 at, float width = 300) {
    engine::GameObject* g = engine::GameObject::Create("Hint", registry->transform());
    g->AddComponent<engine::RectTransform>();
    g->transform()->SetPosition(at);
    auto* hint = g->AddComponent<HintPanel>();
    hint->animator = g->AddComponent<engine::Animator>();
    engine::GameObject* content = engine::GameObject::Create("Content", g->transform());
    auto* r = content->AddComponent<engine::RectTransform>();
    r->SetPivot({0, 0});
    r->SetSizeDelta({width, 100});
    r->SetAnchoredPosition({-width - 20, 20});  // opens to the left and up
    engine::GameObject* label = engine::GameObject::Create("Label", content->transform());
    label->AddComponent<engine::RectTransform>();
    Step();
    return hint;
  }
  // The label sits under the content, which sits under the hint, so the hint's flip reaches it
  // through the parent scale.
  static engine::Transform* Label(HintPanel* h) { return h->transform()->GetChild(0)->GetChild(0); }
};

TEST_F(HintPanelTest, HintClosesTwoAndAHalfSecondsAfterTheLastShowOrAtAPress) {
  HintPanel* hint = MakeHint({0, 0, 0});
  hint->Show();
  EXPECT_TRUE(hint->animator.Get()->GetBool("Show"));
  Step(90);
  // The second show restarts the delay. From the first show alone the hint would close after 150
  // frames; now it is still up at 90 + 148 = 238 and gone at 240, which is 4 s.
  hint->Show();  // again at 1.5 s: up until 4 s
  Step(148);
  EXPECT_TRUE(hint->IsShow());
  Step(2);
  EXPECT_FALSE(hint->IsShow());
  EXPECT_FALSE(hint->animator.Get()->GetBool("Show"));

  hint->Show();
  Tap();
  EXPECT_FALSE(hint->IsShow());
}

TEST_F(HintPanelTest, HintNearAnEdgeFlipsInsideAndKeepsItsTextReadable) {
  // Near the left edge: its leftward content would leave the screen.
  HintPanel* left = MakeHint({-480, 0, 0});
  left->Show();
  Step();
  EXPECT_LT(left->transform()->localScale.x, 0);
  EXPECT_GT(left->transform()->localScale.y, 0);
  // The label's own scale has to cancel the flip: -1 on the hint times -1 on the label gives a
  // positive product, so the text reads normally.
  EXPECT_GT(left->transform()->localScale.x * Label(left)->localScale.x, 0);  // not mirrored on screen

  // Near the top: flips down.
  HintPanel* top = MakeHint({0, 900, 0});
  top->Show();
  Step();
  EXPECT_GT(top->transform()->localScale.x, 0);
  EXPECT_LT(top->transform()->localScale.y, 0);
  EXPECT_GT(top->transform()->localScale.y * Label(top)->localScale.y, 0);

  // In the middle: stays.
  HintPanel* middle = MakeHint({0, 0, 0});
  middle->Show();
  Step(5);
  EXPECT_GT(middle->transform()->localScale.x, 0);
  EXPECT_GT(middle->transform()->localScale.y, 0);
}

TEST_F(PanelsTest, AnimatedPanelHidesAfterItsDelayOrStaysWithoutOne) {
  // The panel is made inactive so that its Animator and delay are in place before it is first
  // activated.
  auto* timed = MakeInactive<AnimatedUI>("Timed");
  timed->gameObject()->AddComponent<engine::Animator>();
  timed->hideDelay = 1;
  Activate(timed);
  auto* forever = MakeInactive<AnimatedUI>("Forever");
  forever->gameObject()->AddComponent<engine::Animator>();
  forever->gameObject()->AddComponent<AnimatedUIHideOnMouseDown>();
  Activate(forever);
  // Reads the animator's flag rather than activeSelf, because a hidden panel stays active until
  // OnHide.
  auto show = [](AnimatedUI* a) { return a->GetComponent<engine::Animator>()->GetBool("Show"); };

  timed->Show();
  forever->Show();
  Step(50);
  timed->Show();  // restarts the delay
  // The first delay would have run out at frame 60. Restarted at frame 50, it ends at 110, so the
  // panel is still up at 109 and hidden at 111.
  Step(59);
  EXPECT_TRUE(show(timed));
  Step(2);
  EXPECT_FALSE(show(timed));
  EXPECT_TRUE(show(forever));
  timed->OnHide();  // the end of its hide clip
  EXPECT_FALSE(timed->gameObject()->activeSelf());
  timed->Hide();  // inactive: nothing to do

  // Ten seconds without a hideDelay set change nothing; only the mouse-down component closes this
  // panel.
  Step(600);
  EXPECT_TRUE(show(forever));
  Tap();
  EXPECT_FALSE(show(forever));

  auto* plain = MakeInactive<DefaultScaleAnimationComponent>("Plain");
  plain->gameObject()->AddComponent<engine::Animator>();
  Activate(plain);
  // Hide only clears the flag here and leaves the object active, while Show also reactivates an
  // object that was switched off.
  plain->Hide();
  EXPECT_FALSE(plain->showed);
  EXPECT_TRUE(plain->gameObject()->activeSelf());
  plain->gameObject()->SetActive(false);
  plain->Show();
  EXPECT_TRUE(plain->showed);
  EXPECT_TRUE(plain->gameObject()->activeSelf());
}

TEST_F(PanelsTest, CoinsButtonPopsItsHintUpAgainOnlyInAnInteractableMeta) {
  auto* hint = MakeInactive<AnimatedUI>("CoinsHint");
  auto* animator = hint->gameObject()->AddComponent<engine::Animator>();
  Activate(hint);
  engine::GameObject* g = engine::GameObject::Create("Coins");
  g->AddComponent<engine::Button>();
  auto* coins = g->AddComponent<MainMetaCoinsButton>();
  coins->hint = hint;
  Step();
  hint->gameObject()->SetActive(false);  // hidden after its last show

  // The hint stays down unless a meta scene exists and is interactable; each condition is tried
  // failing before the press that works.
  coins->button()->Press();  // no meta scene
  EXPECT_FALSE(hint->gameObject()->activeSelf());
  FakeMeta meta;
  ShellServices::meta = &meta;
  meta.interactable = false;
  coins->button()->Press();
  EXPECT_FALSE(hint->gameObject()->activeSelf());
  meta.interactable = true;
  coins->button()->Press();
  EXPECT_TRUE(hint->gameObject()->activeSelf());
  // Activating the object is not enough: the animator flag must be set as well.
  EXPECT_TRUE(animator->GetBool("Show"));
  // During a tutorial only with the highlight on the button.
  FakeTutorial tutorial;
  tutorial.active = true;
  ShellServices::tutorial = &tutorial;
  hint->gameObject()->SetActive(false);
  coins->button()->Press();
  EXPECT_FALSE(hint->gameObject()->activeSelf());
  // The highlight is matched by game object, so it must hold the button's own object before a
  // press counts during a tutorial.
  tutorial.highlighted.insert(g);
  coins->button()->Press();
  EXPECT_TRUE(hint->gameObject()->activeSelf());
}

}  // namespace
