/*
 * Drives buttons, toggles, sliders, scroll rects and canvas groups through direct calls and
 * simulated pointer input, then checks the resulting values, callbacks and layout. The tests build
 * their elements in code under a canvas that SetUp makes afresh. Pointer positions are written
 * relative to the canvas centre and pass through Screen(), and the pointer helpers step a frame so
 * that the input is processed. Callbacks append to local vectors, so one comparison checks their
 * order, their arguments and that none ran twice.
 */
#include <stdexcept>
#include <vector>

#include "UiFixture.h"
#include "engine/io/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {
class UiWidgets : public UiTest {
 protected:
  // The base SetUp goes first because MakeCanvas creates its object in the engine and scene made
  // there.
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(UiWidgets, ButtonListenersAddRemoveAndDieWithTheirOwner) {
  auto* b = MakeImage(canvas, "Button", {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  std::vector<int> calls;
  ListenerId first = b->onClick.AddListener([&] { calls.push_back(1); });
  b->onClick.AddListener([&] { calls.push_back(2); });
  GameObject* ownerObj = GameObject::Create("Owner");
  struct Owner : Component {};
  auto* owner = ownerObj->AddComponent<Owner>();
  // Bound to a component: destroying that component's object is enough to drop this listener, with
  // no id to keep.
  b->onClick.AddListener(owner, [&] { calls.push_back(3); });
  EXPECT_TRUE(b->Press());
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));

  b->onClick.RemoveListener(first);
  // No frame runs between Destroy and the next press, so the owner's listener has to stop counting
  // at once. With 1 removed by id and 3 gone with its owner, only 2 is left.
  Destroy(ownerObj);
  calls.clear();
  b->Press();
  EXPECT_EQ(calls, (std::vector<int>{2}));
  EXPECT_EQ(b->onClick.ListenerCount(), 1u);

  // One listener removing another while the click runs: the removed one does not run.
  ListenerId later = 0;
  b->onClick.RemoveAllListeners();
  // Captures by reference because the id in later is assigned only after this listener is added; a
  // copy would still hold 0.
  b->onClick.AddListener([&] {
    calls.push_back(4);
    b->onClick.RemoveListener(later);
    // A listener added during a click waits for a later one, so the expected calls hold 4 but not
    // 6.
    b->onClick.AddListener([&] { calls.push_back(6); });
  });
  later = b->onClick.AddListener([&] { calls.push_back(5); });
  calls.clear();
  b->Press();
  EXPECT_EQ(calls, (std::vector<int>{4}));
  b->onClick.RemoveAllListeners();
  EXPECT_EQ(b->onClick.ListenerCount(), 0u);

  b->gameObject()->SetActive(false);
  EXPECT_FALSE(b->Press());
}

TEST_F(UiWidgets, AListenerThatThrowsAnythingIsLoggedWithItsWidgetAndTheRestStillRun) {
  auto* b = MakeImage(canvas, "PlayButton", {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  auto* slider = MakeImage(canvas, "Volume", {0, 0}, {100, 20})->gameObject()->AddComponent<Slider>();
  std::vector<int> calls;
  b->onClick.AddListener([] { throw 42; });  // not a std::exception
  b->onClick.AddListener([&] { calls.push_back(1); });
  slider->onValueChanged.AddListener([](float) { throw std::runtime_error("bad volume"); });
  slider->onValueChanged.AddListener([&](float) { calls.push_back(2); });
  // The capture must exist before the listeners throw, or their messages would be missed.
  LogCapture log(false);
  EXPECT_NO_THROW(b->Press());
  EXPECT_NO_THROW(slider->SetValue(0.5f));
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  // A thrown int carries no text, so only the event and the object name are checked; a
  // std::exception also adds its what() message.
  EXPECT_TRUE(log.Contains("Button.onClick on 'PlayButton'"));
  EXPECT_TRUE(log.Contains("Slider.onValueChanged on 'Volume': bad volume"));
}

TEST_F(UiWidgets, TogglesFlipOnClickAndGroupsKeepOneOn) {
  GameObject* tabs = MakeRect(canvas, "Tabs", {0, 0}, {600, 100})->gameObject();
  auto* group = tabs->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<Image*> marks;
  for (int i = 0; i < 3; ++i) {
    // The tabs are centred at x = -200, 0 and 200, so a click at the canvas centre hits the second
    // and one at x = 200 the third.
    Image* bg = MakeImage(tabs->transform()->GetComponent<RectTransform>(), "Tab" + std::to_string(i),
                          {-200.0f + 200 * i, 0}, {100, 100});
    marks.push_back(MakeImage(bg, "Mark", {0, 0}, {40, 40}));
    auto* t = bg->gameObject()->AddComponent<Toggle>();
    t->graphic = marks.back();
    t->SetIsOnWithoutNotify(i == 0);
    t->SetGroup(group);
    toggles.push_back(t);
  }
  std::vector<std::pair<int, bool>> changes;
  for (int i = 0; i < 3; ++i) toggles[i]->onValueChanged.AddListener([&, i](bool on) { changes.push_back({i, on}); });
  Step();
  EXPECT_TRUE(toggles[0]->isOn());
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_FALSE(marks[1]->enabled());

  Click(Screen({0, 0}));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(marks[1]->enabled());
  EXPECT_FALSE(marks[0]->enabled());
  // The toggle that loses its place reports off before the clicked one reports on.
  EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));

  // The only one on stays on without allowSwitchOff.
  Click(Screen({0, 0}));
  EXPECT_TRUE(toggles[1]->isOn());
  group->allowSwitchOff = true;
  Click(Screen({0, 0}));
  EXPECT_FALSE(toggles[1]->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());

  // Outside a group a toggle just flips; not interactable, it does not.
  toggles[2]->SetGroup(nullptr);
  // Turned on first, so a click that got through would show as a flip to off.
  toggles[2]->SetIsOn(true);
  toggles[2]->interactable = false;
  Click(Screen({200, 0}));
  EXPECT_TRUE(toggles[2]->isOn());
}

TEST_F(UiWidgets, SliderClampsRoundsNotifiesAndFollowsThePointer) {
  RectTransform* root = MakeRect(canvas, "Slider", {0, 0}, {400, 40});
  Image* bg = MakeImage(root, "Background", {0, 0}, {0, 0});
  // Anchors at opposite corners with a zero size delta stretch the element over its whole parent,
  // here 400 by 40.
  bg->rectTransform()->SetAnchors({0, 0}, {1, 1});
  RectTransform* fillArea = MakeRect(root, "Fill Area", {0, 0}, {0, 0});
  fillArea->SetAnchors({0, 0}, {1, 1});
  Image* fill = MakeImage(fillArea, "Fill", {0, 0}, {0, 0});
  RectTransform* handle = MakeImage(fillArea, "Handle", {0, 0}, {20, 0})->rectTransform();
  auto* s = root->gameObject()->AddComponent<Slider>();
  s->fillRect = fill->rectTransform();
  s->handleRect = handle;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetMaxValue(10);
  s->SetValue(4);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.4f);
  // The slider places its parts through anchors: 4 out of 10 makes the fill end, and the handle
  // sit, at 0.4 of the fill area's width.
  EXPECT_EQ(fill->rectTransform()->anchorMax(), (Vector2{0.4f, 1}));
  EXPECT_EQ(handle->anchorMin(), (Vector2{0.4f, 0}));
  s->SetValue(25);
  EXPECT_FLOAT_EQ(s->value(), 10);
  s->SetValue(10);  // no change: no call
  s->SetWholeNumbers(true);
  s->SetValue(3.6f);
  EXPECT_FLOAT_EQ(s->value(), 4);
  s->SetValueWithoutNotify(1);
  // The calls come from 4, from 25 clamped to 10, and from 3.6 rounded to 4. The repeated 10 and
  // the silent 1 add nothing.
  EXPECT_EQ(seen, (std::vector<float>{4, 10, 4}));

  // Pressing at three quarters of the fill area, then dragging to the left end.
  Press(Screen({100, 0}));
  EXPECT_FLOAT_EQ(s->value(), 8);  // 7.5 rounded to a whole number
  // Beyond the left edge at -200: the drag continues outside the slider and the value stops at the
  // minimum.
  MoveTo(Screen({-300, 0}));
  Release(Screen({-300, 0}));
  EXPECT_FLOAT_EQ(s->value(), 0);

  s->direction = SliderDirection::RightToLeft;
  s->SetValue(3);
  // The fill now grows from the right edge, so 3 out of 10 starts it at 1 - 0.3 = 0.7.
  EXPECT_EQ(fill->rectTransform()->anchorMin(), (Vector2{0.7f, 0}));
}

TEST_F(UiWidgets, ScrollRectMovesItsContentByDragWheelAndNormalizedPosition) {
  RectTransform* root = MakeRect(canvas, "Scroll", {0, 0}, {400, 400});
  Image* view = MakeImage(root, "Viewport", {0, 0}, {0, 0});
  view->rectTransform()->SetAnchors({0, 0}, {1, 1});
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = MakeRect(view, "Content", {0, 0}, {0, 1200});
  content->SetAnchors({0, 1}, {1, 1});
  // With the anchors and pivot at the top, the anchored y is how far the content has scrolled up.
  // It ranges from 0 to 1200 - 400 = 800.
  content->SetPivot({0.5f, 1});
  auto* sr = root->gameObject()->AddComponent<ScrollRect>();
  sr->content = content;
  sr->viewport = view->rectTransform();
  sr->horizontal = false;
  sr->movementType = MovementType::Clamped;
  // Without inertia the content stays where the drag left it, so exact positions can be checked
  // after a release.
  sr->inertia = false;
  std::vector<Vector2> changes;
  sr->onValueChanged.AddListener([&](Vector2 v) { changes.push_back(v); });
  Step();
  EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);  // the top of the content shows

  sr->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 800, 1e-3);
  // Normalized 1 is the top and 0 the bottom, so 0.25 gives (1 - 0.25) * 800 = 600.
  sr->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  Step();
  // Asserted rather than expected, because calling back() on an empty vector is undefined.
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.25f, 1e-4);

  sr->SetVerticalNormalizedPosition(1);
  Press(Screen({0, 0}));
  MoveTo(Screen({30, 50}));   // the drag starts here
  MoveTo(Screen({60, 150}));  // 100 up: the content follows; x is locked
  Release(Screen({60, 150}));
  // Only movement after the drag's start counts: 150 - 50 = 100, not 150.
  EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);

  Press(Screen({0, 0}));
  MoveTo(Screen({0, -50}));
  // The content starts at 100 and the pointer moves 350 down, which would give -250 without the
  // clamp.
  MoveTo(Screen({0, -400}));  // far past the top: clamped
  Release(Screen({0, -400}));
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);

  // The last release was below the viewport, so the pointer returns over it before the wheel
  // turns.
  MoveTo(Screen({0, 0}));
  Input::SimulateScroll({0, -2});  // towards the user: further down the list
  Step();
  EXPECT_NEAR(content->anchoredPosition().y, 2 * sr->scrollSensitivity, 1e-3);

  // Elastic: pulled past the end, it springs back after the release.
  sr->movementType = MovementType::Elastic;
  sr->SetVerticalNormalizedPosition(1);
  Press(Screen({0, 0}));
  MoveTo(Screen({0, -50}));
  MoveTo(Screen({0, -250}));
  EXPECT_LT(content->anchoredPosition().y, -10);
  EXPECT_GT(content->anchoredPosition().y, -200);  // rubber band: less than the pointer moved
  Release(Screen({0, -250}));
  // The spring works although inertia is still off. It gets 60 frames to settle, and the check
  // allows half a unit of remainder.
  Step(60);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

TEST_F(UiWidgets, CanvasGroupsMultiplyDownTheHierarchyAndButtonsShowTheirState) {
  Image* panel = MakeImage(canvas, "Panel", {0, 0}, {400, 400});
  Image* row = MakeImage(panel, "Row", {0, 0}, {300, 100});
  auto* button = MakeImage(row, "Button", {0, 0}, {100, 100})->gameObject()->AddComponent<Button>();
  auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
  auto* inner = row->gameObject()->AddComponent<CanvasGroup>();
  outer->alpha = 0.5f;
  inner->alpha = 0.5f;
  CanvasGroup::State s = CanvasGroup::Effective(button->gameObject());
  // Alphas multiply down the hierarchy: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(s.alpha, 0.25f);
  EXPECT_TRUE(s.interactable);
  outer->interactable = false;
  EXPECT_FALSE(CanvasGroup::Effective(button->gameObject()).interactable);
  EXPECT_FALSE(button->IsInteractable());
  // Cuts the row off from the panel's group, so only its own alpha of 0.5 counts and the outer
  // block no longer reaches the button.
  inner->ignoreParentGroups = true;
  s = CanvasGroup::Effective(button->gameObject());
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  EXPECT_TRUE(s.interactable);
  // Its ignoreParentGroups lapses too, so the outer group blocks the button again.
  inner->SetEnabled(false);  // a disabled group counts for nothing
  EXPECT_FALSE(button->IsInteractable());
  // Lifts the block so that the button can respond to the pointer below.
  outer->interactable = true;

  EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
  MoveTo(Screen({0, 0}));
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Highlighted);
  Press(Screen({0, 0}));
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(button->targetGraphic->stateTint, button->pressedColor);
  Release(Screen({0, 0}));
  // Outside both the button and the panel, so the highlight ends as well as the press.
  MoveTo(Screen({300, 300}));
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
  button->interactable = false;
  // The flag is a plain field, so a frame runs before the state and tint are read.
  Step();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(button->targetGraphic->stateTint, button->disabledColor);
}
