/*
 * Empties the four service registries when a context is built and again when it goes, and counts
 * live contexts for Alive.
 */
#include "shell/AppContext.h"

#include "client/GameFlowServices.h"
#include "client/ServerServices.h"
#include "shell/LauncherServices.h"
#include "shell/ShellServices.h"

AppContext::AppContext() {
  Reset();
  ++alive_;
}

AppContext::~AppContext() {
  // Counted down first, so with a single context Alive is already false while Reset runs.
  --alive_;
  Reset();
}

void AppContext::Reset() {
  LauncherServices::Reset();
  ShellServices::Reset();
  GameFlowServices::Reset();
  ServerServices::Reset();
}

bool AppContext::Empty() {
  return LauncherServices::Empty() && ShellServices::Empty() && GameFlowServices::Empty() && ServerServices::Empty();
}
