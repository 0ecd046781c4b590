// Keeps at most one of its toggles on. Without allowSwitchOff exactly one stays on once any is.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public UiBehaviour {
 public:
  bool allowSwitchOff = false;

  template <class V>
  void Fields(V& v) {
    v("allowSwitchOff", allowSwitchOff);
  }

  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  // Every toggle off, even without allowSwitchOff.
  void SetAllTogglesOff(bool notify = true);
  // Without allowSwitchOff and with none on, turns the first on.
  void EnsureValidState();
  void Start() override { EnsureValidState(); }

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
