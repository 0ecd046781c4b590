// The display of the desktop build behind the settings' full-screen switch: the window backend
// covers the display or goes back to its window; headless and offscreen runs, and a service
// without a backend, only remember the state.
//
//   DisplayService display(&runner.backend());
//   ShellServices::display = &display;
#pragma once

#include "shell/ShellServices.h"

namespace engine {
class IBackend;
}

class DisplayService : public IDisplayMode {
 public:
  explicit DisplayService(engine::IBackend* backend = nullptr) : backend_(backend) {}

  bool FullScreen() override;
  // A refusal of the platform is logged and leaves the state as it was.
  void SetFullScreen(bool value) override;

 private:
  engine::IBackend* backend_;
  bool remembered_ = false;
};
