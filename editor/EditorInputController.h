// The editor's per-frame input: left places the chosen kind, right deletes with it, Alt with a
// button acts on a rectangle, Left Ctrl shows the plates alone. Driven by one input snapshot per
// frame, so it runs headless.
#pragma once

#include <functional>
#include <set>

#include "engine/core/Math.h"

namespace engine {
class Camera;
}
class GridCell;
class LevelEditor;

struct EditorInputSnapshot {
  bool hasEventSystem = true;
  bool leftDown = false, leftHeld = false, leftUp = false;
  bool rightDown = false, rightHeld = false, rightUp = false;
  bool ctrlHeld = false, altHeld = false;  // either key
  bool leftCtrlDown = false, leftCtrlUp = false;
  bool pointerOverUI = false;
  engine::Vector2 worldPoint;

  // This frame's engine input, the world point picked through `camera` (none: no point).
  static EditorInputSnapshot FromEngine(const engine::Camera* camera);
};

// The wall, plaid and portal tools as the controller starts and stops them; each may be empty.
struct EditorMakers {
  std::function<bool()> wallMakeRunning, plaidMakeRunning;
  std::function<void()> startWallMake, cancelWallMake, startPlaidMake, stopPlaidMake;
  // A portal, wall or plaid make takes the mouse.
  std::function<bool()> makeInProcess;
};

class EditorInputController {
 public:
  explicit EditorInputController(LevelEditor& editor) : editor_(editor) {}

  EditorMakers makers;
  GridCell* startAltCell = nullptr;

  void Update(const EditorInputSnapshot& input);

 private:
  void FollowTool();
  void SingleCellAction(const EditorInputSnapshot& input, bool create);
  void RectangleAction(const EditorInputSnapshot& input, bool create);
  bool OtherPartCell(const GridCell& cell) const;
  void Apply(GridCell& cell, bool create);
  void Released();

  LevelEditor& editor_;
  // Cells the rectangle has acted on during this press: each acts once per press.
  std::set<int> rectangleDone_;
};
