/*
 * Keeps the undo and redo stacks: AddAction records a change, and Undo and Redo move the newest
 * record across to the other stack before the level editor applies it backward or forward.
 */
#include "editor/UndoRedoController.h"

#include <algorithm>

#include "editor/LevelEditor.h"

void UndoRedoController::AddAction(const ActionData& record) {
  // A new change ends the redo branch: the undone records describe a grid that no longer follows
  // from this one.
  undoActions.clear();
  // The cells one item takes or leaves in one user action make one record.
  if (!actions.empty()) {
    ActionData& last = actions.back();
    if (last.userAction == record.userAction && last.actionType == record.actionType &&
        last.gameItem == record.gameItem && record.gameItem != GameItem::Wall && last.item.id == record.item.id) {
      for (int c : record.cells)
        if (std::find(last.cells.begin(), last.cells.end(), c) == last.cells.end()) last.cells.push_back(c);
      // Only a create takes the newer snapshot; other types keep the item as first recorded.
      if (record.actionType == ActionType::Create) last.item = record.item;
      ShowCounts();
      return;
    }
  }
  actions.push_back(record);
  ShowCounts();
}

void UndoRedoController::Undo() {
  if (actions.empty()) return;
  // Copied, because pop_back destroys the original.
  ActionData record = actions.back();
  actions.pop_back();
  undoActions.push_back(record);
  ShowCounts();
  if (levelEditor) levelEditor->ApplyAction(record, false);
}

void UndoRedoController::Redo() {
  if (undoActions.empty()) return;
  ActionData record = undoActions.back();
  undoActions.pop_back();
  actions.push_back(record);
  ShowCounts();
  if (levelEditor) levelEditor->ApplyAction(record, true);
}

void UndoRedoController::Clear() {
  actions.clear();
  undoActions.clear();
  ShowCounts();
}

void UndoRedoController::ShowCounts() {
  undoButtonEnabled = !actions.empty();
  redoButtonEnabled = !undoActions.empty();
  undoCount = actions.empty() ? "" : std::to_string(actions.size());
  redoCount = undoActions.empty() ? "" : std::to_string(undoActions.size());
}
