#include "engine/core/Invoker.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"

namespace engine {

void Invoker::Schedule(Component* owner, std::string_view method, float delay, float repeatRate) {
  double due = Time::GameTime() + (delay > 0 ? delay : 0);
  entries_.emplace(Key{due, ++seq_},
                   Entry{Ref<Object>(owner), owner, true, std::string(method), {}, repeatRate, Time::FrameCount()});
}

void Invoker::ScheduleCallback(Object* owner, float delay, std::function<void()> fn) {
  double due = Time::GameTime() + (delay > 0 ? delay : 0);
  entries_.emplace(Key{due, ++seq_},
                   Entry{Ref<Object>(owner), owner, owner != nullptr, {}, std::move(fn), -1, Time::FrameCount()});
}

void Invoker::Cancel(const Component* owner, std::string_view method) {
  std::erase_if(entries_, [&](const auto& kv) {
    return kv.second.ownerKey == owner && !kv.second.method.empty() && kv.second.method == method;
  });
}

void Invoker::CancelAll(const Object* owner) {
  std::erase_if(entries_, [&](const auto& kv) { return kv.second.ownerKey == owner; });
}

bool Invoker::IsPending(const Component* owner, std::string_view method) const {
  for (auto& [k, e] : entries_)
    if (e.ownerKey == owner && e.method == method && e.owner.Get()) return true;
  return false;
}

bool Invoker::IsPending(const Component* owner) const {
  for (auto& [k, e] : entries_)
    if (e.ownerKey == owner && !e.method.empty() && e.owner.Get()) return true;
  return false;
}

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
    Entry e = std::move(it->second);
    entries_.erase(it);
    Object* owner = e.owner.Get();
    if (e.hasOwner && !owner) continue;
    try {
      if (e.fn) {
        e.fn();
      } else {
        auto* c = static_cast<Component*>(owner);
        c->RunNamedMethod(e.method);
        if (e.repeatRate > 0 && c->IsAlive())
          entries_.emplace(Key{k.first + e.repeatRate, ++seq_},
                           Entry{e.owner, e.ownerKey, true, e.method, {}, e.repeatRate, frame});
      }
    } catch (const std::exception& ex) {
      Log(std::string("Exception in delayed call ") + e.method + ": " + ex.what());
    }
  }
}

}  // namespace engine
