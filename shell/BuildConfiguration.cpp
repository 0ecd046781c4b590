#include "shell/BuildConfiguration.h"

#include "engine/io/Log.h"

SHELL_SETTINGS_ASSET(BuildConfiguration, "BuildConfiguration");

BuildConfiguration& BuildConfiguration::Current() {
  if (auto asset = Instance()) {
    // The registry keeps the asset alive for the run; a reference outlives this call.
    return *asset;
  }
  // Fails closed: without its settings the game is never a developer build.
  static BuildConfiguration fallback = [] {
    BuildConfiguration b;
    b.buildMode = BuildMode::RELEASE;
    return b;
  }();
  static bool logged = false;
  if (!logged) {
    logged = true;
    engine::Log("BuildConfiguration: no asset registered; using a PC RELEASE build in server mode None");
  }
  return fallback;
}
