// The one owner of the service registries (ServerServices, GameFlowServices, ShellServices,
// LauncherServices): the app holds one for the whole run and test fixtures reset it between
// tests. Objects that install themselves still clear their own entry when they go; the context
// starts every registry empty and clears whatever is left, in the order written in Reset, so
// no entry outlives the run or the test that set it.
#pragma once

class AppContext {
 public:
  AppContext();   // every registry starts empty
  ~AppContext();  // Reset
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  // Clears every registry, later subsystems first, the server's neighbours last (the others
  // call into them while they go).
  static void Reset();
  // No registry holds an entry.
  static bool Empty();
  // A context is alive.
  static bool Alive() { return alive_ > 0; }

 private:
  static inline int alive_ = 0;
};
