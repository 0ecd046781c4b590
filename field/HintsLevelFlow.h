// What a field's move hints and reshuffle ask of the level flow and its game screen. The level
// flow installs one on the field (GameField::hintsLevelFlow); without one the level counts as
// running, with no booster selected and no tutorial, and the no-moves hint is only logged.
#pragma once

#include <utility>
#include <vector>

class IHintsLevelFlow {
 public:
  virtual ~IHintsLevelFlow() = default;
  // The level is not over, its goals are not complete and no field-part change runs.
  virtual bool LevelRunning() const = 0;
  // An in-level booster (hand, hammer, line) is chosen and not yet applied.
  virtual bool BoosterSelected() const = 0;
  // True while a tutorial runs; `swipeCells` gets the field cells (x, y) of its current step's
  // swipe, none for a step without one.
  virtual bool TutorialActive(std::vector<std::pair<int, int>>& swipeCells) const = 0;
  // The game screen tells the player that no move is left.
  virtual void ShowNoMovesHint() = 0;
};
