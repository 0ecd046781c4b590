/*
 * Ties the settings class to the asset name ScenesLoadResources.
 */
#include "shell/ScenesLoadResources.h"

SHELL_SETTINGS_ASSET(ScenesLoadResources, "ScenesLoadResources");
