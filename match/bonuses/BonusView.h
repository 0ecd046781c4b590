// The view of a bonus piece. It fires exactly once, at once or after a delay, and then hands
// the blast of its kind to the field's BonusesActivator through the virtual ActivateBonus.
// The record is marked activated as soon as a firing is asked for, so no match or swap takes
// a piece that is about to go off.
#pragma once

#include <vector>

#include "match/views/ItemView.h"

class BonusesActivator;
class CellData;

class BonusView : public ItemView {
 public:
  BonusView();

  bool activated = false;
  // Cells the blast leaves alone (they still shake); empty for an ordinary firing.
  std::vector<CellData*> ignoredCells;

  // Marks the record at once and fires after `delay` (the delayed call "Activate").
  void Activate(float delay);
  void Activate();
  void Activate(const std::vector<CellData*>& ignored);
  bool Activated() const { return activated; }
  // Drops a pending delayed firing; the record stays marked.
  void CancelActivation() { CancelInvoke("Activate"); }
  // Marks the piece fired without a blast (another rule fires it).
  void ActivateFake();
  // Whether a tap fires something: kinds whose blast is not built yet stay put.
  virtual bool CanFire() const { return false; }

 protected:
  // The kind's own blast; empty for the plain view.
  virtual void ActivateBonus() {}
  // The field's hub; null for a piece off any field.
  BonusesActivator* Hub() const;
  CellData* OwnCell() const;
};

// The rainbow fires through the match check of its cell.
class RainbowBonus : public BonusView {};

// A two-line piece that does nothing of its own when fired.
class LineBonusBoth : public BonusView {};
