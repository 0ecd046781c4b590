/*
 * Fades a field in or out by moving the alpha of its views a little per frame. StartAppearance
 * collects the cells, walls and bubbles and makes them transparent; Update then calls Step while
 * running is set, and Step widens the circle, changes what lies inside it and stops once nothing
 * is unfinished. StartDisappear reuses the same lists and radius with the sign of the change
 * reversed, so it needs an earlier StartAppearance to have anything to fade.
 */
#include "level/FieldAppearanceController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/WallData.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/views/ColumnView.h"
#include "match/views/ItemView.h"
#include "match/views/LayerViews.h"
#include "match/views/PlaidView.h"
#include "match/views/ShutterView.h"
#include "match/views/SnailView.h"
#include "match/views/WallView.h"

ENGINE_COMPONENT(FieldAppearanceController, "FieldAppearanceController");

namespace {
void SetItemAlpha(ItemData* item, float alpha) {
  if (!item) return;
  if (ItemView* v = item->itemView.Get()) v->SetAlpha(alpha);
}

// The views of a cell that follow its alpha: its own items and layers, and the part of each
// multi-cell obstacle that lies on it (the rest of such an obstacle follows its own cells).
void SetCellItemsAlpha(CellData& cell, float alpha, bool appearing) {
  if (PlaidData* plaid = cell.plaid)  // existing cell or not
    if (PlaidView* v = plaid->plaidView.Get()) v->SetAlphaForPart(&cell, alpha);
  if (!cell.exist) return;
  ItemData* item = cell.itemData;
  // A column is one item shared by several cells, so a cell fades just its own part, counted from
  // the column's own cell: with that cell at y 2, the cell at y 4 sets part 2.
  if (item && item->IsColumn() && item->cellData) {
    if (auto* v = dynamic_cast<ColumnView*>(item->itemView.Get()))
      v->SetAlphaForPart(cell.y - item->cellData->y, alpha);
  } else if (item && (!item->cellData || item->cellData == &cell)) {
    // Reached when the item has no cell of its own or belongs to this one. An item seen from
    // another cell it covers is left alone, so its alpha follows a single cell.
    SetItemAlpha(item, alpha);
  }
  if (SnailData* snail = cell.snail)
    if (SnailView* v = snail->snailView.Get()) {
      // A snail's part number is the cell's place in its cells list, not an offset in y.
      auto at = std::find(snail->cells.begin(), snail->cells.end(), &cell);
      if (at != snail->cells.end()) v->SetAlphaForPart(static_cast<int>(at - snail->cells.begin()), alpha);
    }
  if (ShutterData* shutter = cell.shutter; shutter && shutter->cellData)
    if (ShutterView* v = shutter->shutterView.Get())
      v->SetAlphaForPart(cell.y - shutter->cellData->y, alpha, appearing);
  for (ItemData* layer : {cell.chain, cell.ice, cell.plate, cell.cloud, cell.jelly, cell.carpet, cell.artefactOut})
    SetItemAlpha(layer, alpha);
}

// Every view of a cell fully transparent, multi-cell obstacles whole.
void HideCell(CellData& cell) {
  if (CellView* v = cell.cellView.Get()) v->SetAplha(0);
  for (ItemData* whole : {static_cast<ItemData*>(cell.plaid), static_cast<ItemData*>(cell.snail),
                          static_cast<ItemData*>(cell.shutter), cell.itemData})
    SetItemAlpha(whole, 0);
  SetCellItemsAlpha(cell, 0, true);
}
}  // namespace

GameField* FieldAppearanceController::Field() { return GetComponent<GameField>(); }

void FieldAppearanceController::StartAppearance() {
  appearance = true;
  cells.clear();
  walls.clear();
  GameField* field = Field();
  if (field && field->fieldData) {
    // These pointers aim into the field data itself, so cellsData must not be replaced or resized
    // while a fade still uses them.
    for (CellData& cell : field->fieldData->cellsData) cells.push_back(&cell);
    walls = field->fieldData->wallsData;
  }
  bubbles.clear();
  if (field)
    if (auto* jelly = field->GetComponent<JellyController>()) bubbles = jelly->bubbles;
  // The ground joins drawn from where the blocks stand now.
  if (auto* grounds = field ? field->GetComponent<GroundTilesController>() : nullptr)
    for (GroundBorderComponent* ground : grounds->All()) ground->UpdateViews(false);
  appearanceRadius = 0;
  startCell = cells.empty() ? nullptr : cells[engine::Random::EffectRange(0, static_cast<int>(cells.size()))];
  for (CellData* cell : cells) HideCell(*cell);
  for (WallData* wall : walls)
    if (WallView* v = wall->wallView.Get()) v->SetAlpha(0);
  running = true;
}

void FieldAppearanceController::MomentalAppearance() {
  // Wide enough to take in the whole board from the first step. Alpha still rises at the normal
  // speed, so the views fade in together rather than appear in one frame.
  appearanceRadius = 10000;
  Step(engine::Time::DeltaTime());
}

void FieldAppearanceController::StartDisappear() {
  if (playSound) playSound("m3_field_off_snd", 1);
  if (onDisappearStarted) onDisappearStarted();
  // The radius is not reset: a finished appearance has already reached every cell that has a view,
  // so the fade-out acts on them together instead of as a wave.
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
      SetCellItemsAlpha(*cell, alpha, appearance);
    }
    // Tested outside the circle too: a cell the wave has not reached still has alpha 0 and keeps
    // an appearance running until its turn comes.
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
  for (const auto& ref : bubbles) {
    engine::SpriteRenderer* b = ref.Get();
    if (!b || !inside(b)) continue;
    // Bubbles stop at half opacity and do not count towards goingOn, so they cannot hold the fade
    // open.
    b->color = {1, 1, 1, std::clamp(b->color.a + d, 0.0f, 0.5f)};
  }
  if (goingOn) return;
  // Cleared before the callback, so a fade that onAppeared starts keeps its own running flag.
  running = false;
  if (appearance && onAppeared) onAppeared();
}
