// Events that animations send to the components of their object at set times (the animator's
// clip events), and the mixin that receives them.
//
// A component takes events by also deriving from AnimationEventReceiver and registering a
// handler per function name, usually in its constructor:
//
//   class KeyAnimation : public engine::Component, public engine::AnimationEventReceiver {
//    public:
//     KeyAnimation() { RegisterAnimationEvent("KeyFlyEnd", [this] { OpenChest(); }); }
//   };
//
// An event goes to every receiver on the animator's own object that registered its name, in
// component order, also to disabled components. An event that nobody takes is logged.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct AnimationEvent {
  std::string functionName;
  int intParameter = 0;
  float floatParameter = 0;
  std::string stringParameter;
  float time = 0;          // seconds into the clip
  std::string stateName;   // the state whose clip sent it
};

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;

  bool HandlesAnimationEvent(std::string_view functionName) const;
  // Runs the handler registered under the event's function name; false when there is none.
  bool ReceiveAnimationEvent(const AnimationEvent& e);

 protected:
  // A second registration under the same name replaces the first.
  void RegisterAnimationEvent(std::string functionName, std::function<void(const AnimationEvent&)> handler);
  void RegisterAnimationEvent(std::string functionName, std::function<void()> handler);

 private:
  std::vector<std::pair<std::string, std::function<void(const AnimationEvent&)>>> handlers_;
};

}  // namespace engine
