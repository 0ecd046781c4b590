/*
 * Turns one input snapshot per frame into grid edits and starts or stops the wall and plaid tools
 * to match the selected item. Update first syncs the tools, then picks a rectangle or single-cell
 * action, and last handles releases. Marks on the cells and a set of indices make a held button
 * act once per cell until a button is released.
 */
#include "editor/EditorInputController.h"

#include <algorithm>
#include <limits>

#include "editor/LevelEditor.h"
#include "engine/backend/Input.h"
#include "engine/render/Camera.h"
#include "shell/UIUtils.h"

namespace {
bool Call(const std::function<bool()>& f) { return f && f(); }
void Run(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

EditorInputSnapshot EditorInputSnapshot::FromEngine(const engine::Camera* camera) {
  using engine::Input;
  using engine::KeyCode;
  EditorInputSnapshot s;
  s.leftDown = Input::GetMouseButtonDown(0);
  s.leftHeld = Input::GetMouseButton(0);
  s.leftUp = Input::GetMouseButtonUp(0);
  s.rightDown = Input::GetMouseButtonDown(1);
  s.rightHeld = Input::GetMouseButton(1);
  s.rightUp = Input::GetMouseButtonUp(1);
  s.ctrlHeld = Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl);
  s.altHeld = Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt);
  s.leftCtrlDown = Input::GetKeyDown(KeyCode::LeftControl);
  s.leftCtrlUp = Input::GetKeyUp(KeyCode::LeftControl);
  s.pointerOverUI = UIUtils::MouseOnUI();
  // NaN fails every ordered comparison, so without a camera the point lies in no range, while 0,0
  // could be a real place on the grid.
  const float none = std::numeric_limits<float>::quiet_NaN();
  s.worldPoint = camera ? camera->ScreenToWorldPoint(Input::mousePosition()) : engine::Vector2{none, none};
  return s;
}

void EditorInputController::FollowTool() {
  GameItem tool = editor_.selectedItem;
  if (editor_.wallMakerAvailable) {
    // Read once before either call, so a tool cancelled here is not judged again by its new state
    // in the same frame.
    bool running = Call(makers.wallMakeRunning);
    if (running && tool != GameItem::Wall) Run(makers.cancelWallMake);
    if (!running && tool == GameItem::Wall) Run(makers.startWallMake);
  }
  if (editor_.plaidMakerAvailable) {
    bool running = Call(makers.plaidMakeRunning);
    if (running && tool != GameItem::Plaid) Run(makers.stopPlaidMake);
    if (!running && tool == GameItem::Plaid) Run(makers.startPlaidMake);
  }
}

void EditorInputController::Update(const EditorInputSnapshot& in) {
  if (!in.hasEventSystem) return;
  // Runs ahead of the makeInProcess test below, so that test already sees a tool started or
  // stopped in this frame.
  FollowTool();
  if (in.leftCtrlDown && editor_.views.showPlatesOnly) editor_.views.showPlatesOnly(true);
  if (in.leftCtrlUp && editor_.views.showPlatesOnly) editor_.views.showPlatesOnly(false);
  bool released = in.leftUp || in.rightUp;
  bool acts = !in.pointerOverUI && editor_.maxFrame.Contains(in.worldPoint) && !Call(makers.makeInProcess) &&
              !in.ctrlHeld;
  if (acts) {
    bool rectangle = false;
    if (in.altHeld) {
      if (in.leftDown || in.rightDown) {
        rectangleDone_.clear();
        if (GridCell* c = editor_.GetGridCell(in.worldPoint)) startAltCell = c;
      }
      // Without a corner, as when Alt goes down in the middle of a drag, rectangle stays false and
      // the press acts on single cells.
      if (startAltCell) {
        rectangle = true;
        if (in.leftHeld || in.leftDown)
          RectangleAction(in, true);
        else if (in.rightHeld || in.rightDown)
          RectangleAction(in, false);
      }
    }
    if (!rectangle) {
      if (in.leftDown || in.leftHeld) SingleCellAction(in, true);
      if (in.rightDown || in.rightHeld) SingleCellAction(in, false);
    }
  }
  // A release ends the press wherever it happens, so no corner or click mark outlives it.
  if (released) Released();
}

void EditorInputController::Released() {
  startAltCell = nullptr;
  rectangleDone_.clear();
  for (GridCell& c : editor_.Cells()) c.wasClicked = false;
}

bool EditorInputController::OtherPartCell(const GridCell& cell) const {
  // A grid place without a cell belongs to no part yet, so it stays open to edits.
  if (!cell.HasCell()) return false;
  int part = editor_.FieldPartOf(cell.index);
  return part != -1 && part != editor_.currentFieldPart();
}

void EditorInputController::Apply(GridCell& cell, bool create) {
  // Each cell starts its own user action, so a rectangle over nine cells starts nine.
  editor_.StartUserAction();
  if (create)
    editor_.CreateItem(cell, editor_.selectedItem, editor_.selectedColor, true, "");
  else
    editor_.DeleteItem(cell, editor_.selectedItem, true);
}

void EditorInputController::SingleCellAction(const EditorInputSnapshot& in, bool create) {
  GridCell* cell = editor_.GetGridCell(in.worldPoint);
  // The mark also settles both buttons held at once: the left one acts first, and the right one
  // then finds the cell clicked.
  if (!cell || cell->wasClicked || OtherPartCell(*cell)) return;
  cell->wasClicked = true;
  Apply(*cell, create);
}

void EditorInputController::RectangleAction(const EditorInputSnapshot& in, bool create) {
  GridCell* cell = editor_.GetGridCell(in.worldPoint);
  // Nothing happens while the pointer is still on the corner; the corner cell itself is handled
  // once the pointer reaches another cell.
  if (!cell || !startAltCell || cell == startAltCell) return;
  // Sorting the ends lets the drag go any way: corner (2,3) and pointer (4,1) give x 2 to 4 and y
  // 1 to 3, nine cells.
  int x0 = std::min(cell->xIndex, startAltCell->xIndex), x1 = std::max(cell->xIndex, startAltCell->xIndex);
  int y0 = std::min(cell->yIndex, startAltCell->yIndex), y1 = std::max(cell->yIndex, startAltCell->yIndex);
  for (GridCell& c : editor_.Cells()) {
    if (c.xIndex < x0 || c.xIndex > x1 || c.yIndex < y0 || c.yIndex > y1) continue;
    // The insert fails for a cell already handled, so widening that rectangle to x 5 acts on the
    // three new cells only. Shrinking it reverts nothing.
    if (OtherPartCell(c) || !rectangleDone_.insert(c.index).second) continue;
    Apply(c, create);
  }
}
