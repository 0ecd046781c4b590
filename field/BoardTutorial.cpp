/*
 * Tests presses, swipes and bonus taps against the cells of the current tutorial step. When a step
 * accepts a swipe or tap, the same call also advances the tutorial, so each gesture should be
 * asked about once: a second call would be judged against the next step. A press leaves the step
 * where it is.
 */
#include "field/BoardTutorial.h"

#include <algorithm>

#include "field/CellData.h"

namespace {
bool Holds(const std::vector<std::pair<int, int>>& cells, const CellData& c) {
  return std::find(cells.begin(), cells.end(), std::pair<int, int>{c.x, c.y}) != cells.end();
}
}  // namespace

bool BoardTutorial::PressAllowed(const CellData& cell) { return !Active() || Holds(tutorial->StepCells(), cell); }

bool BoardTutorial::SwipeAllowed(const CellData& cell, const CellData& replaceCell) {
  if (!Active()) return true;
  // The list is taken before NextTutorialStep, so both cells are judged by the step being played.
  std::vector<std::pair<int, int>> cells = tutorial->StepCells();
  if (!tutorial->TutorialIsShow() || cells.size() < 2 || !Holds(cells, cell) || !Holds(cells, replaceCell))
    return false;
  tutorial->NextTutorialStep();
  return true;
}

bool BoardTutorial::BonusTapAllowed(const CellData& cell) {
  if (!Active()) return true;
  std::vector<std::pair<int, int>> cells = tutorial->StepCells();
  if (cells.size() != 1 || !Holds(cells, cell)) return false;
  tutorial->NextTutorialStep();
  return true;
}

bool BoardTutorial::TapWithoutBonus(const CellData& cell) {
  if (!Active() || !tutorial->TutorialIsShow()) return false;
  std::vector<std::pair<int, int>> cells = tutorial->StepCells();
  if (cells.size() != 1 || !Holds(cells, cell)) return false;
  tutorial->NextTutorialStep();
  return true;
}
