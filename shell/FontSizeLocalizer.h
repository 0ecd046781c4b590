// A font size per language for the Text of its object: a size above 0 turns automatic sizing
// off; a language without a size (or size 0) turns it on.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "shell/ILocalizer.h"

struct FontSizeLocalizaerElement {
  std::string language = "EN";
  float fontSize = 40;
  template <class V>
  void Fields(V& v) {
    v("language", language);
    v("fontSize", fontSize);
  }
};

class FontSizeLocalizer : public engine::Component, public ILocalizer {
 public:
  std::vector<FontSizeLocalizaerElement> _elements;
  template <class V>
  void Fields(V& v) {
    v("_elements", _elements);
  }
  void Localize() override;
  void OnEnable() override { Localize(); }
};
