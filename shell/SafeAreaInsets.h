// Side insets for a screen on a device whose safe area is narrower than the screen (a notch or
// rounded corners): the screen's rect gets the offsets (40, 0) and (-40, 0). The main game screen and the
// main meta screen use it when they show.
#pragma once

#include <functional>

namespace engine {
class Transform;
}

struct SafeAreaInsets {
  static constexpr float kInset = 40;
  // The device's safe-area width in pixels; unset: the screen's width (no cut-outs).
  static inline std::function<float()> deviceSafeAreaWidth;
  static float SafeAreaWidth();
  // Insets `screen` (a rect) when `safeWidth` differs from the screen's width; true when it did.
  static bool Apply(engine::Transform* screen, float safeWidth);
};
