/*
 * Lets weakened bushes grow back once per move. The static UpdateBushes finds or makes the field's
 * controller, and the member one grows bushes unless DamageRecieved was set since the previous
 * call. Whoever hits a bush therefore has to set that flag before the update of the same move.
 */
#include "match/live/BushController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/ItemData.h"
#include "match/live/GameField.h"
#include "match/views/ItemView.h"
#include "match/views/LivesComponent.h"
#include "shell/SoundSheduler.h"

ENGINE_COMPONENT(BushController, "BushController");

namespace {
// What the bush shows: its lives display, or the record for a view without one.
int ShownLives(const ItemData& bush) {
  // Where display and record differ, the display decides whether a bush regrows.
  ItemView* view = bush.itemView.Get();
  LivesComponent* display = view ? view->livesComponent.Get() : nullptr;
  return display ? display->Lives() : bush.lives;
}
}  // namespace

BushController& BushController::Of(GameField& field) {
  // A slot holding another type of component does not count and is overwritten below.
  if (auto* own = dynamic_cast<BushController*>(field.bushController.Get())) return *own;
  BushController* c = field.GetComponent<BushController>();
  if (!c) {
    c = field.gameObject()->AddComponent<BushController>();
    bool bushes = false;
    if (field.fieldData)
      for (const CellData& cell : field.fieldData->cellsData) bushes = bushes || cell.IsBush();
    // Decided only when the controller is made here; one already on the object keeps its state.
    c->SetEnabled(bushes);
  }
  field.bushController = c;
  return *c;
}

void BushController::UpdateBushes(GameField& field) {
  if (!ItemView::FieldAppearanceComplete()) return;
  BushController& c = Of(field);
  if (c.enabled()) c.UpdateBushes();
}

void BushController::UpdateBushes() {
  if (!DamageRecieved) IncreaseLives();
  // Cleared on both paths, so a hit holds growth back for one update only.
  DamageRecieved = false;
}

int BushController::IncreaseLives() {
  int grown = 0;
  for (GameField* field : engine::SceneManager::FindObjectsOfType<GameField>()) {
    if (!field->fieldData) continue;
    for (ItemData* item : field->fieldData->itemsData) {
      if (!item || !item->IsBush() || item->killed || ShownLives(*item) != 1) continue;
      // Record and display are raised together, so the next sweep reads 2 and leaves this bush
      // alone.
      item->lives = 2;
      if (ItemView* view = item->itemView.Get())
        if (LivesComponent* display = view->livesComponent.Get()) display->SetLives(2);
      ++grown;
    }
  }
  if (grown > 0)
    if (SoundSheduler* s = SoundSheduler::Instance())
      s->PlayOneShotWithDelay("m3_obstacle_bush_grow_snd", 0, 0.2f, false);
  return grown;
}
