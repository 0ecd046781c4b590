/*
 * Asks the backend for the state on each call instead of caching it; remembered_ serves only when
 * there is no backend.
 */
#include "shell/DisplayService.h"

#include "engine/backend/Backend.h"
#include "engine/io/Log.h"

bool DisplayService::FullScreen() { return backend_ ? backend_->FullScreen() : remembered_; }

void DisplayService::SetFullScreen(bool value) {
  if (!backend_) {
    remembered_ = value;
    return;
  }
  if (!backend_->SetFullScreen(value))
    engine::Log(std::string("Display: the platform refused to turn full screen ") + (value ? "on" : "off"));
}
