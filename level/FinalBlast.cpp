/*
 * Plays the end of a won level as a chain of scheduled callbacks. Run leads to EnableCoins and
 * then TurnMovesToBonuses, which alternates with ActivateAllBonuses until neither bonuses nor
 * moves are left and ShowRewards hands over to the caller. tapToContinue_ marks the stretch in
 * which the chain may advance or be skipped. Skip raises generation_, so callbacks holding the
 * older number drop out, and counts the remainder in one go. The game's shared time scale is
 * raised for the blast and put back to 1 on both ways out.
 */
#include "level/FinalBlast.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/backend/Input.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/FieldBuilder.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "level/GoalsList.h"
#include "level/MoveToGoalEffect.h"
#include "match/bonuses/BonusesActivator.h"
#include "match/bonuses/ColorBombActivator.h"
#include "match/live/CellView.h"
#include "match/live/GameCameraController.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"

ENGINE_COMPONENT(FinalBlast, "FinalBlast");

// Negative inputs count as zero, and the sums are made in 64 bits so that six times a large amount
// cannot overflow. With 2 bonuses, 5 moves and 40 movable cells the result is 7 coins, 5 creations
// and 40 destroyed items, since 6 * 7 = 42 is capped by the cells.
FinalBlastSkip CountFinalBlastSkip(int bonuses, int movesLeft, int movableCells) {
  long long b = std::max(bonuses, 0), m = std::max(movesLeft, 0), cells = std::max(movableCells, 0);
  FinalBlastSkip skip;
  skip.skipBonusAmount = static_cast<int>(std::min<long long>(b + m, INT_MAX));
  skip.bonusCreations = static_cast<int>(std::min(m, cells));
  if (b + m > 0 && cells > 0) skip.destroyedItems = static_cast<int>(std::min(6 * (b + m), cells));
  return skip;
}

std::vector<CellData*> FinalBlast::CellsForBonuses(const FieldData& field) {
  std::vector<CellData*> cells;
  for (const CellData& c : field.cellsData)
    if (CellData::CellIsValidForShuffle(&c) && c.itemData->gameItem != GameItem::Flask)
      cells.push_back(const_cast<CellData*>(&c));
  return cells;
}

FinalBlast::FinalBlast() {}

// Asked again by the delayed steps, because the goals panel or the field may be gone by then.
// board_ is a plain pointer and cannot tell that itself; the test of field_ stands in for it.
bool FinalBlast::Alive() const { return goals_ && field_ && board_ && field_->fieldData; }

void FinalBlast::Sound(const char* name, float volume) const {
  if (playSound) playSound(name, volume);
}

int FinalBlast::LevelReward() const {
  long long coins = goals_ ? goals_->GetCoinsAmount() : 0;
  return static_cast<int>(std::min<long long>(coins + skipBonusAmount_, INT_MAX));
}

void FinalBlast::Run(GoalsList& goals, LiveBoard& board, GameField& field, int levelCoins, std::function<void()> done) {
  goals_ = &goals;
  field_ = &field;
  board_ = &board;
  done_ = std::move(done);
  levelCoins_ = std::max(levelCoins, 0);
  finished_ = false;
  unsigned generation = generation_;
  Sound("m3_end_level_snd", 1);
  auto& invokes = engine::Engine::Get().Invokes();
  invokes.ScheduleCallback(this, kMusicDelay, [this, generation] {
    if (generation == generation_ && playMusic) playMusic(kMusic, 1);
  });
  invokes.ScheduleCallback(this, kCoinsSoundDelay, [this] { Sound("m3_level_comlete_coins_snd", 1); });
  if (stopGameMusic) stopGameMusic();
  cameras_ = engine::SceneManager::FindObjectOfType<GameCameraController>();
  if (GameCameraController* cameras = cameras_.Get()) cameras->SetEffectsCameraDepthOnLevelComplete();
  if (engine::GameObject* banner = levelCompleteMessage.Get()) banner->SetActive(true);
  if (!goals.BonusLevel()) goals.ShowCoin();
  engine::Engine::Get().Invokes().ScheduleCallback(this, kOpening, [this, generation] {
    if (generation != generation_ || !Alive()) return;
    FieldBuilder::SetAllAvailableColors(*field_->fieldData);
    EnableCoins();
  });
}

void FinalBlast::EnableCoins() {
  GameParameters::Instance().timeScale = kTimeScale;
  // From here a tap can skip. During the opening the flag is still down, so Update and Skip ignore
  // taps.
  addCoinState_ = tapToContinue_ = true;
  goals_->finalBlastRunning = true;
  goals_->CheckMovesCountAnimation();
  goals_->AnimateCoins(levelCoins_);
  if (GameCameraController* cameras = cameras_.Get()) cameras->StartFinalBlastEffect();
  if (engine::GameObject* label = tapToContinueText.Get()) label->SetActive(true);
  unsigned generation = generation_;
  engine::Engine::Get().Invokes().ScheduleCallback(this, kFirstTurnDelay, [this, generation] {
    if (generation == generation_) TurnMovesToBonuses();
  });
}

void FinalBlast::TurnMovesToBonuses() {
  if (!tapToContinue_ || !Alive()) return;
  // Bonuses already on the field go off before any move is spent. ActivateAllBonuses comes back
  // here afterwards, so bonuses left by its chain reactions get another round.
  if (board_->HasAnyBonus(*field_)) {
    ActivateAllBonuses();
    return;
  }
  if (goals_->MovesOut() || goals_->BonusLevel()) {
    ShowRewards();
    return;
  }
  std::vector<CellData*> cells = CellsForBonuses(*field_->fieldData);
  if (cells.empty()) {
    // No cell can take a bonus: the moves left would wait for ever.
    ShowRewards();
    return;
  }
  // Shuffling and then taking cells from the front gives random targets without sending two moves
  // of one round to the same cell.
  engine::Random::Shuffle(cells);
  int moves = goals_->MovesLeft();
  // At most one flight per cell: 7 moves and 5 cells give 5 flights, and the other 2 moves wait
  // for the next round. The flight with i = 4 is then the last one, which carries the chain on.
  int flights = static_cast<int>(std::min<size_t>(static_cast<size_t>(moves), cells.size()));
  unsigned generation = generation_;
  for (int i = 0; i < flights; ++i) {
    bool last = i == moves - 1 || i == static_cast<int>(cells.size()) - 1;
    CellData* cell = cells[static_cast<size_t>(i)];
    engine::Engine::Get().Invokes().ScheduleCallback(
        this, kFlightGap * static_cast<float>(i),
        [this, cell, last, generation] { MoveFlight(cell, last, generation); });
  }
}

void FinalBlast::MoveFlight(CellData* cell, bool last, unsigned generation) {
  if (generation != generation_ || !Alive()) return;
  // The move is spent at take-off, so the counter drops with each launch and the next round sees
  // just the moves that have not flown.
  goals_->DecreaseMovesCount();
  Sound(("m3_final_blast_flying_lights_0" + std::to_string(engine::Random::RangeInclusive(1, 4)) + "_snd").c_str(),
        0.8f);
  if (movesStart && cell->cellView) {
    GoalFlight particle;
    particle.start = movesStart();
    particle.goal = cell->cellView->transform()->position();
    particle.flyToGoalTime = moveFlightTime;
    // The particle is a separate object, so its callback reaches the blast through a Ref and does
    // nothing if the blast is gone by the landing.
    engine::Ref<FinalBlast> self(this);
    MoveToGoalEffect* e = MoveToGoalEffect::Launch(particle, [self, cell, last, generation] {
      if (FinalBlast* b = self.Get()) b->MoveLanded(cell, last, generation);
    });
    auto* sprite = e->gameObject()->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = moveParticleSprite;
    sprite->sortingLayerName = MoveToGoalEffect::kLayer;
    e->transform()->localScale = {0.4f, 0.4f, 1};
    return;
  }
  engine::Engine::Get().Invokes().ScheduleCallback(
      this, moveFlightTime, [this, cell, last, generation] { MoveLanded(cell, last, generation); });
}

void FinalBlast::MoveLanded(CellData* cell, bool last, unsigned generation) {
  if (generation != generation_ || !tapToContinue_ || !Alive()) return;
  Sound(("m3_final_blast_booster_transformation_0" + std::to_string(engine::Random::RangeInclusive(1, 4)) + "_snd")
            .c_str(),
        1);
  GameItem kind = kBonusKinds[engine::Random::Range(0, 3)];
  if (cell->cellView) {
    field_->CreateItem(kind, cell->cellView.Get(), true);  // the board counts it for the events
    if (onBonusCreated) onBonusCreated(kind);
  }
  // Outside the view check on purpose: a last cell without a view gets no bonus, but the chain
  // must still go on. Flights share one duration and start in order, so the last one launched is
  // also the last to land.
  if (last)
    engine::Engine::Get().Invokes().ScheduleCallback(this, kActivateDelay, [this, generation] {
      if (generation == generation_) ActivateAllBonuses();
    });
}

void FinalBlast::ActivateAllBonuses() {
  if (!tapToContinue_ || !Alive()) return;
  // Waits twice: first so that new pieces and falling items settle before the bonuses go off, then
  // so that their effects end before the next turn looks at the field. Each wait has its own time
  // limit.
  WaitCalm([this] {
    board_->ActivateAllBonuses(*field_);
    WaitCalm([this] { TurnMovesToBonuses(); });
  });
}

void FinalBlast::WaitCalm(std::function<void()> then, float waited) {
  unsigned generation = generation_;
  // The first test comes one poll later, not at once. Each failed test passes on the time spent so
  // far; at 0.5 s per poll the 60th failure reaches 30 s and gives up.
  engine::Engine::Get().Invokes().ScheduleCallback(this, kCalmPoll, [this, then, waited, generation] {
    if (generation != generation_ || !tapToContinue_ || !Alive()) return;
    if (board_->FieldIsCalm(*field_)) {
      then();
    } else if (waited + kCalmPoll >= kMaxCalmWait) {
      ShowRewards();  // the field never settles: the level still ends
    } else {
      WaitCalm(then, waited + kCalmPoll);
    }
  });
}

void FinalBlast::ShowRewards() {
  // Reached from the normal end, a wait that gave up and a skip; the flag makes the fade and the
  // hand-over happen once per run.
  if (finished_) return;
  finished_ = true;
  DisableTapToContinue();
  if (goals_) goals_->finalBlastRunning = false;
  GameParameters::Instance().timeScale = 1;
  if (fadeOutField) fadeOutField();
  engine::Engine::Get().Invokes().ScheduleCallback(this, 1, [this] {
    // Moved into a local first, so a callback that calls Run again cannot overwrite the function
    // while it is executing.
    if (auto done = std::move(done_)) done();
  });
}

void FinalBlast::DisableTapToContinue() {
  tapToContinue_ = false;
  engine::GameObject* label = tapToContinueText.Get();
  // A skip calls this and ShowRewards calls it again 0.5 s later, while the label needs 1 s to
  // hide. labelHiding_ stops the second call from sending the trigger again.
  if (!label || !label->activeSelf() || labelHiding_) return;
  labelHiding_ = true;
  if (auto* animator = label->GetComponent<engine::Animator>()) animator->SetTrigger("Hide");
  engine::Ref<engine::GameObject> ref(label);
  engine::Engine::Get().Invokes().ScheduleCallback(this, kLabelHideDelay, [this, ref] {
    if (engine::GameObject* l = ref.Get()) l->SetActive(false);
    labelHiding_ = false;
  });
}

void FinalBlast::Skip() {
  if (!tapToContinue_ || !Alive()) return;
  // The match is paused before anything is counted, so the bonuses and items read below are those
  // of a halted board.
  board_->PauseMatch(*field_);
  DisableTapToContinue();
  ++generation_;  // the pending turn, flights and calm waits
  std::vector<CellData*> cells;
  // Unlike CellsForBonuses this keeps flasks, as the list also serves for the items counted as
  // destroyed.
  for (const CellData& c : field_->fieldData->cellsData)
    if (CellData::CellIsValidForShuffle(&c)) cells.push_back(const_cast<CellData*>(&c));
  FinalBlastSkip skip =
      CountFinalBlastSkip(board_->BonusesAmount(*field_), goals_->MovesLeft(), static_cast<int>(cells.size()));
  skipBonusAmount_ = skip.skipBonusAmount;
  if (events) CountSkipForEvents(skip, cells);
  if (onSkipCounted) onSkipCounted(skip);
  GameParameters::Instance().timeScale = 1;
  // Takes no generation check: it is scheduled after the number was raised and is what ends a
  // skipped blast.
  engine::Engine::Get().Invokes().ScheduleCallback(this, kSkipRewardsDelay, [this] { ShowRewards(); });
}

void FinalBlast::CountSkipForEvents(const FinalBlastSkip& skip, const std::vector<CellData*>& movableCells) {
  // No board positions: the counts go in and no text is shown.
  for (int i = 0; i < skip.bonusCreations; ++i)
    LevelEvents::CountGameItemInit(*events, kBonusKinds[engine::Random::Range(0, 3)], 1);
  for (int i = 0; i < skip.destroyedItems && i < static_cast<int>(movableCells.size()); ++i)
    if (const ItemData* item = movableCells[static_cast<size_t>(i)]->itemData)
      LevelEvents::CountGameItemKill(*events, item->gameItem, item->itemColor, 1);
  for (const CellData& c : field_->fieldData->cellsData) {
    // An item can be seen from several cells, so a bomb is handled only at the cell it belongs to.
    // The same test below counts an item of the chosen colour once.
    if (!c.itemData || !c.itemData->IsColorBomb() || c.itemData->cellData != &c) continue;
    ColorBombActivator* colorBombs = BonusesActivator::For(*field_)->ColorBomb();
    // The colour is asked for anew per bomb and nothing is removed in between, so two bombs that
    // take a colour with 9 items on the field add 9 each.
    ItemColor color = colorBombs ? colorBombs->GetItemColorForColorBomb() : ItemColor::None;
    if (color == ItemColor::None) continue;
    int reached = 0;
    for (const CellData& d : field_->fieldData->cellsData)
      reached += d.itemData && d.itemData->cellData == &d && d.itemData->itemColor == color;
    if (reached > 0) LevelEvents::CountGameItemAffectedByRainbow(*events, reached);
  }
}

void FinalBlast::Update() {
  if (tapToContinue_ && engine::Input::GetMouseButtonDown(0)) Skip();
}
