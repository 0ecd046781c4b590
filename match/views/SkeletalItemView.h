// An item drawn by a skeletal animation: the skeleton carries the item's alpha and the
// skeleton's renderer alone takes the sorting order. Base of the box, bush, flower, flask and
// polaroid views.
#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "match/views/ItemView.h"

// What a skeletal look does with an alpha and an order; also used by the box, a blocker.
namespace SkeletalLook {
void SetAlpha(engine::SkeletonAnimation* skeleton, engine::SpriteRenderer* renderer, float v);
void SetOrder(engine::SpriteRenderer* renderer, int order);
}  // namespace SkeletalLook

class SkeletalItemView : public ItemView {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  engine::Ref<engine::SpriteRenderer> meshRenderer;  // the skeleton's renderer

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("skeletonAnimation", skeletonAnimation);
    v("meshRenderer", meshRenderer);
  }

  // The stored value; 1 before any was written.
  float Alpha() const override { return alpha < 0 ? 1 : alpha; }
  // Stores `v`; the skeleton (and its renderer) show clamp01(v).
  void SetAlpha(float v) override;
  void SetSpritesOrder(int order) override;

 protected:
  engine::SkeletonAnimation* Skeleton() const { return skeletonAnimation.Get(); }
  // Plays `name` on track 0; nullptr without a skeleton or that animation.
  std::shared_ptr<engine::TrackEntry> Play(std::string_view name, bool loop, float timeScale = 1);
};
