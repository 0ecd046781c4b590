/*
 * Applies the match on start and again whenever the screen's aspect differs from the last one
 * applied. Changing the limits or flags at run time therefore shows only after the next aspect
 * change.
 */
#include "shell/CanvasScaleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

ENGINE_COMPONENT(CanvasScaleController, "CanvasScaleController");

float CanvasScaleController::MatchFor(float aspect) const {
  float limit = horizontal ? horizontalMaxAspect : verticalMaxAspect;
  // With the limit 1.78, an aspect of 2.0 matches height and 1.5 matches width.
  bool height = aspect > limit;
  if (inversed) height = !height;
  return height ? 1.0f : 0.0f;
}

void CanvasScaleController::Update() {
  if (engine::Screen::aspect() != lastAspect) Apply();
}

void CanvasScaleController::Apply() {
  lastAspect = engine::Screen::aspect();
  if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = MatchFor(lastAspect);
}
