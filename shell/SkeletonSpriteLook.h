// The picture standing in for a skeleton on its object: each frame the object's image (or sprite
// renderer) takes the skeleton's alpha (an image under a canvas group fades with the group), and while one of the listed animations plays on track 0
// the object bobs and breathes with it, one round per play of the animation.
//
//   { "type": "SkeletonSpriteLook",
//     "poses": [ { "animation": "Idle", "bob": 6, "breathe": 0.04 } ] }
//
// `bob` is in the object's own units (pixels for an interface object), `breathe` a fraction of
// its scale. Other animations and no animation leave it at rest.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

struct SkeletonSpritePose {
  std::string animation;
  float bob = 0;
  float breathe = 0;
  template <class V>
  void Fields(V& v) {
    v("animation", animation);
    v("bob", bob);
    v("breathe", breathe);
  }
};

class SkeletonSpriteLook : public engine::Component {
 public:
  std::vector<SkeletonSpritePose> poses;
  template <class V>
  void Fields(V& v) {
    v("poses", poses);
  }
  void Start() override;
  void LateUpdate() override;

 private:
  engine::Vector3 restPosition_{};
  engine::Vector3 restScale_{1, 1, 1};
  bool underGroup_ = false;
  bool started_ = false;
};
