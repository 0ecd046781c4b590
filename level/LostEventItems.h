// The exit confirmation's view of what leaving the level costs a progress event: each time it
// is shown it picks "Aerobatics", or else "AristocratTreasure", when that event is active and
// the level has counted something of its kind, and shows the event's icon with that count;
// with neither it hides itself.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class LostEventItems : public engine::Component {
 public:
  engine::Ref<engine::Text> amountText;         // made as a child when the template has none
  engine::Ref<engine::GameObject> eventEntity;  // the icon made last

  // The player's active events, and the level's count of an event's kind; by default the
  // profile's and the running level's.
  std::function<std::vector<std::string>()> activeEvents;
  std::function<int(const std::string&)> eventAmount;

  template <class V>
  void Fields(V& v) {
    v("amountText", amountText);
  }

  void OnEnable() override { Refresh(); }
  void Refresh();
  // The event shown, "" when hidden.
  const std::string& Shown() const { return shown_; }

 private:
  std::string shown_;
};
