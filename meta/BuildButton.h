// The build button that floats above a building spot: shown as an offer (affordable or not) or
// hidden, with the price of the next level. A tap checks the stars and sends the build request.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Text;
class Image;
}  // namespace engine

class BuildButton : public engine::Component {
 public:
  int buildIndex = 0;
  engine::Ref<engine::Text> priceText;
  engine::Ref<engine::Image> image;

  template <class V>
  void Fields(V& v) {
    v("buildIndex", buildIndex);
    v("priceText", priceText);
    v("image", image);
  }

  bool interactable = true;
  bool show = true;
  bool isActive = false;
  bool build = false;

  void SetState(bool buildState, bool active);
  void SetPrice(int price);
  void OnClick();

  void Awake() override;
  void OnEnable() override;
};
