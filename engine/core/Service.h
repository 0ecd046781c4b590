// A service the Engine owns (graphics, sprites, sorting layers, input, HTTP polling, tweens and
// animation, particles, physics, audio, UI): made when the Engine starts, in one fixed order
// (engine/Services.cpp), and destroyed with the Engine in the reverse order. Code reaches one
// through the running Engine:
//
//   if (auto* ui = engine::Engine::FindService<UiService>()) ...   // nullptr without an Engine
//   UiService& ui = engine::Engine::GetService<UiService>();         // throws without one
//
// Two Engines, one after the other, never share a service: each starts clean.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

enum class Phase;

class EngineService {
 public:
  virtual ~EngineService() = default;
  // Runs in every phase after that phase's systems, for services added as stepping.
  virtual void Step(Phase phase) { (void)phase; }
};

namespace detail {

// A number per service type, the same for every Engine of the process.
size_t NewServiceSlot();
template <class T>
size_t ServiceSlot() {
  static const size_t slot = NewServiceSlot();
  return slot;
}

// One Engine's services, in their order of creation.
class ServiceSet {
 public:
  enum class Steps { No, Yes };

  ServiceSet() = default;
  ~ServiceSet() { Clear(); }
  ServiceSet(const ServiceSet&) = delete;
  ServiceSet& operator=(const ServiceSet&) = delete;

  // Adds a service; the ones added before it are already reachable while it is made.
  template <class T>
  T& Add(std::unique_ptr<T> service, Steps steps) {
    T& ref = *service;
    Put(ServiceSlot<T>(), std::move(service), steps == Steps::Yes);
    return ref;
  }
  EngineService* At(size_t slot) const { return slot < bySlot_.size() ? bySlot_[slot] : nullptr; }
  const std::vector<EngineService*>& Stepping() const { return stepping_; }
  // Destroys the services, the last made first; each is unreachable from the moment it goes.
  void Clear();

 private:
  void Put(size_t slot, std::unique_ptr<EngineService> service, bool steps);

  std::vector<std::unique_ptr<EngineService>> order_;
  std::vector<EngineService*> stepping_;
  std::vector<EngineService*> bySlot_;
};

// Makes the engine's services in their fixed order; defined once, at the top of the engine library.
void MakeServices(ServiceSet& set);

}  // namespace detail
}  // namespace engine
