/*
 * Runs delayed calls in order of due time, then of scheduling. Schedule and ScheduleCallback both
 * go through Add, which stores the entry in entries_ and, if it has an owner, files its iterator
 * in byOwner_. Cancelling and pending checks walk only that owner's list, while RunDue takes
 * entries from the front of the map. The two containers must change together: an iterator left in
 * byOwner_ after its entry is erased would dangle.
 */
#include "engine/core/Invoker.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Running.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {

void Invoker::Add(double due, Entry entry) {
  // Read before the std::move below empties the entry.
  const Object* owner = entry.hasOwner ? entry.ownerKey : nullptr;
  if (Object* o = entry.owner.Get()) o->ownedCalls_ = true;
  auto at = entries_.emplace(Key{due, ++seq_}, std::move(entry)).first;
  if (owner) byOwner_[owner].push_back(at);
}

// Call this before erasing the entry from entries_, because it compares live iterators. The order
// of an owner's list carries no meaning, so the gap is filled with the last element.
void Invoker::Unindex(const Object* owner, Entries::iterator entry) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  auto& keys = it->second;
  auto at = std::find(keys.begin(), keys.end(), entry);
  if (at != keys.end()) {
    *at = keys.back();
    keys.pop_back();
  }
  if (keys.empty()) byOwner_.erase(it);
}

void Invoker::Schedule(Component* owner, std::string_view method, float delay, float repeatRate) {
  double due = Time::GameTime() + Time::Delay(delay);
  Add(due, Entry{Ref<Object>(owner), owner, true, std::string(method), {}, repeatRate, Time::FrameCount()});
}

void Invoker::ScheduleCallback(Object* owner, float delay, std::function<void()> fn) {
  double due = Time::GameTime() + Time::Delay(delay);
  // hasOwner tells a callback that never had an owner, which still runs, from one whose owner was
  // destroyed, which is dropped; the Ref is empty in both cases.
  Add(due, Entry{Ref<Object>(owner), owner, owner != nullptr, {}, std::move(fn), -1, Time::FrameCount()});
}

template <class Pred>
void Invoker::EraseOwned(const Object* owner, Pred&& pred) {
  if (!owner || !owner->ownedCalls_) return;
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  auto& keys = it->second;
  for (size_t i = 0; i < keys.size();) {
    auto e = keys[i];
    if (pred(e->second)) {
      entries_.erase(e);
      keys[i] = keys.back();
      keys.pop_back();
    } else {
      ++i;
    }
  }
  if (keys.empty()) byOwner_.erase(it);
}

template <class Pred>
bool Invoker::AnyOwned(const Object* owner, Pred&& pred) const {
  if (!owner || !owner->ownedCalls_) return false;
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return false;
  // Entries of a destroyed owner can stay listed until they come due, so the Ref is checked as
  // well as the address.
  for (auto e : it->second)
    if (e->second.owner.Get() && pred(e->second)) return true;
  return false;
}

void Invoker::Cancel(const Component* owner, std::string_view method) {
  // Callbacks have an empty method, so an empty name cancels none of them.
  EraseOwned(owner, [&](const Entry& e) { return !e.method.empty() && e.method == method; });
}

void Invoker::CancelAll(const Object* owner) {
  EraseOwned(owner, [](const Entry&) { return true; });
}

bool Invoker::IsPending(const Component* owner, std::string_view method) const {
  return AnyOwned(owner, [&](const Entry& e) { return e.method == method; });
}

bool Invoker::IsPending(const Component* owner) const {
  return AnyOwned(owner, [](const Entry& e) { return !e.method.empty(); });
}

void Invoker::Clear() {
  entries_.clear();
  byOwner_.clear();
}

// Works in two passes, since a running call may add, cancel or clear entries: due keys are copied
// first, then each is looked up again. A repeat counts from its due time, not from now, so it
// doesn't drift: due at 1.0 with rate 0.5 and run at 1.02, it is next due at 1.5.
void Invoker::RunDue() {
  double now = Time::GameTime() + 1e-9;
  uint64_t frame = Time::FrameCount();
  std::vector<Key> ready;
  for (auto& [k, e] : entries_) {
    if (k.first > now) break;
    if (e.frame < frame) ready.push_back(k);
  }
  for (const Key& k : ready) {
    auto it = entries_.find(k);
    if (it == entries_.end()) continue;  // cancelled by an earlier call
    if (it->second.hasOwner) Unindex(it->second.ownerKey, it);
    // Moved out so that the function being run outlives its map entry, even if it calls Clear.
    Entry e = std::move(it->second);
    entries_.erase(it);
    Object* owner = e.owner.Get();
    if (e.hasOwner && !owner) continue;
    // A callback's owner may be an Object that is no Component, or null, and then c is null. Named
    // calls come only from Schedule, which takes a Component, so the static cast holds.
    auto* c = e.fn ? dynamic_cast<Component*>(owner) : static_cast<Component*>(owner);
    // A repeating call is scheduled again before it runs, so neither a throw nor a
    // CancelInvoke from inside it is lost.
    if (!e.fn && e.repeatRate > 0)
      Add(k.first + e.repeatRate, Entry{e.owner, e.ownerKey, true, e.method, {}, e.repeatRate, frame});
    detail::RunningScope scope(c);
    if (e.fn) CallHook(c, "a delayed call", e.fn);
    else CallHook(c, e.method, [&] { c->RunNamedMethod(e.method); });
  }
}

}  // namespace engine
