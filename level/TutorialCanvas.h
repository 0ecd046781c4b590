// What the tutorial engine draws: the dark overlay with the board cells cut out of it, the
// text box, the hand (or arrow) that points and the tap hint. Positions given to the canvas are
// screen points (pixels, y up); the canvas places its pictures by screen fraction, so the
// overlay's holes and the hand sit over the board whatever the canvas scale.
//
//   canvas->ShowOverlay();
//   canvas->HighlightCells(step, cells);   // the cells' views are cut out of the overlay
//   canvas->ShowHand(point, 0, TutorialPointerMode::SwipeRight, 0, false);
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "level/TutorialData.h"

class CellData;
namespace engine {
class Text;
}

// The hand or the arrow: placed, turned, mirrored, shown after a delay; its picture plays the
// gesture of its mode.
class TutorialHand : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> handContainer;  // the moving picture
  TutorialPointerMode mode = TutorialPointerMode::Pointer;
  engine::Vector2 screenPoint{};

  template <class V>
  void Fields(V& v) {
    v("handContainer", handContainer);
  }

  void Show(engine::Vector2 screenPoint, float rotation, TutorialPointerMode mode, float delay, bool mirror);
  void Hide();
  void Update() override;

 private:
  void _Show();
  float time_ = 0;
};

class TutorialCanvas : public engine::Component {
 public:
  static constexpr float kOverlayAlpha = 0.7f;

  engine::Ref<engine::RectTransform> bg;             // the overlay: pieces around the holes
  engine::Ref<engine::RectTransform> textContainer;  // the text box
  engine::Ref<engine::Text> text;
  engine::Ref<TutorialHand> hand, arrow;
  engine::Ref<engine::GameObject> tapToContinueContainer;
  std::string overlayPieceTemplate = "TutorialOverlayPiece";
  std::string cellMaskTemplate = "TutorialCellMask";
  // The cut-outs shown now, and their screen rectangles (pixels).
  std::vector<engine::Ref<engine::GameObject>> cellsMasks;
  std::vector<engine::Rect> holes;
  // The text box's fitter, switched off and on at the end of the frame by FixText.
  engine::Ref<engine::ContentSizeFitter> textSizeFitter;

  template <class V>
  void Fields(V& v) {
    v("bg", bg);
    v("textContainer", textContainer);
    v("text", text);
    v("hand", hand);
    v("arrow", arrow);
    v("tapToContinueContainer", tapToContinueContainer);
    v("textSizeFitter", textSizeFitter);
    v("overlayPieceTemplate", overlayPieceTemplate);
    v("cellMaskTemplate", cellMaskTemplate);
  }

  void ShowOverlay();
  void HideOverlay();
  bool OverlayShown() const;
  void ShowText(const std::string& key, engine::Vector2 textPosition, bool pivotOnCenter);
  void HideText();
  // The text box takes the size of its new text at the end of this frame (ShowText runs it;
  // FixTextLayout runs it alone).
  void FixText();
  void FixTextLayout();
  void ShowHand(engine::Vector2 screenPoint, float rotation, TutorialPointerMode mode, float delay, bool mirror);
  void HideHand();
  void ShowArrow(engine::Vector2 screenPoint, float rotation, float delay);
  void HideArrow();
  // The cells' views are cut out of the overlay, each with the step's mask for it (the square
  // without one).
  void HighlightCells(const TutorialStep& step, const std::vector<CellData*>& cells);
  void RemoveCellsHighlight();
  // One cut-out: a screen rectangle (pixels) and the mask shape turned by `rotation` degrees.
  struct CutOut {
    engine::Rect screen;
    TutorialMaskKind kind = TutorialMaskKind::Square;
    float rotation = 0;
  };
  // Replaces the cut-outs with these.
  void ShowCutOuts(const std::vector<CutOut>& cutOuts);
  void ShowTapToContinue();
  void HideTapToContinue();

  // The overlay in screen fractions: the unit square less the holes (also fractions), as
  // non-overlapping rectangles.
  static std::vector<engine::Rect> OverlayPieces(const std::vector<engine::Rect>& holes);
  // The screen rectangle (pixels) of one cell's view through the main camera; none without one.
  static bool CellScreenRect(const CellData& cell, engine::Rect& out);
  // Whether a point of a cut-out is in its hole: (u, v) from the cell's centre in cell sizes
  // (-0.5 to 0.5, v up). The disc is the cell's inscribed circle; the side mask is rounded on
  // its left (open to the right) and the corner mask on its top-left corner, each with that
  // circle's curve, before the turn (counter-clockwise degrees).
  static bool HoleContains(TutorialMaskKind kind, float rotation, float u, float v);
  // The sprite that darkens the part of a cell outside the unturned shape ("" for the square).
  static std::string MaskSprite(TutorialMaskKind kind);

 private:
  void RebuildOverlay();
};
