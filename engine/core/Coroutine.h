// Timed sequences as C++20 coroutines.
//
//   engine::Task Blink() {
//     for (int i = 0; i < 3; ++i) {
//       co_await engine::WaitForSeconds(0.2f);   // scaled game time
//       sprite->enabled = !sprite->enabled;
//     }
//     co_await FadeOut();                         // another sequence, run to its end
//   }
//   StartCoroutine(Blink());                      // on a component; runs at once to the first wait
//
// Waits: WaitForSeconds (scaled), WaitForSecondsRealtime (unscaled), NextFrame, WaitForEndOfFrame,
// WaitUntil / WaitWhile (a condition, checked at once and then once a frame), and another Task.
// A wait of zero seconds lasts until the next frame. A sequence stops when its owner is
// destroyed or its object deactivated, or when stopped by handle.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct CoroutineState;

class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    CoroutineState* state = nullptr;
    std::exception_ptr exception;

    Task get_return_object() { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      Destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Destroy(); }

  bool Valid() const { return static_cast<bool>(h_); }
  bool Done() const { return !h_ || h_.done(); }
  Handle handle() const { return h_; }

  // Awaiting a Task from another Task runs it to its end first.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const {
    if (h_ && h_.promise().exception) std::rethrow_exception(h_.promise().exception);
  }

 private:
  void Destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// What a suspended sequence waits for.
struct Wait {
  enum class Kind { None, ScaledSeconds, UnscaledSeconds, NextFrame, EndOfFrame, Condition };
  Kind kind = Kind::None;
  double until = 0;          // for the two seconds kinds
  uint64_t startFrame = 0;   // nothing resumes in the frame it started waiting
  bool startedInEndOfFrame = false;  // then the end-of-frame wait lasts to the next frame's end
  std::function<bool()> condition;  // true = resume
};

// Internal: the awaitables record their wait here.
void SuspendOn(Task::Handle h, Wait wait);

struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return !condition(); }
  void await_suspend(Task::Handle h) const;
  void await_resume() const noexcept {}
};

class Component;

// Handle to a running sequence; empty when it could not start.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Runs every sequence of the game; owned by the Engine.
class CoroutineScheduler {
 public:
  CoroutineScheduler();
  ~CoroutineScheduler();
  // Starts `task` at once; it runs to its first wait. owner may be null (runs until done).
  Coroutine Start(Task task, Component* owner);
  void Stop(Coroutine c);
  void StopAll(const Component* owner);
  bool IsRunning(Coroutine c) const;
  size_t Count() const;
  // Frame phases.
  void ResumeFrame();
  void ResumeEndOfFrame();
  void Clear();

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
