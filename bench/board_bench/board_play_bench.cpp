// The live board playing the 9x9 obstacle level (35) headless. BM_PlayLevel: the headless
// player makes 30 moves, from the scene's build to the last move's calm board; its counter
// game_s_per_cpu_s is the game time simulated per CPU second. BM_CascadeFrame: the CPU time of
// one frame while a cascade runs (pieces dying, falling and refilling).
#include <benchmark/benchmark.h>

#include "bench/board_bench/CpuClock.h"

#include <ctime>
#include <string>
#include <vector>

#include "SettledLevel.h"
#include "harness/autoplay/AutoPlayer.h"
#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "field/MoveSearch.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"
#include "engine/ui/UiSystem.h"

namespace {
constexpr int kLevel = 35;

void BM_PlayLevel(benchmark::State& state) {
  engine::LogCapture quiet(false);
  double gameSeconds = 0, cpuSeconds = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    std::string error;
    double start = CpuSeconds();
    auto r = AutoPlayer::PlayLevel(engine::BackendKind::Headless, kLevel, seed++, 30, error);
    cpuSeconds += CpuSeconds() - start;
    if (!r || r->end == AutoPlayer::End::SoftLock) {
      state.SkipWithError(r ? r->reason.c_str() : error.c_str());
      return;
    }
    gameSeconds += r->gameSeconds;
  }
  state.counters["game_s_per_cpu_s"] = cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0;
}

void BM_CascadeFrame(benchmark::State& state) {
  engine::LogCapture quiet(false);
  engine::Engine engine;
  engine::Runner runner(engine, engine::BackendKind::Headless);
  GameField* field = LoadSettledLevel(engine, runner, kLevel, 7, state);
  if (!field) return;
  LiveBoard& board = engine::SceneManager::FindObjectOfType<BoardScene>()->OwnBoard();
  // A move once the board is calm; the swap's own frames are not measured.
  auto keepCascading = [&] {
    for (int guard = 0; guard < 3600 && board.FieldIsCalm(*field); ++guard) {
      std::vector<Move> moves = MoveSearch::GetExistMoves(*field->fieldData, field->patterns);
      for (const Move& m : moves)
        if (m.replacingCell) {
          int dx = m.replacingCell->x - m.originCell->x, dy = m.replacingCell->y - m.originCell->y;
          field->SwipeCell(*m.originCell, dx > 0   ? SwipeDirection::SWIPE_RIGHT
                                          : dx < 0 ? SwipeDirection::SWIPE_LEFT
                                          : dy > 0 ? SwipeDirection::SWIPE_DOWN
                                                   : SwipeDirection::SWIPE_UP);
          break;
        }
      runner.Run(13);
    }
  };
  for (auto _ : state) {
    state.PauseTiming();
    keepCascading();
    state.ResumeTiming();
    runner.Step();
  }
  state.counters["items"] = static_cast<double>(field->fieldData->itemsData.size());
  BoardScene::ForgetPreparedLevel();
}
}  // namespace

BENCHMARK(BM_PlayLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMicrosecond);
