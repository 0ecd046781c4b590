// A keyboard shortcut for a button: when `key` goes down (with the modifiers asked for held),
// the button is pressed as a click would (only when interactable and active). Keys are ignored
// while an ImGui text field or an InputField has the keyboard. Key names are the KeyCode member names ("S",
// "Alpha1", "F5", "Escape", "LeftBracket"...).
//
//   { "type": "ButtonHotKey", "key": "S", "control": true }
#pragma once

#include <string>
#include <string_view>

#include "engine/backend/Input.h"
#include "engine/core/Object.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

class Button;

class ButtonHotKey : public UiBehaviour {
 public:
  std::string key;
  bool control = false;
  bool shift = false;
  bool alt = false;
  Ref<Button> button;  // default: the button on the same object

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("control", control);
    v("shift", shift);
    v("alt", alt);
    v("button", button);
  }

  void Awake() override;
  void OnEnable() override;
  // The key `key` names; KeyCode::None for an unknown name.
  KeyCode keyCode() const;
  static KeyCode KeyFromName(std::string_view name);
  // Whether the key and modifiers went down this frame.
  bool Triggered() const;
  // Presses the button when triggered; the UI system calls it once a frame.
  void Poll();
};

}  // namespace engine
