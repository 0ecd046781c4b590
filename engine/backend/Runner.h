// Drives the Engine with a backend: reads the backend's events into Input in the Input phase,
// draws in the Render phase, and runs frames (headless and offscreen: fixed 1/60 s steps as
// fast as possible; window: real elapsed time capped at 0.1 s, paced to Time::TargetFrameRate
// when set) until a frame count is reached or someone asks to quit. A frame that changes
// nothing on screen is not drawn; in a window the loop then sleeps until the next frame is
// due or input arrives.
//
//   engine::Engine engine;
//   engine::Runner runner(engine, engine::BackendKind::Offscreen);
//   if (!runner.Open(error)) ...;
//   engine::SceneManager::LoadScene("Start");
//   runner.Run(10, /*keepLastFrame=*/true);
//   runner.SaveScreenshot("out.png", error);
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/backend/FrameStats.h"

namespace engine {

class Engine;

class Runner {
 public:
  Runner(Engine& engine, BackendKind kind);
  Runner(Engine& engine, std::unique_ptr<IBackend> backend);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Opens the backend, clears Input and adds the input and render systems. False with a
  // reason when the backend cannot open.
  bool Open(std::string& error);
  // Runs `frames` frames, or until a quit when frames < 0. With keepLastFrame the last frame
  // drawn is kept for SaveScreenshot. Returns the number of frames run.
  int Run(int frames = -1, bool keepLastFrame = false);
  // One frame with the backend's step (1/60 s when fixed, else the time since the last frame).
  void Step();
  // Engine::Quit was called or the backend asked to quit.
  bool QuitRequested() const;
  bool SaveScreenshot(const std::string& path, std::string& error);

  IBackend& backend() { return *backend_; }
  // Wall-clock intervals between frame starts, kept once enabled.
  FrameStats& frameStats() { return frameStats_; }

  static constexpr double kFixedStep = 1.0 / 60.0;
  static constexpr double kMaxStep = 0.1;
  // The pace of frames that draw nothing when no target frame rate is set.
  static constexpr int kIdleFrameRate = 60;

 private:
  Engine& engine_;
  std::unique_ptr<IBackend> backend_;
  uint64_t inputSystem_ = 0, renderSystem_ = 0;
  bool open_ = false;
  int64_t lastFrameNs_ = -1;
  FrameStats frameStats_;
};

}  // namespace engine
