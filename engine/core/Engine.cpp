#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Running.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "engine/core/SceneSerial.h"

namespace engine {

namespace {
void CollectSubtree(GameObject* g, std::vector<GameObject*>& out) {
  out.push_back(g);
  for (auto& ch : g->children())
    if (ch->IsAlive()) CollectSubtree(ch.get(), out);
}
}  // namespace

namespace detail {
std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}
}  // namespace detail

Engine::Engine() {
  if (current_) throw std::logic_error("only one Engine may exist at a time");
  current_ = this;
  Time::Reset();
  try {
    detail::MakeServices(services_);
  } catch (...) {
    services_.Clear();
    current_ = nullptr;
    throw;
  }
}

Engine::~Engine() {
  SceneManager::Reset();
  coroutines_.Clear();
  invoker_.Clear();
  FreeGraveyard();
  services_.Clear();  // in the reverse order of creation
  current_ = nullptr;
}

Engine& Engine::Get() {
  if (!current_) throw std::logic_error("no Engine is running");
  return *current_;
}

void Engine::NoService() {
  throw std::logic_error(current_ ? "the Engine's service is not running" : "no Engine is running");
}

uint64_t Engine::AddSystem(Phase phase, std::function<void()> fn) {
  return systems_.Add(System{phase, std::move(fn)});
}

// A system removed while it runs stays in memory until the walk ends.
void Engine::RemoveSystem(uint64_t id) { systems_.Remove(id); }

size_t Engine::UpdateCount() const {
  return static_cast<size_t>(
      std::count_if(updates_.begin(), updates_.end(), [](const UpdateEntry& e) { return e.word & ~kSkip; }));
}

// Kept out of line: the frame walk inlines only the happy path.
void detail::LogHookException(const Component* c, std::string_view hook) {
  std::string what = detail::DescribeCurrentException();
  if (!c) {
    Log("Exception in " + std::string(hook) + ": " + what);
    return;
  }
  std::string_view type = c->TypeName();
  Log(std::string("Exception in ") + std::string(type.empty() ? "a component" : type) + "." + std::string(hook) +
      " on '" + c->name() + "': " + what);
}

void Engine::SafeCall(Component* c, void (Component::*hook)(), const char* hookName) {
  detail::RunningScope scope(c);
  CallHook(c, hookName, [&] { (c->*hook)(); });
}

namespace {
// Whether the frame walk calls the component's hooks now.
bool Updating(const Component* c, bool started, bool enabled, bool active) {
  return c->IsAlive() && started && enabled && active && !c->updatesAsleep();
}
}  // namespace

namespace {
// Appends an entry; it joins the last run when that run has the same walk.
template <class Run>
uint32_t Append(std::vector<Engine::UpdateEntry>& list, std::vector<Run>& runs, uintptr_t word,
                detail::UpdateWalk walk) {
  auto at = static_cast<uint32_t>(list.size());
  list.push_back({word});
  if (!runs.empty() && runs.back().walk == walk && runs.back().end == at) ++runs.back().end;
  else runs.push_back({at, at + 1, walk});
  return at;
}
}  // namespace

void Engine::RegisterComponent(Component* c, detail::UpdateWalk update, detail::UpdateWalk lateUpdate) {
  c->objectActive_ = c->go_->activeInHierarchy_;
  uintptr_t word = reinterpret_cast<uintptr_t>(c);
  if (!Updating(c, c->started_, c->enabled_, c->objectActive_)) word |= kSkip;
  if (c->hasUpdate_ && update) c->updateIndex_ = Append(updates_, updateRuns_, word, update);
  else c->hasUpdate_ = false;
  if (c->hasLateUpdate_ && lateUpdate) lateSlots_[c] = Append(lateUpdates_, lateRuns_, word, lateUpdate);
  else c->hasLateUpdate_ = false;
}

// The list entry of c, or null when it has none.
template <class List>
static auto* EntryOf(List& list, uint32_t index, const Component* c) {
  using Entry = std::remove_reference_t<decltype(list[0])>;
  if (index < list.size() && (list[index].word & ~Engine::kSkip) == reinterpret_cast<uintptr_t>(c))
    return &list[index];
  return static_cast<Entry*>(nullptr);
}

void Engine::RefreshUpdating(Component* c) {
  bool on = Updating(c, c->started_, c->enabled_, c->objectActive_);
  for (auto [list, index] : {std::pair{&updates_, c->updateIndex_}, std::pair{&lateUpdates_, LateSlot(c)}})
    if (UpdateEntry* e = EntryOf(*list, index, c)) e->word = reinterpret_cast<uintptr_t>(c) | (on ? 0 : kSkip);
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  starts_.push_back(c);
}

void Engine::Activate(GameObject* root) {
  std::vector<GameObject*> all;
  CollectSubtree(root, all);
  for (GameObject* g : all) {
    if (!g->activeInHierarchy()) continue;
    for (size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (c->IsAlive() && !c->awoken_) {
        c->awoken_ = true;
        SafeCall(c, &Component::Awake, "Awake");
      }
    }
  }
  for (GameObject* g : all) {
    if (!g->activeInHierarchy()) continue;
    for (size_t i = 0; i < g->components().size(); ++i) {
      Component* c = g->components()[i].get();
      if (c->IsAlive() && c->enabled_ && !c->enabledCalled_ && c->awoken_) {
        c->enabledCalled_ = true;
        SafeCall(c, &Component::OnEnable, "OnEnable");
        QueueStart(c);
      }
    }
  }
}

void Engine::Bury(std::unique_ptr<GameObject> obj) { deadObjects_.push_back(std::move(obj)); }
void Engine::Bury(std::unique_ptr<Component> c) { deadComponents_.push_back(std::move(c)); }

void Engine::BuryDead(std::vector<std::unique_ptr<GameObject>>& list) {
  for (auto& g : list)
    if (!g->IsAlive()) Bury(std::move(g));
  std::erase(list, nullptr);
}

uint32_t Engine::LateSlot(const Component* c) const {
  if (!c->hasLateUpdate_) return UINT32_MAX;
  auto it = lateSlots_.find(c);
  return it == lateSlots_.end() ? UINT32_MAX : it->second;
}

// Off the per-frame lists; the entries go at the end of the frame.
void Engine::Unlist(Component* c) {
  if (UpdateEntry* e = EntryOf(updates_, c->updateIndex_, c)) {
    e->word = kSkip;  // no component
    updatesDirty_ = true;
  }
  c->updateIndex_ = UINT32_MAX;
  if (!c->hasLateUpdate_) return;
  if (UpdateEntry* e = EntryOf(lateUpdates_, LateSlot(c), c)) {
    e->word = kSkip;
    updatesDirty_ = true;
  }
  lateSlots_.erase(c);
}

void Engine::DestroyNow(Object* obj) {
  if (!obj || !obj->IsAlive()) return;

  if (auto* c = dynamic_cast<Component*>(obj)) {
    GameObject* g = c->gameObject();
    if (g && c == g->transform()) {
      Log("Can't destroy the Transform of '" + g->name + "'; destroy the object instead");
      return;
    }
    if (c->dying_) return;
    c->dying_ = true;
    detail::SceneChanged();
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      SafeCall(c, &Component::OnDisable, "OnDisable");
    }
    if (c->awoken_ && !c->destroyCalled_) {
      c->destroyCalled_ = true;
      SafeCall(c, &Component::OnDestroy, "OnDestroy");
    }
    c->MarkDestroyed();
    coroutines_.StopAll(c);
    invoker_.CancelAll(c);
    Unlist(c);
    // The object's component list may be walked right now: the entry goes at the end of the frame.
    if (g) compactComponents_.emplace_back(g);
    return;
  }

  auto* g = dynamic_cast<GameObject*>(obj);
  if (!g || g->dying_) return;
  detail::SceneChanged();
  std::vector<GameObject*> all;
  CollectSubtree(g, all);
  // A component destroyed from its own hooks here is part of this destruction already.
  for (GameObject* o : all) {
    o->dying_ = true;
    for (auto& c : o->components_) c->dying_ = true;
  }
  // Hooks run while the tree still reads as present to itself, parents first.
  for (GameObject* o : all)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->IsAlive() && c->enabledCalled_) {
        c->enabledCalled_ = false;
        SafeCall(c, &Component::OnDisable, "OnDisable");
      }
    }
  // Each hook runs once: a child whose OnDestroy destroys its parent is not called again.
  for (GameObject* o : all)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->IsAlive() && c->awoken_ && !c->destroyCalled_) {
        c->destroyCalled_ = true;
        SafeCall(c, &Component::OnDestroy, "OnDestroy");
      }
    }
  // Hooks may have added children; take the tree again.
  all.clear();
  CollectSubtree(g, all);
  for (GameObject* o : all) {
    o->dying_ = true;
    for (auto& cp : o->components_) {
      Component* c = cp.get();
      c->dying_ = true;
      c->MarkDestroyed();
      coroutines_.StopAll(c);
      invoker_.CancelAll(c);
      Unlist(c);
    }
    invoker_.CancelAll(o);
    o->MarkDestroyed();
  }
  detail::SceneChanged();
  // Its entry in the parent's or scene's list goes at the end of the frame: a walk over that
  // list may be under way, and one erase per object would make tearing many down quadratic.
  NoteDeadEntry(g);
}

void Engine::NoteDeadEntry(GameObject* g) {
  if (GameObject* p = g->parent_) {
    ++p->deadChildren_;
    if (!p->childrenDirty_) {
      p->childrenDirty_ = true;
      compactChildren_.push_back(p);
    }
  } else if (Scene* s = g->scene_) {
    ++s->deadRoots_;
    if (!s->rootsDirty_) {
      s->rootsDirty_ = true;
      compactRoots_.push_back(s);
    }
  }
}

void Engine::DestroyLater(Object* obj, float seconds) {
  if (!obj || !obj->IsAlive()) return;
  Ref<Object> ref(obj);
  invoker_.ScheduleCallback(obj, seconds, [ref] {
    if (Object* o = ref.Get()) Engine::Get().DestroyNow(o);
  });
}

void Destroy(Object* obj) { Engine::Get().DestroyNow(obj); }
void Destroy(Object* obj, float seconds) {
  if (Time::Delay(seconds) == 0) Engine::Get().DestroyNow(obj);  // NaN too, as a negative delay
  else Engine::Get().DestroyLater(obj, seconds);
}

void Engine::RunStarts() {
  std::vector<Component*> batch;
  batch.swap(starts_);
  for (Component* c : batch) {
    if (!c->IsAlive()) continue;
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // queued again on its next OnEnable
    c->started_ = true;
    RefreshUpdating(c);
    SafeCall(c, &Component::Start, "Start");
  }
}

template <bool Late>
void Engine::RunUpdates(std::vector<UpdateEntry>& list, const std::vector<UpdateRun>& runs) {
  size_t n = list.size();  // components added during the pass wait for the next frame
  Component* outer = detail::g_running;
  // Hooks may add components (the list and its runs grow and move) and change or drop entries:
  // each is read afresh, and a dropped one keeps its place until the end of the frame.
  for (size_t r = 0; r < runs.size(); ++r) {
    UpdateRun run = runs[r];
    if (run.begin >= n) break;
    run.walk(list, run.begin, std::min<size_t>(run.end, n));
  }
  detail::g_running = outer;
}

void Engine::RunSystems(Phase phase) {
  systems_.ForEach([phase](System& s) {
    if (s.phase == phase) CallHook(nullptr, "an engine system", s.fn);
  });
}

void Engine::RunPhase(Phase phase) {
  RunSystems(phase);
  for (EngineService* s : services_.Stepping()) CallHook(nullptr, "an engine service", [&] { s->Step(phase); });
}

void Engine::FreeGraveyard() {
  if (updatesDirty_) {
    // Runs shrink with their entries; an emptied run goes, and its neighbours join when they
    // share a walk.
    auto compact = [](std::vector<UpdateEntry>& list, std::vector<UpdateRun>& runs, auto&& place) {
      uint32_t w = 0;
      size_t kept = 0;
      for (size_t k = 0; k < runs.size(); ++k) {
        UpdateRun run = runs[k];
        uint32_t begin = w;
        for (uint32_t r = run.begin; r < run.end; ++r)
          if (auto* c = reinterpret_cast<Component*>(list[r].word & ~kSkip)) {
            list[w] = list[r];
            place(c, w);
            ++w;
          }
        if (w == begin) continue;
        if (kept && runs[kept - 1].walk == run.walk) runs[kept - 1].end = w;
        else runs[kept++] = {begin, w, run.walk};
      }
      list.resize(w);
      runs.resize(kept);
    };
    compact(updates_, updateRuns_, [](Component* c, uint32_t at) { c->updateIndex_ = at; });
    compact(lateUpdates_, lateRuns_, [this](Component* c, uint32_t at) { lateSlots_[c] = at; });
    updatesDirty_ = false;
  }
  std::erase_if(starts_, [](Component* c) { return !c->IsAlive(); });
  // Component lists drop their dead entries; every object listed is still in memory here.
  for (GameObject* g : compactComponents_) {
    auto& comps = g->components_;
    for (auto& c : comps)
      if (!c->IsAlive()) deadComponents_.push_back(std::move(c));
    std::erase(comps, nullptr);
  }
  compactComponents_.clear();
  // Destroyed objects leave their parent's or scene's list; every list named here is still in
  // memory (objects and scene records are freed below).
  for (GameObject* g : compactChildren_) g->DropDeadChildren();
  compactChildren_.clear();
  for (Scene* s : compactRoots_) s->DropDeadRoots();
  compactRoots_.clear();
  SceneManager::FreeUnloaded();
  deadComponents_.clear();
  // Freeing an object frees its subtree; nothing may point into it any more.
  deadObjects_.clear();
}

void Engine::Step(double unscaledSeconds) {
  Time::Advance(unscaledSeconds);
  RunPhase(Phase::Input);
  RunStarts();
  RunUpdates<false>(updates_, updateRuns_);
  coroutines_.ResumeFrame();
  invoker_.RunDue();
  RunPhase(Phase::Tweens);
  RunUpdates<true>(lateUpdates_, lateRuns_);
  RunPhase(Phase::Render);
  coroutines_.ResumeEndOfFrame();
  SceneManager::FinishFrame();
  RunPhase(Phase::EndOfFrame);
  FreeGraveyard();
}

void Engine::StepFrames(int frames, double unscaledSeconds) {
  for (int i = 0; i < frames && !quitRequested_; ++i) Step(unscaledSeconds);
}

}  // namespace engine
