// The board's pointer: three callbacks and the pointer's screen position, fed every frame by
// the mouse (DefaultInputHandler) or by the first active touch (MobileInputHandler, where a
// touch that begins ends the one before it).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class InputHandler : public engine::Component {
 public:
  std::function<void()> OnPointerDown;
  std::function<void()> OnPointerDrag;
  std::function<void()> OnPointerUp;
  engine::Vector3 PointerPosition{};  // screen pixels, y up

 protected:
  static void Raise(const std::function<void()>& callback) {
    if (callback) callback();
  }
};

class DefaultInputHandler : public InputHandler {
 public:
  void Update() override;
};

// The touch is followed by its finger, so its index stays right when an earlier touch ends and
// the list closes up.
class MobileInputHandler : public InputHandler {
 public:
  int activeTouchIndex = -1;
  void Update() override;

 private:
  int activeFingerId_ = -1;
  void EndActiveTouch();
  // Copies the active touch's position when its index is still inside the touch list.
  void TakeActivePosition();
};
