// Base of every behaviour attached to a GameObject, with the lifecycle hooks the engine calls,
// timed sequences and delayed calls by method name.
//
// Hook order: Awake when created (or first activated), OnEnable, Start before the first Update
// (only while active and enabled), Update every frame, LateUpdate after tweens, OnDisable, and
// OnDestroy when destroyed. Hooks are public virtuals; an exception thrown by one is logged and
// the frame goes on.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Running.h"

namespace engine {

class GameObject;
class Transform;
class Engine;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Components come from size-class blocks (see ComponentPool.cpp); over-aligned ones from
  // the heap.
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
  static void* operator new(size_t size, std::align_val_t align);
  static void operator delete(void* p, size_t size, std::align_val_t align);

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Registered type name (for templates and logs); "" for unregistered components.
  std::string_view TypeName() const;

  GameObject* gameObject() const { return go_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, on an object active in its hierarchy, and not destroyed.
  bool isActiveAndEnabled() const;
  // Out of the per-frame Update and LateUpdate walks while asleep; nothing else changes
  // (enabled(), coroutines, delayed calls). For a component with nothing to do each frame until
  // an event it hears of wakes it.
  void SetUpdatesAsleep(bool asleep);
  bool updatesAsleep() const { return asleep_; }

  // Timed sequences owned by this component. Starting one on an inactive object does nothing
  // and logs; they stop when the object is deactivated or the component destroyed.
  Coroutine StartCoroutine(Task task);
  void StopCoroutine(Coroutine c);
  void StopAllCoroutines();

  // Delayed calls of registered methods, in scaled game time. A delay of 0 or less runs in
  // the next frame. Calls due at the same time run in the order they were scheduled. They keep
  // running while the component is disabled or its object inactive, and die with it.
  void Invoke(std::string_view method, float delay);
  void InvokeRepeating(std::string_view method, float delay, float repeatRate);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;
  bool IsInvoking() const;

  // Components found from this one's object.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  // Makes a method callable by name through Invoke.
  void RegisterMethod(std::string name, std::function<void()> fn);
  template <class T>
  void RegisterMethod(std::string name, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    RegisterMethod(std::move(name), [self, method] { (self->*method)(); });
  }

 private:
  friend class GameObject;
  friend class Engine;
  friend class ComponentRegistry;
  friend class Invoker;
  friend class TemplateBuilder;

  // Runs a registered method; logs when the name is unknown.
  void RunNamedMethod(std::string_view name);

  // Kept small and flags first (they share the bytes after Object's fields): the frame walk
  // reads thousands of components, and the fewer cache lines they span the faster it goes.
  // The three the frame walk tests come first, in one byte.
  bool enabled_ : 1 = true;
  bool started_ : 1 = false;
  // A copy of the object's activeInHierarchy, kept by the object: the frame walk reads only
  // the component.
  bool objectActive_ : 1 = true;
  bool awoken_ : 1 = false;
  bool startQueued_ : 1 = false;
  bool enabledCalled_ : 1 = false;  // OnEnable ran and OnDisable has not
  bool destroyCalled_ : 1 = false;  // OnDestroy ran (it runs once, whoever destroys what)
  bool dying_ : 1 = false;
  bool hasUpdate_ : 1 = true;
  bool hasLateUpdate_ : 1 = true;  // its place in the LateUpdate list is kept by the engine
  bool hasMethods_ : 1 = false;    // methods callable by name, kept aside (RegisterMethod)
  bool asleep_ : 1 = false;        // SetUpdatesAsleep
  GameObject* go_ = nullptr;
  // Last: a subclass's first fields go in the padding after it, so that a small component
  // takes 32 bytes.
  uint32_t updateIndex_ = UINT32_MAX;
};

// Whether T replaces the base's per-frame hooks (an inaccessible hook counts as replaced).
template <class T>
constexpr bool OverridesUpdate() {
  if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
  else return true;
}
template <class T>
constexpr bool OverridesLateUpdate() {
  if constexpr (requires { &T::LateUpdate; })
    return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
  else return true;
}

namespace detail {
// The list walk for components of type T: T is the object's own type (AddComponent made it), so
// its hook is called directly, without the virtual look-up, and inlined where it is visible. A
// hook that throws is logged and the walk goes on.
template <class T, bool Late>
void WalkUpdates(std::vector<UpdateEntry>& list, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    uintptr_t word = list[i].word;
    if (word & kUpdateSkip) continue;
    auto* c = reinterpret_cast<Component*>(word);
    // Scopes a hook opens nest inside and restore it.
    g_running = c;
    T* t = static_cast<T*>(c);
    try {
      if constexpr (Late) {
        if constexpr (requires(T* p) { p->T::LateUpdate(); }) t->T::LateUpdate();
        else c->LateUpdate();  // a hook T hides: called through the base
      } else {
        if constexpr (requires(T* p) { p->T::Update(); }) t->T::Update();
        else c->Update();
      }
    } catch (...) {
      LogHookException(c, Late ? "LateUpdate" : "Update");
    }
  }
}
}  // namespace detail

}  // namespace engine
