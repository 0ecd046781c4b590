// Levels as large as the format allows. BM_OpenLevelParts/N opens a level of N plain 9x9 field
// parts in the Board scene (the scene load and its first frame, which builds every part): the
// time per part should not grow with N. BM_FirstAirplaneOnBoard/S is what the first airplane
// on a plain S x S field costs: the airplanes' memory of the field made, then the landing cell
// of a bomb airplane, which weighs the cells in reach of every cell.
#include <benchmark/benchmark.h>

#include <vector>

#include "PlainLevel.h"
#include "field/CellData.h"
#include "match/bonuses/AirplaneTargets.h"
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

void BM_FirstAirplaneOnBoard(benchmark::State& state) {
  engine::LogCapture quiet(false);
  const int size = static_cast<int>(state.range(0));
  engine::Engine engine;
  engine::Runner runner(engine, engine::BackendKind::Headless);
  GameField* field = ShowLevel(engine, runner, PlainLevel(size, size), 7, 30, state);
  if (!field) return;
  ItemData* record = nullptr;
  for (CellData& c : field->fieldData->cellsData)
    if (c.exist && c.itemData) record = c.itemData;
  if (!record) {
    state.SkipWithError("no piece");
    return;
  }
  const std::vector<AirplaneGoal> goals{{GameItem::ColorChip, ItemColor::Red}};
  for (auto _ : state) {
    FlyBonusActivator air(*field);
    benchmark::DoNotOptimize(air.FindTargetForFlyBonusForBomb(*record, goals));
  }
  BoardScene::ForgetPreparedLevel();
}

}  // namespace

BENCHMARK(BM_OpenLevelParts)->Arg(25)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstAirplaneOnBoard)->Arg(9)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
