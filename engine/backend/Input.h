// Keyboard, mouse and touch state of the current frame, read by game code, and the injection
// calls tests and tools use to feed events.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y going up
// (a click at the top edge of a 1920 px high screen reads y = 1920).
//
// Events (from SDL or from the Simulate calls) are queued and applied in the Input phase of
// the next frame. Each edge gets a frame of its own: "down this frame" is true for exactly one
// frame, and a press and release queued for the same frame are split over two frames, so code
// that checks Down and Up in one Update sees both.
//
// The state and the queue belong to the running Engine: a new Engine starts with nothing held
// and nothing queued. Without one every query reads as nothing pressed, and queueing throws.
//
//   if (engine::Input::GetMouseButtonDown(0)) Select(engine::Input::mousePosition());
//   engine::Input::SimulateMouse({540, 960}, 0, true);  // lands in the next frame
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Escape, Return, Space, Tab, Backspace, Delete,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftControl, RightControl, LeftAlt, RightAlt, LeftShift, RightShift,
  LeftBracket, RightBracket, Minus, Equals, Plus,
  Count  // number of key codes; not a key
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, y up
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// One queued input event; the SDL backends and the Simulate calls make these.
struct InputEvent {
  enum class Kind { MouseMove, MouseButton, Scroll, Key, Touch };
  Kind kind = Kind::MouseMove;
  Vector2 position;  // mouse or touch position; scroll delta for Scroll
  int button = 0;    // mouse button, or finger id for Touch
  bool down = false;
  KeyCode key = KeyCode::None;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Mouse buttons: 0 left, 1 right, 2 middle.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  // Wheel movement this frame; y > 0 scrolls up (away from the user).
  static Vector2 mouseScrollDelta();

  // Active touches in the order they began. A touch reads Ended for one frame, then is gone.
  static int touchCount();
  // Throws std::out_of_range for a bad index.
  static Touch GetTouch(int index);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  // Some key or mouse button went down this frame.
  static bool anyKeyDown();

  // Injection: each call queues events exactly as the backend would.
  static void SimulateMouseMove(Vector2 position);
  // Moves the mouse to `position`, then presses or releases `button` there.
  static void SimulateMouse(Vector2 position, int button, bool down);
  static void SimulateScroll(Vector2 delta);
  static void SimulateKey(KeyCode key, bool down);
  // phase Began, Moved or Ended (Stationary is what a touch becomes by itself).
  static void SimulateTouch(int fingerId, TouchPhase phase, Vector2 position);
  static void QueueEvent(const InputEvent& e);

  // Backend: applies queued events to the state of the new frame (the Input phase).
  static void Update();
  // Forgets every state and queued event.
  static void Reset();
  // Events still waiting for a later frame.
  static size_t PendingEvents();
};

}  // namespace engine
