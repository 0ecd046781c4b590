/*
 * Keeps the layers that cover cells: plates, carpets and jelly. A controller per layer sits on the
 * field's object, found or made by ControllerOf, and refreshes views either around a changed cell
 * or across the field. The jelly controller also spreads jelly by one cell per update without
 * damage and builds the drifting bubbles. CarpetRules decides which cells a bonus carpets: it
 * keeps a span in the bonus's item record, narrows it as carpeted cells are met, and lays carpet
 * through the field's LiveBoard, often after a delay. Such delayed checks hold plain pointers, so
 * their records must outlive the delay.
 */
#include "match/live/CoverLayers.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/FieldQueries.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveBoardInternal.h"
#include "match/views/LayerViews.h"

ENGINE_COMPONENT(PlateController, "PlateController");
ENGINE_COMPONENT(CarpetController, "CarpetController");
ENGINE_COMPONENT(JellyController, "JellyController");
ENGINE_COMPONENT(JellyBubblesMover, "JellyBubblesMover");

namespace {
// Looks in the field's slot first, then on its object, and adds a controller only when both fail.
// A new one is switched on only if some cell holds the layer at that moment; an existing one keeps
// its state.
template <class C>
C& ControllerOf(GameField& field, engine::Ref<engine::Component>& slot, bool (*holds)(const CellData&)) {
  if (auto* own = dynamic_cast<C*>(slot.Get())) return *own;
  C* c = field.GetComponent<C>();
  if (!c) {
    c = field.gameObject()->AddComponent<C>();
    bool any = false;
    if (field.fieldData)
      for (const CellData& cell : field.fieldData->cellsData) any = any || holds(cell);
    c->SetEnabled(any);
  }
  if (!slot) slot = c;  // a stand-in put there keeps its place
  return *c;
}

// A null record, a view that is gone or no longer alive, and a view of another type all give null,
// so callers need a single check.
template <class V>
V* ViewIn(ItemData* record) {
  ItemView* v = record ? record->itemView.Get() : nullptr;
  return v && v->IsAlive() ? dynamic_cast<V*>(v) : nullptr;
}

// Active views of a kind among the field's object and its descendants, in scene order.
template <class V>
std::vector<V*> ActiveViews(const engine::Component& controller) {
  return controller.GetComponentsInChildren<V>(false);
}

// The kinds jelly may cover. A kind not listed, including one added later, is refused.
bool AcceptsJelly(GameItem kind) {
  switch (kind) {
    case GameItem::ColorChip:
    case GameItem::LineHorizontal:
    case GameItem::LineVertical:
    case GameItem::LineBoth:
    case GameItem::SmallBomb:
    case GameItem::Bomb:
    case GameItem::BigBomb:
    case GameItem::MegaBomb:
    case GameItem::Rainbow:
    case GameItem::Flask:
    case GameItem::ColorBomb:
    case GameItem::Airplane: return true;
    default: return false;
  }
}
}  // namespace

// Runs clockwise from the upper left neighbour, with the cell itself last. Coordinates without a
// cell are left out, so the list holds between zero and nine entries and no nulls.
std::vector<CellData*> BlockAround(GameField& field, const CellData& cell) {
  std::vector<CellData*> out;
  const int x = cell.x, y = cell.y;
  const int around[8][2] = {{x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1}, {x + 1, y},
                            {x + 1, y + 1}, {x, y + 1}, {x - 1, y + 1}, {x - 1, y}};
  for (const auto& a : around)
    if (CellData* n = field.GetCellByCoord(a[0], a[1])) out.push_back(n);
  if (CellData* self = field.GetCellByCoord(x, y)) out.push_back(self);
  return out;
}

// ---- Plate and carpet -----------------------------------------------------------------------

PlateController& PlateController::Of(GameField& field) {
  return ControllerOf<PlateController>(field, field.plateController,
                                       [](const CellData& c) { return c.plate != nullptr; });
}

void PlateController::UpdateViewsAroundCell(const CellData& cell) {
  auto* field = GetComponent<GameField>();
  if (!field) return;
  // The neighbours are refreshed along with the cell; one without a plate or a live view is passed
  // over.
  for (CellData* c : BlockAround(*field, cell))
    if (c->IsPlate())
      if (PlateView* v = ViewIn<PlateView>(c->plate)) v->UpdateView();
}

void PlateController::UpdateAllPlateViews() {
  for (PlateView* v : ActiveViews<PlateView>(*this)) v->UpdateView();
}

CarpetController& CarpetController::Of(GameField& field) {
  return ControllerOf<CarpetController>(field, field.carpetController,
                                        [](const CellData& c) { return c.carpet != nullptr; });
}

void CarpetController::UpdateViewsAroundCell(const CellData& cell) {
  auto* field = GetComponent<GameField>();
  if (!field) return;
  for (CellData* c : BlockAround(*field, cell))
    if (CarpetView* v = ViewIn<CarpetView>(c->carpet)) v->UpdateView();
}

void CarpetController::UpdateAllCarpetViews() {
  for (CarpetView* v : ActiveViews<CarpetView>(*this)) v->UpdateView();
}

// ---- Jelly ----------------------------------------------------------------------------------

bool JellyUtils::IsItemAvailableForJelly(const ItemData* item, bool isBarrelOfHoney) {
  // A cell with no item, or with a placeholder, takes jelly from a barrel of honey but not from
  // ordinary growth.
  if (!item || item->placeholder) return isBarrelOfHoney;
  // For the barrel an EmptyCell item also qualifies, and the killed flag is not looked at;
  // ordinary growth refuses a killed item.
  if (isBarrelOfHoney) return item->gameItem == GameItem::EmptyCell || AcceptsJelly(item->gameItem);
  return !item->killed && AcceptsJelly(item->gameItem);
}

bool JellyUtils::IsCellAvailableForJelly(const CellData* cell, bool isBarrelOfHoney) {
  return cell && cell->exist && !cell->Blocked() && IsItemAvailableForJelly(cell->itemData, isBarrelOfHoney);
}

JellyController& JellyController::Of(GameField& field) {
  return ControllerOf<JellyController>(field, field.jellyController,
                                       [](const CellData& c) { return c.jelly != nullptr; });
}

GameField* JellyController::Field() const { return GetComponent<GameField>(); }

void JellyController::UpdateJelly(GameField& field) {
  if (!ItemView::FieldAppearanceComplete()) return;
  JellyController& c = Of(field);
  if (c.enabled() && c.gameObject()->activeInHierarchy()) c.UpdateJelly();
}

void JellyController::UpdateJelly() {
  // Damage since the last update cancels one growth step; the flag is then cleared either way.
  if (!damageRecieved) IncreaseJelly();
  damageRecieved = false;
}

// Checks the four direct neighbours and, if asked, writes one digit for each in the order up,
// right, down, left. With only the upper and lower cells open the code is "1010". A wall between
// the cells stops ordinary growth but not the barrel.
std::vector<CellData*> JellyController::CellsAvailableForJellyGrowth(GameField& field, const ItemData& data,
                                                                     std::string* code, bool isBarrelOfHoney) {
  std::vector<CellData*> out;
  if (code) code->clear();
  const CellData* from = data.cellData;
  const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};  // up, right, down, left
  for (int i = 0; i < 4; ++i) {
    // A record without a cell finds no neighbours, giving an empty list and the code "0000".
    CellData* n = from ? field.GetCellByCoord(from->x + dx[i], from->y + dy[i]) : nullptr;
    bool takes = n && JellyUtils::IsCellAvailableForJelly(n, isBarrelOfHoney) &&
                 (isBarrelOfHoney || !field.fieldData->GetWall(from, n));
    if (takes) out.push_back(n);
    if (code) code->push_back(takes ? '1' : '0');
  }
  return out;
}

// Grows at most one jelly per call. It gathers every possible step from a jelly to a free
// neighbour and draws one at random; false means there was no step to take or the jelly was not
// created.
bool JellyController::IncreaseJelly() {
  GameField* field = Field();
  if (!field || !field->fieldData) return false;
  std::vector<CellForGrow> ordinary, generator;
  // Jelly on a cell a flying bonus leaves alone or is heading for does not grow from there.
  std::vector<CellData*> aimed;
  if (auto* hub = field->GetComponent<BonusesActivator>())
    if (FlyBonusActivator* airplanes = hub->Airplanes()) aimed = airplanes->FlyBonusIgnoredCells();
  for (JellyView* view : GetComponentsInChildren<JellyView>(false)) {
    ItemData* record = view->data;
    // Skips views without a placed record, jelly already killed, and records that are no longer
    // their cell's jelly.
    if (!record || !record->cellData || view->jellyKilled || record->cellData->jelly != record) continue;
    if (std::find(aimed.begin(), aimed.end(), record->cellData) != aimed.end()) continue;
    for (CellData* to : CellsAvailableForJellyGrowth(*field, *record, nullptr, false))
      (to->IsGenerator() ? generator : ordinary).push_back({record->cellData, to});
  }
  // Generator cells are used only when no other cell is open, since jelly on a generator cell
  // keeps it from producing pieces.
  const std::vector<CellForGrow>& pool = ordinary.empty() ? generator : ordinary;
  if (pool.empty()) return false;
  // The pool is not empty here, so the range holds at least index 0; its upper bound has to be
  // exclusive for the index to stay valid.
  const CellForGrow& pick = pool[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pool.size())))];
  return CreateJellyByCoords(pick.fromCell, pick.toCell) != nullptr;
}

ItemData* JellyController::CreateJellyByCoords(CellData* fromCell, CellData* toCell) {
  GameField* field = Field();
  if (!field || !toCell || toCell->jelly) return nullptr;
  ItemView* view = field->CreateItem(GameItem::Jelly, toCell->cellView.Get(), true);
  // Success is judged by the record in the cell and not by the returned view, which may be of
  // another type.
  if (!toCell->jelly) return nullptr;
  if (auto* jelly = dynamic_cast<JellyView*>(view)) jelly->Grow(fromCell);
  if (auto* live = dynamic_cast<LiveBoard*>(field->liveBoard)) {
    // Set before each report, so the goal update goes on to the hooks the board has now. A field
    // played by another kind of board reports nothing here.
    live->obstacleRules.next = live->hitHooks;  // the level flow's goals behind the board's rules
    live->obstacleRules.UpdateGoal(GameItem::Jelly, ItemColor::None, -1, 0);
  }
  return toCell->jelly;
}

void JellyController::UpdateViewsAroundCell(const CellData& cell) {
  GameField* field = Field();
  if (!field) return;
  for (CellData* c : BlockAround(*field, cell))
    if (c->IsJelly())
      if (JellyView* v = ViewIn<JellyView>(c->jelly)) v->UpdateView();
}

void JellyController::UpdateAllJellyViews() {
  for (JellyView* v : GetComponentsInChildren<JellyView>(false)) v->UpdateView();
}

// Builds three moving layers and scatters four bubbles per cell over 11 columns and 9 rows, 396 in
// all. The positions are fixed numbers and do not depend on the field's size.
void JellyController::GenerateJellyBubbles() {
  struct Layer {
    const char* name;
    bool moveToRight;
    float minX, maxX, minY, maxY, duration;
  };
  const Layer layers[3] = {{"JellyBubblesLayerBack", false, -0.1f, 0.1f, -0.05f, 0.05f, 8},
                           {"JellyBubblesLayerFront", false, -0.2f, 0.2f, -0.1f, 0.1f, 5},
                           {"JellyBubblesLayerFront2", true, -0.2f, 0.2f, -0.1f, 0.1f, 5}};
  engine::Transform* parents[3] = {};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = engine::GameObject::Create(layers[i].name, transform());
    go->transform()->localPosition = {0, 0, 0};
    auto* mover = go->AddComponent<JellyBubblesMover>();
    mover->moveToRight = layers[i].moveToRight;
    // Move takes the flag as the previous direction and flips it, so the layer given true sets off
    // to the left and the two given false to the right.
    mover->Move(layers[i].minX, layers[i].maxX, layers[i].minY, layers[i].maxY, layers[i].duration,
                layers[i].moveToRight);
    parents[i] = go->transform();
  }
  // Per bubble of a cell: its layer, the x and y offset ranges and the scale range.
  struct Bubble {
    int layer;
    float x0, x1, y0, y1, s0, s1;
  };
  const Bubble kinds[4] = {{0, -0.45f, -0.2f, 0, 0.45f, 0.4f, 0.8f},
                           {0, 0.2f, 0.45f, -0.45f, -0.1f, 0.4f, 0.8f},
                           {1, -0.45f, -0.1f, -0.45f, -0.1f, 1, 1.2f},
                           {2, 0.1f, 0.45f, 0, 0.45f, 1.2f, 1.6f}};
  for (int i = 0; i <= 10; ++i)
    for (int j = 0; j <= 8; ++j)
      for (const Bubble& k : kinds) {
        engine::GameObject* go = nullptr;
        if (!jellyBubblePrefab.empty()) {
          try {
            // A template that throws is logged, and the bubble is then made as a plain object
            // below, so the full number is still reached.
            go = engine::Instantiate(jellyBubblePrefab, parents[k.layer]);
          } catch (const std::exception& e) {
            engine::Log(std::string("Jelly bubble: ") + e.what());
          }
        }
        if (!go) go = engine::GameObject::Create("JellyBubble", parents[k.layer]);
        auto* r = go->GetComponent<engine::SpriteRenderer>();
        if (!r) r = go->AddComponent<engine::SpriteRenderer>();
        // For column 5 and the last bubble kind this is -0.5 plus 0.1 to 0.45, so between -0.4 and
        // -0.05.
        float x = static_cast<float>(i) - 5.5f + engine::Random::Range(k.x0, k.x1);
        float y = 4.5f - static_cast<float>(j) + engine::Random::Range(k.y0, k.y1);
        float s = engine::Random::Range(k.s0, k.s1);
        go->transform()->localPosition = {x, y, 0};
        go->transform()->localScale = {s, s, s};
        // Bubbles start invisible; they are kept in the list so that their alpha can be raised
        // later.
        r->color = {1, 1, 1, 0};
        bubbles.emplace_back(r);
      }
}

void JellyBubblesMover::Move(float minX_, float maxX_, float minY_, float maxY_, float duration, bool right) {
  minX = minX_, maxX = maxX_, minY = minY_, maxY = maxY_, moveDuration = duration, moveToRight = right;
  ChangeDirection();
}

// Drifts to a random point on the other side and, on arrival, calls itself again, so the motion
// goes on until the object is gone. The aim is a position under the parent and not a step added to
// the start, so repeated moves do not wander out of the given ranges.
void JellyBubblesMover::ChangeDirection() {
  moveToRight = !moveToRight;
  // About its place under the parent, so a field part away from the origin keeps its bubbles.
  engine::Vector3 start = transform()->localPosition;
  engine::Vector3 aim{moveToRight ? engine::Random::Range(0.0f, maxX) : engine::Random::Range(minX, 0.0f),
                      engine::Random::Range(minY, maxY), 0};
  engine::Ref<JellyBubblesMover> self(this);
  engine::Tweens::To(0.0f, 1.0f, moveDuration,
                     [self, start, aim](float t) {
                       // The callbacks hold a Ref and not `this`, so one that runs after the mover
                       // is gone does nothing.
                       if (JellyBubblesMover* m = self.Get())
                         m->transform()->localPosition = start + (aim - start) * std::clamp(t, 0.0f, 1.0f);
                     })
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([self] {
        if (JellyBubblesMover* m = self.Get()) m->ChangeDirection();
      })
      .SetLink(gameObject());
}

// ---- Carpet laid by bonuses -----------------------------------------------------------------

void CarpetRules::SetCarpetDataForBonus(ItemData& bonus) {
  // A bonus that has already gone off, or that sits on a blocked cell, is left unchanged.
  if (bonus.activated || (bonus.cellData && bonus.cellData->Blocked())) return;
  bonus.activateOnCarpet = true;
  if (const CellData* c = bonus.cellData) {
    // Both ends collapse onto the bonus's own cell. The span tests elsewhere are strict, so with
    // both ends at 4 no x satisfies 4 < x < 4 and the span excludes no cell from carpeting.
    bonus.xCarpetIndexes[0] = bonus.xCarpetIndexes[1] = c->x;
    bonus.yCarpetIndexes[0] = bonus.yCarpetIndexes[1] = c->y;
  }
}

void CarpetRules::SetDataForBonusByLineBonus(const CellData& cell, ItemData& damageBonus) {
  bool line = damageBonus.gameItem == GameItem::LineHorizontal || damageBonus.gameItem == GameItem::LineVertical;
  // The ends themselves are outside: with a span of 2 to 6 a cell at 4 is inside and one at 6 is
  // not. A line bonus hit inside its span does not become a carpet layer.
  bool insideX = damageBonus.xCarpetIndexes[0] < cell.x && cell.x < damageBonus.xCarpetIndexes[1];
  bool insideY = damageBonus.yCarpetIndexes[0] < cell.y && cell.y < damageBonus.yCarpetIndexes[1];
  if (line && (insideX || insideY)) return;
  SetCarpetDataForBonus(damageBonus);
}

// Lays carpet on the bonus cell and its four direct neighbours, without a side. Cells that do not
// exist, cannot take carpet or already have it are skipped.
void CarpetRules::CheckCarpetsBigLines(GameField& field, CellData& bonusCell, bool activateOnCarpet) {
  const int x = bonusCell.x, y = bonusCell.y;
  const int around[5][2] = {{x, y + 1}, {x, y}, {x, y - 1}, {x + 1, y}, {x - 1, y}};
  auto* live = dynamic_cast<LiveBoard*>(field.liveBoard);
  if (!activateOnCarpet || !live) return;
  for (const auto& a : around) {
    CellData* cell = field.GetCellByCoord(a[0], a[1]);
    if (cell && cell->exist && CarpetUtils::IsCellAvailableForCarpet(cell) && !cell->IsCarpet())
      live->CreateCarpet(field, *cell, Side::None);
  }
}

// One carpeted cell under the dish is enough: the dish becomes a carpet layer and its remaining
// cells are carpeted. Without such a cell nothing changes.
void CarpetRules::CheckDishForCarpet(GameField& field, ItemData& dish, const std::vector<CellData*>& dishCells) {
  auto* live = dynamic_cast<LiveBoard*>(field.liveBoard);
  for (CellData* cell : dishCells) {
    if (!cell || !cell->IsCarpet()) continue;
    SetCarpetDataForBonus(dish);
    for (CellData* other : dishCells)
      if (other && !other->IsCarpet() && live) live->CreateCarpet(field, *other, Side::None);
  }
}

void CarpetRules::ActivateCarpetLine(GameField& field, CellData& bonusCell, bool horizontal, bool activateOnCarpet) {
  if (!field.fieldData) return;
  std::vector<CellData*> cells;
  std::vector<WallData*> walls;
  CellData *lowEnd = nullptr, *highEnd = nullptr;
  if (horizontal) FieldQueries::GetHorizontalLine(*field.fieldData, &bonusCell, cells, walls, lowEnd, highEnd);
  else FieldQueries::GetVerticalLine(*field.fieldData, &bonusCell, cells, walls, lowEnd, highEnd);
  // The line's own record: it lives as long as the cells it still has to judge.
  ItemData* line =
      field.fieldData->Make<ItemData>(horizontal ? GameItem::LineHorizontal : GameItem::LineVertical, ItemColor::None);
  // Set before SetCarpetDataForBonus, which reads the cell to collapse the span; CheckCarpet later
  // measures from it too.
  line->cellData = &bonusCell;
  // A line that starts as a carpet layer has its span collapsed at once, so every cell of it that
  // can take carpet gets one.
  if (activateOnCarpet) SetCarpetDataForBonus(*line);
  const GameParameters& p = GameParameters::Instance();
  CellView* from = bonusCell.cellView.Get();
  for (CellData* cell : cells) {
    if (!cell) continue;
    float distance = 0;
    if (CellView* to = cell->cellView.Get(); from && to)
      distance = engine::Vector3::Distance(from->transform()->position(), to->transform()->position());
    // The delay grows with distance, so nearer cells are judged first, which matters because the
    // checks narrow one shared span. With an activation delay of 0.1 and a remove delay of 0.05, a
    // cell 2 units away is checked after 0.1 - 0.03 + 0.1 = 0.17 s.
    CheckCarpetWithDelay(field, *line, cell, p.lineActivationDelay - 0.03f + distance * p.lineRemoveDelay, Side::None);
  }
}

void CarpetRules::CheckCarpetWithDelay(GameField& field, ItemData& bonus, CellData* cell, float delay, Side side) {
  if (!cell || !cell->exist) return;
  // A delay of zero or less runs the check now, before the caller goes on to its next cell.
  if (delay <= 0) {
    CheckCarpet(field, &bonus, cell, side);
    return;
  }
  ItemData* b = &bonus;
  liveboard::After(field, delay, [b, cell, side](GameField& f) { CheckCarpet(f, b, cell, side); });
}

// Lays carpet without asking any bonus. The cell's state is read when the delay ends and not when
// it is scheduled, since other pieces may have changed it by then.
void CarpetRules::LayCarpetWithDelay(GameField& field, CellData* cell, float delay, Side side) {
  if (!cell || !cell->exist) return;
  auto lay = [cell, side](GameField& f) {
    if (!cell->exist || !CarpetUtils::IsCellAvailableForCarpet(cell) || cell->IsCarpet()) return;
    if (auto* live = dynamic_cast<LiveBoard*>(f.liveBoard)) live->CreateCarpet(f, *cell, side);
  };
  if (delay <= 0) lay(field);
  else liveboard::After(field, delay, lay);
}

// Judges one cell for a bonus. A line that meets a carpeted cell becomes a carpet layer and closes
// its span there; after that, cells strictly inside the span get no carpet and cells outside it
// do. Take a vertical line from y 5 that meets carpet at y 2: its low end goes from -20 to 2, so y
// 4 is skipped and y 1 is carpeted.
void CarpetRules::CheckCarpet(GameField& field, ItemData* bonus, CellData* cell, Side side) {
  if (!bonus || !cell || !cell->exist) return;
  const CellData* at = bonus->cellData;
  bool vertical = bonus->gameItem == GameItem::LineVertical, horizontal = bonus->gameItem == GameItem::LineHorizontal;
  // The values -20 and 20 mark ends not yet closed. Once all four have been replaced, further
  // carpet on the line no longer changes the span.
  bool open = bonus->xCarpetIndexes[0] == -20 || bonus->xCarpetIndexes[1] == 20 || bonus->yCarpetIndexes[0] == -20 ||
              bonus->yCarpetIndexes[1] == 20;
  if ((vertical || horizontal) && at && cell->IsCarpet() && CarpetUtils::IsCellAvailableForCarpet(cell) && open) {
    bonus->activateOnCarpet = true;
    // Along the line the span end on the cell's side closes on it; across it both ends do.
    int* along = vertical ? bonus->yCarpetIndexes : bonus->xCarpetIndexes;
    int* across = vertical ? bonus->xCarpetIndexes : bonus->yCarpetIndexes;
    int c = vertical ? cell->y : cell->x, b = vertical ? at->y : at->x;
    if (c < b) {
      // Only an open end is set, so the first carpet met on each side stays the limit.
      if (along[0] == -20) along[0] = c;
    } else if (c > b) {
      if (along[1] == 20) along[1] = c;
    } else {
      // Carpet under the bonus itself closes both ends on its cell, so nothing is inside and the
      // whole line can be carpeted.
      along[0] = along[1] = c;
    }
    // Cells of the line share this coordinate, so the strict test across the line never excludes
    // them.
    across[0] = across[1] = vertical ? cell->x : cell->y;
  }
  // Also reached by the carpeted cell that has just closed the span; it leaves here because it
  // needs no second carpet.
  if (!bonus->activateOnCarpet || !CarpetUtils::IsCellAvailableForCarpet(cell) || cell->IsCarpet()) return;
  if (vertical || horizontal) {
    bool insideX = bonus->xCarpetIndexes[0] < cell->x && cell->x < bonus->xCarpetIndexes[1];
    bool insideY = bonus->yCarpetIndexes[0] < cell->y && cell->y < bonus->yCarpetIndexes[1];
    if (insideX || insideY) return;
  }
  if (auto* live = dynamic_cast<LiveBoard*>(field.liveBoard)) live->CreateCarpet(field, *cell, side);
}
