/*
 * Looks up the build's mode in targetModes in Start; an empty list finds nothing, so the object is
 * switched off.
 */
#include "shell/PlatformModesEnabler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/BuildConfiguration.h"

ENGINE_COMPONENT(PlatformModesEnabler, "PlatformModesEnabler");

void PlatformModesEnabler::Start() {
  PlatformMode mode = BuildConfiguration::Current().platformMode;
  gameObject()->SetActive(std::find(targetModes.begin(), targetModes.end(), mode) != targetModes.end());
}
