/*
 * Drives a chest's skeleton clips and its picture together. OnEnable loads the open clip at time
 * scale 0 and Open() lets it run into the idle loop; a gift starts jumping after 0.4 s instead and
 * loads its open clip in Open(). Update draws the hop until the chest is open, and Hide() shrinks
 * the object and destroys it through a delayed Disable.
 */
#include "liveops/chest/ChestView.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ChestView, "ChestView");

void ChestView::Awake() {
  // Invoke finds a method by its name, so these strings must match the ones passed to it below.
  RegisterMethod("SetJumpAnimation", &ChestView::SetJumpAnimation);
  RegisterMethod("Disable", &ChestView::Disable);
}

void ChestView::OnEnable() {
  if (isGift) {
    Invoke("SetJumpAnimation", 0.4f);
    return;
  }
  engine::SkeletonAnimation* s = skeletonAnimation.Get();
  if (!s || openAnimationName.empty()) return;
  auto entry = s->SetAnimation(0, openAnimationName, false);
  if (!entry) return;
  entry->timeScale = 0;
  engine::Ref<engine::SkeletonAnimation> ref(s);
  std::string idle = idleAnimationName;
  entry->onComplete.Add([ref, idle](engine::TrackEntry&) {
    if (engine::SkeletonAnimation* sk = ref.Get(); sk && !idle.empty()) sk->SetAnimation(0, idle, true);
  });
}

void ChestView::SetJumpAnimation() {
  jumping_ = true;
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get(); s && !jumpAnimationName.empty())
    if (auto e = s->SetAnimation(0, jumpAnimationName, true)) e->timeScale = 1;
}

void ChestView::Update() {
  // The jump is drawn as a hop of the picture.
  engine::Image* img = image.Get();
  if (!img) return;
  engine::Transform* t = img->transform();
  if (jumping_ && !open_) {
    jumpTime_ += engine::Time::DeltaTime();
    // One hop takes 0.8 s: at 0.4 s the picture is 28 up at its plain size, and at 0.8 s it is
    // down again, squashed to 1.04 by 0.96.
    float hop = std::abs(std::sin(jumpTime_ * 3.14159265f * 1.25f));
    t->localPosition = {0, hop * 28, 0};
    t->localScale = {1 + 0.04f * (1 - hop), 1 - 0.04f * (1 - hop), 1};
  } else if (t->localPosition.y != 0) {
    // Runs once after a hop, as y is then 0. Resetting the scale on every frame would wipe out the
    // pop that Open() plays.
    t->localPosition = {0, 0, 0};
    t->localScale = {1, 1, 1};
  }
}

void ChestView::Open() {
  if (engine::SkeletonAnimation* s = skeletonAnimation.Get()) {
    // A gift's open clip was not loaded in OnEnable, so it is set here, before the time scale of
    // the current clip is put to 1.
    if (isGift && !openAnimationName.empty()) s->SetAnimation(0, openAnimationName, false);
    if (auto e = s->GetCurrent(0)) e->timeScale = 1;
  }
  open_ = true;
  jumping_ = false;
  if (engine::Image* img = image.Get()) {
    if (!openSprite.empty()) img->sprite = openSprite;
    // The lid springs: a short pop of the picture.
    engine::Ref<engine::Transform> ref(img->transform());
    TweenUtil::CreateTween(img->gameObject(), 0.3f, 0, [ref](float v) {
      if (engine::Transform* t = ref.Get()) {
        float s = 1 + 0.18f * std::sin(v * 3.14159265f);
        t->localScale = {s, s, 1};
      }
    });
  }
}

void ChestView::Hide() {
  // A second call would start another shrink from the already smaller scale.
  if (hiding_) return;
  hiding_ = true;
  if (engine::Animator* a = animator.Get()) a->SetTrigger("Hide");
  // The drawn chest shrinks away over the clip's length.
  engine::Ref<engine::Transform> ref(transform());
  const float from = transform()->localScale.x;
  TweenUtil::CreateTween(gameObject(), std::max(0.05f, hideSeconds), 0, [ref, from](float v) {
    if (engine::Transform* t = ref.Get()) {
      float s = from * (1 - v);
      t->localScale = {s, s, 1};
    }
  });
  Invoke("Disable", std::max(0.0f, hideSeconds));
}

void ChestView::Disable() { engine::Destroy(gameObject()); }
