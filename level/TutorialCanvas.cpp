/*
 * Draws a tutorial step over the screen by turning pixel rectangles into anchor fractions.
 * Cut-outs arrive through HighlightCells or ShowCutOuts, which fill two shared lists, the mask
 * objects and the holes; RebuildOverlay then tiles the dark area around the holes with rectangles.
 * Shapes that are not square get a generated sprite that darkens the rest of their cell.
 * ShowOverlay clears earlier cut-outs, so it has to come before HighlightCells. The hand and the
 * arrow are one component with different modes, each shown after its own delay.
 */
#include "level/TutorialCanvas.h"

#include <algorithm>
#include <cmath>

#include "client/ServerServices.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "field/CellData.h"
#include "match/live/CellView.h"
#include "shell/AnimatedPanels.h"

ENGINE_COMPONENT(TutorialHand, "TutorialHand");
ENGINE_COMPONENT(TutorialCanvas, "TutorialCanvas");

namespace {
engine::Vector2 Fraction(engine::Vector2 screen) {
  // At least 1, so a screen that reports no size does not cause a division by zero.
  float w = static_cast<float>(std::max(1, engine::Screen::width()));
  float h = static_cast<float>(std::max(1, engine::Screen::height()));
  return {screen.x / w, screen.y / h};
}

// With no size of its own and no offset, the rectangle fills just the span between its anchors.
// The result matches the screen only under a parent that covers the screen.
void PlaceByFraction(engine::RectTransform& rect, engine::Vector2 min, engine::Vector2 max) {
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

constexpr int kMaskSpriteSize = 128, kMaskSamples = 4;  // pixels a side; samples a pixel a side

// The shapes' dark parts as sprites (black, alpha = the part of the pixel outside the hole),
// made again when the sprite library forgets them.
void EnsureMaskSprites() {
  static uint32_t madeAt = 0;
  static bool made = false;
  // The sprites are kept while the library's version stays the same. The version is noted after
  // the last SetPixels, so a change made by that call would not count as a loss.
  if (made && madeAt == engine::SpriteLibrary::Version()) return;
  for (TutorialMaskKind kind :
       {TutorialMaskKind::Round, TutorialMaskKind::RoundOneSide, TutorialMaskKind::RoundOneCorner}) {
    const int n = kMaskSpriteSize;
    std::vector<uint8_t> rgba(static_cast<size_t>(n) * n * 4, 0);
    for (int py = 0; py < n; ++py)
      for (int px = 0; px < n; ++px) {
        // Sixteen samples a pixel smooth the curved edge: a pixel with 8 of them outside the hole
        // gets alpha 255 * 8 / 16 = 127.
        int outside = 0;
        for (int sy = 0; sy < kMaskSamples; ++sy)
          for (int sx = 0; sx < kMaskSamples; ++sx) {
            float u = (px + (sx + 0.5f) / kMaskSamples) / n - 0.5f;
            float v = 0.5f - (py + (sy + 0.5f) / kMaskSamples) / n;  // rows from the top
            // Sampled with rotation 0, because ShowCutOuts turns the object that carries the
            // sprite; one sprite a shape then serves every angle.
            if (!TutorialCanvas::HoleContains(kind, 0, u, v)) ++outside;
          }
        rgba[(static_cast<size_t>(py) * n + px) * 4 + 3] =
            static_cast<uint8_t>(255 * outside / (kMaskSamples * kMaskSamples));
      }
    engine::SpriteLibrary::SetPixels(TutorialCanvas::MaskSprite(kind), n, n, std::move(rgba));
  }
  made = true;
  madeAt = engine::SpriteLibrary::Version();
}
}  // namespace

// ---- hand ----

void TutorialHand::Show(engine::Vector2 point, float rotation, TutorialPointerMode m, float delay, bool mirror) {
  screenPoint = point;
  if (auto* rect = dynamic_cast<engine::RectTransform*>(transform())) {
    // Both anchors sit on the same point, so the hand keeps its own size and its pivot lands on
    // that point.
    engine::Vector2 f = Fraction(point);
    rect->SetAnchors(f, f);
    rect->SetAnchoredPosition({0, 0});
  }
  transform()->SetLocalEulerAngles({0, 0, rotation});
  transform()->localScale = mirror ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1};
  mode = m;
  time_ = 0;
  // A call still pending from an earlier Show would bring the hand up at the old delay. A hand
  // already on screen takes the new place and gesture at once, and the delay is ignored.
  CancelInvoke("Show");
  if (gameObject()->activeSelf()) return;
  // Registered here: the hand's object starts inactive, before its creation hooks run.
  RegisterMethod("Show", &TutorialHand::_Show);
  Invoke("Show", delay);
}

void TutorialHand::_Show() {
  time_ = 0;
  gameObject()->SetActive(true);
}

void TutorialHand::Hide() {
  // Hiding during the delay has to stop the pending call too, or the hand would appear after it
  // was hidden.
  CancelInvoke("Show");
  gameObject()->SetActive(false);
}

// The gesture of the mode: a press pulses, a swipe slides through the midpoint from the first
// cell toward the second. The swipe names follow the cells' screen points (SwipeUp: the first
// is the higher), so SwipeUp runs down the screen and SwipeDown up it.
void TutorialHand::Update() {
  engine::RectTransform* c = handContainer.Get();
  if (!c) return;
  time_ += engine::Time::DeltaTime();
  // t runs from 0 to 1 in each loop of 1.2 seconds. A swipe goes from -70 to 70 and jumps back:
  // for SwipeRight at 0.3 seconds t is 0.25 and the offset is 70 * (0.5 - 1) = -35. A click
  // shrinks the picture to 0.85 at mid-loop, a double click does so twice, and Pointer stays
  // still.
  const float loop = 1.2f, t = std::fmod(time_, loop) / loop, reach = 70;
  engine::Vector2 offset{};
  float scale = 1;
  switch (mode) {
    case TutorialPointerMode::SwipeRight: offset = {reach * (2 * t - 1), 0}; break;
    case TutorialPointerMode::SwipeLeft: offset = {-reach * (2 * t - 1), 0}; break;
    case TutorialPointerMode::SwipeUp: offset = {0, -reach * (2 * t - 1)}; break;
    case TutorialPointerMode::SwipeDown: offset = {0, reach * (2 * t - 1)}; break;
    case TutorialPointerMode::Click: scale = 1 - 0.15f * std::sin(t * 3.14159265f); break;
    case TutorialPointerMode::DoubleClick: scale = 1 - 0.15f * std::fabs(std::sin(t * 2 * 3.14159265f)); break;
    case TutorialPointerMode::Pointer: break;
  }
  c->SetAnchoredPosition(offset);
  c->localScale = {scale, scale, 1};
}

// ---- canvas ----

std::vector<engine::Rect> TutorialCanvas::OverlayPieces(const std::vector<engine::Rect>& holes) {
  // The edges of the holes cut the unit square into a grid, and each grid box is either wholly
  // dark or wholly open. One hole from 0.25 to 0.5 on both axes gives three rows: a full-width
  // piece, two pieces beside the hole, and another full-width piece, four in all.
  std::vector<float> xs{0, 1}, ys{0, 1};
  for (const engine::Rect& h : holes) {
    xs.push_back(std::clamp(h.x, 0.0f, 1.0f));
    xs.push_back(std::clamp(h.xMax(), 0.0f, 1.0f));
    ys.push_back(std::clamp(h.y, 0.0f, 1.0f));
    ys.push_back(std::clamp(h.yMax(), 0.0f, 1.0f));
  }
  auto unique = [](std::vector<float>& v) {
    std::sort(v.begin(), v.end());
    // Neighbouring cells share an edge that rounding may compute slightly differently; merging
    // values closer than 1e-6 keeps hair-thin dark strips from appearing between them.
    v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::fabs(a - b) < 1e-6f; }), v.end());
  };
  unique(xs);
  unique(ys);
  // Asked for the centres of grid boxes, which lie away from the edges, so the strict comparisons
  // do not have to settle points on a border.
  auto inHole = [&](float x, float y) {
    for (const engine::Rect& h : holes)
      if (x > h.x && x < h.xMax() && y > h.y && y < h.yMax()) return true;
    return false;
  };
  std::vector<engine::Rect> out;
  for (size_t j = 0; j + 1 < ys.size(); ++j) {
    const float y0 = ys[j], y1 = ys[j + 1], cy = (y0 + y1) / 2;
    size_t i = 0;
    while (i + 1 < xs.size()) {
      if (inHole((xs[i] + xs[i + 1]) / 2, cy)) {
        ++i;
        continue;
      }
      size_t k = i + 1;  // a run of dark columns on this row becomes one piece
      while (k + 1 < xs.size() && !inHole((xs[k] + xs[k + 1]) / 2, cy)) ++k;
      out.push_back(engine::Rect::MinMax({xs[i], y0}, {xs[k], y1}));
      i = k;
    }
  }
  return out;
}

// Tests the point against the unturned shape by turning the point the other way. With rotation 90
// the point (0, 0.4) becomes (0.4, 0), which lies on the open side of RoundOneSide: the side that
// was open to the right is now open upward.
bool TutorialCanvas::HoleContains(TutorialMaskKind kind, float rotation, float u, float v) {
  // Into the unturned shape's frame: turn the point back.
  const float r = rotation * 3.14159265f / 180, c = std::cos(r), s = std::sin(r);
  const float x = u * c + v * s, y = -u * s + v * c;
  // 0.25 is the square of the radius 0.5. The corner point (-0.45, 0.45) gives 0.405, so it is
  // outside the disc, and RoundOneCorner leaves it dark.
  const bool disc = x * x + y * y <= 0.25f;
  switch (kind) {
    case TutorialMaskKind::Square: return true;
    case TutorialMaskKind::Round: return disc;
    case TutorialMaskKind::RoundOneSide: return x >= 0 || disc;
    case TutorialMaskKind::RoundOneCorner: return !(x < 0 && y > 0) || disc;
  }
  return true;
}

std::string TutorialCanvas::MaskSprite(TutorialMaskKind kind) {
  switch (kind) {
    case TutorialMaskKind::Square: return "";
    case TutorialMaskKind::Round: return "TutorialMaskRound";
    case TutorialMaskKind::RoundOneSide: return "TutorialMaskRoundOneSide";
    case TutorialMaskKind::RoundOneCorner: return "TutorialMaskRoundOneCorner";
  }
  return "";
}

// A cell is taken as one world unit square around its view's position. The corners are sorted
// after projection, so the rectangle has its minimum first even if the camera flips an axis. On
// false, `out` is left as it was.
bool TutorialCanvas::CellScreenRect(const CellData& cell, engine::Rect& out) {
  CellView* view = cell.cellView.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!view || !cam) return false;
  engine::Vector3 centre = view->transform()->position();
  engine::Vector3 a = cam->WorldToScreenPoint(centre - engine::Vector3{0.5f, 0.5f, 0});
  engine::Vector3 b = cam->WorldToScreenPoint(centre + engine::Vector3{0.5f, 0.5f, 0});
  out = engine::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});
  return true;
}

// Builds the pieces anew from `holes`, so that list must be up to date before the call. Every
// child of bg is destroyed, which means nothing else can be kept under it.
void TutorialCanvas::RebuildOverlay() {
  engine::RectTransform* root = bg.Get();
  if (!root) return;
  for (const auto& child : root->gameObject()->children()) engine::Destroy(child.get());
  std::vector<engine::Rect> fractions;
  for (const engine::Rect& h : holes) {
    engine::Vector2 a = Fraction(h.min()), b = Fraction(h.max());
    fractions.push_back(engine::Rect::MinMax(a, b));
  }
  for (const engine::Rect& piece : OverlayPieces(fractions)) {
    engine::GameObject* go = engine::Instantiate(overlayPieceTemplate, root);
    // The remaining pieces use the same template, so the loop gives up at the first one that
    // cannot be made.
    if (!go) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform()))
      PlaceByFraction(*rect, piece.min(), piece.max());
  }
}

void TutorialCanvas::ShowOverlay() {
  RemoveCellsHighlight();
  if (engine::RectTransform* root = bg.Get()) root->gameObject()->SetActive(true);
}

// Switches off bg alone. The masks made by ShowCutOuts are children of the canvas, not of bg, and
// stay until RemoveCellsHighlight.
void TutorialCanvas::HideOverlay() {
  if (engine::RectTransform* root = bg.Get()) root->gameObject()->SetActive(false);
}

bool TutorialCanvas::OverlayShown() const {
  engine::RectTransform* root = bg.Get();
  return root && root->gameObject()->activeSelf();
}

void TutorialCanvas::ShowText(const std::string& key, engine::Vector2 position, bool pivotOnCenter) {
  if (engine::Text* t = text.Get()) t->SetText(ServerServices::Localize(key));
  if (engine::RectTransform* box = textContainer.Get()) {
    // The pivot decides what `position` means: the centre of the box, or the middle of its left
    // edge. The position is used as an anchored position directly, with no conversion from screen
    // pixels.
    box->SetPivot({pivotOnCenter ? 0.5f : 0.0f, 0.5f});
    box->SetAnchoredPosition(position);
    box->gameObject()->SetActive(true);
  }
  // Comes last, when the box is active and holds its new text, so the relayout measures what is
  // shown.
  FixText();
}

void TutorialCanvas::FixText() { RelayoutAtEndOfFrame(this, textSizeFitter.Get()); }
void TutorialCanvas::FixTextLayout() { FixText(); }

void TutorialCanvas::HideText() {
  if (engine::RectTransform* box = textContainer.Get()) box->gameObject()->SetActive(false);
}

void TutorialCanvas::ShowHand(engine::Vector2 point, float rotation, TutorialPointerMode mode, float delay,
                              bool mirror) {
  if (TutorialHand* h = hand.Get()) h->Show(point, rotation, mode, delay, mirror);
}
void TutorialCanvas::HideHand() {
  if (TutorialHand* h = hand.Get()) h->Hide();
}
void TutorialCanvas::ShowArrow(engine::Vector2 point, float rotation, float delay) {
  if (TutorialHand* a = arrow.Get()) a->Show(point, rotation, TutorialPointerMode::Pointer, delay, false);
}
void TutorialCanvas::HideArrow() {
  if (TutorialHand* a = arrow.Get()) a->Hide();
}

void TutorialCanvas::HighlightCells(const TutorialStep& step, const std::vector<CellData*>& cells) {
  std::vector<CutOut> cutOuts;
  for (CellData* cell : cells) {
    CutOut c;
    // A null cell, or one with no view or no main camera, gets no cut-out and stays under the
    // overlay.
    if (!cell || !CellScreenRect(*cell, c.screen)) continue;
    if (const CellMaskData* mask = step.GetCellMask(cell->x, cell->y)) {
      c.kind = mask->maskPrefab;
      c.rotation = mask->rotation;
    }
    cutOuts.push_back(c);
  }
  ShowCutOuts(cutOuts);
}

void TutorialCanvas::ShowCutOuts(const std::vector<CutOut>& cutOuts) {
  // Empties both lists, so the loop below starts from nothing and the new holes are not added to
  // old ones.
  RemoveCellsHighlight();
  static constexpr const char* kNames[] = {"cellMask", "cellMaskRound", "cellMaskRoundOneSide",
                                           "cellMaskRoundOneCorner"};
  for (const CutOut& c : cutOuts) {
    engine::GameObject* go = engine::Instantiate(cellMaskTemplate, transform());
    if (!go) continue;
    // The kind is used as an index into kNames, so the names must stand in the order of the enum's
    // values; the clamp keeps a value outside 0 to 3 within the table.
    const int kind = std::clamp(static_cast<int>(c.kind), 0, 3);
    go->name = kNames[kind];
    go->transform()->SetAsFirstSibling();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(go->transform()))
      PlaceByFraction(*rect, Fraction(c.screen.min()), Fraction(c.screen.max()));
    go->transform()->SetLocalEulerAngles({0, 0, c.rotation});
    // The overlay leaves the cell's square open; a shaped mask darkens the cell around its shape.
    if (std::string sprite = MaskSprite(static_cast<TutorialMaskKind>(kind)); !sprite.empty()) {
      EnsureMaskSprites();
      auto* image = go->AddComponent<engine::Image>();
      image->sprite = sprite;
      image->color = {0, 0, 0, kOverlayAlpha};
      // The mask covers the whole cell rectangle, so as a raycast target it could take the touch
      // meant for the cell below.
      image->raycastTarget = false;
    }
    // The mask and its hole are added together, and only once the object exists, so the two lists
    // keep the same length.
    cellsMasks.emplace_back(go);
    holes.push_back(c.screen);
  }
  RebuildOverlay();
}

// A mask may already be gone, hence the check on each reference. With no holes left, the rebuild
// gives a single piece that covers the whole screen.
void TutorialCanvas::RemoveCellsHighlight() {
  for (auto& m : cellsMasks)
    if (engine::GameObject* go = m.Get()) engine::Destroy(go);
  cellsMasks.clear();
  holes.clear();
  RebuildOverlay();
}

void TutorialCanvas::ShowTapToContinue() {
  if (engine::GameObject* g = tapToContinueContainer.Get()) g->SetActive(true);
}
void TutorialCanvas::HideTapToContinue() {
  if (engine::GameObject* g = tapToContinueContainer.Get()) g->SetActive(false);
}
