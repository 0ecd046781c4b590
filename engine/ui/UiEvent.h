// A list of listeners a widget calls (a button's onClick, a slider's onValueChanged).
// Listeners run in the order added; one removed while the event runs does not run after that,
// one added while it runs waits for the next Invoke. A listener added with an owner is skipped once the owner is destroyed
// and can be removed by owner, so a listener never runs on a dead component.
//
//   auto id = button->onClick.AddListener([this] { Close(); });
//   button->onClick.RemoveListener(id);
//   button->onClick.AddListener(this, [this] { Close(); });   // owned by this component
//   button->onClick.RemoveListeners(this);
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Log.h"

namespace engine {

using ListenerId = uint64_t;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  ListenerId AddListener(Listener fn) { return Add(nullptr, std::move(fn)); }
  ListenerId AddListener(Object* owner, Listener fn) { return Add(owner, std::move(fn)); }
  void RemoveListener(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id) e.removed = true;
    Compact();
  }
  void RemoveListeners(const Object* owner) {
    for (auto& e : entries_)
      if (e.hasOwner && e.owner.Get() == owner) e.removed = true;
    Compact();
  }
  void RemoveAllListeners() {
    for (auto& e : entries_) e.removed = true;
    Compact();
  }
  // Live listeners (owners alive).
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& e : entries_)
      if (!e.removed && (!e.hasOwner || e.owner)) ++n;
    return n;
  }

  // Calls every listener; one that throws is logged and the rest still run.
  void Invoke(Args... args) {
    ++depth_;
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
      if (entries_[i].removed) continue;
      if (entries_[i].hasOwner && !entries_[i].owner) continue;
      Listener fn = entries_[i].fn;  // the entry may move if a listener adds more
      try {
        fn(args...);
      } catch (const std::exception& ex) {
        Log(std::string("Exception in a UI listener: ") + ex.what());
      }
    }
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    ListenerId id;
    bool hasOwner = false;
    Ref<Object> owner;
    Listener fn;
    bool removed = false;
  };
  ListenerId Add(Object* owner, Listener fn) {
    Entry e;
    e.id = ++nextId_;
    e.hasOwner = owner != nullptr;
    e.owner = owner;
    e.fn = std::move(fn);
    entries_.push_back(std::move(e));
    return nextId_;
  }
  void Compact() {
    if (depth_ > 0) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed || (e.hasOwner && !e.owner); });
  }

  std::vector<Entry> entries_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
