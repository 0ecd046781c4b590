// The UI as the passes see it: canvases in draw order, each with its graphics in hierarchy
// order and the state the hierarchy gives them (canvas-group alpha and switches, mask clips).
// The renderer draws the list front to back reversed; raycasts walk it from the top down.
#pragma once

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

// A world transform as a 3x4 matrix: world = m * local (rows are x, y, z; column 3 the offset).
struct Affine {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  Vector3 Apply(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  // This transform followed by a child's local position, rotation and scale.
  Affine Then(const Transform& local) const;
  static Affine Of(const Transform& t);  // the full world transform, walking up the parents
};

struct UiElement {
  Graphic* graphic = nullptr;
  Affine world;  // of the graphic's object
  CanvasGroup::State group;
  bool clipped = false;
  Rect clip;          // screen pixels, when clipped
  bool drawn = true;  // false for the graphic of a Mask that hides it
};

struct UiCanvasSlot {
  Canvas* canvas = nullptr;
  bool overlay = true;
  int order = 0;
  std::vector<UiElement> elements;
};

class UiTraversal {
 public:
  // Every active, enabled canvas slot in draw order (camera canvases, then overlay ones; by
  // sorting order; equal orders in the order the canvases woke), with its elements.
  static std::vector<UiCanvasSlot> Collect();
  // Root canvases (active and enabled), in the order they woke.
  static std::vector<Canvas*> RootCanvases();
};

}  // namespace engine
