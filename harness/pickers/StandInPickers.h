// Developer builds: one small ImGui window, "Stand-ins", in which each platform stand-in (the
// ad network, the store, and whatever else registers) shows its picker of its next answers.
// A picker is a name and a function that draws its ImGui controls; register it once (for
// example from a static initialiser), and the window lists every picker in name order.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

class StandInPickers {
 public:
  using Draw = std::function<void()>;
  // A second registration under a name replaces the first.
  static void Register(const std::string& name, Draw draw);
  static void Unregister(const std::string& name);
  static const std::map<std::string, Draw>& All();
  // Draws every picker inside the current ImGui window (an ImGui frame must be active).
  static void DrawAll();
};

class StandInPickerWindow : public engine::Component {
 public:
  // Creates the window object (kept across scene loads) in a DEVELOPER build; nothing otherwise.
  static StandInPickerWindow* Install();
  bool open = true;
  void Update() override;
};
