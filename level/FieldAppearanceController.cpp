#include "level/FieldAppearanceController.h"

#include <algorithm>

#include "board/CellData.h"
#include "board/CellView.h"
#include "board/FieldData.h"
#include "board/GameField.h"
#include "board/GameParameters.h"
#include "board/ItemData.h"
#include "board/WallData.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "items/ItemView.h"
#include "items/WallView.h"

ENGINE_COMPONENT(FieldAppearanceController, "FieldAppearanceController");

namespace {
void SetItemAlpha(ItemData* item, float alpha) {
  if (!item) return;
  if (ItemView* v = item->itemView.Get()) v->SetAlpha(alpha);
}

// The views of a cell that follow its alpha. A multi-cell item follows its origin cell only.
void SetCellItemsAlpha(CellData& cell, float alpha) {
  if (!cell.exist) return;
  if (ItemData* item = cell.itemData; item && (!item->cellData || item->cellData == &cell)) SetItemAlpha(item, alpha);
  for (ItemData* layer : {cell.chain, cell.ice, cell.plate, cell.cloud, cell.jelly, cell.carpet, cell.artefactOut})
    SetItemAlpha(layer, alpha);
}
}  // namespace

GameField* FieldAppearanceController::Field() { return GetComponent<GameField>(); }

void FieldAppearanceController::StartAppearance() {
  appearance = true;
  cells.clear();
  walls.clear();
  GameField* field = Field();
  if (field && field->fieldData) {
    for (CellData& cell : field->fieldData->cellsData) cells.push_back(&cell);
    walls = field->fieldData->wallsData;
  }
  appearanceRadius = 0;
  startCell = cells.empty() ? nullptr : cells[engine::Random::Range(0, static_cast<int>(cells.size()))];
  for (CellData* cell : cells) {
    if (CellView* v = cell->cellView.Get()) v->SetAplha(0);
    SetCellItemsAlpha(*cell, 0);
  }
  for (WallData* wall : walls)
    if (WallView* v = wall->wallView.Get()) v->SetAlpha(0);
  running = true;
}

void FieldAppearanceController::MomentalAppearance() {
  appearanceRadius = 10000;
  Step(engine::Time::DeltaTime());
}

void FieldAppearanceController::StartDisappear() {
  if (playSound) playSound("m3_field_off_snd", 1);
  if (onDisappearStarted) onDisappearStarted();
  appearance = false;
  running = true;
}

void FieldAppearanceController::Update() {
  if (running) Step(engine::Time::DeltaTime());
}

void FieldAppearanceController::Step(float deltaTime) {
  const GameParameters& p = GameParameters::Instance();
  float d = p.cellAppearanceSpeed * deltaTime * (appearance ? 1 : -1);
  appearanceRadius += p.cellAppearanceWaveSpeed * deltaTime;
  CellView* centre = startCell ? startCell->cellView.Get() : nullptr;
  engine::Vector3 origin = centre ? centre->transform()->position() : engine::Vector3{};
  auto inside = [&](engine::Component* view) {
    return engine::Vector3::Distance(view->transform()->position(), origin) < appearanceRadius;
  };
  auto unfinished = [&](float alpha) { return appearance ? alpha < 1 : alpha > 0; };
  bool goingOn = false;
  for (CellData* cell : cells) {
    CellView* v = cell->cellView.Get();
    if (!v) continue;
    if (inside(v)) {
      float alpha = v->Aplha() + d;
      v->SetAplha(alpha);
      SetCellItemsAlpha(*cell, alpha);
    }
    if (unfinished(v->Aplha())) goingOn = true;
  }
  for (WallData* wall : walls) {
    WallView* v = wall->wallView.Get();
    if (!v || !inside(v)) continue;
    // The alpha the view was given, not its sprites': a wall without sprites still finishes.
    float alpha = std::max(v->alpha, 0.0f) + d;
    v->SetAlpha(alpha);
    if (unfinished(alpha)) goingOn = true;
  }
  if (goingOn) return;
  running = false;
  if (appearance && onAppeared) onAppeared();
}
