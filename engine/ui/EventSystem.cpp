/*
 * Turns each frame's mouse or touch input into event calls on game objects. Process is the entry
 * point: it leaves early when Quiet finds nothing that could differ, otherwise it collects the
 * canvas elements and runs Step for each pointer. Step raycasts first, then presses or releases,
 * then updates hover and drag, so the handlers of one step work from the same hit. What a pointer
 * carries between frames lives in its PointerState, in a map that belongs to the running Engine;
 * the collected elements last for one pass.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/backend/Input.h"
#include "engine/core/ServiceState.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSerial.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/HitArea.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImGuiHost.h"
#include "engine/ui/UiTraversal.h"

namespace engine {

namespace {

struct PointerState {
  PointerEventData data;
  // False until the first Step, which then reports a zero delta instead of a jump from a stale
  // position.
  bool known = false;
  // A world object under the pointer leaves this false.
  bool overUi = false;
  // Down at the end of the last Step. It gives a right or middle button one more Step after the
  // input stops reporting it, and keeps Quiet from skipping the pass.
  bool held = false;
  Ref<GameObject> lastPress;  // for counting clicks in a row
  // The world object last picked and where: a pointer that stays put keeps it without a new
  // search through the scene.
  Ref<GameObject> world;
  Ref<Camera> worldCamera;
  // Starts far off any screen, so the first lookup cannot match it and does search the scene.
  Vector2 worldAt{-1e9f, -1e9f};
};

// The result of one raycast. A null `go` means nothing was hit; `ui` tells a canvas element from a
// world object.
struct Hit {
  GameObject* go = nullptr;
  Camera* camera = nullptr;
  bool ui = false;
};

struct State {
  // Keyed by pointer id: negative for the mouse buttons, the finger id for touches. Adding to or
  // erasing from a std::map leaves references to its other entries valid.
  std::map<int, PointerState> pointers;
  std::vector<UiCanvasSlot> slots;  // this frame's
  float dragThreshold = 10;
  bool enabled = true;
  // The scenes as the last full pass of the pointers found them (see Quiet).
  uint64_t processedSerial = 0;
  uint64_t passes = 0;  // full passes made
};

// The running Engine's pointers.
State& S() { return detail::ServiceState<State>(); }
// May be null when no Engine runs; the getters below then answer with defaults.
State* FindState() { return detail::FindServiceState<State>(); }

// Indexed by the button number that Input takes; the values are the pointer ids.
constexpr int kMouseIds[3] = {-1, -2, -3};
constexpr double kMultiClickTime = 0.3;

// The enabled components of `g` that implement I, in component order. A null, dead or inactive
// object gives an empty list, so callers need no check of their own.
template <class I>
std::vector<I*> HandlersOn(GameObject* g) {
  std::vector<I*> out;
  if (!g || !g->IsAlive() || !g->activeInHierarchy()) return out;
  for (auto& c : g->components()) {
    if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<I*>(c.get())) out.push_back(h);
  }
  return out;
}

// Calls `fn` on the handlers found before the first call, so a handler that adds or removes
// components does not disturb the loop.
template <class I>
bool Execute(GameObject* g, PointerEventData& e, void (I::*fn)(PointerEventData&)) {
  auto handlers = HandlersOn<I>(g);
  for (I* h : handlers) {
    auto* comp = dynamic_cast<Component*>(h);
    // An earlier handler in this loop may have destroyed this component.
    if (comp && !comp->IsAlive()) continue;
    CallHook(comp, "pointer handler", [&] { (h->*fn)(e); });
  }
  return !handlers.empty();
}

// Starts at `g` itself and climbs. An object whose handlers are all disabled is passed over, so a
// parent can get the event instead.
template <class I>
GameObject* GetEventHandler(GameObject* g) {
  for (; g; g = g->parent())
    if (!HandlersOn<I>(g).empty()) return g;
  return nullptr;
}

// Sends to the first object up from `g` that handles the event; returns it.
template <class I>
GameObject* ExecuteHierarchy(GameObject* g, PointerEventData& e, void (I::*fn)(PointerEventData&)) {
  GameObject* target = GetEventHandler<I>(g);
  if (target) Execute<I>(target, e, fn);
  return target;
}

bool Inside(const UiElement& el, Vector2 p, const Camera* camera) {
  if (el.clipped && !el.clip.Contains(p)) return false;
  return el.graphic->Raycast(p, camera);
}

// Walks slots and elements from last to first, which is topmost first. An element that fails a
// test lets the pointer through to the ones below it.
std::vector<Hit> RaycastSlots(const std::vector<UiCanvasSlot>& slots, Vector2 p, bool firstOnly) {
  std::vector<Hit> out;
  for (auto s = slots.rbegin(); s != slots.rend(); ++s) {
    Camera* camera = s->canvas->IsAlive() ? s->canvas->eventCamera() : nullptr;
    for (auto e = s->elements.rbegin(); e != s->elements.rend(); ++e) {
      if (!e->graphic->IsAlive() || !e->graphic->raycastTarget || !e->group.blocksRaycasts) continue;
      if (!e->graphic->gameObject()->activeInHierarchy()) continue;
      if (!Inside(*e, p, camera)) continue;
      out.push_back(Hit{e->graphic->gameObject(), camera, true});
      if (firstOnly) return out;
    }
  }
  return out;
}

// UI wins over the world, and a blocked pointer hits neither. `changed` is set on a press or
// release and forces a new pick even if the pointer has not moved.
Hit RaycastAt(PointerState& ps, Vector2 p, bool uiBlocked, bool changed) {
  if (uiBlocked) return {};
  auto hits = RaycastSlots(S().slots, p, true);
  if (!hits.empty()) return hits.front();
  if (!changed && p == ps.worldAt) {
    GameObject* w = ps.world.Get();
    // A miss is remembered too: over empty space a still pointer does not search the scene again.
    if (!w) return {};
    if (w->activeInHierarchy()) return Hit{w, ps.worldCamera.Get(), false};
  }
  // Stored before the search so that a miss counts as an answer for this position.
  ps.worldAt = p;
  ps.world = nullptr;
  if (Camera* cam = Camera::main())
    if (HitArea* h = cam->PickAt(p)) {
      ps.world = h->gameObject();
      ps.worldCamera = cam;
      return Hit{h->gameObject(), cam, false};
    }
  return {};
}

// The deepest object that is an ancestor of both, where an object counts as its own ancestor; null
// when they share no root.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  for (GameObject* x = a; x; x = x->parent())
    for (GameObject* y = b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

void ExitAll(PointerEventData& e) {
  // Iterates over a copy, since the handlers receive `e` and could change the list.
  auto hovered = e.hovered;
  for (auto& h : hovered)
    if (GameObject* g = h.Get()) Execute<IPointerExitHandler>(g, e, &IPointerExitHandler::OnPointerExit);
  e.hovered.clear();
  e.pointerEnter = nullptr;
}

// Sends exits from the old target up to the common ancestor, then enters from the new target up to
// it. Moving from button A to button B in the same panel, A exits and B enters, while the panel,
// still holding the pointer, gets neither.
void EnterExit(PointerEventData& e, GameObject* target) {
  GameObject* current = e.pointerEnter.Get();
  // Also covers a current target that was destroyed: its ancestors may still be in `hovered` and
  // need their exits before a new chain is entered.
  if (!target || !current) {
    ExitAll(e);
    if (!target) return;
  }
  if (current == target) return;
  GameObject* root = current ? CommonRoot(current, target) : nullptr;
  if (current) {
    for (GameObject* t = current; t && t != root; t = t->parent()) {
      Execute<IPointerExitHandler>(t, e, &IPointerExitHandler::OnPointerExit);
      // Drops references to dead objects along the way.
      std::erase_if(e.hovered, [t](const Ref<GameObject>& r) { return r.Get() == t || !r; });
    }
  }
  e.pointerEnter = target;
  for (GameObject* t = target; t && t != root; t = t->parent()) {
    Execute<IPointerEnterHandler>(t, e, &IPointerEnterHandler::OnPointerEnter);
    e.hovered.push_back(t);
  }
}

// Order matters: up, click, then end of drag. The event data is cleared last, so these handlers
// still see the press and drag they belong to. Each step reads its reference again because the
// handler before it may have destroyed the object.
void Release(PointerState& ps, GameObject* over) {
  PointerEventData& e = ps.data;
  if (GameObject* press = e.pointerPress.Get()) Execute<IPointerUpHandler>(press, e, &IPointerUpHandler::OnPointerUp);
  // Looked up from where the pointer is now: a release on a different child of the pressed button
  // still resolves to that button and clicks it.
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(over);
  if (GameObject* press = e.pointerPress.Get(); press && press == clickHandler && e.eligibleForClick)
    Execute<IPointerClickHandler>(press, e, &IPointerClickHandler::OnPointerClick);
  if (GameObject* drag = e.pointerDrag.Get(); drag && e.dragging)
    Execute<IEndDragHandler>(drag, e, &IEndDragHandler::OnEndDrag);
  e.eligibleForClick = false;
  e.pointerPress = nullptr;
  e.rawPointerPress = nullptr;
  e.pointerDrag = nullptr;
  e.dragging = false;
}

void Press(PointerState& ps, const Hit& hit, bool tracksEnter) {
  PointerEventData& e = ps.data;
  GameObject* go = hit.go;
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.used = false;
  e.pressPosition = e.position;
  e.pointerPressRaycast = go;
  e.pressEventCamera = hit.camera;
  // Before the down event, so a finger that lands on an object enters it first.
  if (tracksEnter) EnterExit(e, go);
  GameObject* pressed = go ? ExecuteHierarchy<IPointerDownHandler>(go, e, &IPointerDownHandler::OnPointerDown) : nullptr;
  // An object that handles clicks but not presses still becomes the pressed one, otherwise Release
  // would have nothing to compare with.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(go);
  double now = Time::UnscaledTime();
  // Measured from press to press on the same object: presses at 1.0, 1.2 and 1.6 s count 1, 2 and
  // then 1, as the last gap of 0.4 s is too long. The down handler has already run and saw the
  // previous count.
  if (pressed && ps.lastPress.Get() == pressed && now - e.clickTime < kMultiClickTime) ++e.clickCount;
  else e.clickCount = 1;
  e.clickTime = now;
  ps.lastPress = pressed;
  e.pointerPress = pressed;
  e.rawPointerPress = go;
  // Chosen apart from the pressed object, so a list can be dragged by a button inside it.
  // Implementing IDragHandler is what makes an object draggable; begin or end handlers alone do
  // not.
  e.pointerDrag = GetEventHandler<IDragHandler>(go);
  if (GameObject* d = e.pointerDrag.Get())
    Execute<IInitializePotentialDragHandler>(d, e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void Drag(PointerState& ps) {
  PointerEventData& e = ps.data;
  GameObject* drag = e.pointerDrag.Get();
  if (!drag || !e.IsPointerMoving()) return;
  if (!e.dragging) {
    float threshold = EventSystem::pixelDragThreshold();
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 36 + 64 =
    // 100 and starts the drag.
    bool start = !e.useDragThreshold || (e.position - e.pressPosition).SqrMagnitude() >= threshold * threshold;
    if (!start) return;
    Execute<IBeginDragHandler>(drag, e, &IBeginDragHandler::OnBeginDrag);
    e.dragging = true;
  }
  // When one object takes both press and drag, it keeps its press and can still be clicked on
  // release.
  if (GameObject* press = e.pointerPress.Get(); press && press != drag) {
    Execute<IPointerUpHandler>(press, e, &IPointerUpHandler::OnPointerUp);
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
  }
  // Read again, since the begin or up handler may have destroyed the target.
  if (GameObject* d = e.pointerDrag.Get()) Execute<IDragHandler>(d, e, &IDragHandler::OnDrag);
}

// One pointer's frame: position, then press or release, then hover and drag. `hovers`: the
// pointer enters and exits while up (the mouse); `tracksEnter`: it sends enter and exit at all
// (not the right and middle buttons, whose hover is the left one's).
void Step(PointerState& ps, int id, PointerButton button, Vector2 pos, bool down, bool up, bool held, bool hovers,
          bool tracksEnter, bool uiBlocked) {
  PointerEventData& e = ps.data;
  e.pointerId = id;
  e.button = button;
  e.delta = ps.known ? pos - e.position : Vector2{};
  e.position = pos;
  ps.known = true;
  Hit hit = RaycastAt(ps, pos, uiBlocked, down || up);
  e.pointerCurrentRaycast = hit.go;
  ps.overUi = hit.ui;
  // Down and up can both be set in one frame; the press then runs first and the release completes
  // it as a click.
  if (down) {
    Press(ps, hit, tracksEnter);
    e.enterEventCamera = hit.camera;
  }
  if (up) {
    Release(ps, hit.go);
    // The mouse stays over something after a release; a lifted finger is over nothing and leaves
    // everything it was inside.
    if (hovers) {
      if (hit.go != e.pointerEnter.Get()) EnterExit(e, hit.go);
    } else {
      ExitAll(e);
    }
  }
  if (tracksEnter && !up && (hovers || held)) {
    if (hit.go != e.pointerEnter.Get()) {
      EnterExit(e, hit.go);
      e.enterEventCamera = hit.camera;
    }
  }
  // Skipped in the frame of the press. In the frame of a release, Release has already cleared the
  // drag target, so nothing is sent.
  if (held && !down) Drag(ps);
  ps.held = held && !up;
}

// Nothing a pass of the pointers could find differs from the last pass: only the mouse, at
// the same place, no button or wheel, no object made, destroyed, shown or hidden since, and a
// frame that showed nothing new where the pointer is (so nothing moved under it).
bool Quiet(State& s, bool blocked) {
  if (blocked || s.processedSerial != detail::SceneSerial() ||
      !Graphics::LastFrameUnchangedAt(Input::mousePosition()))
    return false;
  if (Input::touchCount() > 0 || Input::mouseScrollDelta().SqrMagnitude() > 0) return false;
  auto left = s.pointers.find(kMouseIds[0]);
  if (left == s.pointers.end() || !left->second.known || !(left->second.data.position == Input::mousePosition()))
    return false;
  // A leftover touch still needs its exits, and a held button its release, so either one calls for
  // a full pass.
  for (auto& [id, ps] : s.pointers)
    if (id >= 0 || ps.held) return false;
  for (int b = 0; b < 3; ++b)
    if (Input::GetMouseButtonDown(b) || Input::GetMouseButtonUp(b) || Input::GetMouseButton(b)) return false;
  return true;
}

}  // namespace

void EventSystem::Reset() {
  // Without an Engine there is nothing to forget: the next one knows no pointer.
  if (State* s = FindState()) *s = State{};
}

float EventSystem::pixelDragThreshold() {
  State* s = FindState();
  return s ? s->dragThreshold : State{}.dragThreshold;
}
// A negative value becomes 0, which starts a drag with the first movement.
void EventSystem::SetPixelDragThreshold(float px) { S().dragThreshold = px < 0 ? 0 : px; }
uint64_t EventSystem::Passes() {
  State* s = FindState();
  return s ? s->passes : 0;
}
bool EventSystem::enabled() {
  State* s = FindState();
  return !s || s->enabled;
}
void EventSystem::SetEnabled(bool value) { S().enabled = value; }

// Points into the pointer map: the result dies when that pointer is forgotten, as a touch is once
// it is gone, so don't keep it across frames.
const PointerEventData* EventSystem::PointerData(int pointerId) {
  State* s = FindState();
  if (!s) return nullptr;
  auto it = s->pointers.find(pointerId);
  return it == s->pointers.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  State* s = FindState();
  if (!s) return false;
  auto it = s->pointers.find(pointerId);
  return it != s->pointers.end() && it->second.overUi;
}

bool EventSystem::IsPointerOverGameObject() {
  State* s = FindState();
  if (!s) return false;
  for (auto& [id, ps] : s->pointers)
    if ((id == -1 || id >= 0) && ps.overUi) return true;
  return false;
}

bool EventSystem::IsPointerOverUI() { return IsPointerOverGameObject() || ImGuiHost::WantCaptureMouse(); }

// Collects its own elements because the shared slots are empty between passes. This also leaves
// the slots of a running pass alone when a handler calls it.
std::vector<GameObject*> EventSystem::RaycastAllUI(Vector2 screen) {
  for (Canvas* c : UiTraversal::RootCanvases()) c->UpdateRootRect();
  auto slots = UiTraversal::Collect();
  std::vector<GameObject*> out;
  for (auto& h : RaycastSlots(slots, screen, false)) out.push_back(h.go);
  return out;
}

GameObject* EventSystem::RaycastUI(Vector2 screen) {
  for (Canvas* c : UiTraversal::RootCanvases()) c->UpdateRootRect();
  auto slots = UiTraversal::Collect();
  auto hits = RaycastSlots(slots, screen, true);
  return hits.empty() ? nullptr : hits.front().go;
}

void EventSystem::Process() {
  State& s = S();
  bool blocked = !s.enabled || ImGuiHost::WantCaptureMouse();
  if (Quiet(s, blocked)) {
    // What the last pass found still holds; the pointer has not moved since.
    s.pointers[kMouseIds[0]].data.delta = {};
    return;
  }
  ++s.passes;
  for (Canvas* c : UiTraversal::RootCanvases()) c->UpdateRootRect();
  s.slots = UiTraversal::Collect();

  if (!s.enabled) {
    // Pointers inside get their exits and lose their presses; nothing new starts.
    for (auto& [id, ps] : s.pointers) {
      ExitAll(ps.data);
      ps.data.pointerPress = nullptr;
      ps.data.pointerDrag = nullptr;
      ps.data.dragging = false;
      ps.data.eligibleForClick = false;
      ps.overUi = false;
    }
    s.slots.clear();
    s.processedSerial = 0;
    return;
  }

  int touches = Input::touchCount();
  if (touches > 0) {
    std::vector<int> seen;
    for (int i = 0; i < touches; ++i) {
      Touch t = Input::GetTouch(i);
      seen.push_back(t.fingerId);
      PointerState& ps = s.pointers[t.fingerId];
      // Finger ids can come back for a new touch, which must not measure its delta from the old
      // one's position.
      if (t.phase == TouchPhase::Began) ps.known = false;
      bool down = t.phase == TouchPhase::Began;
      bool up = t.phase == TouchPhase::Ended;
      Step(ps, t.fingerId, PointerButton::Left, t.position, down, up, !up, false, true, blocked);
    }
    // Touches that are gone, and the mouse while fingers are down, are forgotten.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
      bool keep = it->first >= 0 && std::find(seen.begin(), seen.end(), it->first) != seen.end();
      if (!keep) {
        ExitAll(it->second.data);
        it = s.pointers.erase(it);
      } else {
        ++it;
      }
    }
  } else {
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
      if (it->first >= 0) {
        ExitAll(it->second.data);
        it = s.pointers.erase(it);
      } else {
        ++it;
      }
    }
    Vector2 pos = Input::mousePosition();
    for (int b = 0; b < 3; ++b) {
      // The button may no longer read as held in the frame it goes up, hence `held || up` in the
      // Step call below.
      bool down = Input::GetMouseButtonDown(b), up = Input::GetMouseButtonUp(b), held = Input::GetMouseButton(b);
      PointerState& ps = s.pointers[kMouseIds[b]];
      // Only the left button hovers; the others matter while pressed.
      if (b != 0 && !down && !up && !held && !ps.held) {
        // Keeps the idle button's position current, so its next Step measures the delta from the
        // last frame.
        ps.known = true;
        ps.data.position = pos;
        continue;
      }
      Step(ps, kMouseIds[b], static_cast<PointerButton>(b), pos, down, up, held || up, b == 0, b == 0, blocked);
    }
    Vector2 wheel = Input::mouseScrollDelta();
    if (wheel.SqrMagnitude() > 0 && !blocked) {
      PointerState& ps = s.pointers[-1];
      ps.data.scrollDelta = wheel;
      // Step has just refreshed the left pointer's hit, so the wheel goes to what lies under the
      // mouse now.
      if (GameObject* over = ps.data.pointerCurrentRaycast.Get())
        ExecuteHierarchy<IScrollHandler>(over, ps.data, &IScrollHandler::OnScroll);
      // Cleared at once, so later events of this pointer don't carry an old wheel movement.
      ps.data.scrollDelta = {};
    }
  }
  // The elements are valid for this pass alone; objects may be destroyed before the next one.
  s.slots.clear();
  // A pass that the UI blocked found nothing: the next one looks again.
  s.processedSerial = blocked ? 0 : detail::SceneSerial();
}

namespace detail {
void AddEventSystemService(ServiceSet& set) { AddStateService<State>(set); }
}  // namespace detail

}  // namespace engine
