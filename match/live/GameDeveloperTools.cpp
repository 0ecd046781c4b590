/*
 * Carries a palette choice from ItemSelected to the next press on a cell, where PlaceOnPress
 * creates the piece and clears the choice. The methods that change selectedItem call
 * UpdateSelection afterwards, so the highlights follow the state.
 */
#include "match/live/GameDeveloperTools.h"

#include "engine/core/Template.h"
#include "field/CellData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/InputManager.h"
#include "shell/BuildConfiguration.h"

ENGINE_COMPONENT(GameDeveloperTools, "GameDeveloperTools");

void GameDeveloperTools::ItemSelected(GameItem item, ItemColor color) {
  selectedItem = item;
  selectedColor = color;
  UpdateSelection();
  // The next press places the piece; it must not end a swap begun before.
  if (InputManager* input = inputManager.Get()) input->UnselectCell();
}

void GameDeveloperTools::UpdateSelection() {
  if (onSelectionChanged) onSelectionChanged();
}

void GameDeveloperTools::ResetSelectedItem() {
  selectedItem = GameItem::None;
  UpdateSelection();
}

namespace DeveloperPlacement {

bool PlaceOnPress(GameDeveloperTools* tools, GameField& field, CellView& cell) {
  if (!tools || tools->selectedItem == GameItem::None) return false;
  // A cell that cannot take the piece leaves the choice standing for another press.
  if (!cell.data || !cell.data->exist || cell.data->IsPlaid()) return false;
  field.CreateItem(tools->selectedItem, &cell, true);
  tools->ResetSelectedItem();
  return true;
}

bool RightClickRemoves(GameDeveloperTools* tools) {
  if (tools && tools->selectedItem != GameItem::None) {
    tools->ResetSelectedItem();
    // False tells the caller that this click is used up by dropping the choice, so one click does
    // not also remove a piece.
    return false;
  }
  return true;
}

bool RightClickAllowed(bool mobile) {
  return !mobile && BuildConfiguration::Current().buildMode == BuildMode::DEVELOPER;
}

}  // namespace DeveloperPlacement
