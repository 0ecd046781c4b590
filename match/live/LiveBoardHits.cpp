// Hit dispatch: what a match, a blast or a neighbour's death does to chips, obstacles and the
// cover layers of a cell, and the delayed clearing of the slots of dead records.
//
// Every hit changes the data at once. The view reacts after the animation delay; a dead
// record leaves `itemsData` at once but stays in its cell slot (so the cell still counts as
// covered) until its data-remove delay has passed.
#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "field/BulbData.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "field/SnailData.h"
#include "field/SpecialItemData.h"
#include "field/WallData.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveBoardInternal.h"
#include "match/views/BoardItemViews.h"
#include "match/views/ItemView.h"
#include "match/views/LivesComponent.h"
#include "match/views/WallView.h"

using liveboard::After;
using liveboard::ViewOf;

namespace {

// HitShutter may pass a null cell here, so this relies on ViewOf accepting null. A cell without a
// main item view is left alone.
void ResetMainItem(const CellData* cell, float delay) {
  if (ItemView* main = ViewOf(cell)) main->ResetMatchFinding(delay);
}

float RemoveDelay(GameItem kind) { return Utils::GetRemoveItemDataDelay(kind); }

// A field without data or without a level state counts as still running, so bonuses can fire
// there.
bool GameOver(const GameField& field) {
  const ILevelState* level = field.fieldData ? field.fieldData->seams.level : nullptr;
  return level && level->GameOver();
}

// Kinds whose lives display throws its debris with the hit animation instead of at once.
bool DefersDebris(GameItem kind) {
  switch (kind) {
    case GameItem::Ground:
    case GameItem::Dish:
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    case GameItem::IdolBig:
    case GameItem::Shutter:
    case GameItem::Compass: return true;
    default: return false;
  }
}

// Kinds whose picture flies to the goals panel before the goal counts.
bool FliesToGoal(GameItem kind) {
  switch (kind) {
    case GameItem::ColorChip:
    case GameItem::Ground:
    case GameItem::Artefact:
    case GameItem::Stone:
    case GameItem::Compass:
    case GameItem::Coin:
    case GameItem::Flask:
    case GameItem::IdolHorizontal:
    case GameItem::IdolVertical:
    case GameItem::IdolBig: return true;
    default: return false;
  }
}

// Main items that keep the plate under them from being hit.
bool ShieldsPlate(const ItemData* main) {
  if (!main) return false;
  switch (main->gameItem) {
    case GameItem::BlockerStatic:
    case GameItem::BlockerDynamic:
    case GameItem::Stone:
    case GameItem::Compass:
    case GameItem::Flower:
    case GameItem::Ground:
    case GameItem::LogHorizontal:
    case GameItem::LogVertical:
    case GameItem::Coconut: return true;
    default: return false;
  }
}

// Null means there is no lives display. DecreaseLive then shows nothing, though a stone still gets
// its second hit.
LivesComponent* LivesOf(ItemView* view) {
  if (!view) return nullptr;
  if (LivesComponent* lives = view->livesComponent.Get()) return lives;
  return view->GetComponent<LivesComponent>();  // walls are never Init-ed
}
}  // namespace

// ---- Hooks left to the obstacles' own rules -------------------------------------------------

HitHooks& HitHooks::Plain() {
  // One instance, built on the first call and shared by all callers, so anything stored in it
  // would be shared between boards.
  static HitHooks plain;
  return plain;
}

void HitHooks::SetFlaskColor(GameField& field, ItemData& flask, float delay, ItemColor color) {
  // The flask view shows its colour after `delay` and the flask starts to fall once the flask
  // view exists; the data rule is this.
  (void)delay;
  // A colour given by the caller is kept; None draws a random one. Without field data there is
  // nothing to draw from and the flask stays colourless.
  if (color == ItemColor::None && field.fieldData) color = field.fieldData->GetRandomColor();
  flask.itemColor = color;
}

// A compass takes a side hit only from the side its arrow points to. Rows grow downward: a compass
// at (3,5) with the arrow Up accepts a centre at (3,4) and refuses (3,6). Only the arrow's axis is
// compared, so the caller must pass a real neighbour. A cell without a compass gives false.
bool HitHooks::IsCompassEligibleForHit(const CellData& compassCell, const CellData& center) {
  const auto* compass = dynamic_cast<const CompassData*>(compassCell.itemData);
  if (!compass) return false;
  switch (compass->arrowDirection) {
    case CompassArrowDirection::Up: return center.y < compassCell.y;
    case CompassArrowDirection::Right: return center.x > compassCell.x;
    case CompassArrowDirection::Down: return center.y > compassCell.y;
    case CompassArrowDirection::Left: return center.x < compassCell.x;
    default: return false;
  }
}

// ---- Blasts ---------------------------------------------------------------------------------

float LiveBoard::HitCell(GameField& field, GameItem bonus, CellData& cell, float hitDelay, float dataRemoveDelay) {
  if (hitObserver) hitObserver->OnHitCell(bonus, cell, hitDelay, dataRemoveDelay);
  if (!field.fieldData) return hitDelay;
  // A running colour bomb's wait for pending hits is the bonuses' own: they raise it first.
  HitPlate(field, cell, hitDelay);
  if (cell.exist && !cell.IsShutter())
    if (CellView* cv = cell.cellView.Get()) cv->Highlight(hitDelay);
  // The covers use up the whole blast: the item below is not touched in this call, even when the
  // hit takes the last life of a cover.
  if (cell.Blocked()) {
    HitBlock(field, cell, hitDelay);
    return hitDelay;
  }
  if (cell.IsBulbs()) {
    if (bonus == GameItem::Airplane) Hooks().HitBulbsByAirplane(field, cell, hitDelay);
    else Hooks().HitBulbs(field, cell, hitDelay, ItemColor::None);
    return hitDelay;
  }
  ItemData* item = cell.itemData;
  ItemView* view = ViewOf(&cell);
  // The item is not tested for null on its own; having a view stands for having an item. A view
  // already damaged in this wave or waiting for removal ignores the blast, so overlapping blasts
  // do not take two lives.
  if (!view || view->damageReceived || view->willRemoved) return hitDelay;
  // A bonus answers a blast by firing instead of losing a life, and is told which blast set it
  // off. Once the game is over it neither fires nor takes damage.
  if (item->IsBonus()) {
    if (!GameOver(field)) FireBonus(field, *item, hitDelay, bonus);
    return hitDelay;
  }
  if (item->IsArtefact() || item->IsSnail()) return hitDelay;
  // Several cells can hold the same column record, while its cellData names just one. Without this
  // test a line blast along the column would hit it once per cell.
  if (item->IsColumn() && item->cellData != &cell) return hitDelay;  // a column is hit at its top cell
  // The flag must be set before HitItem, because the chip's death may start inside that call.
  if (item->IsJustPiece())
    if (auto* chip = dynamic_cast<ChipView*>(view)) chip->noDeformationDie = true;
  HitItem(field, item, hitDelay, dataRemoveDelay);
  // The neighbours are hit when the animation delay has passed, not now. HitAround reads the
  // centre cell at that moment, so it may find another item there or none.
  if (bonus == GameItem::ColorBomb) HitAroundWithDelay(field, cell, hitDelay);
  return hitDelay;
}

// Blasts from HitCell and direct hits from HitItem both end here. HitItem passes None as `blast`,
// so the rules can tell the two apart.
void LiveBoard::FireBonus(GameField& field, ItemData& bonus, float delay, GameItem blast) {
  if (hitObserver) hitObserver->OnActivate(bonus, delay);
  Hooks().ActivateBonus(field, bonus, delay, blast);
}

// ---- Side hits ------------------------------------------------------------------------------

void LiveBoard::HitAround(GameField& field, CellData& cell, ItemColor itemColor) {
  if (!field.fieldData) return;
  HitHooks& hooks = Hooks();
  // A placeholder counts as no centre item. Bulbs and coloured flasks around it then stay
  // untouched, because both need a real centre.
  const ItemData* center = cell.itemData && !cell.itemData->placeholder ? cell.itemData : nullptr;
  ItemColor centerColor = center ? center->itemColor : ItemColor::None;
  for (CellData* n : FieldQueries::GetHitCells(*field.fieldData, &cell)) {
    if (!n || n->IsPlaid()) continue;
    // Chain and ice are not hit from the side: such a cell goes on to its item.
    if (n->IsShutter() || n->IsJelly() || n->IsCloud() || n->IsCellBlockedBySnail()) {
      HitBlock(field, *n, 0);
      continue;
    }
    // The colour passed in wins over the centre's own; HitAroundWithDelay passes None, so there
    // the centre's colour decides. Bulbs are hit only when they still hold that colour.
    if (n->IsBulbs()) {
      ItemColor color = itemColor != ItemColor::None ? itemColor : centerColor;
      if (center && color != ItemColor::None && BulbsUtils::IsBulbsHasColor(n, color))
        hooks.HitBulbs(field, *n, 0, color);
      continue;
    }
    ItemData* item = n->itemData;
    ItemView* view = ViewOf(n);
    if (!view || !item->AllowAroundHit() || view->willRemoved || view->damageReceived) continue;
    // A colourless flask takes its colour from the match and then goes on to HitItem in the same
    // pass, losing a life as well. A coloured flask is hit only by a centre item of the same
    // colour; the colour passed in does not count for it.
    if (item->IsFlask()) {
      if (item->itemColor == ItemColor::None) {
        if (n->UnderChain() || n->Blocked()) continue;
        hooks.SetFlaskColor(field, *item, 0, itemColor != ItemColor::None ? itemColor : centerColor);
      } else if (!center || centerColor != item->itemColor) {
        continue;
      }
    }
    if (item->IsColumn() && item->cellData != n) continue;
    // A log takes side hits only along its own line: a horizontal log in a cell at (4,2) is hit
    // from (3,2) but not from (4,1).
    if (item->gameItem == GameItem::LogHorizontal && n->y != cell.y) continue;
    if (item->gameItem == GameItem::LogVertical && n->x != cell.x) continue;
    if (item->IsCompass() && !hooks.IsCompassEligibleForHit(*n, cell)) continue;
    // A compass or honey barrel under a cover is spared. Other items reach HitItem even under
    // chain or ice, which side hits do not break.
    if ((item->IsCompass() || item->IsBarrelOfHoney()) && n->Blocked()) continue;
    // The view reacts at once, while the dead record keeps its slot for the removal delay of its
    // own kind.
    HitItem(field, item, 0, RemoveDelay(item->gameItem));
  }
}

void LiveBoard::HitAroundWithDelay(GameField& field, CellData& cell, float delay) {
  // The cell is captured by address, so it must still exist in the same place when the delayed
  // call runs. The same holds for the delayed slot clearing below.
  CellData* at = &cell;
  After(field, delay, [this, at](GameField& f) { HitAround(f, *at, ItemColor::None); });
}

// ---- Carpet ---------------------------------------------------------------------------------

void LiveBoard::HitCarpet(GameField& field, const std::vector<CellData*>& cells) {
  if (!field.fieldData) return;
  // The test runs over the whole match before any carpet is laid. If A, B and C match, only A has
  // carpet and C cannot hold one, then B alone gets a new carpet.
  bool spreads = std::any_of(cells.begin(), cells.end(), [](const CellData* c) {
    return c && c->IsCarpet() && CarpetUtils::IsCellAvailableForCarpet(c);
  });
  if (!spreads) return;
  for (CellData* c : cells)
    if (c && !c->IsCarpet() && CarpetUtils::IsCellAvailableForCarpet(c)) CreateCarpet(field, *c);
}

void LiveBoard::CreateCarpet(GameField& field, CellData& cell) { CreateCarpet(field, cell, Side::None); }

void LiveBoard::CreateCarpet(GameField& field, CellData& cell, Side side) {
  if (!field.fieldData) return;
  CellView* cellView = cell.cellView.Get();
  // The listener runs before the new record is in the slot, so it still sees the cell without this
  // carpet.
  if (cellView && cellView->onCarpetCreation) {
    auto listener = cellView->onCarpetCreation;  // a listener may replace itself
    listener();
  }
  ItemData* carpet = field.fieldData->Make<ItemData>(GameItem::Carpet, ItemColor::None);
  // The slot is filled before a view is asked for. If no view can be made, the cell is still
  // carpeted and the goal below still counts.
  carpet->cellData = &cell;
  cell.carpet = carpet;
  // The carpet's spreading animation comes with its own view; the template's view shows it.
  if (ItemView* view = field.InstantiateItemView(GameItem::Carpet, nullptr)) {
    carpet->itemView = view;
    if (auto* shown = dynamic_cast<CarpetView*>(view)) shown->Init(carpet, side);
    else view->Init(carpet);
  }
  Hooks().UpdateGoal(GameItem::Carpet, ItemColor::None, 1, 0);
}

// ---- Plates and covers ----------------------------------------------------------------------

bool LiveBoard::TakeLayerLife(GameField& field, ItemData& layer, ItemView& view, float delay, bool countsForGoal) {
  // The shared step for plates and covers. The wave flag goes up first, so the callers' checks
  // refuse a second hit of the same wave. With 2 lives the first hit leaves 1 and returns false; a
  // later one leaves 0, kills the record and returns true. The slot still points at the dead
  // record then, and the caller must schedule its clearing.
  view.damageReceived = true;
  layer.lives = layer.lives > 0 ? layer.lives - 1 : 0;
  DecreaseLive(field, &layer, &view, layer.lives, delay);
  if (layer.lives > 0) return false;
  layer.killed = true;
  if (countsForGoal) Hooks().UpdateGoal(layer.gameItem, ItemColor::None, 1, delay);
  field.fieldData->RemoveItem(&layer);
  view.Die(delay);
  return true;
}

void LiveBoard::HitPlate(GameField& field, CellData& cell, float delay) {
  if (hitObserver) hitObserver->OnHitPlate(cell, delay);
  // HitCell calls this before it hits the item, so an obstacle killed by a blast still shields its
  // plate from that same blast.
  if (!field.fieldData || cell.Blocked() || ShieldsPlate(cell.itemData)) return;
  ItemData* plate = cell.plate;
  ItemView* view = plate ? plate->itemView.Get() : nullptr;
  // A dead plate stays in its slot until the removal delay has passed; the test on lives keeps it
  // from being killed and counted twice.
  if (!view || plate->lives <= 0 || view->damageReceived) return;
  if (TakeLayerLife(field, *plate, *view, delay, true)) RemovePlateDataFromCell(field, cell, delay);
}

void LiveBoard::HitBlock(GameField& field, CellData& cell, float delay) {
  if (hitObserver) hitObserver->OnHitBlock(cell, delay);
  if (!field.fieldData) return;
  HitHooks& hooks = Hooks();

  // A cloud takes the hit alone.
  if (ItemData* cloud = cell.cloud) {
    ItemView* view = cloud->itemView.Get();
    if (view && !view->damageReceived && !view->willRemoved) {
      float d = RemoveDelay(GameItem::Cloud);
      if (TakeLayerLife(field, *cloud, *view, delay, true)) RemoveCloudData(field, cloud, d + delay);
      // The reset comes half a second after a dead cloud's slot is cleared, so the cell no longer
      // counts as covered by it. With a removal delay of 0.3 and a hit delay of 0.1 the slot
      // clears at 0.4 and the reset is due at 0.9. The other covers use the same gap.
      ResetMainItem(&cell, d + delay + 0.5f);
      hooks.CheckGoalsWithDelay();
      return;
    }
  }
  // This is also true for a shutter already hit in this wave, so the shutter keeps shielding the
  // layers below.
  if (HitShutter(field, cell, delay)) return;

  // Chain, ice and jelly each lose a life to the same hit.
  auto hitLayer = [&](ItemData* layer, auto clearSlot) {
    ItemView* view = layer ? layer->itemView.Get() : nullptr;
    if (!view || view->damageReceived || layer->lives <= 0) return;
    // This must come before TakeLayerLife, because it works out from the old lives whether the hit
    // is the last. With 1 life the effect plays at `delay`; with 2 lives it plays 0.1 s later.
    if (layer == cell.chain) hooks.ChainBrokenEffect(*view, layer->lives - 1 <= 0 ? delay : delay + 0.1f);
    float d = RemoveDelay(layer->gameItem);
    if (TakeLayerLife(field, *layer, *view, delay, true)) clearSlot(d + delay);
    ResetMainItem(&cell, d + delay + 0.5f);
    hooks.CheckGoalsWithDelay();
  };
  ItemData* ice = cell.ice;
  hitLayer(cell.chain, [&](float after) { RemoveChainData(field, cell, after); });
  hitLayer(ice, [&](float after) { RemoveIceData(field, ice, after); });
  // Jelly goes at once, whatever its lives, and shows no lives display.
  if (ItemData* jelly = cell.jelly) {
    ItemView* view = jelly->itemView.Get();
    if (view && !view->damageReceived && !view->willRemoved) {
      // Jelly does not go through TakeLayerLife, so the wave flag, the goal, the kill and the
      // view's death are all done here.
      view->damageReceived = true;
      hooks.JellyDamaged(field);
      hooks.UpdateGoal(GameItem::Jelly, ItemColor::None, 1, delay);
      jelly->lives = 0;
      jelly->killed = true;
      field.fieldData->RemoveItem(jelly);
      view->Die(delay);
      float d = RemoveDelay(GameItem::Jelly) + delay;
      RemoveJellyDataFromCell(field, cell, d);
      ResetMainItem(&cell, d + 0.5f);
      hooks.CheckGoalsWithDelay();
    }
  }
  // This is no alternative to the layers above: a snail in the cell is hit by the same call that
  // hits chain, ice or jelly.
  if (cell.IsCellBlockedBySnail()) hooks.HitSnail(field, *cell.snail, delay);
}

bool LiveBoard::HitShutter(GameField& field, CellData& cell, float delay) {
  ShutterData* shutter = cell.shutter;
  ItemView* view = shutter ? shutter->itemView.Get() : nullptr;
  // Without a living, visible shutter the hit is not used up, and HitBlock goes on to the layers
  // below.
  if (!view || shutter->lives <= 0) return false;
  if (view->damageReceived) return true;  // once per wave
  bool dead = TakeLayerLife(field, *shutter, *view, delay, false);
  float d = RemoveDelay(GameItem::Shutter) + delay;
  // It rolls up from the bottom wherever it was hit: the cell `lives` below its top uncovers.
  CellData* top = shutter->cellData;
  // Lives are already reduced here. A shutter with its top at y 2 and 3 lives covers rows 2 to 4:
  // the first hit leaves 2 and frees row 4, the next leaves 1 and frees row 3, the last leaves 0
  // and frees row 2. A row without a cell gives null.
  CellData* uncovered = top ? field.fieldData->GetCellByCoords(top->x, top->y + shutter->lives) : nullptr;
  if (uncovered) RemoveShutterData(field, *uncovered, d);
  // The last hit also frees the cell that was struck, whichever row it is in. Covers do not pass
  // through KillItem, so the shutter's death is counted here.
  if (dead) {
    RemoveShutterData(field, cell, d);
    CountChipKill(*shutter);
  }
  ResetMainItem(uncovered, d + 0.5f);
  return true;
}

// ---- Items ----------------------------------------------------------------------------------

void LiveBoard::HitItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay) {
  // Hits are dropped until the field has finished appearing, and a killed item cannot be hit
  // again. The view's wave flag is not tested here: callers that need that guard check it
  // themselves.
  if (!item || item->killed || !field.fieldData || !ItemView::FieldAppearanceComplete()) return;
  if (hitObserver) hitObserver->OnHitItem(*item, animationDelay, dataRemoveDelay);
  HitHooks& hooks = Hooks();
  if (item->IsFlask() && item->itemColor == ItemColor::None)
    hooks.SetFlaskColor(field, *item, animationDelay, ItemColor::None);
  // Polaroids and columns leave their whole hit to their own rules; their lives are not changed
  // here.
  if (item->IsPolaroid()) {
    if (item->cellData) hooks.HitPolaroid(field, *item->cellData, animationDelay);
    return;
  }
  if (item->IsColumn()) {
    hooks.HitColumn(field, *item, animationDelay);
    return;
  }
  if (item->IsBarrelOfHoney() && item->cellData && item->cellData->exist) {
    // RemoveJellyDataFromCell switches this controller off with the last jelly, so it has to be
    // running again before the honey spills.
    if (engine::Component* jelly = field.jellyController.Get(); jelly && !jelly->enabled()) jelly->SetEnabled(true);
    hooks.SpillHoney(field, *item->cellData, animationDelay);
  }
  // The bush controller counts the hit only after a player move; it knows when that is.
  if (item->IsBush()) hooks.BushHit(field);
  // A flower at one life ignores further hits, so this method never takes it to zero; with 3 lives
  // it goes to 2, then to 1, and stays there.
  if (item->IsFlower() && item->lives < 2) return;
  ItemView* view = item->itemView.Get();
  if (item->IsBonus() && view) FireBonus(field, *item, animationDelay, GameItem::None);
  if (view) view->damageReceived = true;
  item->lives = item->lives > 0 ? item->lives - 1 : 0;
  DecreaseLive(field, item, view, item->lives, animationDelay);
  // A colour bomb is not killed here even with no lives left.
  if (item->lives > 0 || item->IsColorBomb()) return;
  // Kind, colour and position are read before KillItem, because the item leaves the field data and
  // its view starts to die there.
  GameItem kind = item->gameItem;
  ItemColor color = item->itemColor;
  engine::Vector3 position = view ? view->transform()->position() : engine::Vector3{};
  KillItem(field, item, animationDelay, dataRemoveDelay, true);
  hooks.CountGameItemKill(kind, color, position, 1, animationDelay);
}

void LiveBoard::DecreaseLive(GameField& field, ItemData* record, ItemView* view, int lives, float delay) {
  LivesComponent* display = ItemView::FieldAppearanceComplete() ? LivesOf(view) : nullptr;
  // A stone never rests at one life, with or without a lives display.
  bool stoneAtOne = record && record->IsStone() && lives == 1;
  // With no display and no stone at one life there is nothing to do after the delay, so nothing is
  // scheduled.
  if (!display && !stoneAtOne) return;
  GameItem kind = record ? record->gameItem : GameItem::Wall;
  bool defers = DefersDebris(kind);
  // Ordinary kinds start their debris now and pass the delay on to it. The deferring kinds start
  // it after the wait, with no further delay.
  if (display && !defers) display->CreateBrokenEffect(delay);
  // The view or its display may be gone before the delay is over, so both are looked up again when
  // the call runs. `record` is kept as a plain pointer and must outlive the delay.
  engine::Ref<ItemView> viewRef(view);
  engine::Ref<LivesComponent> displayRef(display);
  bool shown = display != nullptr;
  After(field, delay, [this, viewRef, displayRef, record, lives, delay, defers, shown, stoneAtOne](GameField& f) {
    ItemView* v = viewRef.Get();
    LivesComponent* d = displayRef.Get();
    if (v && d) {
      v->Hit();
      if (defers) d->CreateBrokenEffect(0);
      d->SetLives(lives);
    }
    if (shown && record && record->IsFlower()) Hooks().FlowerHit(f, *record);
    // A stone hit from 2 lives to 1 gets a second hit after the delay, which takes it to 0 and
    // kills it. The time already waited is taken off: with a removal delay of 0.5 and a `delay` of
    // 0.2, the second hit passes 0.3, and the slot clears 0.5 after the first hit.
    if (stoneAtOne) HitItem(f, record, 0, RemoveDelay(GameItem::Stone) - delay);
  });
}

void LiveBoard::KillItem(GameField& field, ItemData* item, float animationDelay, float dataRemoveDelay,
                         bool checkGoals) {
  // A repeated kill changes nothing, but the observer still hears of it, with `effective` false.
  bool effective = item && !item->killed;
  if (hitObserver) hitObserver->OnKillItem(item, animationDelay, dataRemoveDelay, effective);
  if (!effective) return;
  field.BreakMoveHelp();
  CountChipKill(*item);
  item->killed = true;
  ItemView* view = item->itemView.Get();
  // This must come before the view's Die: it sets `flyToGoal`, and the mark has to be there when
  // the death starts.
  if (checkGoals) CountGoals(field, *item, view, animationDelay);
  if (field.fieldData) field.fieldData->RemoveItem(item);
  if (view) view->Die(animationDelay);
  if (item->IsColorBomb() && item->activated) return;  // the colour bomb clears its own cell
  CellData* cell = item->cellData;
  // Another item may have taken the slot already, and it must not be cleared along with this one.
  if (!cell || cell->itemData != item) return;
  if (CellView* cv = cell->cellView.Get()) {
    // With a delay the dead item keeps its cell occupied until the time is up. Zero empties the
    // slot at once, and so does a cell without a view, whatever the delay.
    if (dataRemoveDelay != 0) cv->RemoveItemDataWithDelay(dataRemoveDelay);
    else cv->RemoveItemData();
  } else {
    cell->itemData = nullptr;
  }
}

void LiveBoard::CountGoals(GameField& field, ItemData& item, ItemView* view, float animationDelay) {
  const GameParameters& p = GameParameters::Instance();
  HitHooks& hooks = Hooks();
  float g = animationDelay;
  if (FliesToGoal(item.gameItem)) g += p.chipFlyToGoalTime;
  if (item.IsGround()) g += p.groundBrokeTime;
  if (item.IsJustPiece() && field.fieldData && !field.fieldData->plaidsData.empty()) {
    // The flight to the plaid replaces the flight to the panel. With a delay of 0.1, a panel
    // flight of 0.5 and a plaid flight of 0.8, `g` goes from 0.6 to 0.9. An ordinary goal for the
    // same chip uses this time too.
    g = g - p.chipFlyToGoalTime + p.chipFlyToPlaidGoalTime;
    if (hooks.UpdatePlaids(field, item.itemColor, 1, g) && view) view->flyToGoal = true;
  }
  bool counted = false;
  // Bulbs count per broken bulb, in their own rule.
  if (!item.IsBulbs() && hooks.ContainsGoal(item.gameItem, item.itemColor)) {
    hooks.UpdateGoal(item.gameItem, item.itemColor, 1, g);
    if (view) view->flyToGoal = true;
    counted = true;
  }
  // A prill counts apart from the item that carries it, so one death can advance two goals. The
  // goals are checked once at the end in either case.
  if (item.prill && hooks.ContainsGoal(GameItem::Prill, ItemColor::None)) {
    hooks.UpdateGoal(GameItem::Prill, ItemColor::None, 1, g);
    if (ItemView* prill = view ? view->prill.Get() : nullptr) prill->flyToGoal = true;
    hooks.CheckGoals();
  } else if (counted) {
    hooks.CheckGoals();
  }
}

namespace {
// The kind whose data-remove delay a right click uses for an obstacle; None for the others.
GameItem RightClickObstacleKind(const ItemData& item) {
  if (item.IsDynamicBlocker()) return GameItem::BlockerDynamic;
  if (item.IsStaticBlocker()) return GameItem::BlockerStatic;
  if (item.IsStone()) return GameItem::Stone;
  if (item.IsBarrelOfHoney()) return GameItem::BarrelOfHoney;
  if (item.IsCoconut()) return GameItem::Coconut;
  if (item.IsCompass()) return GameItem::Compass;
  if (item.IsFlower()) return GameItem::Flower;
  if (item.IsGround()) return GameItem::Ground;
  return GameItem::None;
}
}  // namespace

void LiveBoard::DestroyItemByRightClick(GameField& field, CellData& cell) {
  if (!field.fieldData || !cell.exist) return;
  ItemData* item = cell.itemData && !cell.itemData->placeholder ? cell.itemData : nullptr;
  ItemView* view = ViewOf(&cell);
  // A view that does not accept input at the moment makes the click do nothing, covers included.
  if (view && !view->Interactable()) return;
  HitHooks& hooks = Hooks();
  if (cell.Blocked()) {
    if (cell.plaid) hooks.DestroyPlaid(field, *cell.plaid);
    else HitBlock(field, cell, 0);
    return;
  }
  if (!item) return;
  if (item->IsBulbs()) {
    hooks.HitBulbs(field, cell, 0, ItemColor::None);
    return;
  }
  if (item->IsSnail()) {
    if (cell.snail) hooks.HitSnail(field, *cell.snail, 0);
    return;
  }
  // Obstacles lose one life per click through HitItem; the items further down are killed outright,
  // whatever their lives.
  if (GameItem kind = RightClickObstacleKind(*item); kind != GameItem::None) {
    HitItem(field, item, 0, RemoveDelay(kind));
    return;
  }
  GameItem kind = item->gameItem;
  ItemColor color = item->itemColor;
  engine::Vector3 position = view ? view->transform()->position() : engine::Vector3{};
  // The plate is hit while the item still lies in the cell, so an item that shields its plate does
  // so here too.
  HitPlate(field, cell, 0);
  KillItem(field, item, 0, RemoveDelay(kind), true);
  hooks.CountGameItemKill(kind, color, position, 1, 0);
}

// ---- Walls ----------------------------------------------------------------------------------

void LiveBoard::HitWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay) {
  if (wall && hitObserver) hitObserver->OnHitWall(*wall, animationDelay, dataRemoveDelay);
  WallView* view = wall && !wall->killed ? wall->wallView.Get() : nullptr;
  // A missing or killed wall ends here as well, so HitWalls can pass on null for sides without a
  // wall. A wall without a view takes no damage.
  if (!view || view->damageReceived) return;
  view->damageReceived = true;
  wall->lives = wall->lives > 0 ? wall->lives - 1 : 0;
  // With a null record DecreaseLive treats the hit as a wall's and skips the flower and stone
  // steps.
  DecreaseLive(field, nullptr, view, wall->lives, animationDelay);
  if (wall->lives <= 0) KillWall(field, wall, animationDelay, dataRemoveDelay);  // walls count for no goal
}

void LiveBoard::HitWalls(GameField& field, CellData& center) {
  if (!field.fieldData) return;
  FieldData& data = *field.fieldData;
  float d = RemoveDelay(GameItem::Wall);
  for (WallData* wall : {data.GetTopWall(&center), data.GetBottomWall(&center), data.GetSideWall(&center, 1),
                         data.GetSideWall(&center, -1)})
    HitWall(field, wall, 0, d);
}

void LiveBoard::KillWall(GameField& field, WallData* wall, float animationDelay, float dataRemoveDelay) {
  if (!wall || wall->killed) return;
  // The flag is set at once, while the wall stays in `wallsData` until its removal delay has
  // passed. Hits and kills in between do nothing.
  wall->killed = true;
  if (WallView* view = wall->wallView.Get()) view->Die(animationDelay);
  RemoveWallData(field, wall, dataRemoveDelay);
}

// ---- Removal of dead records ----------------------------------------------------------------

void LiveBoard::RemoveCloudData(GameField& field, ItemData* cloud, float delay) {
  After(field, delay, [cloud](GameField&) {
    // The slot is cleared only if it still holds this cloud, so a cloud put there meanwhile stays.
    // Ice is cleared with the same check.
    if (CellData* cell = cloud ? cloud->cellData : nullptr; cell && cell->cloud == cloud) cell->cloud = nullptr;
  });
}

void LiveBoard::RemoveShutterData(GameField& field, CellData& cell, float delay) {
  CellData* at = &cell;
  // Only this cell's slot is emptied; other cells under the same shutter keep pointing at its
  // record.
  After(field, delay, [at](GameField&) { at->shutter = nullptr; });
}

void LiveBoard::RemoveChainData(GameField& field, CellData& cell, float delay) {
  CellData* at = &cell;
  After(field, delay, [at](GameField&) { at->chain = nullptr; });
}

void LiveBoard::RemoveIceData(GameField& field, ItemData* ice, float delay) {
  After(field, delay, [ice](GameField&) {
    if (CellData* cell = ice ? ice->cellData : nullptr; cell && cell->ice == ice) cell->ice = nullptr;
  });
}

void LiveBoard::RemoveJellyDataFromCell(GameField& field, CellData& cell, float delay) {
  CellData* at = &cell;
  After(field, delay, [at](GameField& f) {
    // The slot must be emptied before the scan, or this cell would still count as jelly and keep
    // the controller on.
    at->jelly = nullptr;
    engine::Component* controller = f.jellyController.Get();
    if (!controller) return;
    const auto& cells = f.fieldData->cellsData;
    controller->SetEnabled(std::any_of(cells.begin(), cells.end(), [](const CellData& c) { return c.IsJelly(); }));
  });
}

void LiveBoard::RemovePlateDataFromCell(GameField& field, CellData& cell, float delay) {
  CellData* at = &cell;
  After(field, delay, [this, at](GameField&) {
    at->plate = nullptr;
    Hooks().CheckGoals();  // a plate goal may be complete now
  });
}

void LiveBoard::RemoveSnailData(GameField& field, CellData& cell, float delay) {
  CellData* at = &cell;
  After(field, delay, [at](GameField&) {
    SnailData* snail = at->snail;
    // A second delayed call for the same cell finds the slot already empty and does nothing.
    if (!snail) return;
    for (CellData* c : snail->cells)
      if (c && c->snail == snail) c->snail = nullptr;
    // The snail was the main item of its last path cell; another item there stays.
    if (at->itemData == snail) at->itemData = nullptr;
  });
}

void LiveBoard::RemoveBulbData(GameField& field, ItemData* bulbs, float delay) {
  // Only the field data's record goes here; the cell slots are not touched.
  After(field, delay, [bulbs](GameField& f) { f.fieldData->RemoveItem(bulbs); });
}

void LiveBoard::RemoveWallData(GameField& field, WallData* wall, float delay) {
  // The two delays add up: with 0.2 passed in and 0.3 as the wall's own, the wall leaves the list
  // after 0.5. A wall no longer in the list changes nothing.
  After(field, delay + RemoveDelay(GameItem::Wall), [wall](GameField& f) {
    auto& walls = f.fieldData->wallsData;
    walls.erase(std::remove(walls.begin(), walls.end(), wall), walls.end());
  });
}
