// Everything a start-up leaves in statics, put back as at program start in one call: the seams
// of the four service registries (ServerServices, GameFlowServices, ShellServices,
// LauncherServices), the bundles, the settings asset, the server addresses and versions, the
// configuration caches, the launcher's and the curtain's flags and the start-up error. Tests,
// the start-up benchmark and tools that run several start-ups in one process call it between
// them.
#pragma once

struct StartupState {
  static void Reset();
};
