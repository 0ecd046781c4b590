/*
 * Turns queued input events into the per-frame state that the query calls read. The Simulate calls
 * only append to a queue. Update clears the last frame's edges, then feeds the queue to Apply in
 * order until it is empty or an event has to wait. State and queue sit together in one State per
 * Engine: queries reach it through Read, which copes without an Engine, and queueing goes through
 * S.
 */
#include "engine/backend/Input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <stdexcept>
#include <string>

#include "engine/core/ServiceState.h"

namespace engine {

namespace {
constexpr int kButtons = 3;
// Slot 0 belongs to KeyCode::None and stays unused, so a key code is its own index.
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct State {
  std::array<bool, kButtons> held{}, down{}, up{};
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  Vector2 mouse;
  Vector2 scroll;
  std::vector<Touch> touches;
  std::deque<InputEvent> queue;
};

// The running Engine's input.
State& S() { return detail::ServiceState<State>(); }
// What reads while no Engine runs: nothing held, nothing pressed.
const State& Read() {
  if (const State* s = detail::FindServiceState<State>()) return *s;
  // Never written, so the returned reference stays valid and reads the same for every caller.
  static const State none;
  return none;
}

bool ValidButton(int b) { return b >= 0 && b < kButtons; }
// Gives -1 for None, Count and values outside the enum; callers must test for it before indexing.
int KeyIndex(KeyCode k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeys ? i : -1;
}

// The pointer goes into `touches`, so it holds only until the next push_back or erase.
Touch* FindTouch(State& s, int fingerId) {
  for (auto& t : s.touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Applies one event; false when it would give a key, button or touch a second edge in this
// frame, in which case it and everything after it wait for the next frame.
bool Apply(State& s, const InputEvent& e) {
  switch (e.kind) {
    case InputEvent::Kind::MouseMove:
      s.mouse = e.position;
      return true;
    case InputEvent::Kind::Scroll:
      s.scroll += e.position;
      return true;
    case InputEvent::Kind::MouseButton: {
      // True here means "used up": returning false for an unknown button would block the queue for
      // good.
      if (!ValidButton(e.button)) return true;
      int b = e.button;
      // Press, release, press queued together take three frames: the release finds down[b] set and
      // waits, then the second press finds up[b] set and waits again.
      if (s.down[b] || s.up[b]) return false;
      if (e.down == s.held[b]) return true;  // no change
      s.held[b] = e.down;
      (e.down ? s.down : s.up)[b] = true;
      return true;
    }
    case InputEvent::Kind::Key: {
      int k = KeyIndex(e.key);
      if (k < 0) return true;
      if (s.keyDown[k] || s.keyUp[k]) return false;
      if (e.down == s.keyHeld[k]) return true;
      s.keyHeld[k] = e.down;
      (e.down ? s.keyDown : s.keyUp)[k] = true;
      return true;
    }
    case InputEvent::Kind::Touch: {
      Touch* t = FindTouch(s, e.button);
      switch (e.phase) {
        case TouchPhase::Began:
          if (t) {
            // The ended touch still holds this finger id; Update removes it next frame, and the
            // new touch then begins.
            if (t->phase == TouchPhase::Ended) return false;
            return true;  // already down: a repeated begin changes nothing
          }
          s.touches.push_back(Touch{e.button, e.position, {}, TouchPhase::Began});
          return true;
        case TouchPhase::Moved:
          if (!t) return true;
          if (t->phase == TouchPhase::Ended) return false;
          // Moves add up within a frame: from x = 10 to 13 and then 18 gives a delta of 8.
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          // A touch that began this frame keeps reading Began, however far it moves.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
          return true;
        case TouchPhase::Ended:
          if (!t) return true;
          // An end waits a frame so that Began is seen first. A second end waits too, then finds
          // no touch and is dropped.
          if (t->phase == TouchPhase::Began || t->phase == TouchPhase::Ended) return false;
          t->deltaPosition += e.position - t->position;
          t->position = e.position;
          t->phase = TouchPhase::Ended;
          return true;
        case TouchPhase::Stationary:
          return true;
      }
      return true;
    }
  }
  return true;
}
}  // namespace

bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && Read().down[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && Read().held[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && Read().up[b]; }
Vector2 Input::mousePosition() { return Read().mouse; }
Vector2 Input::mouseScrollDelta() { return Read().scroll; }

int Input::touchCount() { return static_cast<int>(Read().touches.size()); }
Touch Input::GetTouch(int index) {
  const auto& t = Read().touches;
  if (index < 0 || index >= static_cast<int>(t.size()))
    throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                            std::to_string(t.size()) + " touches");
  // A copy, so a Touch the caller keeps does not follow later frames.
  return t[static_cast<size_t>(index)];
}

bool Input::GetKeyDown(KeyCode k) {
  int i = KeyIndex(k);
  return i >= 0 && Read().keyDown[i];
}
bool Input::GetKey(KeyCode k) {
  int i = KeyIndex(k);
  return i >= 0 && Read().keyHeld[i];
}
bool Input::GetKeyUp(KeyCode k) {
  int i = KeyIndex(k);
  return i >= 0 && Read().keyUp[i];
}
bool Input::anyKeyDown() {
  const State& s = Read();
  return std::find(s.keyDown.begin(), s.keyDown.end(), true) != s.keyDown.end() ||
         std::find(s.down.begin(), s.down.end(), true) != s.down.end();
}

void Input::QueueEvent(const InputEvent& e) { S().queue.push_back(e); }

void Input::SimulateMouseMove(Vector2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::MouseMove;
  e.position = position;
  QueueEvent(e);
}

void Input::SimulateMouse(Vector2 position, int button, bool down) {
  // Apply ignores the position of a button event, so the move has to be queued first for the mouse
  // to get there.
  SimulateMouseMove(position);
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.position = position;
  e.button = button;
  e.down = down;
  QueueEvent(e);
}

void Input::SimulateScroll(Vector2 delta) {
  InputEvent e;
  e.kind = InputEvent::Kind::Scroll;
  e.position = delta;
  QueueEvent(e);
}

void Input::SimulateKey(KeyCode key, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  QueueEvent(e);
}

void Input::SimulateTouch(int fingerId, TouchPhase phase, Vector2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::Touch;
  e.button = fingerId;
  e.phase = phase;
  e.position = position;
  QueueEvent(e);
}

void Input::Update() {
  State* found = detail::FindServiceState<State>();
  if (!found) return;
  State& s = *found;
  // Edges go before the queue is read: Apply would take one left from the last frame for a second
  // edge and hold events back.
  s.down.fill(false);
  s.up.fill(false);
  s.keyDown.fill(false);
  s.keyUp.fill(false);
  s.scroll = {};
  // Removes touches that ended last frame; one that ends in the loop below stays readable until
  // the next Update.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  while (!s.queue.empty()) {
    if (!Apply(s, s.queue.front())) break;
    s.queue.pop_front();
  }
}

void Input::Reset() {
  // Without an Engine there is nothing to forget: the next one starts with no input.
  if (State* s = detail::FindServiceState<State>()) *s = State{};
}

size_t Input::PendingEvents() { return Read().queue.size(); }

namespace detail {
// State is local to this file, so its service has to be registered here.
void AddInputService(ServiceSet& set) { AddStateService<State>(set); }
}  // namespace detail

}  // namespace engine
