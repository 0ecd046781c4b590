// BM_WholeLevel: a whole level through the game's own flow, headless: the meta scene's play,
// "level_start" to the in-process server, the game scene built with its appearance wave, the
// player's moves to the level's end and the "level_complete" answer adopted. Level 1 each
// time (the profile is set back through the server's cheat between runs, outside the timing).
// Its counter game_s_per_cpu_s is the game time simulated per CPU second.
#include <benchmark/benchmark.h>

#include "bench/board_bench/CpuClock.h"

#include <ctime>
#include <filesystem>
#include <string>

#include "engine/backend/CommandLine.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/ui/UiSystem.h"
#include "harness/autoplay/EndScreensAutoplay.h"
#include "level/GameScene.h"
#include "harness/autoplay/LevelAutoplay.h"
#include "level/LevelCompleteController.h"
#include "level/LevelLaunch.h"
#include "protocol/APIMessages.h"
#include "protocol/APIPaths.h"
#include "client/GameFlowServices.h"
#include "client/NetworkHelper.h"
#include "client/UserDataManager.h"
#include "shell/AppContext.h"

namespace {

void BM_WholeLevel(benchmark::State& state) {
  engine::LogCapture quiet(false);
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("whole_level_bench_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::Paths::SetPersistentDataPath(dir.string());
  engine::CommandLine::Set({"--accept-terms", "--press-play"});
  {
    AppContext context;
    LevelLaunch launch;
    GameFlowServices::level = &launch;
    engine::Engine engine;
    engine::Runner runner(engine, engine::BackendKind::Headless);
    std::string error;
    if (!runner.Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::ui::Install(engine, &runner.backend());
    engine::Random::Seed(1);
    auto step = [&runner] { runner.Step(); };
    if (!engine::SceneManager::LoadScene("Launcher") || !LevelAutoplay::StepUntil(step, 300, LevelAutoplay::InMeta)) {
      state.SkipWithError("the start-up did not reach the meta scene");
      return;
    }
    double gameSeconds = 0, cpuSeconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
      const double cpu0 = CpuSeconds(), game0 = engine::Time::GameTime();
      LevelLaunch::PlayProfileLevel();
      if (!LevelAutoplay::StepUntil(step, 120, [] { return LevelAutoplay::RunningGameScene() != nullptr; })) {
        state.SkipWithError("the level did not start");
        break;
      }
      GameScene* scene = LevelAutoplay::RunningGameScene();
      LevelPlay play = LevelAutoplay::PlayToEnd(*scene, seed++, step);
      if (play.end == LevelPlay::End::SoftLock) {
        state.SkipWithError(play.reason.c_str());
        break;
      }
      LevelCompleteController* end = scene->LevelEnd();
      if (play.end == LevelPlay::End::Won &&
          !LevelAutoplay::StepUntil(step, 60, [&] { return end && end->finalBlastStarted; })) {
        state.SkipWithError("no level-complete answer");
        break;
      }
      cpuSeconds += CpuSeconds() - cpu0;
      gameSeconds += engine::Time::GameTime() - game0;

      state.PauseTiming();
      // The end screens are pressed on, as the player does.
      bool back = LevelAutoplay::StepUntil(step, 300, [] {
        EndScreensAutoplay::PressOn();
        return LevelAutoplay::InMeta();
      });
      NetworkHelper::Instance()->Post<APIMessage>(std::string(APIPaths::CHEAT_SET_USER_GAME_LEVEL),
                                                  FormData{{"levelNumber", int64_t{1}}}, [](const APIMessage&) {});
      UserDataManager::UserData().GameLevel = 1;
      state.ResumeTiming();
      if (!back) {
        state.SkipWithError("the meta scene did not come back");
        break;
      }
    }
    state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
  }
  engine::CommandLine::Set({});
  fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_WholeLevel)->Unit(benchmark::kMillisecond);
