// Plays the Russian or the default animation of the level-complete message when enabled.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

class GameLevelCompleteMessageLocalization : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonGraphic;
  std::string animationDefault;
  std::string animationRu;
  template <class V>
  void Fields(V& v) {
    v("skeletonGraphic", skeletonGraphic);
    v("animationDefault", animationDefault);
    v("animationRu", animationRu);
  }
  void OnEnable() override;
};
