/*
 * Opening only resets Screen and cannot fail, the size queries answer with Screen's default
 * constants, and a screenshot is refused with a message naming its path.
 */
#include "engine/backend/HeadlessBackend.h"

#include "engine/render/Screen.h"

namespace engine {

bool HeadlessBackend::Open(std::string& error) {
  (void)error;
  Screen::Reset();
  return true;
}

int HeadlessBackend::ScreenWidth() const { return Screen::kDefaultWidth; }
int HeadlessBackend::ScreenHeight() const { return Screen::kDefaultHeight; }

bool HeadlessBackend::SaveScreenshot(const std::string& path, std::string& error) {
  error = "cannot save " + path + ": a headless run draws nothing (use --offscreen)";
  return false;
}

}  // namespace engine
