// A multicast callback list: handlers run in the order added; Add returns an id for Remove.
// Handlers added while it fires run from the next call on; a handler removed while it fires is
// not called again, even later in the same call. A signal of a component (made with its owner
// and name) runs each handler as a hook: anything thrown is logged with the component and the
// signal's name, and the rest still run. A plain signal is a call like any other: what a handler
// throws goes to the code that fired it (the list is sound afterwards).
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Guarded.h"

namespace engine {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() = default;
  // `owner` and `name` say whose signal it is in the log.
  Signal(const Component* owner, const char* name) : owner_(owner), name_(name) {}

  // For a signal made before its owner is known.
  void SetOwner(const Component* owner, const char* name) {
    owner_ = owner;
    name_ = name;
  }

  uint64_t Add(Handler h) { return items_.Add(std::move(h)); }
  // False when no handler has that id.
  bool Remove(uint64_t id) { return items_.Remove(id); }
  void Clear() { items_.Clear(); }
  bool empty() const { return items_.Empty(); }

  void Invoke(Args... args) {
    items_.ForEach([&](Handler& h) {
      if (!h) return;
      if (owner_) CallHook(owner_, name_, [&] { h(args...); });
      else h(args...);
    });
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

 private:
  GuardedList<Handler> items_;
  const Component* owner_ = nullptr;
  const char* name_ = "";
};

}  // namespace engine
