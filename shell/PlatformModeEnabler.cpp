/*
 * Compares targetMode with the build's mode in Start and makes the object active or inactive
 * accordingly.
 */
#include "shell/PlatformModeEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/BuildConfiguration.h"

ENGINE_COMPONENT(PlatformModeEnabler, "PlatformModeEnabler");

void PlatformModeEnabler::Start() { gameObject()->SetActive(targetMode == BuildConfiguration::Current().platformMode); }
