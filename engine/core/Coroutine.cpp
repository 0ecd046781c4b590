#include "engine/core/Coroutine.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Running.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {

// Aligned to a cache line, the fields the frame pass reads first: a waiting sequence costs
// the pass one line.
struct alignas(64) CoroutineState {
  bool done = false;
  bool stopped = false;
  bool running = false;
  bool hasOwner = false;
  bool indexed = false;  // listed under its owner
  Wait wait;
  Ref<Component> owner;
  uint64_t id = 0;
  Task root;
  const Component* ownerKey = nullptr;
  std::coroutine_handle<> leaf;  // the innermost suspended frame
};

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
  auto& p = h_.promise();
  p.continuation = parent;
  p.state = parent.promise().state;
  if (p.state) p.state->leaf = h_;
  return h_;
}

namespace {
bool g_inEndOfFrame = false;
// Set when a sequence may wait for the end of the frame: without one that pass is skipped.
bool g_endOfFrameWaits = false;
}

void SuspendOn(Task::Handle h, Wait wait) {
  CoroutineState* s = h.promise().state;
  if (!s) return;  // a bare Task awaited outside the scheduler never resumes
  wait.startFrame = Time::FrameCount();
  wait.startedInEndOfFrame = g_inEndOfFrame;
  if (wait.kind == Wait::Kind::EndOfFrame) g_endOfFrameWaits = true;
  s->wait = std::move(wait);
  s->leaf = h;
}

namespace {
// The waits with no condition, written in place (no condition to move).
void SuspendTimed(Task::Handle h, Wait::Kind kind, double until) {
  CoroutineState* s = h.promise().state;
  if (!s) return;
  Wait& w = s->wait;
  w.kind = kind;
  w.until = until;
  w.startFrame = Time::FrameCount();
  w.startedInEndOfFrame = g_inEndOfFrame;
  if (w.condition) w.condition = nullptr;
  if (kind == Wait::Kind::EndOfFrame) g_endOfFrameWaits = true;
  s->leaf = h;
}
}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) const {
  SuspendTimed(h, Wait::Kind::ScaledSeconds, Time::GameTime() + Time::Delay(seconds));
}
void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
  SuspendTimed(h, Wait::Kind::UnscaledSeconds, Time::UnscaledTime() + Time::Delay(seconds));
}
void NextFrame::await_suspend(Task::Handle h) const { SuspendTimed(h, Wait::Kind::NextFrame, 0); }
void WaitForEndOfFrame::await_suspend(Task::Handle h) const { SuspendTimed(h, Wait::Kind::EndOfFrame, 0); }
void WaitUntil::await_suspend(Task::Handle h) const {
  Wait w;
  w.kind = Wait::Kind::Condition;
  w.condition = condition;
  SuspendOn(h, std::move(w));
}
void WaitWhile::await_suspend(Task::Handle h) const {
  auto c = condition;
  Wait w;
  w.kind = Wait::Kind::Condition;
  w.condition = [c] { return !c(); };
  SuspendOn(h, std::move(w));
}

struct CoroutineScheduler::Impl {
  // A sequence waiting on game time keeps its due time here too: the pass skips it until then
  // without reading its state.
  struct Listed {
    std::unique_ptr<CoroutineState> state;
    double due = -kInf;  // -inf: checked every pass
  };
  static constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<Listed> states;  // in start order
  std::unordered_map<uint64_t, CoroutineState*> byId;
  uint64_t nextId = 0;
  bool dirty = false;

  std::unordered_map<const Component*, std::vector<CoroutineState*>> byOwner;

  // Runs the sequence listed at `at` and notes its next due time.
  void RunListed(size_t at) {
    CoroutineState& s = *states[at].state;
    Run(s);
    // The sequence may have cleared the scheduler.
    if (at < states.size() && states[at].state.get() == &s) states[at].due = DueOf(s);
  }
  static double DueOf(const CoroutineState& s) {
    return !s.done && s.wait.kind == Wait::Kind::ScaledSeconds ? s.wait.until : -kInf;
  }

  void Run(CoroutineState& s) {
    s.wait.kind = Wait::Kind::None;
    if (s.wait.condition) s.wait.condition = nullptr;
    s.running = true;
    auto leaf = s.leaf;
    {
      detail::RunningScope scope(s.hasOwner ? s.owner.Get() : nullptr);
      leaf.resume();
    }
    s.running = false;
    if (s.done) {
      auto& p = s.root.handle().promise();
      if (p.exception) CallHook(s.owner.Get(), "a timed sequence", [&] { std::rethrow_exception(p.exception); });
    }
    if (s.done || s.stopped) Finish(s);
  }

  void Finish(CoroutineState& s) {
    if (s.running) {  // the sequence stopped itself; finished after it yields
      s.stopped = true;
      return;
    }
    s.done = true;
    if (s.root.Valid()) s.root = Task{};  // destroys every frame of the chain
    byId.erase(s.id);
    if (s.indexed) Unindex(s);
    dirty = true;
  }

  void Index(CoroutineState& s) {
    byOwner[s.ownerKey].push_back(&s);
    s.indexed = true;
  }
  void Unindex(CoroutineState& s) {
    s.indexed = false;
    auto it = byOwner.find(s.ownerKey);
    if (it == byOwner.end()) return;
    auto& list = it->second;
    auto at = std::find(list.begin(), list.end(), &s);
    if (at != list.end()) {
      *at = list.back();
      list.pop_back();
    }
    if (list.empty()) byOwner.erase(it);
  }

  bool OwnerOk(const CoroutineState& s) const {
    if (!s.hasOwner) return true;
    return static_cast<bool>(s.owner.Get());
  }

  bool Ready(const CoroutineState& s, bool endOfFrame) const {
    const Wait& w = s.wait;
    uint64_t frame = Time::FrameCount();
    if (endOfFrame)
      return w.kind == Wait::Kind::EndOfFrame && (w.startFrame < frame || !w.startedInEndOfFrame);
    if (w.startFrame >= frame) return false;
    switch (w.kind) {
      case Wait::Kind::ScaledSeconds: return Time::GameTime() + 1e-9 >= w.until;
      case Wait::Kind::UnscaledSeconds: return Time::UnscaledTime() + 1e-9 >= w.until;
      case Wait::Kind::NextFrame: return true;
      case Wait::Kind::Condition: return w.condition();
      default: return false;
    }
  }

  void Compact() {
    if (!dirty) return;
    std::erase_if(states, [](const Listed& l) { return l.state->done; });
    dirty = false;
  }

  void Pass(bool endOfFrame) {
    size_t n = states.size();
    for (size_t i = 0; i < n; ++i) {
      // Not due: Ready would say no to this wait on game time.
      if (states[i].due > Time::GameTime() + 1e-9) continue;
      CoroutineState& s = *states[i].state;
      if (s.done) continue;
      bool ready = false;
      if (s.wait.kind == Wait::Kind::Condition && !endOfFrame) {
        // The condition is the sequence's own code: only while its owner lives.
        if (!OwnerOk(s)) {
          Finish(s);
          continue;
        }
        detail::RunningScope scope(s.hasOwner ? s.owner.Get() : nullptr);
        if (!CallHook(s.owner.Get(), "a timed sequence's condition", [&] { ready = Ready(s, endOfFrame); })) {
          Finish(s);
          continue;
        }
      } else {
        ready = Ready(s, endOfFrame);  // plain reads: waiting costs no owner look-up
      }
      if (!ready) {
        if (endOfFrame && s.wait.kind == Wait::Kind::EndOfFrame) g_endOfFrameWaits = true;
        continue;
      }
      // The condition may have stopped the sequence or destroyed its owner.
      if (s.done || !OwnerOk(s)) {
        if (!s.done) Finish(s);
        continue;
      }
      RunListed(i);
    }
    Compact();
  }
};

CoroutineScheduler::CoroutineScheduler() : impl_(new Impl) {}
CoroutineScheduler::~CoroutineScheduler() {
  Clear();
  delete impl_;
}

Coroutine CoroutineScheduler::Start(Task task, Component* owner) {
  if (!task.Valid()) return {};
  auto state = std::make_unique<CoroutineState>();
  CoroutineState& s = *state;
  s.id = ++impl_->nextId;
  s.hasOwner = owner != nullptr;
  s.owner = owner;
  s.ownerKey = owner;
  s.root = std::move(task);
  s.root.handle().promise().state = &s;
  s.leaf = s.root.handle();
  impl_->byId[s.id] = &s;
  if (owner) {
    impl_->Index(s);
    owner->ownedSequences_ = true;
  }
  impl_->states.push_back({std::move(state)});
  Coroutine handle{s.id};
  impl_->RunListed(impl_->states.size() - 1);
  return handle;
}

void CoroutineScheduler::Stop(Coroutine c) {
  auto it = impl_->byId.find(c.id);
  if (it != impl_->byId.end()) impl_->Finish(*it->second);
}

void CoroutineScheduler::StopAll(const Component* owner) {
  if (!owner || !owner->ownedSequences_) return;
  auto it = impl_->byOwner.find(owner);
  if (it == impl_->byOwner.end()) return;
  // Finish takes each one out of the index (a running one stays until it yields).
  std::vector<CoroutineState*> mine = std::move(it->second);
  impl_->byOwner.erase(it);
  for (CoroutineState* s : mine) {
    s->indexed = false;
    if (!s->done) impl_->Finish(*s);
  }
  // A running one that stopped itself stays listed until it yields.
  for (CoroutineState* s : mine)
    if (!s->done) impl_->Index(*s);
}

bool CoroutineScheduler::IsRunning(Coroutine c) const {
  auto it = impl_->byId.find(c.id);
  return it != impl_->byId.end() && !it->second->stopped;
}

size_t CoroutineScheduler::Count() const { return impl_->byId.size(); }

void CoroutineScheduler::ResumeFrame() { impl_->Pass(false); }

void CoroutineScheduler::ResumeEndOfFrame() {
  if (!g_endOfFrameWaits) return;
  g_endOfFrameWaits = false;  // set again by every sequence still waiting
  g_inEndOfFrame = true;
  impl_->Pass(true);
  g_inEndOfFrame = false;
}

void CoroutineScheduler::Clear() {
  for (auto& l : impl_->states) {
    l.state->running = false;
    if (!l.state->done) impl_->Finish(*l.state);
  }
  impl_->states.clear();
  impl_->byId.clear();
  impl_->byOwner.clear();
}

}  // namespace engine
