// The falling state of one item view, as the item view and the board's calm test read it.
// This base is an item at rest; the live board's gravity derives from it and moves the item.
#pragma once

#include "engine/core/Component.h"

class GravityComponent : public engine::Component {
 public:
  // Rested long enough after falling or moving.
  virtual bool LongIdle() const { return true; }
  virtual bool IsCalm() const { return true; }
  virtual bool IsFall() const { return false; }
  virtual void Fall() {}
  virtual void ItemIsWaiting() {}
  virtual void AddWaitingTime() {}
  virtual void ResetMatchFinding() {}
};
