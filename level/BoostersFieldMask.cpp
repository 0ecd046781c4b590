/*
 * Builds the dark cover out of plain image rectangles that leave the usable cells uncovered. Being
 * enabled triggers a rebuild: the lit cells come as pixel rectangles, become screen fractions, are
 * cut out of the full screen, and the remaining pieces are joined and spawned as children. The
 * pieces are kept until the next rebuild.
 */
#include "level/BoostersFieldMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "level/TutorialCanvas.h"
#include "match/live/GameField.h"

ENGINE_COMPONENT(BoostersFieldMask, "BoostersFieldMask");

namespace {
// Pieces of the same columns that touch become one, so the strips beside the board show no
// seam at every row of cells.
std::vector<engine::Rect> JoinColumns(std::vector<engine::Rect> pieces) {
  constexpr float kEps = 1e-5f;
  // Sorted by x, width, then y, so pieces stacked in one column become neighbours and one pass can
  // join them: y 0 to 0.2 and 0.2 to 0.4 give one piece 0 to 0.4.
  std::sort(pieces.begin(), pieces.end(), [](const engine::Rect& a, const engine::Rect& b) {
    return a.x != b.x ? a.x < b.x : a.width != b.width ? a.width < b.width : a.y < b.y;
  });
  std::vector<engine::Rect> out;
  for (const engine::Rect& p : pieces) {
    if (!out.empty()) {
      engine::Rect& last = out.back();
      if (std::fabs(last.x - p.x) < kEps && std::fabs(last.width - p.width) < kEps &&
          std::fabs(last.yMax() - p.y) < kEps) {
        last = engine::Rect::MinMax(last.min(), p.max());
        continue;
      }
    }
    out.push_back(p);
  }
  return out;
}
}  // namespace

std::vector<engine::Rect> BoostersFieldMask::LitCells(const GameField& field) {
  std::vector<engine::Rect> lit;
  if (!field.fieldData) return lit;
  for (const CellData& c : field.fieldData->cellsData) {
    engine::Rect r;
    if (c.exist && !c.IsPlaid() && TutorialCanvas::CellScreenRect(c, r)) lit.push_back(r);
  }
  return lit;
}

void BoostersFieldMask::OnEnable() {
  GameController* game = engine::SceneManager::FindObjectOfType<GameController>();
  Rebuild(game ? game->ActiveGameField() : nullptr);
}

void BoostersFieldMask::Rebuild(const GameField* field) {
  // Every child goes, so keep nothing else under this object. Leftover covers would add up: two
  // layers of alpha 0.72 darken to about 0.92.
  for (const auto& child : gameObject()->children()) engine::Destroy(child.get());
  // At least 1, since the cell edges are divided by it.
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  std::vector<engine::Rect> holes;
  if (field)
    for (const engine::Rect& r : LitCells(*field))
      holes.push_back(engine::Rect::MinMax({r.x / w, r.y / h}, {r.xMax() / w, r.yMax() / h}));
  pieces_ = JoinColumns(TutorialCanvas::OverlayPieces(holes));
  for (const engine::Rect& piece : pieces_) {
    engine::GameObject* go = engine::GameObject::Create("Cover", transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors(piece.min(), piece.max());
    // With no size delta the anchors alone set the piece's size, so it follows its screen
    // fractions.
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    go->AddComponent<engine::Image>()->color = color;
  }
}
