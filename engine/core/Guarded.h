// The two rules for running game code from inside the engine's walks, each written once:
//
// - GuardedList: a list that the code it calls may change (listeners, handlers, systems). A
//   walk visits the entries that were there when it began; one removed meanwhile is not called
//   any more; one added meanwhile waits until every walk of the list has ended. Entries are
//   never erased while a walk is open: removal marks them, and the list is compacted when the
//   outermost walk ends. Walks may nest (a handler that fires the list again).
// - CallHook: every call into game code (a hook, a listener, a handler, a callback) goes through
//   it. Anything thrown, of any type, is logged with the object, the component and the hook, and
//   the caller goes on.
//
//   GuardedList<Handler> handlers;
//   handlers.Add(fn);
//   handlers.ForEach([&](Handler& h) { CallHook(owner, "onClick", [&] { h(); }); });
//
// Object trees (children, scene roots) follow the same rule with their own lists: a destroyed
// object keeps its entry until the end of the frame, and walks that call hooks go over a
// snapshot of the live entries (GameObject::ForEachChild).
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;

namespace detail {
// Inside a catch block: logs what `component`'s `hook` threw, naming the hook, the component's
// type and its object (or only the hook when there is no component).
[[gnu::cold, gnu::noinline]] void LogHookException(const Component* component, std::string_view hook);
}  // namespace detail

// Calls fn(); returns false when it threw (and the throw was logged). `component` is a
// component pointer, or a function that finds it, called only when something was thrown.
template <class Who, class F>
bool CallHook(Who&& component, std::string_view hook, F&& fn) noexcept {
  try {
    fn();
    return true;
  } catch (...) {
    if constexpr (std::is_invocable_v<Who>) detail::LogHookException(component(), hook);
    else detail::LogHookException(component, hook);
    return false;
  }
}

template <class T>
class GuardedList {
 public:
  // Returns the entry's id (never 0).
  uint64_t Add(T value) {
    entries_.push_back(Entry{++nextId_, std::move(value), false, walking_ > 0});
    if (walking_ > 0) fresh_ = true;
    return nextId_;
  }
  // Marks every entry for which pred(value) holds; returns how many.
  template <class Pred>
  size_t RemoveIf(Pred&& pred) {
    size_t n = 0;
    for (Entry& e : entries_)
      if (!e.removed && pred(e.value)) {
        e.removed = true;
        ++n;
      }
    if (n) Compact();
    return n;
  }
  bool Remove(uint64_t id) {
    for (Entry& e : entries_)
      if (e.id == id && !e.removed) {
        e.removed = true;
        Compact();
        return true;
      }
    return false;
  }
  void Clear() {
    for (Entry& e : entries_) e.removed = true;
    Compact();
  }

  // fn(T&) for every live entry that was there when the walk began. The reference stays valid
  // while fn runs (entries never move during a walk).
  template <class F>
  void ForEach(F&& fn) {
    Walk walk(*this);
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = entries_[i];
      if (!e.removed && !e.fresh) fn(e.value);
    }
  }
  // The same in the order `less` gives the values (stable): what ForEach visits, sorted.
  template <class Less, class F>
  void ForEachOrdered(Less&& less, F&& fn) {
    Walk walk(*this);
    std::vector<Entry*> order;
    for (Entry& e : entries_)
      if (!e.removed && !e.fresh) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [&](const Entry* a, const Entry* b) { return less(a->value, b->value); });
    for (Entry* e : order)
      if (!e->removed) fn(e->value);
  }
  // fn(T&) for every live entry, with no call into game code (a plain read).
  template <class F>
  void Visit(F&& fn) const {
    for (const Entry& e : entries_)
      if (!e.removed) fn(e.value);
  }

  size_t Count() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += !e.removed;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  bool Walking() const { return walking_ > 0; }

 private:
  struct Entry {
    uint64_t id;
    T value;
    bool removed;
    bool fresh;  // added during a walk: skipped until every walk has ended
  };
  // A deque: entries added during a walk never move the ones a caller holds.
  std::deque<Entry> entries_;
  uint64_t nextId_ = 0;
  int walking_ = 0;
  bool fresh_ = false;

  struct Walk {
    GuardedList& list;
    explicit Walk(GuardedList& l) : list(l) { ++list.walking_; }
    ~Walk() {
      if (--list.walking_ == 0) list.Compact();
    }
  };
  void Compact() {
    if (walking_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    if (fresh_)
      for (Entry& e : entries_) e.fresh = false;
    fresh_ = false;
  }
};

}  // namespace engine
