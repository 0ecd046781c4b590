// A content level built in the Board scene and left to settle for two seconds, for benchmarks
// that measure one field.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

// The level's first field; null (and the benchmark skipped with the reason) when it cannot load.
inline GameField* LoadSettledLevel(engine::Engine& engine, engine::Runner& runner, int level, uint64_t seed,
                                   benchmark::State& state) {
  std::string error;
  if (!BoardScene::Load(engine, runner, level, seed, error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  runner.Run(120);  // built and settled
  BoardScene* scene = engine::SceneManager::FindObjectOfType<BoardScene>();
  GameField* field = scene && !scene->fields.empty() ? scene->fields.front().Get() : nullptr;
  if (!field || !field->fieldData) {
    state.SkipWithError("no field");
    return nullptr;
  }
  return field;
}
