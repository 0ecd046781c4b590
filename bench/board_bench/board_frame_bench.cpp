// One frame of the board on screen in the Board scene, every view live. The argument is the
// board: 0 the 9x9 content level with the most obstacles (level 35: boxes, cookies, grass,
// chains, ice, a stone and walls), S a plain S x S level in five colours, settled.
// BM_BoardFrame draws it offscreen at 1080x1920; BM_BoardFrameHeadless runs the same frame
// without drawing.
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

void BoardFrame(benchmark::State& state, engine::BackendKind kind) {
  engine::Engine engine;
  engine::Runner runner(engine, kind);
  const int size = static_cast<int>(state.range(0));
  if (size > 0) {
    if (!ShowLevel(engine, runner, PlainLevel(size, size), 7, 120, state)) return;
  } else {
    std::string error;
    if (!BoardScene::Load(engine, runner, kLevel, 7, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    runner.Run(30);  // built, shown and settled
  }
  auto fields = engine::SceneManager::FindObjectsOfType<GameField>();
  if (fields.empty() || !fields.front()->fieldData) {
    state.SkipWithError("no field");
    return;
  }
  for (auto _ : state) runner.Step();
  state.counters["items"] = static_cast<double>(fields.front()->fieldData->itemsData.size());
  // 1 when the measured frames were those of a calm board (nothing falling, nothing to match).
  if (BoardScene* scene = engine::SceneManager::FindObjectOfType<BoardScene>())
    state.counters["calm"] = scene->OwnBoard().FieldIsCalm(*fields.front()) ? 1 : 0;
  BoardScene::ForgetPreparedLevel();
}

void BM_BoardFrame(benchmark::State& state) { BoardFrame(state, engine::BackendKind::Offscreen); }
void BM_BoardFrameHeadless(benchmark::State& state) { BoardFrame(state, engine::BackendKind::Headless); }
}  // namespace

BENCHMARK(BM_BoardFrame)->Arg(0)->Arg(9)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameHeadless)->Arg(0)->Arg(9)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMicrosecond);
