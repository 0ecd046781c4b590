// Shows the sprite of the current language (English or Russian; other languages take the
// English one) on an Image, when enabled and whenever the language changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/ILocalizer.h"

namespace engine {
class Image;
}

struct ImageLocalizerElement {
  std::string Language = "EN";
  std::string Sprite;
  template <class V>
  void Fields(V& v) {
    v("Language", Language);
    v("Sprite", Sprite);
  }
};

class ImageLocalizer : public engine::Component, public ILocalizer {
 public:
  std::vector<ImageLocalizerElement> elements;
  engine::Ref<engine::Image> image;
  template <class V>
  void Fields(V& v) {
    v("elements", elements);
    v("image", image);
  }
  void Localize() override;
  void OnEnable() override { Localize(); }
};
