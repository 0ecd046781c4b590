// The airplanes' target choice on the 9x9 obstacle level (35), settled: one plain airplane's
// choice for a chip goal, and the landing cells of a bomb and of a line airplane, which score
// every cell of the field. The target lists are emptied between iterations.
#include <benchmark/benchmark.h>

#include <string>

#include "SettledLevel.h"
#include "match/live/BoardScene.h"
#include "field/CellData.h"
#include "match/live/GameField.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/bonuses/BonusesActivator.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Log.h"

namespace {
constexpr int kLevel = 35;

template <class Choice>
void RunChoice(benchmark::State& state, Choice choice) {
  engine::LogCapture quiet(false);
  engine::Engine engine;
  engine::Runner runner(engine, engine::BackendKind::Headless);
  GameField* field = LoadSettledLevel(engine, runner, kLevel, 7, state);
  if (!field) return;
  FlyBonusActivator* air = BonusesActivator::For(*field)->Airplanes();
  ItemData* record = nullptr;
  if (air)
    for (CellData& c : field->fieldData->cellsData)
      if (c.exist && c.itemData) record = c.itemData;
  if (!air || !record) {
    state.SkipWithError("no field");
    return;
  }
  const std::vector<AirplaneGoal> goals{{GameItem::ColorChip, ItemColor::Red}, {GameItem::BlockerDynamic, ItemColor::None}};
  for (auto _ : state) {
    choice(*air, *record, goals);
    air->flyBonusTargets.clear();
    air->flyBonusCellsAims.clear();
    air->targetCellsBombs.clear();
    air->targetCellsLines.clear();
  }
  BoardScene::ForgetPreparedLevel();
}

void BM_AirplaneSingleTarget(benchmark::State& state) {
  RunChoice(state, [](FlyBonusActivator& a, ItemData& r, const std::vector<AirplaneGoal>& g) {
    benchmark::DoNotOptimize(a.FindTargetForFlyBonus(r, g));
  });
}
void BM_AirplaneBombLanding(benchmark::State& state) {
  RunChoice(state, [](FlyBonusActivator& a, ItemData& r, const std::vector<AirplaneGoal>& g) {
    benchmark::DoNotOptimize(a.FindTargetForFlyBonusForBomb(r, g));
  });
}
void BM_AirplaneLineLanding(benchmark::State& state) {
  RunChoice(state, [](FlyBonusActivator& a, ItemData& r, const std::vector<AirplaneGoal>& g) {
    benchmark::DoNotOptimize(a.FindTargetForFlyBonusInLine(true, r, g));
  });
}
}  // namespace

BENCHMARK(BM_AirplaneSingleTarget)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AirplaneBombLanding)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AirplaneLineLanding)->Unit(benchmark::kMicrosecond);
