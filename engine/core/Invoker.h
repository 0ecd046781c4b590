// Delayed calls: by method name on a component, or plain callbacks bound to an object's life.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

class Invoker {
 public:
  void Schedule(Component* owner, std::string_view method, float delay, float repeatRate = -1);
  // Runs fn after `delay` scaled seconds unless `owner` (may be null) is destroyed first.
  void ScheduleCallback(Object* owner, float delay, std::function<void()> fn);
  void Cancel(const Component* owner, std::string_view method);
  void CancelAll(const Object* owner);
  bool IsPending(const Component* owner, std::string_view method) const;
  bool IsPending(const Component* owner) const;
  size_t Count() const { return entries_.size(); }
  // Frame phase: runs every call that is due, in (due time, scheduling order).
  void RunDue();
  void Clear();

 private:
  struct Entry {
    Ref<Object> owner;
    const Object* ownerKey;
    bool hasOwner;
    std::string method;  // empty for callbacks
    std::function<void()> fn;
    float repeatRate;
    uint64_t frame;  // nothing runs in the frame it was scheduled
  };
  using Key = std::pair<double, uint64_t>;  // due time, scheduling order
  using Entries = std::map<Key, Entry>;
  void Add(double due, Entry entry);
  void Unindex(const Object* owner, Entries::iterator entry);
  template <class Pred>
  void EraseOwned(const Object* owner, Pred&& pred);
  template <class Pred>
  bool AnyOwned(const Object* owner, Pred&& pred) const;

  Entries entries_;
  // Each owner's entries, so that cancelling costs only the owner's own.
  std::unordered_map<const Object*, std::vector<Entries::iterator>> byOwner_;
  uint64_t seq_ = 0;
};

}  // namespace engine
