// A player name's look: the default look, or the golden one, where a highlight runs over the
// corners of the name once every 5 / speed seconds (gradientValue counts 0 to 5; the
// bottom-left corner lights fully at 1, the top-left at 2, the top-right at 3, the bottom-right
// at 4).
//
//   { "type": "UsernameThemeController", "userName": "Name", "defaultMaterial": "Default",
//     "goldenNameMaterial": "GoldenName", "mainColor": "#C8962D", "highlightColor": "#FFF6C8" }
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Text;
}

class UsernameThemeController : public engine::Component {
 public:
  engine::Ref<engine::Text> userName;
  std::string defaultMaterial;
  std::string goldenNameMaterial;
  engine::Color mainColor = engine::Color::white();
  engine::Color highlightColor = engine::Color::white();
  float speed = 1;
  float gradientValue = 0;
  bool goldenName = false;

  template <class V>
  void Fields(V& v) {
    v("userName", userName);
    v("defaultMaterial", defaultMaterial);
    v("goldenNameMaterial", goldenNameMaterial);
    v("mainColor", mainColor);
    v("highlightColor", highlightColor);
    v("speed", speed);
  }

  // Golden: the golden look with the running highlight; otherwise the default look, no gradient.
  void SetTheme(bool golden);
  void Update() override;

  // The corners' colours at `gradientValue` (as Update sets them).
  void ApplyGradient();
};
