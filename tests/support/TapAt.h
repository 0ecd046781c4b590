// A player's tap for scene tests: press and release at one point of the screen.
#pragma once

#include "engine/backend/Input.h"

namespace test_support {

// Presses at `at`, runs one frame, releases, runs one more.
template <class Step>
void TapAt(engine::Vector2 at, Step&& step) {
  engine::Input::SimulateMouse(at, 0, true);
  engine::Input::Update();
  step();
  engine::Input::SimulateMouse(at, 0, false);
  engine::Input::Update();
  step();
}

}  // namespace test_support
