// Cost of tearing many root objects down: destroying them one by one, and unloading the scene
// that holds them. Both must grow linearly with the number of roots.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Leaf : Component {
  void OnDestroy() override {}
};

std::vector<GameObject*> MakeRoots(int n) {
  std::vector<GameObject*> roots;
  roots.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    GameObject* g = GameObject::Create("Root");
    g->AddComponent<Leaf>();
    roots.push_back(g);
  }
  return roots;
}

// Destroys every root in creation order, then frees them with a frame.
void BM_DestroyRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine eng;
  SceneManager::CreateScene("Bench");
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GameObject*> roots = MakeRoots(n);
    eng.Step();
    state.ResumeTiming();
    for (GameObject* g : roots) Destroy(g);
    eng.Step();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyRoots)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Unloads a scene of n roots, then frees them with a frame.
void BM_UnloadScene(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Engine eng;
  for (auto _ : state) {
    state.PauseTiming();
    SceneManager::SetActiveScene(SceneManager::CreateScene("Bench"));
    MakeRoots(n);
    eng.Step();
    state.ResumeTiming();
    SceneManager::UnloadScene("Bench");
    eng.Step();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_UnloadScene)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
