/*
 * The field's meeting point for everything about bonus pieces. Tap, ActivateOnMatchFind and
 * FireFromHit decide whether a piece may go off and ask its view to fire; the view reports to
 * Activated and then calls back for the blast of its kind. The blasts are worked out by separate
 * activators, and their cell hits return through HitCell on the way to the board. The static
 * helpers at the end give the blasts one common measure of position and distance.
 */
#include "match/bonuses/BonusesActivator.h"

#include "match/views/GoalFlights.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/ItemData.h"
#include "field/WallData.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/bonuses/BonusView.h"
#include "match/bonuses/ColorBombActivator.h"
#include "match/bonuses/ComboMaker.h"
#include "match/bonuses/LineBonus.h"
#include "match/live/CellView.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/views/GoalFlights.h"
#include "match/views/WallView.h"

ENGINE_COMPONENT(BonusesActivator, "BonusesActivator");

BonusesActivator::BonusesActivator()
    : bombBonusActivator_(*this), dishActivator_(*this, bombBonusActivator_), lineBonusActivator_(*this) {}

BonusesActivator::~BonusesActivator() = default;

bool BonusesActivator::AirplaneTargetsExist() const { return airplanes_ && airplanes_->AirplaneTargetsExist(); }

// Each field has one hub, made and initialised on the first request and found as a component
// afterwards.
BonusesActivator* BonusesActivator::For(GameField& field) {
  auto* hub = field.GetComponent<BonusesActivator>();
  if (!hub) {
    hub = field.gameObject()->AddComponent<BonusesActivator>();
    hub->Init(field);
  }
  return hub;
}

void BonusesActivator::Init(GameField& field) {
  gameField_ = &field;
  field.bonusesActivator = this;
  // Without field data airplanes_ stays null, and AirplaneTargetsExist then answers false.
  if (field.fieldData) airplanes_ = std::make_unique<FlyBonusActivator>(field);
  // A component already attached is reused, so the object does not get a second one.
  ColorBombActivator* colorBomb = GetComponent<ColorBombActivator>();
  if (!colorBomb) colorBomb = gameObject()->AddComponent<ColorBombActivator>();
  colorBomb->Init(field);
  colorBomb_ = colorBomb;
}

bool BonusesActivator::GameOver() const {
  GameField* f = Field();
  return f && f->fieldData && f->fieldData->seams.level && f->fieldData->seams.level->GameOver();
}

// Runs before the piece's listener and blast, while its view is still there to give a position.
// BonusView's own check keeps it to one call per firing.
void BonusesActivator::Activated(BonusView& piece) {
  if (GameField* f = Field()) {
    if (auto* board = dynamic_cast<LiveBoard*>(f->liveBoard); board && piece.data)
      if (auto* bonuses = dynamic_cast<BoardBonuses*>(board->bonusActivator)) bonuses->CountFired(piece.data->gameItem);
    Hits().BonusFired(*f, piece);
  }
  // Every piece that goes off sends a coin to the level's counter (counted in the final blast).
  if (IGoalFlights* flights = IGoalFlights::Instance())
    flights->BonusCoinFly(piece.transform()->position(), {0, 0, 0}, true);
}

// True only when the piece really fired. The record's mark also turns down a piece that is waiting
// out a delayed firing, before its view counts as activated.
bool BonusesActivator::Tap(CellData& cell) {
  ItemData* item = cell.itemData;
  if (GameOver() || !item || !item->IsBonus() || item->activated || item->killed || cell.Blocked()) return false;
  auto* piece = dynamic_cast<BonusView*>(item->itemView.Get());
  if (!piece || piece->Activated() || !piece->Interactable() || !piece->CanFire()) return false;
  piece->Activate();
  return true;
}

// Unlike Tap, this accepts a record that is already marked, and a blocked cell. A repeated call
// during the 0.1 s wait does no harm, as BonusView::Activate fires just once.
void BonusesActivator::ActivateOnMatchFind(CellData& cell) {
  ItemData* item = cell.itemData;
  if (GameOver() || !item || !item->IsBonus() || item->killed) return;
  // A piece whose blast is not built yet would only stay marked: it keeps waiting.
  if (auto* piece = dynamic_cast<BonusView*>(item->itemView.Get()); piece && !piece->Activated() && piece->CanFire())
    piece->Activate(0.1f);
}

bool BonusesActivator::MakeCombo(CellData& cell, CellData& replaceCell, float& comboActivationDelay) {
  GameField* f = Field();
  return f && ComboMaker::MakeCombo(*f, cell, replaceCell, comboActivationDelay);
}

void BonusesActivator::ActivateLine(CellData* bonusCell, bool horizontal, const std::vector<CellData*>* ignoredCells,
                                    bool crossEffect, bool activateOnCarpet) {
  lineBonusActivator_.ActivateLine(bonusCell, horizontal, ignoredCells, crossEffect, activateOnCarpet);
}

int BonusesActivator::ActivateBomb(CellData* bonusCell, float explosionRadius, float wallExplosionRadiusOffset,
                                   const std::vector<CellData*>* ignoredCells, bool isRainbowMatch) {
  return bombBonusActivator_.ActivateBomb(bonusCell, explosionRadius, wallExplosionRadiusOffset, ignoredCells,
                                          isRainbowMatch);
}

void BonusesActivator::ActivateDish(ItemView& dish) { dishActivator_.ActivateDish(dish); }

// The colour bomb calls are passed to its component and do nothing when there is none.
void BonusesActivator::ActivateColorBomb(ItemData& colorBomb) {
  if (ColorBombActivator* a = ColorBomb()) a->ActivateColorBomb(colorBomb);
}

void BonusesActivator::ActivateColorBomb(ItemData& item1, ItemData& item2) {
  if (ColorBombActivator* a = ColorBomb()) a->ActivateColorBomb(item1, item2);
}

void BonusesActivator::ActivateColorBombCombo(ItemData& colorBomb, GameItem other) {
  if (ColorBombActivator* a = ColorBomb()) a->ActivateColorBombCombo(colorBomb, other);
}

bool BonusesActivator::ColorBombActivated() const {
  ColorBombActivator* a = ColorBomb();
  return a && a->ColorBombActivated();
}

// Zero when there is no colour bomb component.
float BonusesActivator::ColorBombDestroyTimer() const {
  ColorBombActivator* a = ColorBomb();
  return a ? a->ColorBombDestroyTimer() : 0;
}

float BonusesActivator::HitCell(GameItem bonus, CellData* cell, float hitDelay, float dataRemoveDelay) {
  GameField* field = Field();
  if (!cell || !field || !field->fieldData) return hitDelay;
  // Told of every blast's removal time, not just the colour bomb's own, and before the hit is
  // made.
  if (ColorBombActivator* a = ColorBomb()) a->SetHitCellsMaxDelay(dataRemoveDelay);
  return Hits().HitCell(*field, bonus, *cell, hitDelay, dataRemoveDelay);
}

void BonusesActivator::FireFromHit(ItemData& bonus, float delay, GameItem blast) {
  auto* piece = dynamic_cast<BonusView*>(bonus.itemView.Get());
  // A kind whose blast is not built yet would only stay marked: it is left as it is.
  if (!piece || !piece->CanFire()) return;
  // Needed because the direction test below compares two booleans: for a vertical line hit by a
  // bomb both sides are false, which would pass as the same direction. With two vertical lines
  // they are false too, and there the turn is wanted.
  bool lineBlast = blast == GameItem::LineHorizontal || blast == GameItem::LineVertical;
  // A line hit by a line of its own direction fires across it.
  if (auto* line = dynamic_cast<LineBonus*>(piece);
      line && lineBlast && line->horizontal == (blast == GameItem::LineHorizontal))
    line->ChangeDirection(delay);
  // Asked for after the turn and with the same delay.
  piece->Activate(delay);
}

engine::Vector3 BonusesActivator::Position(const CellData& cell) {
  if (CellView* v = cell.cellView.Get()) return v->transform()->position();
  // Rows count downwards while world y points up, so y is negated: cell (3, 2) without a view lies
  // at (3, -2).
  return {static_cast<float>(cell.x), -static_cast<float>(cell.y), 0};
}

engine::Vector3 BonusesActivator::Position(const WallData& wall) {
  if (WallView* v = wall.wallView.Get()) return v->transform()->position();
  // The midpoint of the two cells it parts: a wall between (2, 1) and (3, 1) lies at (2.5, -1).
  return {(wall.cell1xIndex + wall.cell2xIndex) * 0.5f, -(wall.cell1yIndex + wall.cell2yIndex) * 0.5f, 0};
}

float BonusesActivator::Distance(const CellData& a, const CellData& b) { return Distance(Position(a), Position(b)); }

// Measured in the plane of the board; a difference in z does not count.
float BonusesActivator::Distance(engine::Vector3 a, engine::Vector3 b) {
  engine::Vector3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y);
}

// A null list means no cells are listed. The search is linear, which suits short lists.
bool BonusesActivator::Listed(const std::vector<CellData*>* cells, const CellData* cell) {
  return cells && std::find(cells->begin(), cells->end(), cell) != cells->end();
}

// Either neighbour may be missing, so each is tested before use; one plaid side is enough.
bool BonusesActivator::WallBesidePlaid(FieldData& data, const WallData& wall) {
  const CellData* a = data.GetCellByCoords(wall.cell1xIndex, wall.cell1yIndex);
  const CellData* b = data.GetCellByCoords(wall.cell2xIndex, wall.cell2yIndex);
  return (a && a->IsPlaid()) || (b && b->IsPlaid());
}

// Makes an empty cell count as occupied until the blast is over there. A cell that already has an
// item, a placeholder included, is left alone, so when two waves overlap the first one's
// placeholder and delay stand.
void BonusesActivator::HoldEmptyCell(FieldData& data, CellData& cell, float removeDelay) {
  if (!cell.exist || cell.itemData) return;
  ItemData* placeholder = data.Make<ItemData>(GameItem::None, ItemColor::None);
  placeholder->placeholder = true;
  placeholder->cellData = &cell;
  cell.itemData = placeholder;
  // The view takes the record out again after the delay.
  if (CellView* cv = cell.cellView.Get()) cv->RemoveItemDataWithDelay(removeDelay);
}
