/*
 * Connects a backend to the Engine's phases and paces its frames. Open must succeed first: it
 * registers the two systems through which each engine step polls, updates Input and draws. Step
 * picks the time step and, for a backend without a fixed step, waits afterwards; Run repeats it.
 */
#include "engine/backend/Runner.h"

#include <chrono>

#include "engine/backend/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Runner::Runner(Engine& engine, BackendKind kind) : Runner(engine, CreateBackend(kind)) {}

Runner::Runner(Engine& engine, std::unique_ptr<IBackend> backend) : engine_(engine), backend_(std::move(backend)) {}

Runner::~Runner() {
  // The systems capture `this`, so they must go before the Runner does. The Engine may already be
  // gone or replaced, so its address is compared before engine_ is used.
  if (open_ && Engine::Exists() && &Engine::Get() == &engine_) {
    engine_.RemoveSystem(inputSystem_);
    engine_.RemoveSystem(renderSystem_);
  }
}

bool Runner::Open(std::string& error) {
  if (open_) return true;
  if (!backend_->Open(error)) return false;
  // Drops anything queued before Open, so simulated input has to be queued after it.
  Input::Reset();
  inputSystem_ = engine_.AddSystem(Phase::Input, [this] {
    backend_->PollEvents();
    Input::Update();
  });
  renderSystem_ = engine_.AddSystem(Phase::Render, [this] { backend_->Render(); });
  open_ = true;
  return true;
}

bool Runner::QuitRequested() const { return engine_.QuitRequested() || backend_->QuitRequested(); }

void Runner::Step() {
  // Nothing has run yet in this step, so LastFrameDrawn still speaks of the previous frame.
  if (frameStats_.Enabled()) frameStats_.FrameStarted(NowNs(), backend_->FixedStep() || backend_->LastFrameDrawn());
  if (backend_->FixedStep()) {
    engine_.Step(kFixedStep);
    return;
  }
  int64_t start = NowNs();
  double dt = lastFrameNs_ < 0 ? kFixedStep : static_cast<double>(start - lastFrameNs_) * 1e-9;
  // After a two-second stall the game advances by only 0.1 s.
  if (dt > kMaxStep) dt = kMaxStep;
  if (dt < 0) dt = 0;
  lastFrameNs_ = start;
  engine_.Step(dt);
  // A frame that changed nothing showed nothing new: sleep until the next one is due, or until
  // input arrives. Drawn frames keep the target rate (or the display's, when none is set).
  int fps = Time::TargetFrameRate();
  bool drew = backend_->LastFrameDrawn();
  if (fps <= 0) {
    if (drew) return;
    fps = kIdleFrameRate;
  }
  // Counted from the frame's start: at 60 fps, 5 ms of work leaves about 11.7 ms to wait.
  backend_->WaitUntil(start + static_cast<int64_t>(1e9 / fps), !drew);
}

int Runner::Run(int frames, bool keepLastFrame) {
  // Without a frame count the last frame is not known ahead, so every frame is kept; otherwise
  // only the final one is.
  if (keepLastFrame && frames < 0) backend_->KeepFrames(true);
  int ran = 0;
  while ((frames < 0 || ran < frames) && !QuitRequested()) {
    if (keepLastFrame && frames >= 0 && ran == frames - 1) backend_->KeepFrames(true);
    Step();
    ++ran;
  }
  backend_->KeepFrames(false);
  return ran;
}

bool Runner::SaveScreenshot(const std::string& path, std::string& error) { return backend_->SaveScreenshot(path, error); }

}  // namespace engine
