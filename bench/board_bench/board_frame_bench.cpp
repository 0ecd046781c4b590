// One frame of the board on screen in the Board scene, every view live. The argument is the
// board: 0 the 9x9 content level with the most obstacles (level 35: boxes, cookies, grass,
// chains, ice, a stone and walls), S a plain S x S level in five colours.
// BM_BoardFrame draws it offscreen at 1080x1920; BM_BoardFrameHeadless runs the same frame
// without drawing.
//
// Every repetition measures the same stretch of game: the level opened from one seed and left
// until calm, then kFrames frames of the idle board (two rounds of the pieces' shine sweep, the
// move hint and its repeats, the idle animations). The time is the mean of those frames; the
// median of the repetitions is reported. A window of fixed length matters: an idle board is not
// one state, and a window that grew with the iteration count would weigh its sweeps and hints
// differently at each size and each run.
#include <benchmark/benchmark.h>

#include <string>

#include "PlainLevel.h"
#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

namespace {
constexpr int kLevel = 35;
constexpr int kFrames = 1440;       // 24 s at 60 frames a second
constexpr int kSettleFrames = 3600;  // the longest a board may take to come to rest

void BoardFrame(benchmark::State& state, engine::BackendKind kind) {
  engine::Engine engine;
  engine::Runner runner(engine, kind);
  const int size = static_cast<int>(state.range(0));
  GameField* field = nullptr;
  if (size > 0) {
    field = ShowLevel(engine, runner, PlainLevel(size, size), 7, 30, state);
    if (!field) return;
  } else {
    std::string error;
    if (!BoardScene::Load(engine, runner, kLevel, 7, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    runner.Run(30);
    auto fields = engine::SceneManager::FindObjectsOfType<GameField>();
    field = fields.empty() ? nullptr : fields.front();
  }
  BoardScene* scene = engine::SceneManager::FindObjectOfType<BoardScene>();
  if (!scene || !field || !field->fieldData) {
    state.SkipWithError("no field");
    return;
  }
  int settle = 0;
  while (!scene->OwnBoard().FieldIsCalm(*field) && settle < kSettleFrames) {
    runner.Step();
    ++settle;
  }
  if (settle == kSettleFrames) {
    state.SkipWithError("the board does not come to rest");
    return;
  }
  for (auto _ : state) runner.Step();
  state.counters["items"] = static_cast<double>(field->fieldData->itemsData.size());
  state.counters["settle_frames"] = settle;
  // 1 when the board was calm after the measured frames too (nothing falling, nothing to match).
  state.counters["calm"] = scene->OwnBoard().FieldIsCalm(*field) ? 1 : 0;
  BoardScene::ForgetPreparedLevel();
}

void BM_BoardFrame(benchmark::State& state) { BoardFrame(state, engine::BackendKind::Offscreen); }
void BM_BoardFrameHeadless(benchmark::State& state) { BoardFrame(state, engine::BackendKind::Headless); }
}  // namespace

BENCHMARK(BM_BoardFrame)
    ->Arg(0)->Arg(9)->Arg(16)->Arg(32)->Arg(64)
    ->Iterations(kFrames / 4)  // drawn frames are dear: the first 6 s of the idle board
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameHeadless)
    ->Arg(0)->Arg(9)->Arg(16)->Arg(32)->Arg(64)
    ->Iterations(kFrames)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);
