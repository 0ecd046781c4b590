// The start of every meta benchmark: a new player in a fresh data folder runs the start-up to
// the meta scene offscreen at 1080x1920, then `body` runs with the runner; the folder goes
// afterwards. A start-up that fails skips the benchmark.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/backend/CommandLine.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/io/Paths.h"
#include "engine/ui/UiSystem.h"
#include "meta/MetaController.h"
#include "client/UserDataManager.h"
#include "shell/StartupState.h"

inline void RunInMetaScene(benchmark::State& state, uint64_t seed, const std::function<void(engine::Runner&)>& body) {
  engine::LogCapture quiet(false);
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "meta_bench_XXXXXX").string();
  std::string dir = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
  engine::Paths::SetPersistentDataPath(dir);
  engine::CommandLine::Set({"--accept-terms"});
  {
    engine::Engine engine;
    engine::Runner runner(engine, engine::BackendKind::Offscreen);
    std::string error;
    if (!runner.Open(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine::ui::Install(engine, &runner.backend());
    engine::Random::Seed(seed);
    engine::SceneManager::LoadScene("Launcher");
    int frames = 0;
    while (frames++ < 2000 && (!MetaController::Instance() || !MetaController::Instance()->MetaShown() ||
                               engine::SceneManager::IsLoaded("Launcher")))
      runner.Step();
    if (!MetaController::Instance() || !UserDataManager::Instance()) state.SkipWithError("the meta scene was not reached");
    else body(runner);
  }
  StartupState::Reset();
  std::error_code ec;
  if (!dir.empty()) fs::remove_all(dir, ec);
}
