// A list of listeners a widget calls (a button's onClick, a slider's onValueChanged).
// Listeners run in the order added; one removed while the event runs does not run after that,
// one added while it runs waits for the next Invoke. A listener added with an owner is skipped once the owner is destroyed
// and can be removed by owner, so a listener never runs on a dead component. A listener that
// throws anything is logged with the widget, its object and the event, and the rest still run.
//
//   auto id = button->onClick.AddListener([this] { Close(); });
//   button->onClick.RemoveListener(id);
//   button->onClick.AddListener(this, [this] { Close(); });   // owned by this component
//   button->onClick.RemoveListeners(this);
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Guarded.h"
#include "engine/core/Object.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // `widget` and `name` say whose event it is in the log (a widget declares
  // `UiEvent<> onClick{this, "onClick"};`).
  UiEvent(const Component* widget, const char* name) : widget_(widget), name_(name) {}

  ListenerId AddListener(Listener fn) { return Add(nullptr, std::move(fn)); }
  ListenerId AddListener(Object* owner, Listener fn) { return Add(owner, std::move(fn)); }
  void RemoveListener(ListenerId id) { entries_.Remove(id); }
  void RemoveListeners(const Object* owner) {
    entries_.RemoveIf([owner](const Entry& e) { return e.hasOwner && e.owner.Get() == owner; });
  }
  void RemoveAllListeners() { entries_.Clear(); }
  // Live listeners (owners alive).
  size_t ListenerCount() const {
    size_t n = 0;
    entries_.Visit([&](const Entry& e) { n += !e.hasOwner || e.owner; });
    return n;
  }

  void Invoke(Args... args) {
    entries_.ForEach([&](Entry& e) {
      if (e.hasOwner && !e.owner) return;
      CallHook(widget_, name_, [&] { e.fn(args...); });
    });
    entries_.RemoveIf([](const Entry& e) { return e.hasOwner && !e.owner; });
  }

 private:
  struct Entry {
    bool hasOwner = false;
    Ref<Object> owner;
    Listener fn;
  };
  ListenerId Add(Object* owner, Listener fn) {
    Entry e;
    e.hasOwner = owner != nullptr;
    e.owner = owner;
    e.fn = std::move(fn);
    return entries_.Add(std::move(e));
  }

  GuardedList<Entry> entries_;
  const Component* widget_ = nullptr;
  const char* name_ = "a UI listener";
};

}  // namespace engine
