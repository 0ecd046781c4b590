// Shows the text of `key` in the current language on the Text of its object, when enabled and
// whenever the language changes.
//
//   { "type": "TextLocalizer", "key": "Repeat" }
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "shell/ILocalizer.h"

class TextLocalizer : public engine::Component, public ILocalizer {
 public:
  std::string key;
  template <class V>
  void Fields(V& v) {
    v("key", key);
  }
  const std::string& Key() const { return key; }
  void SetKey(std::string value);

  void Localize() override;
  // Writes a given text with the font of the given language.
  void Localize(const std::string& textValue, const std::string& language);
  void OnEnable() override { Localize(); }
};
