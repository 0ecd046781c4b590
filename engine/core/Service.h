// A service the Engine owns (tweens and animation, particles, physics, audio, HTTP polling):
// made when the Engine starts, in one fixed order, stepped in every phase after that phase's
// systems, and destroyed with the Engine in the reverse order.
#pragma once

#include <memory>
#include <vector>

namespace engine {

enum class Phase;

class EngineService {
 public:
  virtual ~EngineService() = default;
  virtual void Step(Phase phase) = 0;
};

namespace detail {
// The services in their order of creation; defined once, at the top of the engine library.
std::vector<std::unique_ptr<EngineService>> MakeServices();
}  // namespace detail

}  // namespace engine
