// Typed static event bus: synchronous delivery; listeners added or removed during a post take
// effect after that post.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Guarded.h"

namespace engine {

template <class E>
class EventBus {
 public:
  using Handler = std::function<void(const E&)>;

  // Returns a token for Unsubscribe. An owner key lets a listener drop all its handlers at once.
  static uint64_t Subscribe(Handler handler, const void* owner = nullptr) {
    return State().entries.Add(Entry{owner, std::move(handler)});
  }
  static void Unsubscribe(uint64_t token) {
    auto& s = State();
    if (s.posting) s.leaving.push_back(token);
    else s.entries.Remove(token);
  }
  static void UnsubscribeOwner(const void* owner) {
    if (!owner) return;
    auto& s = State();
    if (s.posting) s.leavingOwners.push_back(owner);
    else s.entries.RemoveIf([owner](const Entry& e) { return e.owner == owner; });
  }
  // A handler may post again (the nested post reaches the same listeners) or throw: the
  // exception goes to the poster, and the post still ends properly.
  static void Post(const E& event) {
    auto& s = State();
    PostGuard guard(s);
    s.entries.ForEach([&](Entry& e) { e.handler(event); });
  }
  static size_t ListenerCount() {
    auto& s = State();
    size_t n = 0;
    s.entries.Visit([&](const Entry& e) { n += !s.Leaving(e); });
    return n;
  }
  static void Clear() {
    auto& s = State();
    if (s.posting) s.clearing = true;
    else s.entries.Clear();
  }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  struct Storage {
    GuardedList<Entry> entries;
    // Removals asked for during a post, applied when the outermost post ends.
    std::vector<uint64_t> leaving;
    std::vector<const void*> leavingOwners;
    bool clearing = false;
    int posting = 0;  // depth of nested posts
    bool Leaving(const Entry& e) const {
      if (clearing) return true;
      for (const void* o : leavingOwners)
        if (e.owner == o) return true;
      return false;
    }
  };
  struct PostGuard {
    Storage& s;
    explicit PostGuard(Storage& st) : s(st) { ++s.posting; }
    ~PostGuard() {
      if (--s.posting > 0) return;
      for (uint64_t id : s.leaving) s.entries.Remove(id);
      for (const void* o : s.leavingOwners) s.entries.RemoveIf([o](const Entry& e) { return e.owner == o; });
      if (s.clearing) s.entries.Clear();
      s.leaving.clear();
      s.leavingOwners.clear();
      s.clearing = false;
    }
  };
  static Storage& State() {
    static Storage s;
    return s;
  }
};

}  // namespace engine
