/*
 * Copies the skeleton's alpha to the picture on the same object and moves it along a sine wave.
 * Start records the rest position and scale, and LateUpdate works out each frame from those, so
 * offsets never add up from frame to frame.
 */
#include "shell/SkeletonSpriteLook.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

ENGINE_COMPONENT(SkeletonSpriteLook, "SkeletonSpriteLook");

namespace {
constexpr float kTau = 6.2831853f;
}

void SkeletonSpriteLook::Start() {
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform())) {
    engine::Vector2 a = rt->anchoredPosition();
    restPosition_ = {a.x, a.y, 0};
  } else {
    restPosition_ = transform()->localPosition;
  }
  restScale_ = transform()->localScale;
  underGroup_ = gameObject()->GetComponentInParent<engine::CanvasGroup>() != nullptr;
  started_ = true;
}

void SkeletonSpriteLook::LateUpdate() {
  auto* skeleton = GetComponent<engine::SkeletonAnimation>();
  if (!skeleton || !started_) return;
  const float alpha = skeleton->alpha();
  // An image under a canvas group fades with the group already.
  if (auto* image = GetComponent<engine::Image>(); image && !underGroup_) image->color.a = alpha;
  if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;

  float bob = 0, breathe = 0;
  if (auto entry = skeleton->GetCurrent(0)) {
    for (const SkeletonSpritePose& p : poses) {
      if (p.animation != entry->animationName()) continue;
      // A zero duration counts as 1, which keeps the division below valid.
      const float length = entry->duration() > 0 ? entry->duration() : 1;
      // Folds a looping track time into one round: time 2.5 at length 2 gives phase 0.25, where
      // bob is at its full value.
      const float phase = std::fmod(entry->trackTime(), length) / length;
      bob = p.bob * std::sin(kTau * phase);
      // A quarter turn ahead of bob: full at phase 0, zero when bob peaks.
      breathe = p.breathe * std::sin(kTau * phase + kTau / 4);
      break;
    }
  }
  if (auto* rt = dynamic_cast<engine::RectTransform*>(transform()))
    rt->SetAnchoredPosition({restPosition_.x, restPosition_.y + bob});
  else
    transform()->localPosition = {restPosition_.x, restPosition_.y + bob, restPosition_.z};
  // Widening goes with half as much flattening: breathe 0.04 gives 1.04 of the width and 0.98 of
  // the height.
  transform()->localScale = {restScale_.x * (1 + breathe), restScale_.y * (1 - breathe * 0.5f), restScale_.z};
}
