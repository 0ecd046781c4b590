// Internal to the engine: whose code the frame loop is running now, how the per-frame lists are
// walked, and how a caught exception reads in the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Guarded.h"

namespace engine {
class Component;
namespace detail {

// The component whose hook, sequence, delayed call or tween callback runs now; null outside.
inline Component* g_running = nullptr;
inline Component* RunningComponent() { return g_running; }

// Marks `c` as running for the scope's life; nests.
class RunningScope {
 public:
  explicit RunningScope(Component* c) : previous_(g_running) { g_running = c; }
  ~RunningScope() { g_running = previous_; }
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  Component* previous_;
};

// An entry of the per-frame lists: the component's address, with kUpdateSkip set while it is
// not to be called (not started, disabled, inactive) or gone.
struct UpdateEntry {
  uintptr_t word;
};
inline constexpr uintptr_t kUpdateSkip = 1;
// Calls the hook of the entries [begin, end) of a list, which all hold components of one type.
using UpdateWalk = void (*)(std::vector<UpdateEntry>& list, size_t begin, size_t end);

// Inside a catch block: the message of what was thrown, whatever its type.
std::string DescribeCurrentException();

}  // namespace detail
}  // namespace engine
