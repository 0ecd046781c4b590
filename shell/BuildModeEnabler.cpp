/*
 * On start, sets its object active when the current build mode equals targetMode, and inactive
 * otherwise.
 */
#include "shell/BuildModeEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/BuildConfiguration.h"

ENGINE_COMPONENT(BuildModeEnabler, "BuildModeEnabler");

void BuildModeEnabler::Start() { gameObject()->SetActive(targetMode == BuildConfiguration::Current().buildMode); }
