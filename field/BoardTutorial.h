// The running tutorial as the board sees it. While a step holds the board only the step's own
// move is taken: presses count only on its cells, a swipe only between two of its cells while
// the step is on screen, a bonus tap only on its one cell. The level flow installs the tutorial
// (`BoardTutorial::tutorial`); without one every move is taken.
#pragma once

#include <utility>
#include <vector>

class CellData;

class IBoardTutorial {
 public:
  virtual ~IBoardTutorial() = default;
  virtual bool TutorialIsActive() const = 0;
  // The current step is on screen (its delay has passed).
  virtual bool TutorialIsShow() const = 0;
  // The current step's board cells (x, y); empty without a step or cells.
  virtual std::vector<std::pair<int, int>> StepCells() const = 0;
  virtual void NextTutorialStep() = 0;
};

struct BoardTutorial {
  static inline IBoardTutorial* tutorial = nullptr;  // not owned

  static bool Active() { return tutorial && tutorial->TutorialIsActive(); }
  // A press on this cell counts: no tutorial, or the cell is one of the step's.
  static bool PressAllowed(const CellData& cell);
  // The swipe between the two cells may go on. With a tutorial: only while its step is shown,
  // has two cells or more and holds both; the step then advances.
  static bool SwipeAllowed(const CellData& cell, const CellData& replaceCell);
  // A tap may fire the bonus on this cell. With a tutorial: only when the step's one cell is
  // this cell; the step then advances.
  static bool BonusTapAllowed(const CellData& cell);
  // A tap on the step's one cell where no bonus can fire: the step advances, so that a board
  // whose pieces differ from what the step expects never holds the player (true when it did).
  static bool TapWithoutBonus(const CellData& cell);
};
