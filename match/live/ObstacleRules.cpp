/*
 * Applies the rules for compasses, polaroids, flower groups, flasks, honey barrels and bushes when
 * the board reports a hit or a finished turn. The hooks change the records, show the change on the
 * views and mostly pass the call on to Next(), while delayed parts wait on the field through
 * After. Honey is the longest path: jelly records are created with hidden views, a burst effect
 * plays, and the reveal then shows them all. Jelly and bush hits also leave a flag on the field's
 * controllers.
 */
#include "match/live/ObstacleRules.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/GravityComponent.h"
#include "field/ItemData.h"
#include "field/SpecialItemData.h"
#include "match/live/BushController.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveBoardInternal.h"
#include "match/live/LiveGravity.h"
#include "match/views/BoardItemViews.h"
#include "match/views/CompassView.h"
#include "match/views/ItemView.h"
#include "match/views/LivesComponent.h"
#include "match/views/ObstacleViews.h"
#include "shell/GameConfiguration.h"

using liveboard::After;

namespace {
bool ColorBombActive(const GameField& field) {
  const auto* state = dynamic_cast<const IColorBombState*>(field.bonusesActivator.Get());
  return state && state->ColorBombActivated();
}

// Null when the item has no view or its view shows no lives; callers must test it.
LivesComponent* DisplayOf(const ItemData& item) {
  ItemView* view = item.itemView.Get();
  return view ? view->livesComponent.Get() : nullptr;
}

}  // namespace

// ---- Compass --------------------------------------------------------------------------------

CompassArrowDirection ObstacleRules::NextDirection(CompassArrowDirection d) {
  switch (d) {
    case CompassArrowDirection::Up: return CompassArrowDirection::Right;
    case CompassArrowDirection::Right: return CompassArrowDirection::Down;
    case CompassArrowDirection::Down: return CompassArrowDirection::Left;
    case CompassArrowDirection::Left: return CompassArrowDirection::Up;
    default: return CompassArrowDirection::Up;  // the arrow wraps None + 1 to Up as well
  }
}

void ObstacleRules::TurnAllCompassesInLevel(GameField& field) {
  if (!field.fieldData) return;
  for (ItemData* item : field.fieldData->itemsData) {
    auto* compass = dynamic_cast<CompassData*>(item);
    if (!compass) continue;
    // All compasses share one direction, read from the first one found. If that one points Right,
    // the field's next direction becomes Down, and every live compass will take Down.
    field.compassArrowDirection = compass->arrowDirection;
    field.nextCompassArrowDirection = NextDirection(compass->arrowDirection);
    ChangeCompassDirections(field, GameParameters::Instance().turnCompassesDelay);
    // One call turns them all; without this return each further compass would overwrite the shared
    // direction and queue another turn.
    return;
  }
}

void ObstacleRules::ChangeCompassDirections(GameField& field, float delay) {
  After(field, delay, [](GameField& f) {
    // While a colour bomb runs, the turn puts itself back in the queue and tries again later, so
    // it is postponed and not lost.
    if (ColorBombActive(f)) {
      ChangeCompassDirections(f, GameParameters::Instance().colorBombEffectDelay);
      return;
    }
    for (ItemData* item : f.fieldData->itemsData) {
      auto* compass = dynamic_cast<CompassData*>(item);
      if (!compass || compass->killed) continue;
      ItemView* view = compass->itemView.Get();
      if (!view || view->willRemoved) continue;
      // The shared direction is assigned, not the compass's own next one, so a compass that was
      // out of step falls in line here.
      compass->arrowDirection = f.nextCompassArrowDirection;
      if (auto* shown = dynamic_cast<CompassView*>(view))
        shown->TurnArrow(compass->arrowDirection, GameParameters::Instance().turnCompassArrowTime);
    }
    f.compassArrowDirection = f.nextCompassArrowDirection;
  });
}

// ---- Polaroid -------------------------------------------------------------------------------

void ObstacleRules::HitPolaroid(GameField& field, CellData& cell, float delay) {
  // The goals are asked before and after the update. Holding a polaroid goal first and none
  // afterwards means that this was the last one needed. With no such goal left, the hit only goes
  // on to Next().
  if (ContainsGoal(GameItem::Polaroid, ItemColor::None)) {
    float arrival = GameParameters::Instance().chipFlyToGoalTime + delay + 0.3f;
    UpdateGoal(GameItem::Polaroid, ItemColor::None, 1, arrival);
    bool last = !ContainsGoal(GameItem::Polaroid, ItemColor::None);
    if (auto* view = cell.itemData ? dynamic_cast<PolaroidView*>(cell.itemData->itemView.Get()) : nullptr)
      view->CreateFlyToGaolEffect(delay, last);
    // The remaining polaroids change when the last one arrives at the goal, not when it is hit.
    if (last) UpdatePolaroidViews(field, arrival);
  }
  Next().HitPolaroid(field, cell, delay);
}

void ObstacleRules::UpdatePolaroidViews(GameField& field, float delay) {
  if (!field.fieldData) return;
  for (CellData& cell : field.fieldData->cellsData)
    if (cell.itemData && cell.itemData->IsPolaroid()) {
      // The record loses its lives at once; only the picture waits for the delay.
      cell.itemData->lives = 0;
      if (auto* view = dynamic_cast<PolaroidView*>(cell.itemData->itemView.Get())) view->SetView(delay);
    }
}

// ---- Mushrooms ------------------------------------------------------------------------------

bool ObstacleRules::AllMushroomsWasHit(const GameField& field, int groupId) {
  // Judges by the lives shown on the views, not by the records. A group showing 1, 2 and 1 is not
  // finished; once the middle one shows 1 as well, it is. Flowers without a lives display hold
  // nothing back, and a group with no flowers counts as hit.
  if (!field.fieldData) return false;
  for (const ItemData* item : field.fieldData->itemsData) {
    if (!item || !item->IsFlower() || item->groupId != groupId) continue;
    if (const LivesComponent* display = DisplayOf(*item); display && display->Lives() == 2) return false;
  }
  return true;
}

void ObstacleRules::KillFlowers(GameField& field, int groupId) {
  if (!field.fieldData) return;
  const GameParameters& p = GameParameters::Instance();
  std::vector<ItemData*> group;
  for (ItemData* item : field.fieldData->itemsData)
    if (item && item->IsFlower() && item->groupId == groupId && !item->killed) group.push_back(item);
  // KillItem takes each record out of `itemsData`: walk a copy.
  for (ItemData* item : group) {
    if (LivesComponent* display = DisplayOf(*item)) display->CreateBrokenEffect(p.mushroomsDieDelay);
    // Marks the view as leaving now, although the kill itself is delayed.
    if (ItemView* view = item->itemView.Get()) view->willRemoved = true;
    field.KillItem(item, p.mushroomsDieDelay, p.mushroomsDieDelay + p.flowerDataRemoveDelay, true);
  }
}

// Every hit tests the whole group again, so the one that brings down the last flower showing 2
// kills them all. A flower that is already killed does not start this a second time.
void ObstacleRules::FlowerHit(GameField& field, ItemData& flower) {
  if (!flower.killed && AllMushroomsWasHit(field, flower.groupId)) KillFlowers(field, flower.groupId);
  Next().FlowerHit(field, flower);
}

// ---- Flask ----------------------------------------------------------------------------------

void ObstacleRules::SetFlaskColor(GameField& field, ItemData& flask, float delay, ItemColor color) {
  // The base step comes first, so the view and the gravity are only touched once it has run.
  HitHooks::SetFlaskColor(field, flask, delay, color);
  ItemView* view = flask.itemView.Get();
  if (auto* flaskView = dynamic_cast<FlaskView*>(view)) flaskView->SetColorWithDelay(delay);
  if (auto* gravity = view ? dynamic_cast<LiveGravity*>(view->gravityComponent.Get()) : nullptr) gravity->StartFall();
}

// ---- Honey spill ----------------------------------------------------------------------------

bool ObstacleRules::IsCellAvailableForSpill(const CellData& cell) {
  return JellyUtils::IsCellAvailableForJelly(&cell, true);
}

// Fills the list and the code in one pass, so the two agree. If only the right and lower
// neighbours take honey, the list holds those two and the code is 0110. A neighbour off the board
// gives 0. The order of directions must stay, as HoneyBurst looks up its effect by this code.
std::vector<CellData*> ObstacleRules::SpillCells(GameField& field, const CellData& cell, std::string* code) {
  std::vector<CellData*> out;
  if (code) code->clear();
  const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};  // up, right, down, left
  for (int i = 0; i < 4; ++i) {
    CellData* n = field.GetCellByCoord(cell.x + dx[i], cell.y + dy[i]);
    bool takes = n && IsCellAvailableForSpill(*n);
    if (takes) out.push_back(n);
    if (code) code->push_back(takes ? '1' : '0');
  }
  return out;
}

ItemData* ObstacleRules::CreateJelly(GameField& field, CellData& cell) {
  // A cell holds one jelly. Null tells the caller that nothing was made, so an older jelly there
  // is not hidden by mistake.
  if (!field.fieldData || cell.jelly) return nullptr;
  ItemData* jelly = field.fieldData->Make<ItemData>(GameItem::Jelly, ItemColor::None);
  jelly->cellData = &cell;
  cell.jelly = jelly;
  field.fieldData->AddItem(jelly);
  // A cell without a view still gets its jelly, hung under the field itself.
  engine::Transform* parent = cell.cellView ? cell.cellView->transform() : field.transform();
  if (ItemView* view = field.InstantiateItemView(GameItem::Jelly, parent)) {
    view->damageReceived = true;  // the wave that spilled it passes it by
    jelly->itemView = view;
    view->Init(jelly);
    if (CellView* cv = cell.cellView.Get()) view->transform()->SetPosition(cv->transform()->position());
  }
  JellyController::Of(field).UpdateViewsAroundCell(cell);
  return jelly;
}

void ObstacleRules::SpillHoney(GameField& field, CellData& cell, float delay) {
  if (!field.fieldData) return;
  // The barrel's own cell is covered now, before the delay; its neighbours follow when the honey
  // bursts.
  HideJelly(CreateJelly(field, cell));
  JellyDamaged(field);  // no jelly grows after this move
  CellData* at = &cell;
  After(field, delay, [this, at](GameField& f) {
    // The neighbours are read after the delay, so the spill fits the board as it is then.
    std::string code;
    std::vector<CellData*> spill = SpillCells(f, *at, &code);
    engine::GameObject* burst = HoneyBurst(f, *at, code);
    // The records exist before the burst plays, so the cells already count as covered while their
    // views are hidden.
    for (CellData* c : spill) HideJelly(CreateJelly(f, *c));
    // The barrel's own cell counts for no jelly goal.
    if (!spill.empty()) UpdateGoal(GameItem::Jelly, ItemColor::None, -static_cast<int>(spill.size()), 0);
    // Added after the goal update, so the barrel's cell is revealed with the others but not
    // counted. With three neighbours covered, the jelly goal is passed -3.
    spill.push_back(at);
    // The callback may run much later, so it holds its own copy of the cell list and references
    // that turn null when the burst or the field is gone.
    auto reveal = [spill, burstRef = engine::Ref<engine::GameObject>(burst), fieldRef = engine::Ref<GameField>(&f)] {
      GameField* field = fieldRef.Get();
      if (!field) return;  // the cells went with their field
      RevealJelly(*field, spill);
      if (engine::GameObject* b = burstRef.Get()) engine::Destroy(b, 0);  // at the end of the frame
    };
    // The burst's component is handed the reveal. Without a burst, or without that component, the
    // reveal must run here, or the new jelly would stay hidden.
    auto* relay = burst ? burst->GetComponent<BarrelOfHoneyAnimation>() : nullptr;
    if (relay) relay->Init(reveal);
    else reveal();  // nothing to wait for
  });
  Next().SpillHoney(field, cell, delay);
}

void ObstacleRules::JellyDamaged(GameField& field) {
  JellyController::Of(field).damageRecieved = true;  // no jelly grows after this move
  Next().JellyDamaged(field);
}

// Takes null as well, because CreateJelly returns null for a cell that had jelly before.
void ObstacleRules::HideJelly(ItemData* jelly) {
  if (ItemView* view = jelly ? jelly->itemView.Get() : nullptr) view->gameObject()->SetActive(false);
}

void ObstacleRules::RevealJelly(GameField& field, const std::vector<CellData*>& cells) {
  // All views are switched on before any surroundings are updated, so no update runs while a
  // neighbour from the same spill is still inactive.
  for (CellData* c : cells)
    if (ItemView* view = c && c->jelly ? c->jelly->itemView.Get() : nullptr) view->gameObject()->SetActive(true);
  for (CellData* c : cells)
    if (c) JellyController::Of(field).UpdateViewsAroundCell(*c);
}

// Returns null when there is no configuration, no effect for the code, or the effect fails to
// load. The failure is only logged, and SpillHoney then reveals the jelly without a burst.
engine::GameObject* ObstacleRules::HoneyBurst(GameField& field, const CellData& cell, const std::string& code) {
  auto config = GameConfiguration::Get();
  std::string name = config ? config->GetBarrelOfHoneyPrefabForCode(code) : std::string();
  if (name.empty()) {
    engine::Log("Honey burst: no effect for code " + code);
    return nullptr;
  }
  try {
    // Under the field, so that it goes with the field's cells.
    engine::GameObject* go = engine::Instantiate(name, field.transform());
    engine::Transform* at = cell.cellView ? cell.cellView->transform() : field.transform();
    go->transform()->SetPosition(at->position());
    return go;
  } catch (const std::exception& e) {
    engine::Log("Honey burst " + name + ": " + e.what());
    return nullptr;
  }
}

// ---- Bush -----------------------------------------------------------------------------------

void ObstacleRules::BushHit(GameField& field) {
  // Hits before the first player move (the field's own settling) stop no regrowth.
  auto* live = dynamic_cast<LiveBoard*>(field.liveBoard);
  // With no live board there is no move count to ask, so the hit counts as damage.
  if (!live || live->movesTaken > 0) BushController::Of(field).DamageRecieved = true;
  Next().BushHit(field);
}
