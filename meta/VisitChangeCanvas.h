// The curtain a visit draws while the meta scene changes mode: the mode's picture over the
// whole screen, paused while the visited location loads (with the loading slider), then gone.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "meta/MetaRules.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

class VisitChangeCanvas : public engine::Component {
 public:
  engine::Ref<engine::Image> maskImage, maskedImage;
  engine::Ref<engine::Slider> loadingSlider;
  engine::Ref<engine::Text> loadingText;
  std::string attackSprite, stealSprite, circleSprite;
  std::string attackColor = "#7A1E1E", stealColor = "#6B4A12", circleColor = "#1E3A6B";

  template <class V>
  void Fields(V& v) {
    v("maskImage", maskImage);
    v("maskedImage", maskedImage);
    v("loadingSlider", loadingSlider);
    v("loadingText", loadingText);
    v("attackSprite", attackSprite);
    v("stealSprite", stealSprite);
    v("circleSprite", circleSprite);
    v("attackColor", attackColor);
    v("stealColor", stealColor);
    v("circleColor", circleColor);
  }

  bool paused = false;
  bool shown = false;

  // Covers the scene with the mode's picture.
  void Show(MetaMode mode);
  // The scene is covered: the canvas waits.
  void Pause() { paused = true; }
  // Loads the location's bundle with the slider; `done(true)` when it arrived (or bundles are
  // the app's own), `done(false)` when not (the canvas stays paused).
  void Continue(int location, std::function<void(bool loaded)> done);
  // Continue on `canvas`, or without one a plain load of the location's bundle.
  static void LoadLocation(VisitChangeCanvas* canvas, int location, std::function<void(bool loaded)> done);
  void Hide();
  void Awake() override;
};
