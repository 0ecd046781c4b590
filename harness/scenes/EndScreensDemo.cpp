/*
 * Waits for one frame number, then makes a single attempt to show a screen chosen by name, logging
 * when the name or the screen is not found.
 */
#include "harness/scenes/EndScreensDemo.h"

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/Screens.h"

ENGINE_COMPONENT(EndScreensDemo, "EndScreensDemo");

void EndScreensDemo::Update() {
  if (++frames_ != showFrame) return;
  std::optional<ScreenType> type = ScreenTypeFromName(screen);
  Screens* screens = Screens::Instance();
  if (!type || !screens || !screens->GetScreen(*type)) {
    engine::Log("End screens demo: no screen '" + screen + "' in this scene");
    return;
  }
  screens->ShowScreen(*type, false);
}
