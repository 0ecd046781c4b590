#include "shell/BuildConfiguration.h"

#include "engine/io/Log.h"

SHELL_SETTINGS_ASSET(BuildConfiguration, "BuildConfiguration");

BuildConfiguration& BuildConfiguration::Current() {
  if (auto asset = Instance()) {
    // The registry keeps the asset alive for the run; a reference outlives this call.
    return *asset;
  }
  static BuildConfiguration fallback;
  static bool logged = false;
  if (!logged) {
    logged = true;
    engine::Log("BuildConfiguration: no asset registered; using a PC developer build in server mode None");
  }
  return fallback;
}
