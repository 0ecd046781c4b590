// The editor's history: every elementary grid change is one record; undo reverts the latest
// record, redo applies the latest reverted one again. Records carry the item as it was, so both
// restore the grid exactly.
#pragma once

#include <string>
#include <vector>

#include "editor/ActionData.h"

class LevelEditor;

class UndoRedoController {
 public:
  LevelEditor* levelEditor = nullptr;
  std::vector<ActionData> actions;      // undo stack, oldest first
  std::vector<ActionData> undoActions;  // redo stack: records that were undone, oldest first
  // What the two buttons and their counters show.
  bool undoButtonEnabled = false, redoButtonEnabled = false;
  std::string undoCount, redoCount;

  void AddAction(const ActionData& record);
  void Undo();
  void Redo();
  // Forgets the history (the grid it spoke of is gone).
  void Clear();

 private:
  void ShowCounts();
};
