/*
 * Turns two swapped bonuses into one combined blast. MakeCombo looks the pair up in kRows and, for
 * a match, creates an object whose component holds both records, cells and views. Start readies
 * the pieces and calls the row's functions; these schedule their work through After, while Update
 * slides both views to the target cell. The blast then goes through the field's BonusesActivator,
 * AirplaneCombos or the colour bomb's own piece. The step passed to After as the last one destroys
 * the object, so every combination has to end with such a step.
 */
#include "match/bonuses/ComboMaker.h"

#include <algorithm>
#include <functional>

#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/GravityComponent.h"
#include "field/ItemData.h"
#include "field/ItemUtils.h"
#include "match/bonuses/AirplaneBonus.h"
#include "match/bonuses/AirplaneCombos.h"
#include "match/bonuses/BombBonus.h"
#include "match/bonuses/BonusMaker.h"
#include "match/bonuses/BonusView.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameCameraController.h"
#include "match/live/GameField.h"
#include "match/views/ItemView.h"
#include "shell/GameConfiguration.h"
#include "shell/SoundSheduler.h"
#include "shell/SoundsUtils.h"

ENGINE_COMPONENT(ComboMaker, "ComboMaker");

namespace {
bool IsLine(GameItem k) { return k == GameItem::LineHorizontal || k == GameItem::LineVertical; }
// Tries both orders, so the swipe's direction does not matter. Two airplanes also satisfy
// IsAirplane with Any, which is why their own row has to stand above the carrying one.
bool Pair(GameItem a, GameItem b, bool (*first)(GameItem), bool (*second)(GameItem)) {
  return (first(a) && second(b)) || (first(b) && second(a));
}
bool IsBomb(GameItem k) { return k == GameItem::Bomb; }
bool IsColorBomb(GameItem k) { return k == GameItem::ColorBomb; }
bool NotColorBomb(GameItem k) { return k != GameItem::ColorBomb; }
bool IsAirplane(GameItem k) { return k == GameItem::Airplane; }
bool Any(GameItem) { return true; }

void PlaySound(const char* name, float volume) {
  if (SoundSheduler* s = SoundSheduler::Instance()) s->PlayOneShotSound(name, volume);
}

void SetOverlay(bool shown) {
  if (auto* camera = engine::SceneManager::FindObjectOfType<GameCameraController>()) {
    if (shown) camera->ShowGameOverlay();
    else camera->HideGameOverlay();
  }
}

// The records of two cells trade cells.
void ExchangeRecords(CellData& a, CellData& b) {
  // Each record must name the cell that holds it, so both links are renewed after the swap; an
  // empty cell is allowed. The views do not move.
  std::swap(a.itemData, b.itemData);
  if (a.itemData) a.itemData->cellData = &a;
  if (b.itemData) b.itemData->cellData = &b;
}

const GameParameters& P() { return GameParameters::Instance(); }

// A combination with a cell on carpet: `bonus` is marked for carpet and lays it in the target
// cell at once, spreading from the swiped cell's side.
void SpreadCarpetOnCombo(GameField& field, CellData& swiped, CellData& target, ItemData& bonus) {
  if (!swiped.IsCarpet() && !target.IsCarpet()) return;
  CarpetRules::SetCarpetDataForBonus(bonus);
  CarpetRules::CheckCarpetWithDelay(field, bonus, &target, 0, Utils::GetCellSide(&swiped, &target));
}

// Top to bottom: the first row that takes the pair wins. A pair no row takes has no combination
// (a colour bomb with an airplane is the colour bomb's row).
const ComboMaker::Row kRows[] = {
    {"both lines", [](GameItem a, GameItem b) { return IsLine(a) && IsLine(b); },
     [](ComboMaker& m, float delay) {
       // The lines fire after `delay`; the records are given that time plus the three line times,
       // so they are still in place when the lines start.
       float data = P().lineRemoveDelay + delay + P().lineActivationDelay + P().dataLineRemoveDelay;
       m.KillItem(m.Bonus1(), P().combinationRemoveDataDelay, data);
       m.KillItem(m.Bonus2(), P().combinationRemoveDataDelay, data);
     },
     [](float delay) { return delay; }, &ComboMaker::ActivateBothLines},
    {"big bomb", [](GameItem a, GameItem b) { return IsBomb(a) && IsBomb(b); }, nullptr,
     [](float delay) { return P().bombsComboActivationDelay + delay; }, &ComboMaker::ActivateBigBomb},
    {"big lines", [](GameItem a, GameItem b) { return Pair(a, b, IsLine, IsBomb); }, nullptr,
     [](float delay) { return delay; }, &ComboMaker::ActivateBigLines},
    {"super bomb", [](GameItem a, GameItem b) { return IsColorBomb(a) && IsColorBomb(b); },
     [](ComboMaker& m, float delay) { m.KillItem(m.Bonus1(), delay, delay); }, [](float delay) { return delay + 1.6f; },
     &ComboMaker::ActivateSuperBomb},
    {"colour bomb", [](GameItem a, GameItem b) { return Pair(a, b, IsColorBomb, NotColorBomb); }, nullptr,
     [](float delay) { return delay + 1.0f; }, &ComboMaker::ActivateColorBomb},
    {"two airplanes", [](GameItem a, GameItem b) { return IsAirplane(a) && IsAirplane(b); }, nullptr,
     [](float delay) { return delay; }, &ComboMaker::ActivateTwoAirplanes},
    {"airplane carrying", [](GameItem a, GameItem b) { return Pair(a, b, IsAirplane, Any); }, nullptr,
     [](float delay) { return delay; }, &ComboMaker::ActivateCarryingAirplane},
};
}  // namespace

std::span<const ComboMaker::Row> ComboMaker::Rows() { return kRows; }

const ComboMaker::Row* ComboMaker::Find(GameItem a, GameItem b) {
  for (const Row& row : kRows)
    if (row.takes(a, b)) return &row;
  return nullptr;
}

// Start uses both views without a null check and relies on this test having passed. Marked or
// fired pieces are refused, so a pair already merging cannot begin a second combination.
const ComboMaker::Row* ComboMaker::Combines(const CellData& cell, const CellData& target) {
  for (const ItemData* item : {cell.itemData, target.itemData}) {
    if (!item || !item->IsBonus() || item->killed || item->activated || item->placeholder) return nullptr;
    auto* piece = dynamic_cast<BonusView*>(item->itemView.Get());
    // A piece that cannot fire would only be marked and stay for ever.
    if (!piece || piece->Activated() || piece->willRemoved || !piece->CanFire()) return nullptr;
  }
  return Find(cell.itemData->gameItem, target.itemData->gameItem);
}

ComboMaker* ComboMaker::MakeCombo(GameField& field, CellData& cell, CellData& target, float& comboActivationDelay) {
  if (!field.fieldData || BonusesActivator::For(field)->GameOver()) return nullptr;
  const Row* row = Combines(cell, target);
  // Up to here nothing was changed, so after a refused pair the caller's delay and both pieces are
  // as before.
  if (!row) {
    if (cell.itemData && target.itemData)
      engine::Log("No combo for " + std::string(BoardEnum::Name(cell.itemData->gameItem)) + " and " +
                  std::string(BoardEnum::Name(target.itemData->gameItem)));
    return nullptr;
  }
  engine::GameObject* go = engine::GameObject::Create("ComboMaker");
  auto* maker = go->AddComponent<ComboMaker>();
  if (!maker->Start(field, cell, target, *row, comboActivationDelay)) {
    engine::Destroy(go);
    return nullptr;
  }
  return maker;
}

bool ComboMaker::Start(GameField& field, CellData& cell, CellData& target, const Row& row,
                       float& comboActivationDelay) {
  gameField_ = &field;
  bonus1Cell_ = &cell;
  bonus2Cell_ = &target;
  // bonus1_ is the swiped piece and bonus2_ the one in the target cell; BringToTarget may exchange
  // them later.
  bonus1_ = cell.itemData;
  bonus2_ = target.itemData;
  targetPosition_ = BonusesActivator::Position(target);
  const bool bothBombs = bonus1_->gameItem == GameItem::Bomb && bonus2_->gameItem == GameItem::Bomb;
  scaleViews_ = !bothBombs;
  for (ItemData* item : {bonus1_, bonus2_}) {
    ItemView* view = item->itemView.Get();
    // From here the pair belongs to this combination: Combines refuses pieces with this mark.
    view->willRemoved = true;
    // With gravity gone the pieces cannot fall while Update moves them.
    if (GravityComponent* g = view->gravityComponent.Get()) {
      engine::Destroy(g);
      view->gravityComponent = nullptr;
    }
    chipsTransforms_.emplace_back(view, view->transform()->position());
    sameColumn_.push_back(item->cellData && item->cellData->x == target.x);
  }
  if (!bothBombs) {
    const std::string& light = GameConfiguration::Get()->bonusMergeLightEffect;
    if (CellView* cv = target.cellView.Get(); cv && !light.empty())
      if (engine::GameObject* go = engine::Instantiate(light, cv->transform())) engine::Destroy(go, 1);
  }
  if (Carpet()) {
    bonus1_->activateOnCarpet = bonus2_->activateOnCarpet = true;
    // The target piece fires on carpet and lays it in its own cell at once.
    SpreadCarpetOnCombo(field, cell, target, *bonus2_);
  }

  // The common wait before a blast. If combinationRemoveDataDelay were 0.3 s this would be 0.4 s,
  // and two colour bombs would report 0.4 + 1.6 = 2 s to the caller, which matches the second wait
  // in ActivateSuperBomb.
  const float delay = P().combinationRemoveDataDelay + 0.1f;
  comboActivationDelay = row.activationDelay(delay);
  if (row.before) row.before(*this, delay);
  (this->*row.run)(delay);
  return true;
}

bool ComboMaker::Carpet() const {
  return (bonus1Cell_ && bonus1Cell_->IsCarpet()) || (bonus2Cell_ && bonus2Cell_->IsCarpet());
}

BonusHits& ComboMaker::Hits() const {
  GameField* f = Field();
  return f ? BonusesActivator::For(*f)->Hits() : BonusHits::Board();
}

// Does nothing once the field or its data is gone, so a step may call it after a blast without
// checking again.
void ComboMaker::KillItem(ItemData* item, float animationDelay, float dataRemoveDelay) {
  if (GameField* f = Field(); f && f->fieldData && item)
    Hits().KillItem(*f, item, animationDelay, dataRemoveDelay, false);
}

void ComboMaker::KillBonusItems(float dataRemoveDelay) {
  KillItem(bonus1_, P().combinationRemoveDataDelay, dataRemoveDelay);
  KillItem(bonus2_, P().combinationRemoveDataDelay, dataRemoveDelay);
}

// `last` marks the step that ends the combination. A step that schedules a further one passes
// false, otherwise the object would be destroyed and the follow-up would find nothing to run on.
void ComboMaker::After(float delay, std::function<void(ComboMaker&)> step, bool last) {
  engine::Ref<ComboMaker> self(this);
  engine::Tweens::CreateSequence()
      .AppendInterval(delay)
      .AppendCallback([self, step = std::move(step), last] {
        ComboMaker* m = self.Get();
        if (!m) return;
        GameField* f = m->Field();
        if (!f || !f->fieldData) {
          m->Finish();
          return;
        }
        step(*m);
        // The step itself may have destroyed this object, so the reference is asked again.
        if (last && self.Get()) m->Finish();
      })
      .SetLink(gameObject());
}

void ComboMaker::Finish() { engine::Destroy(gameObject()); }

BonusesActivator& ComboMaker::Hub() const { return *BonusesActivator::For(*Field()); }

void ComboMaker::ActivateBothLines(float delay) {
  After(
      delay,
      [](ComboMaker& m) {
        // One line across and one down, both through the target cell, whatever directions the two
        // pieces had.
        m.Hub().ActivateLine(m.bonus2Cell_, true, nullptr, true, false);
        m.Hub().ActivateLine(m.bonus2Cell_, false, nullptr, true, false);
      },
      true);
}

void ComboMaker::ActivateBigBomb(float delay) {
  if (ItemView* v = bonus2_->itemView.Get()) v->SetEffectsLayer();
  After(
      delay,
      [](ComboMaker& m) {
        if (ItemView* v = m.bonus1_->itemView.Get()) v->gameObject()->SetActive(false);
        if (auto* big = dynamic_cast<BombBonus*>(m.bonus2_->itemView.Get())) big->SetBigBombAnimation();
        PlaySound("m3_booster_doubleDetonators_start_snd", 1);
        // This second wait is the part that the table adds to `delay` for the big bomb, so the
        // reported time and the blast agree.
        m.After(
            P().bombsComboActivationDelay,
            [](ComboMaker& m) {
              SoundsUtils::PlayBombSound(GameItem::MegaBomb);
              PlaySound("m3_booster_doubleDetonators_snd", 1);
              m.Hub().ActivateBomb(m.bonus2Cell_, 3.2f, -0.1f, nullptr, false);
              m.KillBonusItems(0);
            },
            true);
      },
      false);
}

void ComboMaker::ActivateBigLines(float delay) {
  timer_ = 0;
  After(
      delay,
      [delay](ComboMaker& m) {
        m.KillBonusItems(delay);
        PlaySound("m3_booster_megaFireworks_snd", 0.5f);
        const bool carpet = m.Carpet();
        CarpetRules::CheckCarpetsBigLines(*m.Field(), *m.bonus2Cell_, carpet);
        const int x = m.bonus2Cell_->x, y = m.bonus2Cell_->y;
        struct Line {
          int x, y;
          bool horizontal;
        };
        // For a target at (4, 4) this gives rows 5, 4 and 3 and columns 5, 4 and 3: a cross three
        // cells wide. With the target in column 0, the line at -1 has no cell and drops out.
        const Line lines[] = {{x, y + 1, true},  {x, y, true},  {x, y - 1, true},
                              {x + 1, y, false}, {x, y, false}, {x - 1, y, false}};
        for (const Line& l : lines) {
          GameField* f = m.Field();
          if (!f || !f->fieldData) return;
          // A line through a cell beyond the field does nothing.
          if (CellData* c = f->GetCellByCoord(l.x, l.y)) m.Hub().ActivateLine(c, l.horizontal, nullptr, true, carpet);
        }
      },
      true);
}

void ComboMaker::ActivateSuperBomb(float delay) {
  After(
      delay,
      [delay](ComboMaker& m) {
        SetOverlay(true);
        PlaySound("m3_booster_rainbowBallsMatching_snd", 1);
        m.After(
            1.6f,
            [delay](ComboMaker& m) {
              // The view is fetched before the kill, because the record may no longer lead to it
              // afterwards. It is then destroyed directly.
              ItemView* view = m.bonus2_->itemView.Get();
              m.KillItem(m.bonus2_, 0, delay);
              if (view) engine::Destroy(view->gameObject());
              // With a radius of 999 distance excludes practically no cell, and `true` asks for a
              // rainbow match.
              m.Hub().ActivateBomb(m.bonus2Cell_, 999, 0, nullptr, true);
              SoundsUtils::PlayBombSound(GameItem::Rainbow);
              SetOverlay(false);
            },
            true);
      },
      false);
}

// Makes sure the piece of `kind` is bonus2_ in the target cell. A colour bomb swiped onto a bomb
// trades places with it; if the colour bomb was the target, nothing changes. Nothing changes
// either when a record has left its cell since the start.
void ComboMaker::BringToTarget(bool (*kind)(GameItem)) {
  if (bonus1Cell_->itemData != bonus1_ || bonus2Cell_->itemData != bonus2_) return;
  if (!kind(bonus1_->gameItem) || kind(bonus2_->gameItem)) return;
  ExchangeRecords(*bonus1Cell_, *bonus2Cell_);
  // Fields and cells are exchanged together, so bonus2_ stays the record held by bonus2Cell_; the
  // later steps rely on that.
  std::swap(bonus1_, bonus2_);
  if (ItemView* v = bonus2_->itemView.Get(); v && bonus2Cell_->cellView)
    v->transform()->SetParent(bonus2Cell_->cellView->transform(), true);
}

void ComboMaker::StopMerge() {
  // The entries are emptied, not erased, so the indexes still match sameColumn_.
  for (auto& chip : chipsTransforms_) chip.first = nullptr;
}

void ComboMaker::ActivateColorBomb(float delay) {
  // The colour bomb can be either piece. Start spread the carpet for the target's piece only, so
  // it is done here for the bomb itself.
  ItemData* bomb = bonus1_->IsColorBomb() ? bonus1_ : bonus2_;
  if (Carpet()) bomb->activateOnCarpet = true;
  SpreadCarpetOnCombo(*Field(), *bonus1Cell_, *bonus2Cell_, *bomb);
  After(
      delay,
      [](ComboMaker& m) {
        // The colour bomb fires from the target cell.
        m.BringToTarget(IsColorBomb);
        auto* bomb = dynamic_cast<ColorBombBonus*>(m.bonus2_->itemView.Get());
        if (!bomb) return;
        bomb->ActivateFake();
        bomb->ActivateWithCombo(*m.bonus1_);
      },
      true);
}

void ComboMaker::ActivateTwoAirplanes(float delay) {
  After(
      delay,
      [](ComboMaker& m) {
        // The merge must stop first: Update would go on pulling the airplane to the cell while it
        // takes off, and the swiped view is destroyed below.
        m.StopMerge();
        ItemView* swiped = m.bonus1_->itemView.Get();
        m.KillItem(m.bonus1_, P().combinationRemoveDataDelay, 0);
        if (swiped) engine::Destroy(swiped->gameObject());
        GameField* f = m.Field();
        auto* target = dynamic_cast<AirplaneBonus*>(m.bonus2_->itemView.Get());
        if (f && f->fieldData && target && m.bonus2_->cellData == m.bonus2Cell_)
          AirplaneCombos::FireTwo(*f, *target, *m.bonus2Cell_);
      },
      true);
}

void ComboMaker::ActivateCarryingAirplane(float delay) {
  // Read now and captured by value, before the step below exchanges bonus1_ and bonus2_.
  const AirplaneMode mode = AirplaneCombos::ModeWith(bonus1_->gameItem, bonus2_->gameItem);
  After(
      delay,
      [mode](ComboMaker& m) {
        if (SoundSheduler* s = SoundSheduler::Instance())
          s->PlayOneShotWithDelay("m3_booster_helicopterCarrying_snd", 0.2f, 0.7f, false);
        // The airplane leaves from the target cell; its partner dies once a bomb's wave would have passed.
        m.BringToTarget(IsAirplane);
        m.StopMerge();
        const GameParameters& p = P();
        // 1 / bombExplosionSpeed is the time a wave needs for one unit of distance: at speed 10 it
        // is 0.1 s, to which the three delays are added.
        m.KillItem(m.bonus1_, p.combinationRemoveDataDelay,
                   1 / p.bombExplosionSpeed + p.explosionWaveDelay + p.explosionDieDelay + p.explosionDataRemoveDelay);
        auto* airplane = dynamic_cast<AirplaneBonus*>(m.bonus2_->itemView.Get());
        if (airplane && m.Field() && m.Field()->fieldData) AirplaneCombos::FireCarrying(*airplane, mode);
      },
      true);
}

void ComboMaker::Update() {
  timer_ += engine::Time::DeltaTime();
  const float makeComboTime = P().makeComboTime;
  // Progress of the merge: 0.1 s into a merge of 0.2 s gives 0.5. A time of 0 counts as complete
  // at once and avoids the division. The value can pass 1, as it is not clamped here.
  const float p = makeComboTime > 0 ? timer_ / makeComboTime : 1;
  for (size_t i = 0; i < chipsTransforms_.size(); ++i) {
    ItemView* view = chipsTransforms_[i].first.Get();
    if (!view) continue;
    GameItem kind = view->data ? view->data->gameItem : GameItem::None;
    // Colour bombs and airplanes keep their shape, and so do two bombs, for which scaleViews_ is
    // false.
    bool squash = scaleViews_ && kind != GameItem::ColorBomb && kind != GameItem::Airplane;
    if (BonusMaker::MergeStep(*view, chipsTransforms_[i].second, targetPosition_, sameColumn_[i], p, squash))
      chipsTransforms_[i].first = nullptr;
  }
}
