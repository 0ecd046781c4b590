/*
 * Turns a key press into a button press by polling. OnEnable registers the component with the UI
 * system, and Poll() then checks that shortcuts may act, asks Triggered() about key and modifiers,
 * and calls the button's Press(). The key name is parsed again at each check, so changing it takes
 * effect at once.
 */
#include "engine/ui/ButtonHotKey.h"

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImGuiHost.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace engine {

ENGINE_COMPONENT(ButtonHotKey, "ButtonHotKey");

void ButtonHotKey::Awake() {
  // A button already set is kept; the one on the same object is only a fallback.
  if (!button) button = GetComponent<Button>();
}

void ButtonHotKey::OnEnable() { ui::RegisterHotKey(this); }

KeyCode ButtonHotKey::KeyFromName(std::string_view n) {
  // Relies on the letter codes being consecutive: "C" is A + 2. Lower case letters do not match.
  if (n.size() == 1 && n[0] >= 'A' && n[0] <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (n[0] - 'A'));
  if (n.size() == 6 && n.substr(0, 5) == "Alpha" && n[5] >= '0' && n[5] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (n[5] - '0'));
  if (n.size() >= 2 && n[0] == 'F') {
    int f = 0;
    // A non-digit makes the number negative and later digits keep it so: "Fx5" gives -100, then
    // -995. It then fails the range test, as "F13" does, and ends as None.
    for (char c : n.substr(1)) f = (c >= '0' && c <= '9') ? f * 10 + (c - '0') : -100;
    if (f >= 1 && f <= 12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1);
  }
  static const std::pair<const char*, KeyCode> named[] = {
      {"UpArrow", KeyCode::UpArrow},         {"DownArrow", KeyCode::DownArrow},
      {"LeftArrow", KeyCode::LeftArrow},     {"RightArrow", KeyCode::RightArrow},
      {"Escape", KeyCode::Escape},           {"Return", KeyCode::Return},
      {"Space", KeyCode::Space},             {"Tab", KeyCode::Tab},
      {"Backspace", KeyCode::Backspace},     {"Delete", KeyCode::Delete},
      {"LeftBracket", KeyCode::LeftBracket}, {"RightBracket", KeyCode::RightBracket},
      {"Minus", KeyCode::Minus},             {"Equals", KeyCode::Equals},
      {"Plus", KeyCode::Plus},
  };
  for (auto& [name, code] : named)
    if (n == name) return code;
  return KeyCode::None;
}

KeyCode ButtonHotKey::keyCode() const { return KeyFromName(key); }

bool ButtonHotKey::Triggered() const {
  KeyCode k = keyCode();
  if (k == KeyCode::None || !Input::GetKeyDown(k)) return false;
  bool ctrl = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  bool sh = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
  bool al = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
  // Modifiers must match exactly, so a plain "S" shortcut stays quiet while Control is held and
  // can coexist with Control+S.
  return ctrl == control && sh == shift && al == alt;
}

void ButtonHotKey::Poll() {
  if (!isActiveAndEnabled() || ImGuiHost::WantTextInput() || InputField::AnyFocused() || !Triggered()) return;
  if (Button* b = button.Get()) b->Press();
}

}  // namespace engine
