// The layout pass: every enabled layout group and content size fitter on an active object,
// in four steps (widths asked bottom-up, set top-down, then heights the same way). The UI
// system runs it after the late updates, again before drawing, and at the end of every frame.
#pragma once

namespace engine {

class RectTransform;

class LayoutSystem {
 public:
  static void Run();
};

class LayoutRebuilder {
 public:
  // Lays the UI out now, the groups at and below `rect` writing their children even if nothing
  // they depend on changed.
  static void ForceRebuildLayoutImmediate(RectTransform* rect);
  // The same at the next layout pass.
  static void MarkLayoutForRebuild(RectTransform* rect);
};

}  // namespace engine
