/*
 * Edits a line or block of text at its end, for at most one focused field in the whole UI. A left
 * click or a call from code takes the focus, and from then on Update reads presses, keys and typed
 * text each frame. Typed text goes through the content filter, then the length limit, then into
 * text_, and listeners hear of it only if the result differs. Each change of text or focus ends in
 * Show, which copies the state to the text component and the placeholder.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/backend/Input.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Utf8.h"

namespace engine {

ENGINE_COMPONENT(InputField, "InputField");

namespace {
// Shared by all fields: a field is focused only while this refers to it, so giving up focus means
// clearing it.
Ref<InputField> g_focused;

using utf8::CodepointLength;
constexpr auto Codepoints = utf8::CountCodepoints;

// Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a two-byte letter such
// as C3 A9 goes as a whole.
void PopCodepoint(std::string& s) {
  if (s.empty()) return;
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

// An object counts as under itself, and a null start is under nothing.
bool Under(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}
}  // namespace

bool InputField::AnyFocused() { return static_cast<bool>(g_focused) && g_focused->isActiveAndEnabled(); }
bool InputField::isFocused() const { return g_focused.Get() == this; }

void InputField::Awake() {
  Selectable::Awake();
  if (Text* t = textComponent.Get()) t->richText = false;
  Show();
}

void InputField::OnDisable() {
  // Done while the field still holds the focus, so disabling a field in mid-edit also runs
  // onEndEdit.
  if (isFocused()) DeactivateInputField();
  Selectable::OnDisable();
}

// Counts code points, not bytes: with a limit of 3, four two-byte letters are cut to 6 bytes.
std::string InputField::Limit(std::string s) const {
  if (characterLimit <= 0 || Codepoints(s) <= static_cast<size_t>(characterLimit)) return s;
  size_t i = 0, n = 0;
  while (i < s.size() && n < static_cast<size_t>(characterLimit)) {
    i += CodepointLength(static_cast<unsigned char>(s[i]));
    ++n;
  }
  // A broken last sequence can announce more bytes than remain, which would put i past the end,
  // where erase throws.
  s.erase(std::min(i, s.size()));
  return s;
}

void InputField::SetTextWithoutNotify(std::string value) {
  text_ = Limit(std::move(value));
  Show();
}

void InputField::SetText(std::string value) {
  std::string v = Limit(std::move(value));
  // Compared after the cut, so typing into a full field changes nothing and notifies nobody.
  if (v == text_) return;
  text_ = std::move(v);
  Show();
  onValueChanged.Invoke(text_);
}

std::string InputField::Filter(std::string_view typed) const {
  std::string out;
  // Holds the text plus what has been accepted so far, so the rules for minus and point also cover
  // several characters arriving at once: "1.2.3" typed into an empty decimal field gives "1.23".
  std::string sofar = text_;
  for (size_t i = 0; i < typed.size();) {
    size_t len = CodepointLength(static_cast<unsigned char>(typed[i]));
    std::string_view ch = typed.substr(i, len);
    i += len;
    if (ch == "\r") continue;
    if (ch == "\n" && !multiLine) continue;
    // Multi-byte characters become 0, which no number type accepts.
    char c = ch.size() == 1 ? ch[0] : 0;
    bool ok = true;
    switch (contentType) {
      case InputContentType::Standard:
        ok = !(ch.size() == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\n');
        break;
      case InputContentType::IntegerNumber:
        ok = (c >= '0' && c <= '9') || (c == '-' && sofar.empty());
        break;
      case InputContentType::DecimalNumber:
        if (c == ',') c = '.';
        ok = (c >= '0' && c <= '9') || (c == '-' && sofar.empty()) ||
             (c == '.' && sofar.find('.') == std::string::npos);
        if (ok) {
          sofar += c;
          out += c;
        }
        // The character is already added, as c rather than ch, because a comma has been turned
        // into a point.
        continue;
    }
    if (!ok) continue;
    sofar += ch;
    out += ch;
  }
  return out;
}

void InputField::TypeText(std::string_view typed) {
  if (!isFocused() || readOnly || typed.empty()) return;
  std::string add = Filter(typed);
  if (!add.empty()) SetText(text_ + add);
}

void InputField::ActivateInputField() {
  if (isFocused() || !isActiveAndEnabled() || !IsInteractable()) return;
  // The old field ends its edit, with its onEndEdit, before this one takes the focus.
  if (InputField* other = g_focused.Get()) other->DeactivateInputField();
  g_focused = this;
  before_ = text_;
  focusedThisFrame_ = true;
  Show();
}

void InputField::DeactivateInputField() {
  if (!isFocused()) return;
  // Cleared before onEndEdit, so a listener sees the field unfocused and may focus a field itself
  // without this call undoing it.
  g_focused = nullptr;
  Show();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  ActivateInputField();
}

void InputField::Update() {
  // In the first Update after activation presses are not checked, so a press elsewhere that led
  // code to focus the field does not end the edit at once.
  bool justFocused = focusedThisFrame_;
  focusedThisFrame_ = false;
  if (!isFocused()) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // A press that lands somewhere else ends the edit.
  if (!justFocused) {
    // A press on a child of the field counts as inside; a pointer without event data counts as
    // elsewhere.
    auto pressedElsewhere = [this](int pointerId) {
      const PointerEventData* d = EventSystem::PointerData(pointerId);
      return !d || !Under(d->pointerPressRaycast.Get(), gameObject());
    };
    bool elsewhere = Input::GetMouseButtonDown(0) && pressedElsewhere(-1);
    for (int i = 0; i < Input::touchCount() && !elsewhere; ++i) {
      Touch t = Input::GetTouch(i);
      elsewhere = t.phase == TouchPhase::Began && pressedElsewhere(t.fingerId);
    }
    if (elsewhere) {
      DeactivateInputField();
      return;
    }
  }
  if (Input::GetKeyDown(KeyCode::Escape)) {
    // Restored before the edit ends, so onEndEdit receives the old text.
    SetText(before_);
    DeactivateInputField();
    return;
  }
  TypeText(ui::TypedText());
  if (!readOnly && Input::GetKeyDown(KeyCode::Backspace) && !text_.empty()) {
    std::string t = text_;
    PopCodepoint(t);
    SetText(std::move(t));
  }
  if (Input::GetKeyDown(KeyCode::Return)) {
    if (multiLine) TypeText("\n");
    else {
      DeactivateInputField();
      return;
    }
  }
  // Needed even without input, since the caret blinks with time.
  Show();
}

void InputField::Show() {
  bool focused = isFocused();
  if (Text* t = textComponent.Get()) {
    // The caret goes only into this copy, never into text_ or what listeners get.
    std::string shown = text_;
    // A caret that blinks twice a second while typing.
    if (focused && std::fmod(Time::UnscaledTime(), 1.0) < 0.5) shown += '|';
    if (t->text != shown) t->text = std::move(shown);
  }
  if (Graphic* p = placeholder.Get()) {
    bool show = text_.empty() && !focused;
    if (p->enabled() != show) p->SetEnabled(show);
  }
}

}  // namespace engine
