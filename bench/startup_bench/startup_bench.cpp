// Start-up costs in server mode None, headless at the fixed 1/60 s step, each run in a fresh
// persistent folder (a new player): from the launcher scene's first frame
//  - to the end of the start-up steps (the slider full, the play button's moment);
//  - to the hand-over when the launcher goes on by itself (its own waits: 1 s, then 0.5 s
//    behind the closed curtain), with those waits counted apart;
//  - to the hand-over with "--press-play", which presses play once the steps are done.
// Counters: frames (all), wait_frames (the launcher's fixed waits), other_frames, steps.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBus.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "client/DataLoaders.h"
#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/ServerParameters.h"
#include "client/ServerParametersLoader.h"
#include "client/ServerServices.h"
#include "protocol/XMLUtil.h"
#include "shell/AssetBundle.h"
#include "shell/AssetBundlesLoader.h"
#include "shell/BusEvents.h"
#include "shell/Launcher.h"
#include "shell/LauncherServices.h"
#include "shell/SceneCurtain.h"
#include "shell/ShellServices.h"
#include "shell/StartupState.h"

namespace {

// One start-up: a fresh folder, a fresh engine and the launcher scene.
class Run {
 public:
  explicit Run(std::vector<std::string> args) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "startup_bench_XXXXXX").string();
    dir_ = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
    engine::Paths::SetPersistentDataPath(dir_);
    args.push_back("--accept-terms");
    engine::CommandLine::Set(args);
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::Seed(1);
  }
  ~Run() {
    engine_.reset();
    StartupState::Reset();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }

  bool Start() { return engine::SceneManager::LoadScene("Launcher") != nullptr; }
  // Steps until `done`; the frames run, or -1 past the limit.
  template <class F>
  int StepUntil(F done, int limit = 1200) {
    int n = 0;
    while (!done()) {
      if (++n > limit) return -1;
      engine_->Step();
    }
    return n;
  }

 private:
  std::string dir_;
  std::unique_ptr<engine::Engine> engine_;
};

bool Ready() { return Launcher::LastStartup().chainCompleteFrame != 0; }
bool HandedOver() { return Launcher::LastStartup().handOverFrame != 0; }

// Totals over the iterations, reported as averages per start-up.
struct Totals {
  double frames = 0, waitFrames = 0, steps = 0;
  void Add(int n, double wait) {
    frames += n;
    waitFrames += wait;
    if (Launcher* l = Launcher::Instance()) steps = static_cast<double>(l->loaders.size());
  }
  void Report(benchmark::State& state) const {
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["wait_frames"] = benchmark::Counter(waitFrames, benchmark::Counter::kAvgIterations);
    state.counters["other_frames"] = benchmark::Counter(frames - waitFrames, benchmark::Counter::kAvgIterations);
    state.counters["steps"] = steps;
  }
};

// Runs start-ups until `done`, timing each from the scene load to the frame `done` holds.
template <class Done>
void Startups(benchmark::State& state, std::vector<std::string> args, Done done, bool countWaits) {
  engine::LogCapture quiet(false);
  Totals totals;
  for (auto _ : state) {
    state.PauseTiming();
    {
      Run run(args);
      state.ResumeTiming();
      bool loaded = run.Start();
      int n = loaded ? run.StepUntil(done) : -1;
      state.PauseTiming();
      if (n < 0) {
        state.SkipWithError("the start-up did not get there");
        break;
      }
      totals.Add(n, countWaits ? Launcher::LastStartup().fixedWaitSeconds * 60.0 : 0.0);
    }
    state.ResumeTiming();
  }
  totals.Report(state);
}

void BM_StartupToReady(benchmark::State& state) { Startups(state, {}, Ready, false); }
BENCHMARK(BM_StartupToReady)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupToHandOverByItself(benchmark::State& state) { Startups(state, {}, HandedOver, true); }
BENCHMARK(BM_StartupToHandOverByItself)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupToHandOverWithPressPlay(benchmark::State& state) {
  Startups(state, {"--press-play"}, HandedOver, false);
}
BENCHMARK(BM_StartupToHandOverWithPressPlay)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
