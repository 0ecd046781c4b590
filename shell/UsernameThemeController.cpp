/*
 * Switches a name between two materials and, while golden, recolours its four corners each frame
 * from a running counter.
 */
#include "shell/UsernameThemeController.h"

#include <cmath>

#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(UsernameThemeController, "UsernameThemeController");

namespace {
// The gradient's length: the highlight passes the four corners (at 1 to 4) and starts again.
constexpr float kCycle = 5;
}  // namespace

void UsernameThemeController::SetTheme(bool golden) {
  // Kept even without a text. gradientValue is not reset, so a name that turns golden again
  // resumes where it stopped.
  goldenName = golden;
  engine::Text* text = userName.Get();
  if (!text) return;
  text->material = golden ? goldenNameMaterial : defaultMaterial;
  text->enableVertexGradient = golden;
  if (golden) ApplyGradient();
}

void UsernameThemeController::ApplyGradient() {
  engine::Text* text = userName.Get();
  if (!text) return;
  auto corner = [this](float k) {
    // At 2.25 the top-left corner gets 0.75 of the highlight and the top-right 0.25.
    return engine::Color::Lerp(mainColor, highlightColor, 1 - std::fabs(gradientValue - k));
  };
  text->gradientTopLeft = corner(2);
  text->gradientTopRight = corner(3);
  text->gradientBottomLeft = corner(1);
  text->gradientBottomRight = corner(4);
}

void UsernameThemeController::Update() {
  if (!goldenName) return;
  gradientValue += engine::Time::DeltaTime() * speed;
  ApplyGradient();
  // Wrapping is not visible: at 5 the last corner has just faded out, and at 0 the first has not
  // begun to light.
  if (gradientValue >= kCycle) gradientValue = 0;
}
