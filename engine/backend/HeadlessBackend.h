// No window, no drawing and no SDL video: the screen is the default portrait phone size and
// frames are fixed 1/60 s steps. Only injected input arrives.
#pragma once

#include "engine/backend/Backend.h"

namespace engine {

class HeadlessBackend final : public IBackend {
 public:
  BackendKind Kind() const override { return BackendKind::Headless; }
  bool Open(std::string& error) override;
  void PollEvents() override {}
  void Render() override {}
  int ScreenWidth() const override;
  int ScreenHeight() const override;
  bool QuitRequested() const override { return false; }
  bool FixedStep() const override { return true; }
  bool SaveScreenshot(const std::string& path, std::string& error) override;
};

}  // namespace engine
