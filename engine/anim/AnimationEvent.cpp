/*
 * Looks up handlers by function name in a plain list. Registration replaces a handler of the same
 * name, so names stay unique and the first match is the only one.
 */
#include "engine/anim/AnimationEvent.h"

namespace engine {

bool AnimationEventReceiver::HandlesAnimationEvent(std::string_view functionName) const {
  for (auto& h : handlers_)
    if (h.first == functionName) return true;
  return false;
}

bool AnimationEventReceiver::ReceiveAnimationEvent(const AnimationEvent& e) {
  for (auto& h : handlers_)
    if (h.first == e.functionName) {
      auto fn = h.second;  // the handler may register others meanwhile
      fn(e);
      return true;
    }
  return false;
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string functionName,
                                                    std::function<void(const AnimationEvent&)> handler) {
  for (auto& h : handlers_)
    if (h.first == functionName) {
      h.second = std::move(handler);
      return;
    }
  // May move the whole list, which is why ReceiveAnimationEvent calls a copy.
  handlers_.emplace_back(std::move(functionName), std::move(handler));
}

void AnimationEventReceiver::RegisterAnimationEvent(std::string functionName, std::function<void()> handler) {
  // An empty handler still claims the name: the event counts as handled and nothing runs.
  RegisterAnimationEvent(std::move(functionName), [h = std::move(handler)](const AnimationEvent&) {
    if (h) h();
  });
}

}  // namespace engine
