// Views of the obstacles that animate more than a sprite: the bush (in flower at one life),
// the mushroom, the flask that takes a colour, the polaroid that takes photos for its goal, the
// cloud that bounces when a piece falls onto it, the honey barrel and its burst, and the tree.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Particles.h"
#include "match/views/BlockerViews.h"
#include "match/views/LivesComponent.h"
#include "match/views/SkeletalItemView.h"

class CellView;

// Handlers that run once when the skeleton's current animation completes.
class SkeletonIdleHandlers {
 public:
  // Adds `handler` under `key` unless it is already waiting.
  void Add(engine::SkeletonAnimation* skeleton, int key, std::function<void()> handler);
  void Remove(engine::SkeletonAnimation* skeleton, int key);
  void RemoveAll(engine::SkeletonAnimation* skeleton);
  bool Waiting(int key) const;

 private:
  struct Entry {
    int key;
    uint64_t id;
  };
  std::vector<Entry> entries_;
  engine::Ref<engine::SkeletonAnimation> skeletonOf_;
};

// ---- Bush -----------------------------------------------------------------------------------

// Two lives: 2 the plain bush ("Idle"), 1 in flower ("Idle2"), 0 the end animation that
// outlives the view by 1 s.
// A lives display drawn by a skeleton, with the handlers that bring back its idle.
class SkeletalLivesComponent : public LivesComponent {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  template <class V>
  void Fields(V& v) {
    LivesComponent::Fields(v);
    v("skeletonAnimation", skeletonAnimation);
  }
  bool Waiting(int handler) const { return handlers_.Waiting(handler); }
  void OnDestroy() override { handlers_.RemoveAll(skeletonAnimation.Get()); }

 protected:
  SkeletonIdleHandlers handlers_;
};

class BushLivesComponent : public SkeletalLivesComponent {
 public:
  enum Handler { WithFlower, WithoutFlower };
  void SetLives(int v) override;
  void Select();

 private:
  void AddHandler(Handler h);
};

class BushView : public SkeletalItemView {
 public:
  void Init(ItemData* itemData) override;
  // Ignored once the display shows no lives (the end animation fades by itself).
  void SetAlpha(float v) override;
  void Select() override;
};

// ---- Mushroom -------------------------------------------------------------------------------

class FlowerLiveComponent : public SkeletalLivesComponent {
 public:
  void SetLives(int v) override;
  // "Flower_idle" follows the running animation while the display shows 1.
  void SetIdleAnimationAfter();
};

class FlowerView : public SkeletalItemView {
 public:
  void Init(ItemData* itemData) override;
  void Update() override;
  void Select() override;
};

// ---- Flask ----------------------------------------------------------------------------------

class FlaskSpineView : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
  // The placeholder art: the skeleton's renderer, tinted with the flask's colour.
  engine::Ref<engine::SpriteRenderer> tint;
  ItemData* data = nullptr;
  template <class V>
  void Fields(V& v) {
    v("skeletonAnimation", skeletonAnimation);
    v("tint", tint);
  }
  void Init(ItemData* itemData) { data = itemData; }
  // "purpur", "empty", or the colour's name in lower case.
  std::string GetColorName() const;
  static std::string ColorName(ItemColor color);
  void SetIdle();
  void SetColor();
  void TapAnimation();
  void SwapAnimation();

 private:
  engine::SkeletonAnimation* Skeleton() const { return skeletonAnimation.Get(); }
  void PlayThenIdle(const std::string& name);
  void Tint();
};

// Lives live in the record; there is no sprite swap.
class FlaskLivesComponent : public LivesComponent {
 public:
  void SetLives(int v) override;
};

class FlaskView : public SkeletalItemView {
 public:
  engine::Ref<FlaskSpineView> spineView;
  bool initiated = false;
  template <class V>
  void Fields(V& v) {
    SkeletalItemView::Fields(v);
    v("spineView", spineView);
  }
  FlaskView();
  // The first initialisation gives the flask 2 lives, unless it came through a portal.
  void Init(ItemData* itemData) override;
  void SetSpritesLayer(const std::string& layer, int order) override;
  void StartSwipe(bool topChip) override;
  void Select() override;
  void SetColor();
  // At once with 0, else after `delay` through the delayed call "SetColorCoroutine".
  void SetColorWithDelay(float delay);
  // The colour without the filling animation (a flask moved by a reshuffle).
  void SetColorImmediately();
};

// ---- Polaroid -------------------------------------------------------------------------------

class PolaroidView : public SkeletalItemView {
 public:
  bool photoCreating = false;
  bool closed = false;
  bool lastPhoto = false;
  PolaroidView();
  void Init(ItemData* itemData) override;
  // Asks again once the board behind the field answers for the goals.
  void Start() override;
  void Select() override;
  // Held idle while a polaroid goal is open, else closed for good.
  void SetView();
  // SetView after `delay` - chipFlyToGoalTime (a delay of 0 or less runs next frame).
  void SetView(float delay);
  void SetIdleAnimation();
  void SetCloseAnimation();
  // The board hit the polaroid while its goal is open: a photo after `appearanceDelay`.
  void CreateFlyToGaolEffect(float appearanceDelay, bool lastPhoto);
  void StartPhotoCreating();
  void CreateFlyEffect();
  // The shine's turn: the idle plays through once.
  void SetShineView();
  // Whether the running level still wants polaroid photos.
  bool GoalOpen() const;
};

// ---- Cloud ----------------------------------------------------------------------------------

class CloudLivesComponent : public LivesComponent {
 public:
  // Idle effect i shows while lives - 1 >= i.
  void SetLives(int v) override;
};

class CloudBounceComponent : public engine::Component {
 public:
  engine::Vector3 localScale{1, 1, 1};
  float timer = 0, progress = 0;
  bool animated = false;
  void StartAnimation();
  void StopAnimation();
  void Update() override;
};

class CloudView : public ItemView {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;  // one per life
  engine::Ref<engine::ParticleSystem> mainParticles, selectParticles, fallAnimation;
  engine::Ref<CloudBounceComponent> bounce;
  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("sprites", sprites);
    v("mainParticles", mainParticles);
    v("selectParticles", selectParticles);
    v("fallAnimation", fallAnimation);
    v("bounce", bounce);
  }
  float Alpha() const override { return alpha < 0 ? 1 : alpha; }
  // A cloud at one life shows at most 0.8.
  void SetAlpha(float v) override;
  void Init(ItemData* itemData) override;
  void OnDestroy() override;
  void Select() override;
  // A piece fell onto the cloud's cell.
  void Fall();
  void SetTransparentView();

 private:
  engine::Ref<CellView> subscribed_;
};

// ---- Honey barrel ---------------------------------------------------------------------------

class BarrelOfHoneyView : public TapAnimatedView {};

class BarrelOfHoneyStartAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;
  std::string triggerName;
  template <class V>
  void Fields(V& v) {
    v("animator", animator);
    v("triggerName", triggerName);
  }
  void OnEnable() override;
};

// The burst of a honey barrel: its end event reveals the spilled jelly, once. A burst whose
// clip never raises the event still ends `fallbackTime` seconds after Init.
class BarrelOfHoneyAnimation : public engine::Component, public engine::AnimationEventReceiver {
 public:
  std::function<void()> endAction;
  bool animated = false;
  float fallbackTime = 1.5f;
  template <class V>
  void Fields(V& v) {
    v("fallbackTime", fallbackTime);
  }
  BarrelOfHoneyAnimation();
  void Init(std::function<void()> action);
  void EndAnimation();
};

class BarrelOfHoneyAnimationProxy : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<BarrelOfHoneyAnimation> barrelOfHoneyAnimation;
  template <class V>
  void Fields(V& v) {
    v("barrelOfHoneyAnimation", barrelOfHoneyAnimation);
  }
  BarrelOfHoneyAnimationProxy();
  void EndAnimation();
};

// ---- Tree -----------------------------------------------------------------------------------

class TreeController : public engine::Component {
 public:
  void Start() override;
};
