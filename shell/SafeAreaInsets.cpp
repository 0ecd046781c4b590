/*
 * Sets fixed side margins on a screen when the given safe width is not exactly the screen's width;
 * how much it differs has no effect, and repeated calls do not add up.
 */
#include "shell/SafeAreaInsets.h"

#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

float SafeAreaInsets::SafeAreaWidth() {
  return deviceSafeAreaWidth ? deviceSafeAreaWidth() : static_cast<float>(engine::Screen::width());
}

bool SafeAreaInsets::Apply(engine::Transform* screen, float safeWidth) {
  if (safeWidth == static_cast<float>(engine::Screen::width())) return false;
  auto* rect = dynamic_cast<engine::RectTransform*>(screen);
  if (!rect) return false;
  rect->SetOffsetMin({kInset, 0});
  rect->SetOffsetMax({-kInset, 0});
  return true;
}
