// A field the player types into. A click focuses it; typed text (SDL's text input in a window,
// or TypeText from code and tests) goes to the end, Backspace removes the last character,
// Return ends the edit (a new line in a multi-line field), Escape ends it and puts back the
// text from before, and a press anywhere else ends it too. onValueChanged runs on every change,
// onEndEdit when editing ends, with the text.
//
// contentType limits what may be typed: IntegerNumber takes digits and a leading minus,
// DecimalNumber also one decimal point (a comma is taken as one). characterLimit caps the length
// in characters (0: no limit). The text component shows the text as typed (rich text off);
// `placeholder` shows while the text is empty and the field not focused.
//
//   { "type": "InputField", "textComponent": "Popup/Input/Text", "placeholder": "Popup/Input/Hint" }
//   field->onEndEdit.AddListener(this, [this](const std::string& t) { Check(t); });
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEnums.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;
  InputContentType contentType = InputContentType::Standard;
  bool multiLine = false;
  bool readOnly = false;
  UiEvent<const std::string&> onValueChanged{this, "onValueChanged"};
  UiEvent<const std::string&> onEndEdit{this, "onEndEdit"};

  template <class V>
  void Fields(V& v) {
    SelectableFields(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("characterLimit", characterLimit);
    v("contentType", contentType);
    v("multiLine", multiLine);
    v("readOnly", readOnly);
    v("text", text_);
  }

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit); onValueChanged runs when it changed.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);

  bool isFocused() const;
  void ActivateInputField();
  // Ends editing: onEndEdit runs with the text.
  void DeactivateInputField();
  // Types as the player would; what the content type does not allow is dropped. Only while focused.
  void TypeText(std::string_view typed);
  // Some field is being typed into (hot keys stay quiet meanwhile).
  static bool AnyFocused();

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  std::string Filter(std::string_view typed) const;
  std::string Limit(std::string s) const;
  void Show();

  std::string text_;
  std::string before_;  // the text when editing began, for Escape
  bool focusedThisFrame_ = false;
};

}  // namespace engine
