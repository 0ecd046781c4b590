// Levels as large as the format allows. BM_OpenLevelParts/N opens a level of N plain 9x9 field
// parts in the Board scene (the scene load and its first frame, which builds every part): the
// time per part should not grow with N.
#include <benchmark/benchmark.h>

#include "PlainLevel.h"
#include "engine/io/Log.h"

namespace {

void BM_OpenLevelParts(benchmark::State& state) {
  engine::LogCapture quiet(false);
  const int parts = static_cast<int>(state.range(0));
  const GameFieldSaveData level = PlainLevel(9, 9, parts);
  engine::Engine engine;
  engine::Runner runner(engine, engine::BackendKind::Headless);
  if (!ShowLevel(engine, runner, level, 7, 1, state)) return;
  for (auto _ : state) {
    BoardScene::PrepareLevel(level);
    engine::SceneManager::LoadScene("Board");
    runner.Step();
  }
  // Seconds per part: the time of one opening over the part count.
  state.counters["per_part"] = benchmark::Counter(static_cast<double>(parts) * static_cast<double>(state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  BoardScene::ForgetPreparedLevel();
}

}  // namespace

BENCHMARK(BM_OpenLevelParts)->Arg(25)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
