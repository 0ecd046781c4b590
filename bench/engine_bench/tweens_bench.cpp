// Cost of the tween kit per frame: 1,000 running tweens stepped by the frame driver.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

// 1,000 position tweens on 1,000 objects, looping forever so every frame steps all of them.
void BM_Tweens(benchmark::State& state) {
  Engine engine;
  SceneManager::CreateScene("Bench");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    Transform* t = GameObject::Create("chip")->transform();
    Tweens::LocalMove(t, {static_cast<float>(i % 9), static_cast<float>(i / 9), 0}, 0.3f + 0.001f * (i % 100))
        .SetEase(Ease::InOutCubic)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([] {});
  }
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tweens"] = Tweens::ActiveCount();
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The tween share of BM_Frame alone: 1,000 plain world moves (no callbacks) under one parent,
// looping forever, with no other components.
void BM_TweensMove(benchmark::State& state) {
  Engine engine;
  SceneManager::CreateScene("Bench");
  GameObject* root = GameObject::Create("Root");
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i)
    Tweens::Move(GameObject::Create("Mover", root->transform())->transform(), {5, 5, 0}, 3600.0f)
        .SetLoops(-1, LoopType::Yoyo);
  engine.Step();
  for (auto _ : state) engine.Step();
  state.counters["tweens"] = Tweens::ActiveCount();
}
BENCHMARK(BM_TweensMove)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 1,000 value tweens (the game's 0-to-1 tweens with a step callback).
void BM_TweensValue(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  std::vector<float> sink(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    Tweens::Custom(0.5f, [&sink, i](float v) { sink[static_cast<size_t>(i)] = v; })
        .SetEase(Ease::OutQuad)
        .SetLoops(-1);
  engine.Step();
  for (auto _ : state) engine.Step();
  benchmark::DoNotOptimize(sink.data());
}
BENCHMARK(BM_TweensValue)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Creating and finishing tweens: 100 short tweens made every frame.
void BM_TweensChurn(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) Tweens::Custom(2.0f / 60, nullptr).OnComplete([] {});
    engine.Step();
  }
}
BENCHMARK(BM_TweensChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
