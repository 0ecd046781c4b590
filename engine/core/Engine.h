// The frame driver. One Engine exists while the game (or a test) runs; it owns the scenes,
// the timed sequences, the delayed calls and the per-frame lists.
//
// Frame order: time advances; input (systems of the Input phase, such as backend events, then
// the services: HTTP answers);
// Start hooks; Update hooks in creation order; timed sequences resume; due delayed calls run;
// systems of the Tweens phase (tweens, animators); LateUpdate hooks; systems of the Render phase;
// end of frame: sequences waiting for it resume, finished scene loads call back, systems of the
// EndOfFrame phase (layout), then destroyed objects are freed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Invoker.h"
#include "engine/core/Running.h"
#include "engine/core/Service.h"

namespace engine {

class Component;
class GameObject;
class Object;
class Scene;

enum class Phase { Input, Tweens, Render, EndOfFrame };

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists() { return current_ != nullptr; }
  // The running Engine, or nullptr.
  static Engine* Current() { return current_; }

  // The running Engine's service of type T (see Service.h), or nullptr without an Engine.
  template <class T>
  static T* FindService() {
    return current_ ? static_cast<T*>(current_->services_.At(detail::ServiceSlot<T>())) : nullptr;
  }
  // The same; throws std::logic_error without an Engine (or while T is not running).
  template <class T>
  static T& GetService() {
    if (T* s = FindService<T>()) return *s;
    NoService();
  }

  // Runs one frame of `unscaledSeconds` (the headless backend uses 1/60).
  void Step(double unscaledSeconds = 1.0 / 60.0);
  void StepFrames(int frames, double unscaledSeconds = 1.0 / 60.0);

  // A system runs once a frame in its phase, in the order added.
  uint64_t AddSystem(Phase phase, std::function<void()> fn);
  void RemoveSystem(uint64_t id);

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  CoroutineScheduler& Coroutines() { return coroutines_; }
  Invoker& Invokes() { return invoker_; }
  size_t UpdateCount() const;

  // An entry of the per-frame lists: the component's address, with kSkip set while it is not
  // to be called (not started, disabled, inactive) or gone. The walk reads only the list.
  using UpdateEntry = detail::UpdateEntry;
  static constexpr uintptr_t kSkip = detail::kUpdateSkip;
  // Internal: lifecycle bookkeeping used by GameObject, Component and templates. The walks
  // call the hooks of c's own type (null for a hook it does not have).
  void RegisterComponent(Component* c, detail::UpdateWalk update, detail::UpdateWalk lateUpdate);
  // Internal: after a component's started, enabled or active flag changed.
  void RefreshUpdating(Component* c);
  void QueueStart(Component* c);
  void Bury(std::unique_ptr<GameObject> obj);
  void Bury(std::unique_ptr<Component> c);
  // Moves the destroyed objects of a children or roots list to the graveyard, keeping the order.
  void BuryDead(std::vector<std::unique_ptr<GameObject>>& list);
  // Runs Awake then OnEnable for a freshly built subtree, depth first, parents first.
  void Activate(GameObject* root);
  void DestroyNow(Object* obj);
  void DestroyLater(Object* obj, float seconds);
  // Calls a hook and logs what it throws.
  static void SafeCall(Component* c, void (Component::*hook)(), const char* hookName);

 private:
  void RunStarts();
  // A stretch of a per-frame list whose components share one walk; the runs of a list cover it
  // in order.
  struct UpdateRun {
    uint32_t begin, end;
    detail::UpdateWalk walk;
  };
  template <bool Late>
  void RunUpdates(std::vector<UpdateEntry>& list, const std::vector<UpdateRun>& runs);
  void RunSystems(Phase phase);
  void RunPhase(Phase phase);
  void FreeGraveyard();
  [[noreturn]] static void NoService();

  struct System {
    Phase phase;
    std::function<void()> fn;
  };
  GuardedList<System> systems_;
  std::vector<GameObject*> compactComponents_;  // objects with dead components to drop
  // Objects and scenes whose lists hold destroyed objects, dropped at the end of the frame.
  std::vector<GameObject*> compactChildren_;
  std::vector<Scene*> compactRoots_;
  void NoteDeadEntry(GameObject* g);
  std::vector<UpdateEntry> updates_, lateUpdates_;
  std::vector<UpdateRun> updateRuns_, lateRuns_;
  // Where each component with a LateUpdate sits in lateUpdates_ (few have one: kept out of them).
  std::unordered_map<const Component*, uint32_t> lateSlots_;
  uint32_t LateSlot(const Component* c) const;
  void Unlist(Component* c);
  std::vector<Component*> starts_;
  bool updatesDirty_ = false;
  std::vector<std::unique_ptr<GameObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  CoroutineScheduler coroutines_;
  Invoker invoker_;
  detail::ServiceSet services_;  // made last, destroyed first
  static inline Engine* current_ = nullptr;
  bool quitRequested_ = false;
};

// Destroys an object or component: it and everything below it read as absent at once (handles
// empty, lookups skip it, no more updates; OnDisable and OnDestroy run now); memory is freed at
// the end of the frame. A second destroy does nothing.
void Destroy(Object* obj);
// The same after `seconds` of scaled game time, unless destroyed before.
void Destroy(Object* obj, float seconds);
template <class T>
void Destroy(const Ref<T>& ref) {
  if (T* t = ref.Get()) Destroy(static_cast<Object*>(t));
}

}  // namespace engine
