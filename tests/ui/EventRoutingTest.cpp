#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HitArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonHotKey.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

// Writes every pointer event it gets into a shared journal.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler {
 public:
  std::vector<std::string>* journal = nullptr;
  void Add(const char* what) { journal->push_back(name() + "." + what); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnBeginDrag(PointerEventData&) override { Add("begindrag"); }
  void OnDrag(PointerEventData&) override { Add("drag"); }
  void OnEndDrag(PointerEventData&) override { Add("enddrag"); }
  void OnScroll(PointerEventData&) override { Add("scroll"); }
};

class UiRouting : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  Image* Box(Component* parent, const std::string& name, Vector2 at, Vector2 size, bool record = true) {
    Image* img = MakeImage(parent, name, at, size);
    if (record) img->gameObject()->AddComponent<Recorder>()->journal = &journal;
    return img;
  }
  Button* MakeButton(Component* parent, const std::string& name, Vector2 at, int* clicks) {
    Image* img = MakeImage(parent, name, at, {100, 100});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  std::vector<std::string> Take() {
    auto j = journal;
    journal.clear();
    return j;
  }
  Canvas* canvas = nullptr;
  std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(UiRouting, TopmostElementTakesThePointerAndBlockingRules) {
  Box(canvas, "Back", {0, 0}, {300, 300});
  Image* front = Box(canvas, "Front", {0, 0}, {100, 100});
  EXPECT_EQ(EventSystem::RaycastUI(Screen({0, 0}))->name, "Front");  // later sibling is on top
  EXPECT_EQ(EventSystem::RaycastUI(Screen({120, 0}))->name, "Back");
  EXPECT_EQ(EventSystem::RaycastUI(Screen({200, 0})), nullptr);
  ASSERT_EQ(EventSystem::RaycastAllUI(Screen({0, 0})).size(), 2u);

  struct Case {
    const char* what;
    std::function<void()> set, undo;
    const char* expect;
  } cases[] = {
      {"raycastTarget off lets the pointer through", [&] { front->raycastTarget = false; },
       [&] { front->raycastTarget = true; }, "Back"},
      {"a group that does not block raycasts lets it through",
       [&] { front->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       [&] { Destroy(front->gameObject()->GetComponent<CanvasGroup>()); }, "Back"},
      {"a group that is not interactable still blocks",
       [&] { front->gameObject()->AddComponent<CanvasGroup>()->interactable = false; },
       [&] { Destroy(front->gameObject()->GetComponent<CanvasGroup>()); }, "Front"},
      {"an inactive element is not there", [&] { front->gameObject()->SetActive(false); },
       [&] { front->gameObject()->SetActive(true); }, "Back"},
      {"a transparent image still blocks", [&] { front->color.a = 0; }, [&] { front->color.a = 1; }, "Front"},
  };
  for (auto& c : cases) {
    c.set();
    GameObject* hit = EventSystem::RaycastUI(Screen({0, 0}));
    EXPECT_EQ(hit ? hit->name : std::string("nothing"), c.expect) << c.what;
    c.undo();
  }
}

TEST_F(UiRouting, CanvasOrderGroupsAndMasksDecideTheHit) {
  Canvas* high = MakeCanvas("High", 5);
  Box(high, "OnHigh", {0, 0}, {100, 100});
  Box(canvas, "OnLow", {0, 0}, {100, 100});
  EXPECT_EQ(EventSystem::RaycastUI(Screen({0, 0}))->name, "OnHigh");
  high->sortingOrder = -1;
  EXPECT_EQ(EventSystem::RaycastUI(Screen({0, 0}))->name, "OnLow");

  // A nested canvas that overrides sorting goes above its root's other elements.
  Image* holder = Box(canvas, "Holder", {0, 200}, {100, 100});
  auto* nested = holder->gameObject()->AddComponent<Canvas>();
  Box(canvas, "Cover", {0, 200}, {100, 100});
  EXPECT_EQ(EventSystem::RaycastUI(Screen({0, 200}))->name, "Cover");
  nested->overrideSorting = true;
  nested->sortingOrder = 3;
  EXPECT_EQ(EventSystem::RaycastUI(Screen({0, 200}))->name, "Holder");

  // A parent group without raycasts takes its whole subtree out, unless a child ignores it.
  Image* panel = Box(canvas, "Panel", {0, -300}, {200, 200});
  Image* inner = Box(panel, "Inner", {0, 0}, {50, 50});
  panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(EventSystem::RaycastUI(Screen({0, -300})), nullptr);
  inner->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
  EXPECT_EQ(EventSystem::RaycastUI(Screen({0, -300}))->name, "Inner");

  // Outside a mask's rectangle a child cannot be hit.
  Image* view = Box(canvas, "View", {300, 0}, {100, 100}, false);
  view->raycastTarget = false;
  view->gameObject()->AddComponent<RectMask2D>();
  Box(view, "Long", {0, 0}, {100, 400});
  EXPECT_EQ(EventSystem::RaycastUI(Screen({300, 40}))->name, "Long");
  EXPECT_EQ(EventSystem::RaycastUI(Screen({300, 150})), nullptr);
}

TEST_F(UiRouting, PressReleaseOnTheSameElementClicksAndEventsBubble) {
  Image* a = Box(canvas, "A", {-200, 0}, {100, 100});
  Box(canvas, "B", {200, 0}, {100, 100});
  // A child without handlers passes its events to the nearest parent that has them.
  Box(a, "Label", {0, 0}, {50, 50}, false);

  MoveTo(Screen({-200, 0}));
  EXPECT_EQ(Take(), (Lines{"A.enter"}));
  Click(Screen({-200, 0}));
  EXPECT_EQ(Take(), (Lines{"A.down", "A.up", "A.click"}));
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());

  Press(Screen({-200, 0}));
  Release(Screen({200, 0}));
  EXPECT_EQ(Take(), (Lines{"A.down", "A.up", "A.exit", "B.enter"}));
  MoveTo(Screen({0, 300}));
  EXPECT_EQ(Take(), (Lines{"B.exit"}));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
}

TEST_F(UiRouting, DraggingPastTheThresholdGoesToTheDragHandler) {
  Image* area = Box(canvas, "Area", {0, 0}, {300, 300});
  Press(Screen({0, 0}));
  MoveTo(Screen({5, 0}));  // under the 10 px threshold: no drag yet
  Release(Screen({5, 0}));
  EXPECT_EQ(Take(), (Lines{"Area.enter", "Area.down", "Area.up", "Area.click"}));

  // One object handling both drag and click gets its click after the drag.
  Press(Screen({0, 0}));
  MoveTo(Screen({30, 0}));
  MoveTo(Screen({60, 0}));
  Release(Screen({60, 0}));
  EXPECT_EQ(Take(), (Lines{"Area.down", "Area.begindrag", "Area.drag", "Area.drag", "Area.up", "Area.click",
                           "Area.enddrag"}));

  // A button in a dragged list: the drag takes the pointer, the button is released unclicked.
  int clicks = 0;
  Destroy(area->gameObject()->GetComponent<Recorder>());
  struct Dragger : Component, IDragHandler {
    int drags = 0;
    void OnDrag(PointerEventData&) override { ++drags; }
  };
  auto* dragger = area->gameObject()->AddComponent<Dragger>();
  MakeButton(area, "Cell", {0, 0}, &clicks);
  Press(Screen({0, 0}));
  MoveTo(Screen({0, 40}));
  Release(Screen({0, 40}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(dragger->drags, 1);
  Click(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  Take();
  Box(canvas, "A", {0, 0}, {300, 300});

  Input::SimulateScroll({0, -1});
  Step();
  EXPECT_EQ(Take(), (Lines{"A.enter", "A.scroll"}));
}

TEST_F(UiRouting, ButtonsClickOnlyWhenInteractable) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "Button", {0, 0}, &clicks);
  Click(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  Click(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  b->interactable = true;
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->interactable = false;
  Click(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());  // it still covers what is behind
  group->interactable = true;

  // Touches work the same way.
  Input::SimulateTouch(0, TouchPhase::Began, Screen({0, 0}));
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
  Input::SimulateTouch(0, TouchPhase::Ended, Screen({0, 0}));
  Step();
  EXPECT_EQ(clicks, 2);
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));

  // Hot keys press the button as a click would.
  auto* key = b->gameObject()->AddComponent<ButtonHotKey>();
  key->key = "S";
  key->control = true;
  Input::SimulateKey(KeyCode::S, true);
  Step();
  EXPECT_EQ(clicks, 2);  // control was not held
  Input::SimulateKey(KeyCode::S, false);
  Input::SimulateKey(KeyCode::LeftControl, true);
  Step();
  Input::SimulateKey(KeyCode::S, true);
  Step();
  EXPECT_EQ(clicks, 3);
  b->interactable = false;
  Input::SimulateKey(KeyCode::S, false);
  Step();
  Input::SimulateKey(KeyCode::S, true);
  Step();
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiRouting, HandlersMayDestroyWhatTheyAreCalledOn) {
  int clicks = 0;
  Button* b = MakeButton(canvas, "Button", {0, 0}, &clicks);
  b->onClick.AddListener([b] { Destroy(b->gameObject()); });
  Click(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
  Click(Screen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiRouting, WorldObjectsArePickedWhenNoUiIsHit) {
  GameObject* cam = GameObject::Create("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>()->orthographicSize = 10;  // 96 px per unit on 1920 px
  GameObject* spot = GameObject::Create("Spot");
  spot->transform()->localPosition = {2, 0, 0};
  spot->AddComponent<BoxHitArea>();
  spot->AddComponent<Recorder>()->journal = &journal;
  Vector2 onSpot{540 + 2 * 96, 960};
  Click(onSpot);
  EXPECT_EQ(Take(), (Lines{"Spot.enter", "Spot.down", "Spot.up", "Spot.click"}));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());  // the world is not UI

  Box(canvas, "Overlay", {2 * 96, 0}, {100, 100});
  Click(onSpot);
  EXPECT_EQ(Take(), (Lines{"Spot.exit", "Overlay.enter", "Overlay.down", "Overlay.up", "Overlay.click"}));
}

TEST_F(UiRouting, RightButtonPressesWithoutSecondEnterAndCameraCanvasesRoute) {
  Box(canvas, "A", {0, 0}, {100, 100});
  MoveTo(Screen({0, 0}));
  Input::SimulateMouse(Screen({0, 0}), 1, true);
  Step();
  Input::SimulateMouse(Screen({0, 0}), 1, false);
  Step();
  EXPECT_EQ(Take(), (Lines{"A.enter", "A.down", "A.up", "A.click"}));
  EXPECT_EQ(EventSystem::PointerData(-2)->button, PointerButton::Right);
  int clicks = 0;
  Button* plain = MakeButton(canvas, "Plain", {0, 0}, &clicks);
  plain->onClick.RemoveAllListeners();
  plain->onClick.AddListener([&] { ++clicks; });
  Input::SimulateMouse(Screen({0, 0}), 1, true);
  Step();
  Input::SimulateMouse(Screen({0, 0}), 1, false);
  Step();
  EXPECT_EQ(clicks, 0);  // buttons answer the left button only
  Destroy(plain->gameObject());
  Take();

  // A canvas seen through a camera: its world units are the camera's, the pointer still lands.
  GameObject* camObj = GameObject::Create("Camera");
  camObj->transform()->localPosition = {3, -2, -10};
  auto* cam = camObj->AddComponent<Camera>();
  GameObject* world = GameObject::Create("WorldUi");
  world->AddComponent<RectTransform>();
  auto* wc = world->AddComponent<Canvas>();
  wc->renderMode = RenderMode::ScreenSpaceCamera;
  wc->worldCamera = cam;
  wc->planeDistance = 5;
  wc->sortingOrder = -5;
  wc->UpdateRootRect();
  EXPECT_NEAR(world->transform()->position().x, 3, 1e-4);
  EXPECT_NEAR(world->transform()->position().z, -5, 1e-4);
  Box(wc, "Far", {400, 700}, {100, 100});
  EXPECT_EQ(EventSystem::RaycastUI(Screen({400, 700}))->name, "Far");
  Click(Screen({400, 700}));
  EXPECT_EQ(Take(), (Lines{"Far.enter", "Far.down", "Far.up", "Far.click"}));
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      RT(GameObject::Find("WorldUi/Far")), Screen({410, 690}), local));
  EXPECT_TRUE(Near(local, {10, -10}, 1e-2f));
}

TEST_F(UiRouting, DisabledEventSystemSendsNothing) {
  Box(canvas, "A", {0, 0}, {100, 100});
  MoveTo(Screen({0, 0}));
  EXPECT_EQ(Take(), (Lines{"A.enter"}));
  EventSystem::SetEnabled(false);
  Click(Screen({0, 0}));
  EventSystem::SetEnabled(true);
  EXPECT_EQ(Take(), (Lines{"A.exit"}));
}

namespace {
// Drawn offscreen, so a frame that shows nothing new is known as such.
class UiRoutingDrawn : public UiRouting {
 protected:
  UiRoutingDrawn() { backendKind_ = BackendKind::Offscreen; }
};
}  // namespace

// A still pointer is not routed again for frames that change only what is away from it, and
// is as soon as a change reaches the place under it.
TEST_F(UiRoutingDrawn, AStillPointerIgnoresChangesAwayFromItAndSeesOnesUnderIt) {
  Box(canvas, "A", {0, 0}, {100, 100});
  Image* b = Box(canvas, "B", {-400, -600}, {50, 50});
  GameObject::Create("Camera")->AddComponent<Camera>();  // 192 px a unit, centred
  GameObject* spark = GameObject::Create("Spark");
  spark->transform()->localPosition = {2, 3, 0};
  spark->AddComponent<SpriteRenderer>()->sprite = "ChipBlue";
  MoveTo(Screen({0, 0}));
  Step(2);
  EXPECT_EQ(Take(), (Lines{"A.enter"}));
  const uint64_t passes = EventSystem::Passes();
  for (int f = 1; f <= 6; ++f) {
    spark->transform()->localPosition = {2 + 0.05f * f, 3, 0};  // a spark flying far off
    Step(1);
    EXPECT_FALSE(Graphics::LastFrameUnchanged());
  }
  EXPECT_EQ(EventSystem::Passes(), passes);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(Graphics::LastFrameUnchangedAt(Screen({0, 0})));
  EXPECT_FALSE(Graphics::LastFrameUnchangedAt(Screen({384 + 58, 576})));

  // A spark that flies under the pointer has it looked at again (nothing new there to enter).
  spark->transform()->localPosition = {0, 0, 0};
  Step(2);
  EXPECT_GT(EventSystem::Passes(), passes);
  EXPECT_TRUE(Take().empty());

  // B slides under the pointer while the spark goes on: it is entered.
  for (int f = 1; f <= 4; ++f) {
    spark->transform()->localPosition = {2 - 0.05f * f, 3, 0};
    RT(b->gameObject())->SetAnchoredPosition({-400.0f + 100 * f, -600.0f + 150 * f});
    Step(1);
  }
  Step(1);
  EXPECT_EQ(Take(), (Lines{"A.exit", "B.enter"}));
  RT(b->gameObject())->SetAnchoredPosition({-400, -600});  // and away again
  Step(2);
  EXPECT_EQ(Take(), (Lines{"B.exit", "A.enter"}));
}

// A pointer that stays put is not routed again while nothing changes, and is as soon as
// something under it moves, appears or goes.
TEST_F(UiRoutingDrawn, AStillPointerSeesWhatChangesUnderIt) {
  Image* a = Box(canvas, "A", {0, 0}, {200, 200});
  MoveTo(Screen({0, 0}));
  Step(2);
  EXPECT_EQ(Take(), (Lines{"A.enter"}));
  Step(3);
  EXPECT_TRUE(Graphics::LastFrameUnchanged());
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject());

  RT(a->gameObject())->SetAnchoredPosition({400, 0});  // moved away
  Step(2);
  EXPECT_EQ(Take(), (Lines{"A.exit"}));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  RT(a->gameObject())->SetAnchoredPosition({0, 0});  // and back
  Step(2);
  EXPECT_EQ(Take(), (Lines{"A.enter"}));

  a->gameObject()->SetActive(false);
  Step(2);
  EXPECT_TRUE(Take().empty());  // hidden: its handlers get nothing, exit included
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  Image* b = Box(canvas, "B", {0, 0}, {50, 50});
  Step(2);
  EXPECT_EQ(Take(), (Lines{"B.enter"}));
  Destroy(b->gameObject());
  Step(2);
  EXPECT_TRUE(Take().empty());  // gone, so no exit is sent to it
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());

  // A press at the same place is routed at once.
  Image* c = Box(canvas, "C", {0, 0}, {50, 50});
  Step(3);
  EXPECT_EQ(Take(), (Lines{"C.enter"}));
  Press(Screen({0, 0}));
  Release(Screen({0, 0}));
  EXPECT_EQ(Take(), (Lines{"C.down", "C.up", "C.click"}));
  (void)c;

  // While the system is off nothing is hovered; on again, the still pointer enters.
  EventSystem::SetEnabled(false);
  Step(2);
  EXPECT_EQ(Take(), (Lines{"C.exit"}));
  EventSystem::SetEnabled(true);
  Step(2);
  EXPECT_EQ(Take(), (Lines{"C.enter"}));
}
