// Lays its object's children out mirrored left to right while the current language reads right
// to left (Arabic), and back when it does not: a settings row then shows its switch on the left
// and its label on the right. Texts are not flipped, only where the children sit.
//
//   { "type": "RightToLeftMirror" }
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "shell/ILocalizer.h"

namespace engine {
class RectTransform;
}

class RightToLeftMirror : public engine::Component, public ILocalizer {
 public:
  template <class V>
  void Fields(V&) {}

  static bool RightToLeft(const std::string& language);
  // Mirrors one rectangle's horizontal anchors, pivot and position about its parent's middle.
  static void MirrorX(engine::RectTransform& rect);

  void Localize() override;
  void OnEnable() override { Localize(); }
  bool Mirrored() const { return mirrored_; }

 private:
  bool mirrored_ = false;
};
