/*
 * Gives both rectangles the same size; a reference that is not set is skipped and the other still
 * resized.
 */
#include "shell/KappaEffectSizeConfiguration.h"

#include "engine/core/Template.h"

ENGINE_COMPONENT(KappaEffectSizeConfiguration, "KappaEffectSizeConfiguration");

void KappaEffectSizeConfiguration::SetEffectSize(float width, float height) {
  if (engine::RectTransform* k = kappaEffect.Get()) k->SetSizeDelta({width, height});
  if (engine::RectTransform* c = circle.Get()) c->SetSizeDelta({width, height});
}
