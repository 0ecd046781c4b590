// The dark cover shown while a booster is aimed: it lies over the board and the level's
// interface and leaves the cells a booster may be used on lit. It lays itself out for the
// active field each time it is shown; its pieces take the pointer, so a press on the dark
// part is a press on the interface (which drops the booster).
//
//   { "name": "BoostersFieldMask", "active": false, "transform": {"type": "RectTransform", ...},
//     "components": [{"type": "BoostersFieldMask", "color": "#0A0618B8"}] }
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

class GameField;

class BoostersFieldMask : public engine::Component {
 public:
  engine::Color color{0.04f, 0.02f, 0.1f, 0.72f};

  template <class V>
  void Fields(V& v) {
    v("color", color);
  }

  void OnEnable() override;
  // Lays the cover out around the usable cells of `field` (the whole screen dark without one).
  void Rebuild(const GameField* field);
  // Screen rectangles (pixels) of the cells a booster may be used on: existing, not a plaid.
  static std::vector<engine::Rect> LitCells(const GameField& field);
  // The pieces laid last, in screen fractions.
  const std::vector<engine::Rect>& Pieces() const { return pieces_; }

 private:
  std::vector<engine::Rect> pieces_;
};
