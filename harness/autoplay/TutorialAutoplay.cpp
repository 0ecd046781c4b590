/*
 * Performs at most one action per call for the current tutorial step, picked in a fixed order: the
 * continue object, a plain tap, the aimed booster, a single cell, then a swap. A result of true
 * means a tutorial is active even if nothing could be done yet, so a step that is not ready can be
 * retried by calling again.
 */
#include "harness/autoplay/TutorialAutoplay.h"

#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "field/BoardEnums.h"
#include "field/BoardTutorial.h"
#include "field/BoosterInput.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/ItemData.h"
#include "level/TutorialHighlightedUI.h"
#include "level/TutorialManager.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "shell/MouseDownHandler.h"

bool TutorialAutoplay::Act(TutorialManager& tutorial, GameField* field) {
  if (!tutorial.TutorialIsActive()) return false;
  TutorialStep* step = tutorial.CurrentStep();
  if (!step || !tutorial.TutorialIsShow()) return true;
  if (TutorialContinueUI* c = tutorial.ContinueUI()) {
    if (engine::Button* b = c->button.Get()) {
      // A button that is not interactable yet is left alone; the call still ends here, so the
      // step's cells are not tried.
      if (b->interactable) b->Press();
    } else if (MouseDownHandler* h = c->mouseDownHandler.Get()) {
      if (h->interactable) h->OnMouseDown().Invoke();
    }
    return true;
  }
  if (step->swipeCells.empty()) {
    tutorial.PointerPressed();
    return true;
  }
  FieldData* data = field ? field->fieldData.get() : nullptr;
  if (!data) return true;
  // A copy, so the cells stay valid if an action below moves the tutorial on.
  const auto cells = step->swipeCells;
  // A hammer or line booster chosen at the step before is aimed at the step's first cell, as a
  // press there does.
  if (InputManager* input = engine::SceneManager::FindObjectOfType<InputManager>(); input && input->boosters) {
    const BoosterType selected = input->boosters->SelectedBooster();
    if (selected == BoosterType::Hammer || selected == BoosterType::HorizontalLine ||
        selected == BoosterType::VerticalLine) {
      CellData* cell = TutorialManager::BoardCell(field, cells[0].first, cells[0].second);
      if (cell && BoardTutorial::PressAllowed(*cell)) input->AimBooster(*field, *cell);
      return true;
    }
  }
  if (cells.size() == 1) {
    CellData* cell = TutorialManager::BoardCell(field, cells[0].first, cells[0].second);
    if (!cell) return true;
    ItemData* item = cell->itemData;
    // A bonus already activated is handled as a plain tap, so it is not set off twice.
    if (item && item->IsBonus() && !item->activated) {
      if (BoardTutorial::BonusTapAllowed(*cell)) field->ActivateBonus(*cell);
    } else {
      BoardTutorial::TapWithoutBonus(*cell);
    }
    return true;
  }
  // The first two of the step's cells that are neighbours make the swap.
  for (size_t i = 0; i < cells.size(); ++i)
    for (size_t j = i + 1; j < cells.size(); ++j) {
      int dx = cells[j].first - cells[i].first, dy = cells[j].second - cells[i].second;
      // Only a distance of 1 is a neighbour: cells (3,4) and (3,5) give dx 0 and dy 1, a swipe
      // down, while a diagonal pair gives 2 and is passed over.
      if (std::abs(dx) + std::abs(dy) != 1) continue;
      CellData* from = TutorialManager::BoardCell(field, cells[i].first, cells[i].second);
      if (!from) continue;
      SwipeDirection d = dx > 0   ? SwipeDirection::SWIPE_RIGHT
                         : dx < 0 ? SwipeDirection::SWIPE_LEFT
                         : dy > 0 ? SwipeDirection::SWIPE_DOWN
                                  : SwipeDirection::SWIPE_UP;
      field->SwipeCell(*from, d);
      return true;
    }
  return true;
}
