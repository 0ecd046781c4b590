/*
 * On start, sets its object inactive when the current build mode equals disableMode, and active
 * otherwise.
 */
#include "shell/BuildModeDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/BuildConfiguration.h"

ENGINE_COMPONENT(BuildModeDisabler, "BuildModeDisabler");

void BuildModeDisabler::Start() { gameObject()->SetActive(disableMode != BuildConfiguration::Current().buildMode); }
