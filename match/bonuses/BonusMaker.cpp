/*
 * Makes a bonus piece out of a match in two stages. MakeBonus changes the board's data in one go:
 * it counts goals, kills the matched chips and puts the new record in the receiving cell. Update
 * then moves just the views, from the start positions MakeBonus stored, until the merge time is
 * over and the maker destroys its own object. MergeStep holds the movement of one view and keeps
 * no state, so it can serve other merges.
 */
#include "match/bonuses/BonusMaker.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/LiveBoardHooks.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveGravity.h"
#include "match/views/BoardItemViews.h"
#include "match/views/Deformations.h"
#include "match/views/ItemView.h"
#include "match/views/ViewDeformationController.h"
#include "shell/GameConfiguration.h"

ENGINE_COMPONENT(BonusMaker, "BonusMaker");

// The maker is returned even when no piece could be made. It destroys itself when the slide ends,
// so the pointer must not be kept beyond that.
BonusMaker* BonusMaker::Create(GameField& field, std::vector<CellData*>& cells, CellData* bonusCell, GameItem item,
                               MatchCounters* counters) {
  engine::GameObject* go = engine::GameObject::Create("BonusMaker");
  auto* maker = go->AddComponent<BonusMaker>();
  // Set before MakeBonus, which counts the piece through it.
  maker->counters = counters;
  maker->MakeBonus(field, cells, bonusCell, item, ItemColor::None);
  return maker;
}

ItemView* BonusMaker::MakeBonus(GameField& field, std::vector<CellData*>& cells, CellData* bonusCell, GameItem item,
                                ItemColor) {
  if (!field.fieldData || !bonusCell) return nullptr;
  FieldData& data = *field.fieldData;
  const GameParameters& p = GameParameters::Instance();
  BonusHits& hits = BonusesActivator::For(field)->Hits();
  auto* board = dynamic_cast<LiveBoard*>(field.liveBoard);
  HitHooks& goals = board ? board->Rules() : HitHooks::Plain();
  if (counters) counters->CountBonus(item);
  targetCell_ = bonusCell;
  targetPosition_ = BonusesActivator::Position(*bonusCell);
  chipsTransforms_.clear();
  sameColumn_.clear();
  for (size_t i = 0; i < cells.size(); ++i) {
    CellData* cell = cells[i];
    ItemData* chip = cell ? cell->itemData : nullptr;
    ItemView* view = chip && !chip->placeholder ? chip->itemView.Get() : nullptr;
    if (!view) continue;
    hits.Highlight(field, *cell, 0);
    view->damageReceived = true;
    if (cell != bonusCell) cellsForRemove_.push_back(cell);
    // Staggers the chips by their place in the match: with a chipDieDelay of 0.05 the third chip
    // (i = 2) leaves after 0.1 s. Skipped cells still use up a place.
    const float flyDelay = p.chipDieDelay * static_cast<float>(i);
    const float goalDelay = flyDelay + p.chipFlyToPlaidGoalTime;
    // Plaids and goals are asked separately, so one chip can count for both.
    if (goals.UpdatePlaids(field, chip->itemColor, 1, goalDelay)) view->flyToGoal = true;
    if (goals.ContainsGoal(chip->gameItem, chip->itemColor)) {
      goals.UpdateGoal(chip->gameItem, chip->itemColor, 1, goalDelay);
      view->flyToGoal = true;
    }
    if (view->flyToGoal) view->CreateFlyToGoalEffect(targetPosition_, true, flyDelay);
    if (auto* chipView = dynamic_cast<ChipView*>(view)) chipView->dieWithParticles = false;
    // Gravity would fight the slide for the view's position, so it goes first, and the reference
    // is cleared with it.
    if (GravityComponent* g = view->gravityComponent.Get()) {
      engine::Destroy(g);
      view->gravityComponent = nullptr;
    }
    // The start position and the column flag are pushed together: Update reads both lists with the
    // same index.
    chipsTransforms_.emplace_back(view, view->transform()->position());
    sameColumn_.push_back(cell->x == bonusCell->x);
    // Goals were counted above, so the kill is told not to check them again. The receiving cell's
    // chip is left out because its record is removed below.
    if (cell != bonusCell)
      hits.KillItem(field, chip, p.combinationRemoveDataDelay, p.combinationRemoveDataDelay, false);
  }

  CellView* cellView = bonusCell->cellView.Get();
  ItemView* bonusView = field.InstantiateItemView(item, cellView ? cellView->transform() : nullptr);
  // The old record leaves before the new one takes the cell, which holds one item at a time.
  if (ItemData* old = bonusCell->itemData) {
    data.RemoveItem(old);
    if (ItemView* v = old->placeholder ? nullptr : old->itemView.Get()) v->Die(0);
    bonusCell->itemData = nullptr;
  }
  if (!bonusView) return nullptr;
  ItemData* record = data.Make<ItemData>(item, ItemColor::None);
  // Cell, record and view are linked before Init, so it gets a record that already knows its
  // place.
  record->cellData = bonusCell;
  bonusCell->itemData = record;
  record->itemView = bonusView;
  bonusView->damageReceived = true;
  bonusView->Init(record);
  if (board) {
    auto* gravity = bonusView->gameObject()->AddComponent<LiveGravity>();
    gravity->board = board;
    bonusView->gravityComponent = gravity;
  }
  // The same time as the slide, so the piece holds still while the chips come in.
  bonusView->FallAfterDelay(p.makeBonusTime);
  bonusView->transform()->SetPosition(targetPosition_);
  auto* appearance = bonusView->gameObject()->AddComponent<AppearanceDeformation>();
  if (auto* controller = bonusView->GetComponent<ViewDeformationController>()) controller->SetAppearance(appearance);
  const std::string& light = GameConfiguration::Get()->bonusMergeLightEffect;
  if (!light.empty())
    if (engine::GameObject* go = engine::Instantiate(light, bonusView->transform())) engine::Destroy(go, 1);
  if (item == GameItem::Rainbow) record->activateOnMatchFind = true;
  // Added to the field's items last, once the record is complete.
  data.AddItem(record);
  return bonusView;
}

void BonusMaker::Update() {
  const GameParameters& p = GameParameters::Instance();
  timer_ += engine::Time::DeltaTime();
  // A merge time of zero or less counts as finished, which also avoids the division. With 0.3 s, a
  // timer of 0.15 gives 0.5.
  const float progress = p.makeBonusTime > 0 ? timer_ / p.makeBonusTime : 1;
  // A view destroyed in the meantime yields null and is passed over.
  for (size_t i = 0; i < chipsTransforms_.size(); ++i)
    if (ItemView* view = chipsTransforms_[i].first.Get())
      MergeStep(*view, chipsTransforms_[i].second, targetPosition_, sameColumn_[i], progress, true);
  // At this progress MergeStep has already destroyed the chips' objects in the same frame.
  if (progress >= 1) engine::Destroy(gameObject());
}

bool BonusMaker::MergeStep(ItemView& view, engine::Vector3 start, engine::Vector3 target, bool sameColumn,
                           float progress, bool squash) {
  view.transform()->SetPosition(start + (target - start) * std::clamp(progress, 0.0f, 1.0f));
  // Without the squash the view is only moved; removing it is left to the caller.
  if (!squash) return false;
  std::shared_ptr<GameConfiguration> config = GameConfiguration::Get();
  float s = std::clamp(config->MakeBonusScaleCurve.Evaluate(progress), 0.0f, 1.0f);
  engine::Vector3 scale = sameColumn ? engine::Vector3{0.8f, 1.2f, 1} : engine::Vector3{1.2f, 0.8f, 1};
  // Blends from no squash (s = 0) to the full one (s = 1): at 0.5 a chip from the same column is
  // 0.9 wide and 1.1 high.
  view.transform()->localScale = {1 + (scale.x - 1) * s, 1 + (scale.y - 1) * s, 1};
  view.SetAlpha(config->MakeBonusAlphaCurve.Evaluate(progress));
  if (progress < 1) return false;
  engine::Destroy(view.gameObject());
  return true;
}
