// Bomb pieces: a blast of `explosionRadius` world units around their cell. The colour bomb
// shares the view and has a blast of its own.
#pragma once

#include <string>

#include "engine/anim/Tween.h"
#include "match/bonuses/AirplaneLoopSoundController.h"
#include "match/bonuses/BonusView.h"

class BombBonus : public BonusView {
 public:
  float explosionRadius = 1;
  float wallExplosionRadiusOffset = -0.1f;

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("explosionRadius", explosionRadius);
    v("wallExplosionRadiusOffset", wallExplosionRadiusOffset);
  }
  bool CanFire() const override { return true; }

  // The look the piece plays: "Idle_1" from 0.5 s after it is built, "Activation" when two
  // bombs merge into a big one; the colour bomb's "Rotate_and_scale", "Two_balss_rotate",
  // "Idle_3", "Aktivation_2" and "End_4". Drawn by turning and scaling the piece's sprite.
  std::string animation;
  float animationTime = 0;   // seconds into `animation`
  float animationSpeed = 1;  // its time scale
  bool animationLoop = true;

  void Init(ItemData* itemData) override;
  void Update() override;
  void SetIdleAnimation();
  // The two-bomb combination: the shadow goes, the piece swells, the fuse burns fast.
  void SetBigBombAnimation();
  void SetAnimation(const std::string& name, bool loop, float timeScale = 1);

 protected:
  void ActivateBonus() override;
  engine::Transform* SpriteTransform() const;
  void HideShadow();
  // The sprite's turn and scale for `animation` at `animationTime`.
  virtual void Pose();
  engine::Tween scaleTween;
};

// Its blast takes one colour over the whole field (the field's ColorBombActivator).
class ColorBombBonus : public BombBonus {
 public:
  // Swapped with the bonus `other`: the bomb's targets become pieces of its kind; `other` dies.
  void ActivateWithCombo(ItemData& other);

  engine::Ref<engine::GameObject> activeParticles;
  // The spin's loop, started with the first spin and stopped when the piece dies.
  engine::Ref<AirplaneLoopSoundController> loopSoundController;
  bool spinSoundLooped = false;

  template <class V>
  void Fields(V& v) {
    BombBonus::Fields(v);
    v("loopSoundController", loopSoundController);
  }

  // Fired alone or with a bonus: to the effects layer, swelling and spinning in a glow.
  void SetActivateAnimation();
  // Two colour bombs: it grows from nothing and the two balls turn about each other.
  void SetMergeAnimation();
  void ScaleBomb();
  void ScaleBombFromZero();
  void SetActivateAnimationIdle();
  void SetEndActivateAnimationWithDelay(float delay);
  void SetEndActivateAnimation();
  using ItemView::Die;
  void Die() override;

 protected:
  void ActivateBonus() override;
  void Pose() override;

 private:
  void StartGlow();
};
