// The rocket of a line blast: it grows along its curves, then its two halves fly apart, each
// stopping (with a burst) once it passes the box that ends its side of the line.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"

class CellData;

// One half of the rocket; disabled until the rocket has grown.
class LineEffectMoveComponent : public engine::Component {
 public:
  engine::Vector3 moveDirection{1, 0, 0};
  CellData* blockCell = nullptr;  // where this half stops; null: it flies on

  template <class V>
  void Fields(V& v) {
    v("moveDirection", moveDirection);
  }
  // The half at `position` has passed the block position in its direction.
  static bool Passed(engine::Vector3 position, engine::Vector3 moveDirection, engine::Vector3 blockPosition);
  void Update() override;

 private:
  void Stop();
};

class LineEffect : public engine::Component {
 public:
  float timer = 0;
  bool crossBonusLine = false;
  engine::Ref<LineEffectMoveComponent> firstLineMove, secondLineMove;
  engine::Ref<engine::GameObject> firstLineParticles, secondLineParticles;

  template <class V>
  void Fields(V& v) {
    v("firstLineMove", firstLineMove);
    v("secondLineMove", secondLineMove);
    v("firstLineParticles", firstLineParticles);
    v("secondLineParticles", secondLineParticles);
  }
  void InitBlockCells(CellData* firstBlockCell, CellData* secondBlockCell);
  // The two lines of a cross sit a little apart.
  void OverridePositionsForCross();
  void EnableMoveEffect();
  void Start() override;
  void Update() override;

 private:
  engine::AnimationCurve xScaleCurve_, yScaleCurve_;
};
