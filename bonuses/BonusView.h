// The view of a bonus piece (lines, bombs, rainbow, colour bomb, airplane). Firing a bonus is
// the live board's; the view forwards a tap to it.
#pragma once

#include "items/ItemView.h"

class BonusView : public ItemView {
 public:
  bool activated = false;
  // Fires the bonus through the field's live board.
  virtual void Activate();
  virtual void ActivateBonus() { Activate(); }
};
