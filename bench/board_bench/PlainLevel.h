// Plain levels of any size for the benchmarks of large boards: `parts` field parts of
// width x height cells, generators along each part's top row, `colors` chip colours.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "field/GameFieldSaveData.h"
#include "match/live/BoardScene.h"
#include "match/live/GameField.h"
#include "engine/backend/Runner.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiSystem.h"

inline GameFieldSaveData PlainLevel(int width, int height, int parts = 1, int colors = 5) {
  GameFieldSaveData level;
  for (int c = 0; c < colors; ++c) level.availableColors.colors.emplace_back(kChipColors[c], 100);
  level.levelGoals.goals.emplace_back(GameItem::ColorChip, kChipColors[0], 1000000);
  for (int p = 0; p < parts; ++p)
    for (int y = 0; y < height; ++y) {
      Line line;
      line.fieldPartIndex = p;
      line.cells.resize(static_cast<size_t>(width));
      if (y == 0)
        for (CellSaveData& cell : line.cells) cell.generator = true;
      level.lines.push_back(std::move(line));
    }
  return level;
}

// Opens the Board scene on `level` and runs `frames` frames; the first field, or null (and the
// benchmark skipped) when the scene does not stand.
inline GameField* ShowLevel(engine::Engine& engine, engine::Runner& runner, GameFieldSaveData level, uint64_t seed,
                            int frames, benchmark::State& state) {
  std::string error;
  if (!runner.Open(error)) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  engine::ui::Install(engine, &runner.backend());
  engine::Random::Seed(seed);
  BoardScene::PrepareLevel(std::move(level));
  if (!engine::SceneManager::LoadScene("Board")) {
    state.SkipWithError("cannot load the Board scene");
    return nullptr;
  }
  runner.Run(frames);
  BoardScene* scene = engine::SceneManager::FindObjectOfType<BoardScene>();
  GameField* field = scene && !scene->fields.empty() ? scene->fields.front().Get() : nullptr;
  if (!field || !field->fieldData) state.SkipWithError("no field");
  return field && field->fieldData ? field : nullptr;
}
