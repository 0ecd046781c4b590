#include "level/BoostersFieldMask.h"

#include <algorithm>

#include "board/CellData.h"
#include "board/FieldData.h"
#include "board/GameField.h"
#include "engine/core/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/GameController.h"
#include "level/GoalsList.h"
#include "level/TutorialCanvas.h"

ENGINE_COMPONENT(BoostersFieldMask, "BoostersFieldMask");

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
  for (const auto& child : gameObject()->children()) engine::Destroy(child.get());
  const float w = static_cast<float>(std::max(1, engine::Screen::width()));
  const float h = static_cast<float>(std::max(1, engine::Screen::height()));
  std::vector<engine::Rect> holes;
  if (field)
    for (const engine::Rect& r : LitCells(*field))
      holes.push_back(engine::Rect::MinMax({r.x / w, r.y / h}, {r.xMax() / w, r.yMax() / h}));
  pieces_ = TutorialCanvas::OverlayPieces(holes);
  for (const engine::Rect& piece : pieces_) {
    engine::GameObject* go = engine::GameObject::Create("Cover", transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors(piece.min(), piece.max());
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    go->AddComponent<engine::Image>()->color = color;
  }
}
