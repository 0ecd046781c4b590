// The headless player's side of a running tutorial: it does what the current step asks once
// the step is on screen (presses the continue object, taps where a tap continues, makes the
// step's swap, aims the booster chosen at the step before at its first cell, or taps its one
// cell) so that a level played with tutorials on never waits behind a step.
#pragma once

class GameField;
class TutorialManager;

struct TutorialAutoplay {
  // True while a tutorial runs, whatever was done: the level's own moves wait.
  static bool Act(TutorialManager& tutorial, GameField* activeField);
};
