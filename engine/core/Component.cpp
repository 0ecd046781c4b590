/*
 * Keeps a component's enabled and asleep flags, its named methods, and its link to the engine that
 * runs them. A flag change is stored first, then passed to the current engine if there is one, and
 * only then may hooks run. Coroutines and delayed calls are held by the engine with this component
 * as their owner. Named methods live in a side table keyed by the component's address, with
 * hasMethods_ telling whether an entry exists.
 */
#include "engine/core/Component.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/core/SceneSerial.h"

namespace engine {

namespace {
using MethodList = std::vector<std::pair<std::string, std::function<void()>>>;
// The methods of the few components that register any, out of the component itself. Never
// destroyed: components freed during static destruction still find it.
std::unordered_map<const Component*, MethodList>& MethodTable() {
  static auto* table = new std::unordered_map<const Component*, MethodList>;
  return *table;
}
}  // namespace

Component::~Component() {
  // The entry must go with the component: pooled memory is reused, and a later component at this
  // address would find the old methods.
  if (hasMethods_) MethodTable().erase(this);
}

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }

// The reference is to the object's own string, or to a shared empty one when there is no object.
const std::string& Component::name() const {
  static const std::string none;
  return go_ ? go_->name : none;
}

bool Component::isActiveAndEnabled() const { return IsAlive() && enabled_ && go_ && go_->activeInHierarchy(); }

void Component::SetUpdatesAsleep(bool asleep) {
  if (asleep_ == asleep) return;
  asleep_ = asleep;
  if (Engine* e = Engine::Current()) e->RefreshUpdating(this);
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value || !IsAlive()) return;
  enabled_ = value;
  detail::SceneChanged();
  if (Engine* e = Engine::Current()) e->RefreshUpdating(this);
  // On an inactive object, or before Awake, only the flag changes and no hook runs here.
  if (!go_ || !go_->activeInHierarchy() || !awoken_) return;
  if (value && !enabledCalled_) {
    // Set before the hook runs, so an OnEnable that calls SetEnabled(false) gets its matching
    // OnDisable at once.
    enabledCalled_ = true;
    Engine::SafeCall(this, &Component::OnEnable, "OnEnable");
    Engine::Get().QueueStart(this);
  } else if (!value && enabledCalled_) {
    enabledCalled_ = false;
    Engine::SafeCall(this, &Component::OnDisable, "OnDisable");
  }
}

// Being disabled does not prevent a start; only an inactive or missing object or a destroyed
// component does, and the caller then gets an empty Coroutine.
Coroutine Component::StartCoroutine(Task task) {
  if (!go_ || !go_->activeInHierarchy() || !IsAlive()) {
    Log("Coroutine couldn't be started because the game object '" + name() + "' is inactive");
    return {};
  }
  return Engine::Get().Coroutines().Start(std::move(task), this);
}

void Component::StopCoroutine(Coroutine c) { Engine::Get().Coroutines().Stop(c); }
void Component::StopAllCoroutines() { Engine::Get().Coroutines().StopAll(this); }

void Component::RegisterMethod(std::string name, std::function<void()> fn) {
  MethodList& methods = MethodTable()[this];
  hasMethods_ = true;
  // Names stay unique: registering "Hit" twice leaves one entry, holding the second function.
  for (auto& m : methods)
    if (m.first == name) {
      m.second = std::move(fn);
      return;
    }
  methods.emplace_back(std::move(name), std::move(fn));
}

void Component::RunNamedMethod(std::string_view name) {
  if (hasMethods_)
    for (auto& m : MethodTable()[this])
      if (m.first == name) {
        // A copy: the method may register methods, which can move the list.
        std::function<void()> fn = m.second;
        fn();
        // The loop must end here, since a list grown by the call leaves its iterators dangling.
        return;
      }
  Log("Trying to invoke method " + std::string(TypeName()) + "." + std::string(name) + " couldn't be called.");
}

// The name is not checked here; RunNamedMethod looks it up and logs an unknown one.
void Component::Invoke(std::string_view method, float delay) {
  if (!IsAlive()) return;
  Engine::Get().Invokes().Schedule(this, method, delay);
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
  if (!IsAlive()) return;
  Engine::Get().Invokes().Schedule(this, method, delay, repeatRate);
}

void Component::CancelInvoke(std::string_view method) { Engine::Get().Invokes().Cancel(this, method); }
void Component::CancelInvoke() {
  // Only named calls; Destroy(obj, t) timers stay.
  auto& inv = Engine::Get().Invokes();
  if (hasMethods_)
    for (auto& m : MethodTable()[this]) inv.Cancel(this, m.first);
}
bool Component::IsInvoking(std::string_view method) const { return Engine::Get().Invokes().IsPending(this, method); }
bool Component::IsInvoking() const { return Engine::Get().Invokes().IsPending(this); }

}  // namespace engine
