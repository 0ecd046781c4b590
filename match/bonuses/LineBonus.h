// Line pieces: a horizontal or vertical rocket through their cell; the cross fires both lines.
#pragma once

#include "match/bonuses/BonusView.h"

class LineBonus : public BonusView {
 public:
  LineBonus();
  bool horizontal = true;
  bool directionChanged = false;

  template <class V>
  void Fields(V& v) {
    ItemView::Fields(v);
    v("horizontal", horizontal);
  }

  // Turns the line after `delay` (the delayed call "ChangeDirection").
  void ChangeDirection(float delay) { Invoke("ChangeDirection", delay); }
  // Turns the line once; later calls do nothing.
  void ChangeDirection();
  bool CanFire() const override { return true; }

 protected:
  void ActivateBonus() override;
  // The piece leaves its cell as its rockets start.
  void RemoveOwnPiece();
};

// Fires both lines of its cell and leaves it like a line piece.
class CrossBonus : public LineBonus {
 protected:
  void ActivateBonus() override;
};
