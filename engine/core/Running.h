// Internal to the engine: whose code the frame loop is running now, and how a caught exception
// reads in the log.
#pragma once

#include <string>

namespace engine {
class Component;
namespace detail {

// The component whose hook, sequence, delayed call or tween callback runs now; null outside.
Component* RunningComponent();

// Marks `c` as running for the scope's life; nests.
class RunningScope {
 public:
  explicit RunningScope(Component* c);
  ~RunningScope();
  RunningScope(const RunningScope&) = delete;
  RunningScope& operator=(const RunningScope&) = delete;

 private:
  Component* previous_;
};

// Inside a catch block: the message of what was thrown, whatever its type.
std::string DescribeCurrentException();

}  // namespace detail
}  // namespace engine
