/*
 * Runs colour bombs as one timed process. Start pauses matching, picks the colour and, after a
 * short wait, hands over to StrikeStep, which marks matching pieces and comes back through
 * StrikeLoop until the board is calm or the run has lasted too long. Strikes keep destroyTimer_
 * ahead; Update counts it down and calls Finish, which removes the bombs and hits or fires what
 * was marked. QuietEnd replaces Finish when the field's appearance is no longer complete. While
 * the field exists both close with Reset, which clears the shared marks and lifts the pause; an
 * ending that skipped it would leave matching off.
 */
#include "match/bonuses/ColorBombActivator.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/GravityComponent.h"
#include "field/ItemData.h"
#include "match/bonuses/AirplaneBonus.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/bonuses/BombBonus.h"
#include "match/bonuses/BonusView.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/bonuses/EffectsController.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveFieldLoop.h"
#include "match/live/LiveGravity.h"
#include "match/views/ItemView.h"
#include "match/views/ShadowView.h"
#include "match/views/SpecialDeformations.h"

ENGINE_COMPONENT(ColorBombActivator, "ColorBombActivator");

namespace {
// A missing view gives distance 0. When the bomb's own view is gone, all targets therefore tie and
// the stable sort leaves them in field order.
float Distance(ItemView* a, ItemView* b) {
  if (!a || !b) return 0;
  return BonusesActivator::Distance(a->transform()->position(), b->transform()->position());
}
}  // namespace

void ColorBombActivator::Init(GameField& field) { gameField_ = &field; }

LiveBoard* ColorBombActivator::Board() const {
  GameField* f = gameField_.Get();
  return f ? dynamic_cast<LiveBoard*>(f->liveBoard) : nullptr;
}

bool ColorBombActivator::AppearanceComplete() const {
  LiveBoard* b = Board();
  return !b || b->Flow().FieldAppearanceComplete();
}

// Compares addresses and does not read the record. Null means the run that owned this bomb has
// ended, which is how a delayed step left over from it knows to stop.
const ColorBombActivator::Bomb* ColorBombActivator::Running(const ItemData* record) const {
  for (const Bomb& b : colorBombs_)
    if (b.record == record) return &b;
  return nullptr;
}

std::vector<ItemView*> ColorBombActivator::HitItems() const {
  std::vector<ItemView*> out;
  for (const auto& v : hitItems_)
    if (ItemView* view = v.Get()) out.push_back(view);
  return out;
}

// Overlapping blasts keep the longest wait: with 0.5 s left, a call with 0.3 changes nothing and
// one with 0.8 raises it to 0.8. Update counts it down.
void ColorBombActivator::SetHitCellsMaxDelay(float timer) { hitCellsMaxDelay_ = std::max(hitCellsMaxDelay_, timer); }

void ColorBombActivator::ActivateColorBomb(ItemData& colorBomb) {
  if (colorBomb.cellData && colorBomb.cellData->IsCarpet()) colorBomb.activateOnCarpet = true;
  Start({&colorBomb}, GameItem::None);
}

void ColorBombActivator::ActivateColorBomb(ItemData& item1, ItemData& item2) {
  bool carpet = (item1.cellData && item1.cellData->IsCarpet()) || (item2.cellData && item2.cellData->IsCarpet());
  for (ItemData* item : {&item1, &item2}) {
    item->activateOnCarpet = carpet;
    // The bomb is taken by this run: no blast may fire it a second time.
    if (auto* piece = dynamic_cast<BonusView*>(item->itemView.Get()); piece && item->IsColorBomb())
      piece->ActivateFake();
  }
  Start({&item1, &item2}, GameItem::None);
}

// Passes one record, so Start picks the colour by count and not from the partner. The carpet flag
// stays as the caller left it.
void ColorBombActivator::ActivateColorBombCombo(ItemData& colorBomb, GameItem other) { Start({&colorBomb}, other); }

// Has a lasting effect: the chosen colour goes into usedColors_ until Reset, so a second bomb of
// the same run gets another one. With red 7, blue 7 and green 5 listed in that order, the first
// bomb takes red and the next blue. The first free colour is accepted even with 0 targets.
ItemColor ColorBombActivator::GetItemColorForColorBomb() {
  GameField* f = gameField_.Get();
  if (!f || !f->fieldData) return ItemColor::None;
  ItemColor best = ItemColor::None;
  size_t bestCount = 0;
  for (const AvailableColor& c : f->fieldData->availableColors.colors) {
    if (c.color == ItemColor::None || std::find(usedColors_.begin(), usedColors_.end(), c.color) != usedColors_.end())
      continue;
    size_t count = GetCellsByColorForColorBomb(c.color, nullptr, false).size();
    // Strictly more wins: on a tie the colour listed first stays.
    if (best == ItemColor::None || count > bestCount) best = c.color, bestCount = count;
  }
  if (best != ItemColor::None) usedColors_.push_back(best);
  return best;
}

std::vector<CellData*> ColorBombActivator::GetCellsByColorForColorBomb(ItemColor color,
                                                                       const std::vector<CellData*>* ignoredCells,
                                                                       bool nextCellAvailable) const {
  std::vector<CellData*> out;
  GameField* f = gameField_.Get();
  if (color == ItemColor::None || !f || !f->fieldData) return out;
  for (CellData& cell : f->fieldData->cellsData) {
    ItemData* item = cell.itemData;
    // The record must point back at this cell, so a piece is taken only through the cell it names
    // as its own.
    if (!item || item->placeholder || item->killed || item->itemColor != color || item->cellData != &cell) continue;
    if (BonusesActivator::Listed(ignoredCells, &cell)) continue;
    if (cell.IsJelly() || cell.IsShutter() || cell.IsCloud() || cell.IsPlaid() || cell.IsCellBlockedBySnail()) continue;
    ItemView* view = item->itemView.Get();
    if (!view) continue;
    // A falling piece is left out and can be picked up by a later strike. With `nextCellAvailable`
    // a resting piece that still has a cell to move into waits too, so bolts go to pieces that
    // have come to their place.
    if (GravityComponent* g = view->gravityComponent.Get()) {
      if (g->IsFall()) continue;
      if (auto* live = dynamic_cast<LiveGravity*>(g); nextCellAvailable && live && live->NextCellAvailable()) continue;
    }
    // Strikes repeat over the same field, so pieces already marked must drop out, or they would
    // get a second bolt and a second hit at the end.
    bool marked = std::any_of(hitItems_.begin(), hitItems_.end(), [view](const auto& v) { return v.Get() == view; });
    if (!marked) out.push_back(&cell);
  }
  return out;
}

void ColorBombActivator::Start(std::vector<ItemData*> records, GameItem comboKind) {
  GameField* f = gameField_.Get();
  if (!f || !f->fieldData || records.empty()) return;
  ItemData* bomb = records.size() == 1 || records[0]->IsColorBomb() ? records[0] : records[1];
  // This check stands before the colour choice, because choosing marks a colour as used: a
  // repeated call must not spend one.
  if (Running(bomb)) return;
  ItemColor color =
      records.size() == 2 ? (bomb == records[0] ? records[1] : records[0])->itemColor : GetItemColorForColorBomb();
  f->fieldData->pauseMatch = true;
  // The clock belongs to the run, not the bomb: a bomb that joins at second 6 has 4 s left of
  // kMaxSettleWait.
  if (!activated_) runStart_ = engine::Time::GameTime();
  activated_ = true;
  colorBombView_ = bomb->itemView.Get();
  // Two colour bombs merge into one spinning pair; one alone (or with a bonus) swells and spins.
  if (auto* look = dynamic_cast<ColorBombBonus*>(colorBombView_.Get())) {
    bool two = records.size() == 2 && records[0]->IsColorBomb() && records[1]->IsColorBomb();
    if (two) look->SetMergeAnimation();
    else look->SetActivateAnimation();
  }
  colorBombs_.push_back({bomb, bomb->cellData, color});
  if (LiveBoard* b = Board())
    if (auto* owner = dynamic_cast<BoardBonuses*>(b->bonusHub)) owner->Track(*this);

  engine::Ref<ColorBombActivator> self(this);
  engine::Tweens::CreateSequence()
      .AppendInterval(GameParameters::Instance().colorBombEffectDelay)
      .AppendCallback([self, records, bomb, comboKind] {
        ColorBombActivator* a = self.Get();
        GameField* field = a ? a->gameField_.Get() : nullptr;
        if (!field || !field->fieldData || !a->Running(bomb)) return;
        if (!a->AppearanceComplete()) {
          a->QuietEnd();
          return;
        }
        for (ItemData* r : records) {
          if (r->IsColorBomb()) {
            // The bomb leaves its cell: pieces fall in while it waits.
            if (r->cellData && r->cellData->itemData == r) r->cellData->itemData = nullptr;
            // The record leaves the field's data but the run keeps its pointer: later strikes and
            // Finish still read its view.
            field->fieldData->RemoveItem(r);
          } else if (ItemView* v = r->itemView.Get()) {
            v->EnableGravity();
          }
        }
        a->StrikeLoop(bomb, a->hitCellsMaxDelay_ + 0.4f, comboKind);
      })
      .SetLink(gameObject());
}

void ColorBombActivator::StrikeLoop(ItemData* bomb, float delay, GameItem comboKind) {
  engine::Ref<ColorBombActivator> self(this);
  engine::Tweens::CreateSequence()
      .AppendInterval(delay)
      .AppendCallback([self, bomb, comboKind] {
        if (ColorBombActivator* a = self.Get()) a->StrikeStep(bomb, comboKind);
      })
      .SetLink(gameObject());
}

void ColorBombActivator::StrikeStep(ItemData* bomb, GameItem comboKind) {
  GameField* f = gameField_.Get();
  // Points into colorBombs_, so it is good only while no bomb is added and the list is not
  // cleared.
  const Bomb* running = Running(bomb);
  if (!f || !f->fieldData || !running) return;
  if (!AppearanceComplete()) {
    // Update leaves at once when the timer is 0, so a small positive value is set to make it run
    // its own appearance check and call QuietEnd.
    destroyTimer_ = 0.1f;
    return;
  }
  if (hitCellsMaxDelay_ > 0) {
    // The timer must outlast the next step, or Finish would come before the strike. With 0.5 s of
    // blasts pending the step is due in 0.6 s and the timer holds at least 0.65 s.
    destroyTimer_ = std::max(destroyTimer_, hitCellsMaxDelay_ + 0.15f);
    StrikeLoop(bomb, hitCellsMaxDelay_ + 0.1f, comboKind);
    return;
  }
  // The strike comes before the time check, so a run that is out of time still gets this last one.
  HitItemsByColorBomb(*running, comboKind);
  LiveBoard* b = Board();
  bool calm = !b || b->FieldIsCalm(*f, true);
  bool waitedTooLong = engine::Time::GameTime() - runStart_ >= kMaxSettleWait;
  if (calm || waitedTooLong) {
    // Nothing marked and nothing pending: no timer would ever bring the end, so it comes now.
    if (destroyTimer_ <= 0) Finish();
    return;
  }
  // Same margin as above: the next step comes in 0.1 s, the timer lasts at least 0.15 s.
  destroyTimer_ = std::max(destroyTimer_, 0.15f);
  StrikeLoop(bomb, 0.1f, comboKind);
}

void ColorBombActivator::HitItemsByColorBomb(const Bomb& bomb, GameItem comboKind) {
  GameField* f = gameField_.Get();
  std::vector<CellData*> cells = GetCellsByColorForColorBomb(bomb.color, &bonusColorBombCells_, true);
  if (cells.empty()) return;
  // Combination cells are remembered for the whole run: a piece of the same colour that later
  // falls into one is not taken. Without a combination the targets are sorted so the bolts go to
  // the nearest first.
  if (comboKind != GameItem::None) {
    bonusColorBombCells_.insert(bonusColorBombCells_.end(), cells.begin(), cells.end());
  } else {
    ItemView* from = bomb.record->itemView.Get();
    std::stable_sort(cells.begin(), cells.end(), [from](CellData* a, CellData* b) {
      return Distance(from, a->itemData->itemView.Get()) < Distance(from, b->itemData->itemView.Get());
    });
  }
  // The level's events count every cell a bolt goes to, one report per bolt (the "+N" text
  // steps with them).
  if (LiveBoard* board = Board(); board && board->hitHooks) {
    ItemView* from = bomb.record->itemView.Get();
    const engine::Vector3 at = from ? from->transform()->position() : engine::Vector3{};
    for (size_t i = 0; i < cells.size(); ++i) board->hitHooks->CountGameItemAffectedByRainbow(at, 1);
  }
  const GameParameters& p = GameParameters::Instance();
  // The bolts leave one after another, but within kMaxBoltSpan: on a large board a colour has
  // hundreds of pieces, and the whole field would wait a minute for the last bolt.
  const float n = static_cast<float>(cells.size());
  // With 101 targets the gap is at most 4 / 100 = 0.04 s. A single target takes the plain delay,
  // which avoids dividing by zero.
  const float eachCell =
      n > 1 ? std::min(p.colorBombEffectEachCellDelay, kMaxBoltSpan / (n - 1)) : p.colorBombEffectEachCellDelay;
  float maxDelay = (n - 1) * eachCell;
  // The moment the last bolt lands. Taking the maximum below keeps a longer wait set by another
  // bomb, and lets targets found by a later strike postpone the end for the whole run.
  float m = p.colorBombEffectFlyTime + maxDelay;
  destroyTimer_ = std::max(destroyTimer_, m + 0.1f);
  if (LiveFieldLoop* loop = LiveFieldLoop::Of(*f)) loop->SetUpdateControllersTime(m + 0.6f);
  for (size_t i = 0; i < cells.size(); ++i) {
    ItemData* item = cells[i]->itemData;
    ItemView* view = item->itemView.Get();
    item->colorBombTarget = true;
    const float boltDelay = static_cast<float>(i) * eachCell;
    if (ItemView* from = bomb.record->itemView.Get()) {
      engine::Ref<ColorBombActivator> self(this);
      EffectsController::For(*f)->CreateColorBombBoltEffect(from->transform()->position(), view, boltDelay, [self] {
        ColorBombActivator* a = self.Get();
        return a && a->AppearanceComplete();
      });
    }
    float start = boltDelay + p.colorBombEffectFlyTime;
    // A colour bomb on carpet lays it under each target as its bolt lands.
    if (bomb.record->activateOnCarpet) CarpetRules::LayCarpetWithDelay(*f, cells[i], start, Side::None);
    // A blocked target is not converted. It falls through to the plain marking below and is hit at
    // the end with the rest.
    if (comboKind != GameItem::None && !cells[i]->Blocked()) {
      // The target becomes a piece of the combination's kind as its bolt lands.
      engine::Ref<ColorBombActivator> self(this);
      CellData* cell = cells[i];
      engine::Tweens::CreateSequence()
          .AppendInterval(start)
          .AppendCallback([self, cell, item, comboKind] {
            if (ColorBombActivator* a = self.Get()) a->Convert(*cell, *item, comboKind);
          })
          .SetLink(gameObject());
      continue;
    }
    // Marked now, before the bolt lands, so that the next strike already skips this piece.
    hitItems_.emplace_back(view);
    if (cells[i]->Blocked()) continue;
    engine::Transform* t = view->transform();
    engine::Tweens::CreateSequence()
        .AppendInterval(start)
        .Append(engine::Tweens::Scale(t, 1.2f, 0.22f).SetEase(engine::Ease::InOutQuad))
        .AppendCallback([target = engine::Ref<ItemView>(view)] {
          // The marked piece trembles until it is removed.
          ItemView* v = target.Get();
          ShadowView* shadow = v ? v->GetComponentInChildren<ShadowView>(true) : nullptr;
          engine::Transform* sprite = shadow ? shadow->sprite.Get() : nullptr;
          if (sprite && !sprite->GetComponent<ShakeRotationDeformation>())
            sprite->gameObject()->AddComponent<ShakeRotationDeformation>();
        })
        .SetLink(view->gameObject());
  }
}

void ColorBombActivator::Convert(CellData& cell, ItemData& target, GameItem kind) {
  GameField* f = gameField_.Get();
  CellView* cellView = cell.cellView.Get();
  // The bolt was in flight, so the target may be gone. The address is compared before
  // `target.killed` is read, so the record is touched only while the cell still holds it.
  if (!f || !f->fieldData || !cellView || cell.itemData != &target || target.killed) return;
  // Drawn anew for each target, whichever line kind was swapped in.
  if (kind == GameItem::LineHorizontal || kind == GameItem::LineVertical)
    kind = engine::Random::Value() > 0.5f ? GameItem::LineHorizontal : GameItem::LineVertical;
  // The new piece joins the marks; that is what makes Finish fire it.
  if (ItemView* piece = f->CreateItem(kind, cellView, true)) hitItems_.emplace_back(piece);
}

void ColorBombActivator::Update() {
  float dt = engine::Time::DeltaTime();
  if (hitCellsMaxDelay_ > 0) hitCellsMaxDelay_ -= dt;
  if (destroyTimer_ <= 0) return;
  if (!AppearanceComplete()) {
    destroyTimer_ = 0;
    QuietEnd();
    return;
  }
  destroyTimer_ -= dt;
  if (destroyTimer_ <= 0) Finish();
}

void ColorBombActivator::Finish() {
  GameField* f = gameField_.Get();
  if (!f || !f->fieldData) return;
  engine::Ref<ColorBombActivator> self(this);
  engine::Ref<GameField> field(f);
  LiveBoard* board = Board();
  BonusesActivator* hub = BonusesActivator::For(*f);
  // The list is moved out first: the calls below run other code, and the loop must not depend on a
  // member that such code could change.
  std::vector<Bomb> bombs = std::move(colorBombs_);
  colorBombs_.clear();
  for (const Bomb& b : bombs) {
    // The cell may have been refilled since the bomb left it, so it is emptied only if it still
    // holds this record.
    if (b.cell && b.cell->itemData == b.record) b.cell->itemData = nullptr;
    f->fieldData->RemoveItem(b.record);
    if (ItemView* v = b.record->itemView.Get()) v->Die();
    // A piece's death can take the field or this component with it, so both are checked before `f`
    // or a member is used again.
    if (!self.Get() || !field.Get() || !f->fieldData) return;
    if (!b.cell) continue;
    if (board) board->HitAround(*f, *b.cell, b.color);
    hub->Hits().HitPlate(*f, *b.cell, 0);
  }
  const GameParameters& p = GameParameters::Instance();
  int n = 0;
  float last = 0;
  std::vector<engine::Ref<ItemView>> items = std::move(hitItems_);
  hitItems_.clear();
  for (const auto& ref : items) {
    ItemView* view = ref.Get();
    if (!view || !view->data) continue;  // gone before the end
    view->data->colorBombTarget = false;
    if (auto* piece = dynamic_cast<BonusView*>(view)) {
      // Bonuses fire in marking order, spaced evenly: with a delay of 0.1 s the third goes at 0.3
      // s. Plain pieces in between are hit at once and do not use up a slot.
      last = p.colorBonusActivationDelay * static_cast<float>(++n);
      if (auto* airplane = dynamic_cast<AirplaneBonus*>(piece)) {
        // It leaves without hitting around and keeps its first aim.
        airplane->DisableListenToTargetView();
        airplane->Activate(AirplaneMode::NoHitAround, last);
      } else {
        piece->Activate(last);
      }
    } else if (CellData* cell = view->data->cellData) {
      hub->HitCell(GameItem::ColorBomb, cell, 0, p.chipDataRemoveDelay);
    }
    if (!self.Get() || !field.Get() || !f->fieldData) return;
  }
  Reset(last);
}

// Ends the run without a single hit: the bombs die, the marked pieces stay and are released by
// Reset, since hitItems_ is left in place here.
void ColorBombActivator::QuietEnd() {
  GameField* f = gameField_.Get();
  std::vector<Bomb> bombs = std::move(colorBombs_);
  colorBombs_.clear();
  for (const Bomb& b : bombs) {
    if (f && f->fieldData && b.cell && b.cell->itemData == b.record) {
      b.cell->itemData = nullptr;
      f->fieldData->RemoveItem(b.record);
    }
    if (ItemView* v = b.record->itemView.Get()) v->Die();
  }
  Reset(0);
}

void ColorBombActivator::Reset(float last) {
  for (const auto& ref : hitItems_)
    if (ItemView* v = ref.Get(); v && v->data) v->data->colorBombTarget = false;
  hitItems_.clear();
  colorBombs_.clear();
  activated_ = false;
  colorBombView_ = nullptr;
  usedColors_.clear();
  bonusColorBombCells_.clear();
  hitCellsMaxDelay_ = 0;
  destroyTimer_ = 0;
  GameField* f = gameField_.Get();
  // The members are cleared before this check, so the component is idle again even when the field
  // is gone.
  if (!f || !f->fieldData) return;
  f->fieldData->pauseMatch = false;
  if (LiveFieldLoop* loop = LiveFieldLoop::Of(*f)) loop->SetUpdateControllersTime(last + 0.6f);
  for (ItemData* item : f->fieldData->itemsData) {
    ItemView* v = item->itemView.Get();
    GravityComponent* g = v ? v->gravityComponent.Get() : nullptr;
    // Brings back gravity that was switched off, but not for pieces on their way out: killed,
    // fired or due for removal.
    if (g && !g->isActiveAndEnabled() && !item->killed && !item->activated && !v->willRemoved) v->EnableGravity();
  }
  if (LiveBoard* b = Board()) {
    b->MultiCell().UpdateSnails(*f, 0);  // owed snail steps resume
    b->CheckWithDelay(*f);
  }
}
