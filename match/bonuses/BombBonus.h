// Bomb pieces: a blast of `explosionRadius` world units around their cell. The colour bomb
// shares the view and has a blast of its own.
#pragma once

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

 protected:
  void ActivateBonus() override;
};

// Its blast takes one colour over the whole field (the field's ColorBombActivator).
class ColorBombBonus : public BombBonus {
 public:
  // Swapped with the bonus `other`: the bomb's targets become pieces of its kind; `other` dies.
  void ActivateWithCombo(ItemData& other);

 protected:
  void ActivateBonus() override;
};
