// One-shot animations beside the continuous deformations: the start bonus's delayed grow-in with
// its effect, the bomb's burst, the colour bomb's pulse and the tremble of the items a colour
// bomb is about to collect.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "match/views/Deformations.h"

// The grow-in of a start bonus: 0.2 s of nothing, the super scale curve, and the start bonus
// effect the first time the progress passes 0.4.
class SuperAppearanceDeformation : public AppearanceDeformation {
 public:
  bool effectCreated = false;
  const engine::AnimationCurve& scaleCurve() const override;
  void Start() override;
  void Update() override;
};

// A death with the template's own curves.
class DieDeformationCustomCurves : public DieDeformation {
 public:
  engine::AnimationCurve _dieAlphaCurve, _dieScaleCurve;
  template <class V>
  void Fields(V& v) {
    DieDeformation::Fields(v);
    v("_dieAlphaCurve", _dieAlphaCurve);
    v("_dieScaleCurve", _dieScaleCurve);
  }
  const engine::AnimationCurve& dieAlphaCurve() const override { return _dieAlphaCurve; }
  const engine::AnimationCurve& dieScaleCurve() const override { return _dieScaleCurve; }
};

// A chip shrinks for `colorChipParticlesDelay`, then bursts into its colour's particles and is
// gone; at once when it dies without deformation; never for a chip that dies without particles.
class ColorChipDieDeformation : public DieDeformationCustomCurves {
 public:
  std::vector<std::string> dieParticles;  // template names by colour number
  ColorChipDieDeformation();
  template <class V>
  void Fields(V& v) {
    DieDeformationCustomCurves::Fields(v);
    v("dieParticles", dieParticles);
  }
  void Die() override;
  void CreateDieParticles();
};

// A bomb bursts into its particles and goes at once; on any other kind it does nothing.
class BombDieDeformation : public DieDeformationCustomCurves {
 public:
  std::string dieParticles;  // template name
  template <class V>
  void Fields(V& v) {
    DieDeformationCustomCurves::Fields(v);
    v("dieParticles", dieParticles);
  }
  void Die() override;
};

// The colour bomb's scale pulse; it can be started again.
class ColorBombDeformation : public engine::Component {
 public:
  float speed = 1;
  float timer = 0;
  float duration = 0.22f;
  bool active = false;
  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("duration", duration);
  }
  void Activate();
  void Update() override;
};

// Rocks the transform it sits on 5 degrees either side of its start angle until destroyed;
// then the item it belongs to, when still alive, stands straight at scale one.
class ShakeRotationDeformation : public engine::Component {
 public:
  float speed = 50;  // degrees per second
  float timer = 0;
  float changeTimer = 0.1f;
  void Update() override;
  void OnDestroy() override;
};
