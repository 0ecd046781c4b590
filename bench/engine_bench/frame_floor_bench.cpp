// The floor of BM_Frame: the same work written as plain loops over plain structs, with no
// engine around it. 10,000 virtual steps, 1,000 coroutines that wait 0.05 s and then a frame
// (resumed when due, their waits checked every frame), and 1,000 eased moves written to plain
// transforms. BM_Frame is held to at most twice this, measured in the same run.
#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Math.h"

namespace {

constexpr float kStep = 1.0f / 60;

struct Steppable {
  virtual ~Steppable() = default;
  virtual void Update() = 0;
};
struct Spinner final : Steppable {
  float angle = 0;
  void Update() override { angle += 90.0f * 0.016f; }
};

// A coroutine that suspends with the time it wants to sleep; 0 is one frame.
struct Beat {
  struct promise_type {
    float wait = 0;
    Beat get_return_object() { return Beat{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(float seconds) {
      wait = seconds;
      return {};
    }
    void return_void() {}
    void unhandled_exception() {}
  };
  std::coroutine_handle<promise_type> handle;
};

Beat Pulse(int& beats) {
  for (;;) {
    ++beats;
    co_yield 0.05f;
    co_yield 0.0f;
  }
}

struct Waiting {
  std::coroutine_handle<Beat::promise_type> handle;
  float left;
};

struct PlainTransform {
  engine::Vector3 position;
};
struct Move {
  PlainTransform* target;
  engine::Vector3 from, to;
  float elapsed, duration;
  bool back;
};

void BM_FrameFloor(benchmark::State& state) {
  std::vector<std::unique_ptr<Steppable>> steppers;
  for (int i = 0; i < 10000; ++i) steppers.push_back(std::make_unique<Spinner>());
  std::vector<int> beats(1000);
  std::vector<Waiting> waiting;
  for (int& b : beats) {
    Beat c = Pulse(b);
    waiting.push_back({c.handle, c.handle.promise().wait});
  }
  std::vector<PlainTransform> transforms(1000);
  std::vector<Move> moves;
  for (auto& t : transforms) moves.push_back({&t, {0, 0, 0}, {5, 5, 0}, 0, 3600.0f, false});
  for (auto _ : state) {
    for (auto& s : steppers) s->Update();
    for (Waiting& w : waiting) {
      w.left -= kStep;
      if (w.left > 0) continue;
      w.handle.resume();
      w.left = w.handle.promise().wait;
      if (w.left <= 0) w.left = kStep / 2;  // one frame
    }
    for (Move& m : moves) {
      m.elapsed += kStep;
      if (m.elapsed >= m.duration) {
        m.elapsed -= m.duration;
        m.back = !m.back;
      }
      float k = engine::Evaluate(engine::Ease::OutQuad, m.elapsed / m.duration);
      if (m.back) k = 1 - k;
      m.target->position = m.from + (m.to - m.from) * k;
    }
    benchmark::DoNotOptimize(transforms.data());
    benchmark::ClobberMemory();
  }
  for (Waiting& w : waiting) w.handle.destroy();
}
BENCHMARK(BM_FrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
