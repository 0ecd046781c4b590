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

// Keeps a sequence and a delayed call running for as long as it lives.
struct Busy : Component {
  void Awake() override { RegisterMethod("Tick", &Busy::Tick); }
  void Start() override { Begin(); }
  void Begin() {
    StartCoroutine(Wait());
    InvokeRepeating("Tick", 1000, 1000);
  }
  void Tick() {}
  Task Wait() {
    for (;;) co_await WaitForSeconds(1000);
  }
};

// Destroying 100 objects (each with its own sequence and delayed call) while 10,000 sequences
// and 10,000 delayed calls of other objects run: the cost must not grow with the others.
void BM_DestroyWithSequences(benchmark::State& state) {
  Engine eng;
  SceneManager::CreateScene("Bench");
  GameObject* elsewhere = GameObject::Create("Elsewhere");
  for (int i = 0; i < 10000; ++i) GameObject::Create("Busy", elsewhere->transform())->AddComponent<Busy>();
  eng.Step();
  std::vector<GameObject*> doomed;
  for (auto _ : state) {
    state.PauseTiming();
    doomed.clear();
    for (int i = 0; i < 100; ++i) {
      GameObject* g = GameObject::Create("Doomed");
      g->AddComponent<Busy>()->Begin();
      doomed.push_back(g);
    }
    state.ResumeTiming();
    for (GameObject* g : doomed) Destroy(g);
    state.PauseTiming();
    eng.Step();  // frees them
    state.ResumeTiming();
  }
  state.counters["sequences"] = static_cast<double>(eng.Coroutines().Count());
  state.counters["delayedCalls"] = static_cast<double>(eng.Invokes().Count());
}
BENCHMARK(BM_DestroyWithSequences)->Unit(benchmark::kMicrosecond);

}  // namespace
