// Typed static event bus: synchronous delivery; listeners added or removed during a post take
// effect after that post.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

template <class E>
class EventBus {
 public:
  using Handler = std::function<void(const E&)>;

  // Returns a token for Unsubscribe. An owner key lets a listener drop all its handlers at once.
  static uint64_t Subscribe(Handler handler, const void* owner = nullptr) {
    auto& s = State();
    uint64_t id = ++s.nextId;
    Entry e{id, owner, std::move(handler), false};
    if (s.posting) s.pending.push_back(std::move(e));
    else s.entries.push_back(std::move(e));
    return id;
  }
  static void Unsubscribe(uint64_t token) {
    Remove([token](const Entry& e) { return e.id == token; });
  }
  static void UnsubscribeOwner(const void* owner) {
    if (!owner) return;
    Remove([owner](const Entry& e) { return e.owner == owner; });
  }
  // A handler may post again (the nested post reaches the same listeners) or throw: the
  // exception goes to the poster, and the post still ends properly.
  static void Post(const E& event) {
    auto& s = State();
    PostGuard guard(s);
    // Index loop: entries is not resized while posting (new ones wait in pending). A listener
    // removed during the post is still called in it: removal takes effect after the post.
    for (size_t i = 0; i < s.entries.size(); ++i) s.entries[i].handler(event);
  }
  static size_t ListenerCount() {
    auto& s = State();
    return std::count_if(s.entries.begin(), s.entries.end(), [](const Entry& e) { return !e.removed; }) +
           std::count_if(s.pending.begin(), s.pending.end(), [](const Entry& e) { return !e.removed; });
  }
  static void Clear() {
    auto& s = State();
    if (s.posting) {
      for (auto& e : s.entries) e.removed = true;
      for (auto& e : s.pending) e.removed = true;
    } else {
      s.entries.clear();
      s.pending.clear();
    }
  }

 private:
  struct Entry {
    uint64_t id;
    const void* owner;
    Handler handler;
    bool removed;
  };
  struct Storage {
    std::vector<Entry> entries, pending;
    uint64_t nextId = 0;
    int posting = 0;  // depth of nested posts
  };
  struct PostGuard {
    Storage& s;
    explicit PostGuard(Storage& st) : s(st) { ++s.posting; }
    ~PostGuard() {
      if (--s.posting > 0) return;
      std::erase_if(s.entries, [](const Entry& e) { return e.removed; });
      for (auto& p : s.pending)
        if (!p.removed) s.entries.push_back(std::move(p));
      s.pending.clear();
    }
  };
  static Storage& State() {
    static Storage s;
    return s;
  }
  template <class Pred>
  static void Remove(Pred pred) {
    auto& s = State();
    if (s.posting) {
      for (auto& e : s.entries)
        if (pred(e)) e.removed = true;
      for (auto& e : s.pending)
        if (pred(e)) e.removed = true;
    } else {
      std::erase_if(s.entries, pred);
      std::erase_if(s.pending, pred);
    }
  }
};

}  // namespace engine
