// A service that only holds one state for its Engine (no stepping), and the calls that reach
// that state through the running Engine. The state type names the service, so each file's own
// State is a service of its own:
//
//   struct State { ... };
//   State& S() { return detail::ServiceState<State>(); }                   // throws without an Engine
//   if (State* s = detail::FindServiceState<State>()) ...                  // nullptr without one
//   void AddXService(ServiceSet& set) { detail::AddStateService<State>(set); }
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Service.h"

namespace engine::detail {

template <class State>
class StateService final : public EngineService {
 public:
  State state;
};

template <class State>
State& ServiceState() {
  return Engine::GetService<StateService<State>>().state;
}

template <class State>
State* FindServiceState() {
  auto* s = Engine::FindService<StateService<State>>();
  return s ? &s->state : nullptr;
}

template <class State>
void AddStateService(ServiceSet& set) {
  set.Add(std::make_unique<StateService<State>>(), ServiceSet::Steps::No);
}

}  // namespace engine::detail
