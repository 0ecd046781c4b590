// A multicast callback list: handlers run in the order added; Add returns an id for Remove.
// Handlers added while it fires run from the next call on; a handler removed while it fires is
// not called again, even later in the same call.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  uint64_t Add(Handler h) {
    items_.push_back({++nextId_, std::move(h), false});
    return nextId_;
  }
  // False when no handler has that id.
  bool Remove(uint64_t id) {
    for (auto& it : items_)
      if (it.id == id && !it.removed) {
        it.removed = true;
        if (firing_ == 0) Compact();
        return true;
      }
    return false;
  }
  void Clear() {
    for (auto& it : items_) it.removed = true;
    if (firing_ == 0) items_.clear();
  }
  bool empty() const {
    for (auto& it : items_)
      if (!it.removed) return false;
    return true;
  }

  void Invoke(Args... args) {
    ++firing_;
    size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
      if (items_[i].removed || !items_[i].fn) continue;
      Handler h = items_[i].fn;  // the list may grow while it runs
      h(args...);
    }
    if (--firing_ == 0) Compact();
  }
  void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

 private:
  struct Item {
    uint64_t id;
    Handler fn;
    bool removed;
  };
  void Compact() {
    std::erase_if(items_, [](const Item& it) { return it.removed; });
  }
  std::vector<Item> items_;
  uint64_t nextId_ = 0;
  int firing_ = 0;
};

}  // namespace engine
