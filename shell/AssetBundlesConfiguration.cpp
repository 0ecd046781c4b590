/*
 * Names the AssetBundlesConfiguration type as a settings asset under its own name.
 */
#include "shell/AssetBundlesConfiguration.h"

SHELL_SETTINGS_ASSET(AssetBundlesConfiguration, "AssetBundlesConfiguration");
