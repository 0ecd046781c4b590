// The field's bush regrowth: after a player move in which no bush was hit, every bush down to
// one life grows back to two.
//
//   BushController::UpdateBushes(field);   // once per player move, by the field's controller update
#pragma once

#include "engine/core/Component.h"

class GameField;

class BushController : public engine::Component {
 public:
  // A bush was hit (or aimed at by an airplane) since the last update.
  bool DamageRecieved = false;

  // The controller on the field's object, made when missing (switched on exactly when a cell
  // of the field holds a bush); it becomes the field's `bushController`.
  static BushController& Of(GameField& field);
  // The once-per-move step of the field's controller: nothing before the field has appeared or
  // while the controller is off.
  static void UpdateBushes(GameField& field);

  void UpdateBushes();
  // Every bush of the scene (all field parts) showing one life shows and has two; the grow
  // sound plays once when any grew. Returns how many grew.
  int IncreaseLives();
};
