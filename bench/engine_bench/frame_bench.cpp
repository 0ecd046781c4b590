// Cost of one headless frame with a busy scene: 10,000 components stepping every frame,
// 1,000 running timed sequences and 1,000 running tweens.
#include <benchmark/benchmark.h>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += 90.0f * 0.016f; }
};

struct Pulse : Component {
  int beats = 0;
  void Start() override { StartCoroutine(Beat()); }
  Task Beat() {
    for (;;) {
      ++beats;
      co_await WaitForSeconds(0.05f);
      co_await NextFrame{};
    }
  }
};

void BM_Frame(benchmark::State& state) {
  Engine eng;
  SceneManager::CreateScene("Bench");
  GameObject* root = GameObject::Create("Root");
  for (int i = 0; i < 10000; ++i) GameObject::Create("Spinner", root->transform())->AddComponent<Spinner>();
  for (int i = 0; i < 1000; ++i) GameObject::Create("Pulse", root->transform())->AddComponent<Pulse>();
  std::vector<GameObject*> movers;
  for (int i = 0; i < 1000; ++i) movers.push_back(GameObject::Create("Mover", root->transform()));
  for (GameObject* m : movers) Tweens::Move(m->transform(), {5, 5, 0}, 3600.0f).SetLoops(-1, LoopType::Yoyo);
  eng.Step();  // Start hooks
  for (auto _ : state) eng.Step();
  state.counters["components"] = static_cast<double>(eng.UpdateCount());
  state.counters["sequences"] = static_cast<double>(eng.Coroutines().Count());
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
