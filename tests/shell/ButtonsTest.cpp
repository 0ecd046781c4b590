// Buttons: clicks and hot keys, the interactable flag, the tutorial and meta guards, the press
// feedback and the generic screen buttons.
#include <gtest/gtest.h>

#include <any>

#include "engine/ui/Button.h"
#include "shell/ButtonPressScale.h"
#include "shell/CloseCurrentScreenButton.h"
#include "shell/ClosePopupShowPlayButton.h"
#include "shell/MouseDownHandler.h"
#include "shell/ScreenBase.h"
#include "shell/Screens.h"
#include "shell/ShellFixture.h"
#include "shell/ShowPopupButton.h"
#include "shell/ShowScreenButton.h"

namespace {

// Drives button components through real engine presses and simulated keys and checks which of them
// get past the guards. The fixture's helpers put a component beside an engine::Button, run frames
// and load screens from small templates. Guards are read through pointers in ShellServices, so a
// test plugs in a fake console, tutorial or meta and flips its fields between presses. Screen
// buttons are judged by what the Screens registry then reports, and press feedback by the object's
// scale after a number of frames.
struct F5Button : ButtonComponent {
  int clicks = 0;
  engine::KeyCode hotKey() const override { return engine::KeyCode::F5; }
  void OnClick() override { ++clicks; }
};

class ButtonsTest : public ShellTest {
 protected:
  // Puts the engine button on the object before T, which the tests then press through button().
  // The caller still has to run a frame before the first press.
  template <class T>
  T* MakeButton(const std::string& name = "Button") {
    engine::GameObject* g = engine::GameObject::Create(name);
    g->AddComponent<engine::Button>();
    return g->AddComponent<T>();
  }
  // The key goes down for one frame and up for another, so a second call with the same key is a
  // new press and not a key still held.
  void PressKey(engine::KeyCode key) {
    engine::Input::SimulateKey(key, true);
    Step();
    engine::Input::SimulateKey(key, false);
    Step();
  }
  // Builds the screen from template text, with the type spliced in by name. The first literal ends
  // with the opening quote of that name and the second begins with the closing one, so neither can
  // be edited alone.
  ScreenBase* AddScreen(ScreenType type) {
    std::string json = R"({"name": "S", "components": [{"type": "ScreenBase", "screenType": ")" + ScreenTypeName(type) +
                       R"(", "destroyParent": false}]})";
    return Build(json)->GetComponent<ScreenBase>();
  }
};

TEST_F(ButtonsTest, ClickAndHotKeyReachOnClickOnlyWhileInteractable) {
  auto* b = MakeButton<F5Button>();
  Step();  // the click is bound when the button first runs
  // Press() reports whether the press was accepted: true here, false once interactable is off
  // further down.
  EXPECT_TRUE(b->button()->Press());
  EXPECT_EQ(b->clicks, 1);
  PressKey(engine::KeyCode::F5);
  EXPECT_EQ(b->clicks, 2);
  // Another key leaves the count at 2, so the hot key is compared and not just the fact that a key
  // went down.
  PressKey(engine::KeyCode::F6);
  EXPECT_EQ(b->clicks, 2);

  // The flag has to stop both ways in, the press and the hot key.
  b->button()->interactable = false;
  EXPECT_FALSE(b->button()->Press());
  PressKey(engine::KeyCode::F5);
  EXPECT_EQ(b->clicks, 2);
  b->button()->interactable = true;

  FakeConsole console;
  ShellServices::console = &console;
  // An open console takes the hot key away although the button is interactable. Closing it is
  // enough to bring the key back, and the count goes from 2 to 3.
  console.open = true;
  PressKey(engine::KeyCode::F5);
  EXPECT_EQ(b->clicks, 2);
  console.open = false;
  PressKey(engine::KeyCode::F5);
  EXPECT_EQ(b->clicks, 3);

  // interactable is still true here, so it is the inactive object that keeps the hot key from
  // counting.
  b->gameObject()->SetActive(false);
  PressKey(engine::KeyCode::F5);
  EXPECT_EQ(b->clicks, 3);
}

TEST_F(ButtonsTest, CloseButtonDuringATutorialNeedsTheContinueMarker) {
  auto* registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
  AddScreen(ScreenType::MainMeta);
  AddScreen(ScreenType::Settings);
  // Settings is shown on top of MainMeta, so a successful close is seen as a return to MainMeta
  // and a refused one as Settings staying current.
  registry->ShowScreen(ScreenType::MainMeta, true);
  registry->ShowScreen(ScreenType::Settings, true);
  auto* close = MakeButton<CloseCurrentScreenButton>("Close");
  Step();
  FakeTutorial tutorial;
  tutorial.active = true;
  ShellServices::tutorial = &tutorial;
  close->button()->Press();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::Settings);
  tutorial.highlighted.insert(close->gameObject());  // the highlight is not enough
  close->button()->Press();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::Settings);
  // The continued set is separate from the highlighted one, and adding the button to it is what
  // lets the third press through.
  tutorial.continued.insert(close->gameObject());
  close->button()->Press();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::MainMeta);
}

TEST_F(ButtonsTest, ScreenButtonsRespectTheMetaSceneAndTheTutorialHighlight) {
  auto* registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
  AddScreen(ScreenType::Bank);
  AddScreen(ScreenType::DailyBonusPopup);
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  // The screen button sits under a panel so that the tutorial marker can later be put on its
  // parent instead of on itself.
  engine::GameObject* showObject = engine::GameObject::Create("ShowBank", panel->transform());
  showObject->AddComponent<engine::Button>();
  auto* show = showObject->AddComponent<ShowScreenButton>();
  show->screenType = ScreenType::Bank;
  auto* popup = MakeButton<ShowPopupButton>("ShowDaily");
  popup->screenType = ScreenType::DailyBonusPopup;
  Step();

  // The popup button needs a meta scene; the screen button does without one.
  popup->button()->Press();
  EXPECT_EQ(registry->ActivePopupsCount(), 0);
  FakeMeta meta;
  ShellServices::meta = &meta;
  // A meta that is present but not interactable stops both buttons. No screen has been shown yet,
  // hence None.
  meta.interactable = false;
  popup->button()->Press();
  show->button()->Press();
  EXPECT_EQ(registry->ActivePopupsCount(), 0);
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::None);
  // Meta no longer blocks from here on, so a refusal below comes from the tutorial.
  meta.interactable = true;

  FakeTutorial tutorial;
  tutorial.active = true;
  ShellServices::tutorial = &tutorial;
  tutorial.highlighted.insert(panel);  // a parent's marker is enough for the screen button
  show->button()->Press();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::Bank);
  popup->button()->Press();
  EXPECT_EQ(registry->ActivePopupsCount(), 0);  // the popup button needs it on itself
  tutorial.highlighted.insert(popup->gameObject());
  popup->button()->Press();
  EXPECT_EQ(registry->ActivePopupsCount(), 1);
}

// The button closes the shown popup and then chooses: another popup waiting means nothing more,
// pending rewards lead to MainMeta, no energy to BuyLive, and otherwise PlayMeta opens.
TEST_F(ButtonsTest, ClosePopupShowPlayOnlyClosesWhileAnotherPopupWaits) {
  auto* registry = engine::GameObject::Create("Screens")->AddComponent<Screens>();
  for (ScreenType t : {ScreenType::DailyBonusPopup, ScreenType::NoAdsPopup, ScreenType::PlayMeta, ScreenType::BuyLive,
                       ScreenType::MainMeta})
    AddScreen(t);
  auto* button = MakeButton<ClosePopupShowPlayButton>();
  MakeProfile();
  Step();
  registry->ShowPopup(ScreenType::DailyBonusPopup, {}, false);
  // With two popups up, the press takes the count from 2 to 1 and must not open a screen
  // underneath the one that is left.
  registry->ShowPopup(ScreenType::NoAdsPopup, {}, false);
  button->button()->Press();
  EXPECT_EQ(registry->ActivePopupsCount(), 1);
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::None);
  Step();

  UserDataManager::UserData().Live->EnergyAmount = 0;
  button->button()->Press();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::BuyLive);

  UserDataManager::UserData().Live->EnergyAmount = 3;
  // The press before this closed the last popup, so a new one is shown for the button to close. It
  // is alone, and the choice of screen is reached.
  registry->ShowPopup(ScreenType::DailyBonusPopup, {}, false);
  button->button()->Press();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::PlayMeta);

  // Without the lives screen (not loaded) the shown screen stays.
  engine::Destroy(registry->GetScreen(ScreenType::BuyLive)->gameObject());
  Step();
  UserDataManager::UserData().Live->EnergyAmount = 0;
  registry->ShowPopup(ScreenType::DailyBonusPopup, {}, false);
  button->button()->Press();
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::PlayMeta);
  EXPECT_TRUE(registry->GetScreen(ScreenType::PlayMeta)->IsShow());
  // Energy is put back so that the MainMeta result below can't be the outcome of missing lives.
  UserDataManager::UserData().Live->EnergyAmount = 3;

  // Stands in for the rewards service with two rewards pending. The count is what decides here, so
  // the other two methods are empty.
  struct Waiting : IRewardsState {
    int RewardsAmount() override { return 2; }
    void ShowChestFly(const std::string&, engine::Vector3) override {}
    void SetAddRewardsToAnimationController(bool) override {}
  } rewards;
  ShellServices::rewards = &rewards;
  registry->ShowPopup(ScreenType::DailyBonusPopup, {}, false);
  button->button()->Press();
  // The same energy of 3 led to PlayMeta above, so pending rewards come before the play screen.
  EXPECT_EQ(registry->CurrentScreen(), ScreenType::MainMeta);
}

TEST_F(ButtonsTest, PressShrinksAndReleaseSpringsBackExactlyToRest) {
  engine::GameObject* g = engine::GameObject::Create("Pressable");
  // The rest scale is the object's own and not 1: a full press is 0.9 of it on each axis, 2 * 0.9
  // = 1.8 for x and 1 * 0.9 = 0.9 for z.
  g->transform()->localScale = {2, 2, 1};
  auto* press = g->AddComponent<ButtonPressScale>();
  Step();
  engine::PointerEventData e;
  press->OnPointerDown(e);
  Step(15);  // 0.25 s: fully pressed
  EXPECT_NEAR(g->transform()->localScale.x, 1.8f, 1e-4f);
  EXPECT_NEAR(g->transform()->localScale.z, 0.9f, 1e-4f);

  press->OnPointerUp(e);
  Step(15);
  // Compared exactly and not with a tolerance, because a small error left by each release would
  // add up over many presses.
  EXPECT_EQ(g->transform()->localScale.x, 2.0f);

  // Released part way down: back from where it was, ending exactly at rest.
  press->OnPointerDown(e);
  // Six frames are 0.1 s, too short for the full press, so the scale is between 1.8 and 2.
  Step(6);
  float partway = g->transform()->localScale.x;
  EXPECT_GT(partway, 1.8f);
  EXPECT_LT(partway, 2.0f);
  press->OnPointerUp(e);
  Step(5);
  EXPECT_GT(g->transform()->localScale.x, partway);
  EXPECT_LT(g->transform()->localScale.x, 2.0f);
  Step(10);
  EXPECT_EQ(g->transform()->localScale.x, 2.0f);
  EXPECT_EQ(g->transform()->localScale.y, 2.0f);

  // Switched off in the middle of a press: back at rest at once.
  press->OnPointerDown(e);
  Step(5);
  EXPECT_LT(g->transform()->localScale.x, 2.0f);
  g->SetActive(false);
  // No frame is run between switching off and this check, so the reset has to happen in the
  // disabling itself and not in an update.
  EXPECT_EQ(g->transform()->localScale.x, 2.0f);
  g->SetActive(true);
  // After switching on again the interrupted press must not resume, even over 20 frames.
  Step(20);
  EXPECT_EQ(g->transform()->localScale.x, 2.0f);
}

TEST_F(ButtonsTest, PressFeedbackDuringATutorialOnlyWithTheHighlight) {
  engine::GameObject* g = engine::GameObject::Create("Pressable");
  auto* press = g->AddComponent<ButtonPressScale>();
  Step();
  FakeTutorial tutorial;
  tutorial.active = true;
  ShellServices::tutorial = &tutorial;
  engine::PointerEventData e;
  press->OnPointerDown(e);
  Step(15);
  // The refused press leaves the scale at exactly 1. The same 15 frames with the highlight bring
  // it to 0.9.
  EXPECT_EQ(g->transform()->localScale.x, 1.0f);
  press->OnPointerUp(e);  // a release is always handled
  tutorial.highlighted.insert(g);
  press->OnPointerDown(e);
  Step(15);
  EXPECT_NEAR(g->transform()->localScale.x, 0.9f, 1e-4f);
}

// The handler fires on pointer down, without waiting for a release, and has its own interactable
// flag instead of an engine::Button.
TEST_F(ButtonsTest, MouseDownHandlerActsOnThePressWhileInteractable) {
  auto* handler = engine::GameObject::Create("Bg")->AddComponent<MouseDownHandler>();
  int presses = 0;
  // The listener runs inside OnPointerDown, so the counter can be read right after the call with
  // no frame between.
  handler->OnMouseDown().AddListener([&] { ++presses; });
  engine::PointerEventData e;
  handler->OnPointerDown(e);
  EXPECT_EQ(presses, 1);
  handler->interactable = false;
  handler->OnPointerDown(e);
  EXPECT_EQ(presses, 1);
  handler->interactable = true;
  FakeTutorial tutorial;
  tutorial.active = true;
  ShellServices::tutorial = &tutorial;
  handler->OnPointerDown(e);
  EXPECT_EQ(presses, 1);
  tutorial.highlighted.insert(handler->gameObject());
  handler->OnPointerDown(e);
  EXPECT_EQ(presses, 2);
}

}  // namespace
