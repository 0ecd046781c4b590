// The live field between moves: the every-frame watch, the delayed field check, the calm test
// and the field-wide bonus operations of the level's end.
#include "match/live/LiveFieldLoop.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/io/Log.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/Generator.h"
#include "field/ItemData.h"
#include "field/MoveSearch.h"
#include "match/bonuses/BonusView.h"
#include "match/live/BushController.h"
#include "match/live/CellView.h"
#include "match/live/CoverLayers.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/live/LiveBoardInternal.h"
#include "match/live/LiveGravity.h"
#include "match/live/ObstacleRules.h"
#include "match/views/ItemView.h"

ENGINE_COMPONENT(LiveFieldLoop, "LiveFieldLoop");

namespace {
constexpr float kCheckDelay = 0.5f;
constexpr int kReshufflesBeforeLoss = 3;
// A field that stays busy this long says so once (pieces that feed a portal loop never calm).
constexpr float kBusyWarning = 30;

// Fallback returned by LiveBoard::Flow when no level flow is attached, so callers get a reference
// and need no null test. One static object serves every such board, as NoHub does for bonuses.
ILevelFlow& FreePlay() {
  static ILevelFlow flow;
  return flow;
}
IBonusHub& NoHub() {
  static IBonusHub hub;
  return hub;
}

// Null for a missing or empty cell, a placeholder, or a piece whose view is some other kind, so
// callers can test the result alone.
BonusView* BonusViewOf(const CellData* cell) {
  ItemData* item = cell ? cell->itemData : nullptr;
  return item && !item->placeholder ? dynamic_cast<BonusView*>(item->itemView.Get()) : nullptr;
}
}  // namespace

LiveFieldLoop::LiveFieldLoop() {
  // The name must match the string that CheckWithDelay invokes and cancels and that CheckPending
  // asks about; a rename has to touch all of them.
  RegisterMethod("Check", [this] {
    if (auto* f = GetComponent<GameField>(); f && board) board->Check(*f);
  });
}

LiveFieldLoop* LiveFieldLoop::Of(const GameField& field) { return field.GetComponent<LiveFieldLoop>(); }

void LiveFieldLoop::SetUpdateControllersTime(float seconds) {
  // Taking the later time covers the idle value 0 as well: at game time 10, a request for 1 s
  // gives 11 when nothing is pending but leaves a pending 12 alone.
  updateControllersTime = std::max(updateControllersTime, engine::Time::GameTime() + seconds);
}

void LiveFieldLoop::Update() {
  GameField* f = GetComponent<GameField>();
  if (!f || !board || !f->fieldData) return;
  float dt = engine::Time::DeltaTime();
  board->UpdateField(*f, dt);
  // UpdateField can finish the level, which may take this component or the field's data with it,
  // so both are tested again before the calm test reads them.
  if (!IsAlive() || !f->fieldData) return;
  if (board->FieldIsCalm(*f)) {
    notCalmTime = 0;
    return;
  }
  float before = notCalmTime;
  notCalmTime += dt;
  // Comparing the time before and after this frame logs on the crossing alone: 29.99 to 30.01
  // writes the line, 30.01 to 30.03 does not. A calm frame resets the count and arms the warning
  // again.
  if (before < kBusyWarning && notCalmTime >= kBusyWarning) engine::Log("field not calm for 30 s");
}

ILevelFlow& LiveBoard::Flow() const { return levelFlow ? *levelFlow : FreePlay(); }
IBonusHub& LiveBoard::Hub() const { return bonusHub ? *bonusHub : NoHub(); }

void LiveBoard::UpdateField(GameField& field, float deltaTime) {
  ILevelFlow& flow = Flow();
  // While the field is held here, hints and the controller timer stand still. The due time is an
  // absolute game time, so one that passes meanwhile is acted on in the first frame that gets
  // through.
  if (flow.LevelOver() || !flow.FieldAppearanceComplete() || field.ShuffleInProcess() ||
      flow.FieldPartChangeInProcess())
    return;
  if (flow.VisualGoalsComplete()) {
    flow.ReportLevelFinish("complete");
    flow.LevelComplete();
    return;
  }
  LiveFieldLoop* loop = LiveFieldLoop::Of(field);
  if (loop && loop->updateControllersTime > 0 && engine::Time::GameTime() > loop->updateControllersTime) {
    // A running colour bomb puts the obstacles off instead of dropping their turn. If its timer
    // gives 1.0 at game time 20, the update becomes due at 21.6 and the bomb is asked about again
    // then.
    if (Hub().ColorBombActivated()) {
      loop->SetUpdateControllersTime(Hub().ColorBombDestroyTimer() + 0.6f);
    } else {
      UpdateControllers(field);
      // The rules just run may have released the data; the loop must not be touched in that case.
      if (!field.fieldData) return;
      loop->updateTimeStoppedByAirplane = false;
      loop->updateControllersTime = 0;
    }
  }
  field.UpdateHints(deltaTime);
}

// Gives the obstacles their turn, at most once per player move. The timer may expire without a
// move behind it, and then this just clears the flags and returns.
void LiveBoard::UpdateControllers(GameField& field) {
  if (!Flow().FieldAppearanceComplete()) return;
  LiveFieldLoop* loop = LiveFieldLoop::Of(field);
  if (!loop) return;
  bool moved = loop->fieldAfterPlayerMove;
  // Taken down before the rules run, so a call made from inside them finds no move and does not
  // give the obstacles a second turn.
  loop->fieldAfterPlayerMove = false;
  loop->updateTimeStoppedByAirplane = false;
  if (!moved) return;
  ++controllerUpdates;
  BushController::UpdateBushes(field);
  JellyController::UpdateJelly(field);
  ObstacleRules::TurnAllCompassesInLevel(field);
  MultiCellRules::CheckAllSnailsForOpenCloseState(field, 0.3f);
  if (controllerRules) controllerRules->UpdateAfterMove(field);
}

// Called for a new move while the previous one's obstacle turn may still be waiting: that turn is
// played now instead of being lost.
void LiveBoard::SpeedUpControllersTimer(GameField& field) {
  LiveFieldLoop* loop = LiveFieldLoop::Of(field);
  if (!loop) return;
  if (loop->updateControllersTime > 0 || loop->updateTimeStoppedByAirplane) {
    loop->updateControllersTime = 0;
    loop->updateTimeStoppedByAirplane = false;
    UpdateControllers(field);
  }
  // Must come after UpdateControllers, which consumes this flag. Set earlier, it would be spent on
  // the previous move's turn and the new move would get none.
  loop->fieldAfterPlayerMove = true;
}

void LiveBoard::ResetControllersTime(GameField& field, bool stoppedByAirplane) {
  if (LiveFieldLoop* loop = LiveFieldLoop::Of(field)) {
    // Stops the timer but leaves fieldAfterPlayerMove as it is, so the obstacle turn is still
    // owed. With this flag set, SpeedUpControllersTimer plays that turn even though the time is 0.
    loop->updateTimeStoppedByAirplane = stoppedByAirplane;
    loop->updateControllersTime = 0;
  }
}

void LiveBoard::CheckWithDelay(GameField& field) {
  if (LiveFieldLoop* loop = LiveFieldLoop::Of(field)) {
    // Cancelling first keeps a single check pending and restarts its wait: pieces settling at 10.0
    // and 10.3 s lead to one check at 10.8 s.
    loop->CancelInvoke("Check");
    loop->Invoke("Check", kCheckDelay);
  }
}

void LiveBoard::ShuffleLose(GameField& field) {
  (void)field;
  Flow().LevelLose(true);
}

// Decides what a settled field leads to: part change, loss, completion, start bonuses or a
// reshuffle. An early return queues no new check, so the next one depends on another
// CheckWithDelay call.
void LiveBoard::Check(GameField& field) {
  if (!field.fieldData) return;
  ILevelFlow& flow = Flow();
  if (flow.FieldCalmWaitingForPartChange()) {
    if (FieldIsCalm(field)) flow.ChangeFieldPart();
    return;
  }
  if (flow.LevelOver() || flow.FieldPartChangeInProcess() || !flow.FieldAppearanceComplete()) return;
  if (flow.CheckActiveFieldPartForGoals() || !FieldIsCalm(field)) return;
  ++checksRun;
  MultiCellRules::CheckAllSnailsForOpenCloseState(field, 0);
  if (flow.CurrentGoalsComplete() || flow.VisualGoalsComplete()) return;
  // Out of moves, an ordinary level is lost. A bonus level completes once its goals have been
  // animated; until then it goes on to the search for moves below.
  if (flow.MovesOut()) {
    if (!flow.BonusLevel()) {
      flow.ReportLevelFinish("fail");
      flow.LevelLose(false);
      return;
    }
    if (flow.AllGoalsAnimated()) {
      flow.ReportLevelFinish("complete");
      flow.LevelComplete();
      return;
    }
  }
  if (field.ShuffleInProcess() || flow.CurrentGoalsComplete()) return;
  if (field.showStartBonusesOnCheck) {
    // Cleared before the call so that a check reached from within it cannot create the bonuses
    // twice.
    field.showStartBonusesOnCheck = false;
    flow.CreateStartBonuses();
    if (!field.fieldData) return;
  }
  if (field.startBonusesInProcess) return;
  LiveFieldLoop* loop = LiveFieldLoop::Of(field);
  if (!loop) return;
  FieldData& data = *field.fieldData;
  if (MoveSearch::GetExistMoves(data, field.patterns).empty() && !MoveSearch::MatchExist(data)) {
    // Also a field with nothing left to shuffle: its reshuffles change nothing and it loses.
    if (loop->shuffleCounter < kReshufflesBeforeLoss) {
      // Checks without a move take the counter from 0 to 3 with a reshuffle each time, and the
      // fourth in a row loses. One check that finds a move or a ready match sets it back to 0.
      ++loop->shuffleCounter;
      ++reshuffles;
      field.Reshuffle();
    } else {
      ShuffleLose(field);
    }
    return;
  }
  loop->shuffleCounter = 0;
}

namespace {
// Tells whether an empty cell is about to be filled, either by its own generator or by a resting
// piece that is free to drop. FieldIsCalm asks this last, and just when it has seen a gap, because
// it questions the pieces one by one.
bool GapFillsNext(FieldData& data) {
  for (CellData& cell : data.cellsData) {
    if (!cell.exist) continue;
    if (!cell.itemData) {
      CellView* cellView = cell.cellView.Get();
      if (cellView && cellView->isActiveAndEnabled() && cellView->GeneratesNext()) return true;
      continue;
    }
    ItemView* view = cell.itemData->itemView.Get();
    auto* gravity = view ? dynamic_cast<LiveGravity*>(view->gravityComponent.Get()) : nullptr;
    // Riding blocks are moved by their carrier and sinking ones have already left through a
    // portal, so neither can fill a gap by itself.
    if (!gravity || !gravity->isActiveAndEnabled() || gravity->isDependent || gravity->sinking) continue;
    // A diagonal fall draws its side at random; asking with a side already taken keeps the
    // question from moving the shared random sequence (both sides are tried either way).
    const bool started = cell.diagonalOutFallWasStarted;
    cell.diagonalOutFallWasStarted = true;
    const bool falls = gravity->NextCellAvailable();
    cell.diagonalOutFallWasStarted = started;
    if (falls) return true;
  }
  return false;
}
}  // namespace

// Passing colorBombCheck as true leaves a running colour bomb out of the test. Without field data
// the answer is false and lastFieldStateIsCalm keeps its old value.
bool LiveBoard::FieldIsCalm(GameField& field, bool colorBombCheck) const {
  if (!field.fieldData) return false;
  LiveFieldLoop* loop = LiveFieldLoop::Of(field);
  // Wrapped in a lambda so that each of its early answers still reaches the line that stores the
  // result in the loop.
  bool calm = [&] {
    if (Hub().AirplaneTargetsExist() || (!colorBombCheck && Hub().ColorBombActivated())) return false;
    // A field with no usable piece left is calm too: its check ends the level.
    bool gap = false;
    for (const CellData& cell : field.fieldData->cellsData) {
      if (cell.generator && cell.generator->generateInProcess) return false;
      ItemData* item = cell.itemData;
      ItemView* view = item ? item->itemView.Get() : nullptr;
      if (view && !view->Interactable()) return false;
      if (cell.exist && !item) gap = true;
    }
    // A cell emptied this frame: the pieces above have not started their fall nor the generator
    // its refill yet. A gap that nothing fills leaves the field calm.
    return !(gap && GapFillsNext(*field.fieldData));
  }();
  if (loop) loop->lastFieldStateIsCalm = calm;
  return calm;
}

// A true result also guarantees that BonusViewOf gives a view for this cell; ActivateAllBonuses
// and ResetBonusesMatchFinding use that view without a null test.
bool LiveBoard::AllowToActivateBonus(const CellData* cell) const {
  if (!cell || !cell->exist || !cell->IsBonus()) return false;
  BonusView* view = BonusViewOf(cell);
  // A piece whose blast is not built would only stop for good.
  if (!view || view->activated || !view->CanFire()) return false;
  // A cover on its last life does not hold the bonus back: a chain with 1 life lets it fire, one
  // with 2 refuses it.
  for (const ItemData* cover : {cell->chain, cell->ice, cell->cloud})
    if (cover && cover->lives > 1) return false;
  return true;
}

bool LiveBoard::HasAnyBonus(GameField& field) const { return BonusesAmount(field) > 0; }

int LiveBoard::BonusesAmount(GameField& field) const {
  if (!field.fieldData) return 0;
  const auto& cells = field.fieldData->cellsData;
  return static_cast<int>(
      std::count_if(cells.begin(), cells.end(), [this](const CellData& c) { return AllowToActivateBonus(&c); }));
}

void LiveBoard::ActivateAllBonuses(GameField& field) {
  if (!field.fieldData) return;
  // The bonuses are gathered before any is fired, since a blast can change the cells. References
  // are kept because an earlier blast may destroy a view that is still waiting its turn.
  std::vector<engine::Ref<BonusView>> views;
  for (const CellData& c : field.fieldData->cellsData)
    if (AllowToActivateBonus(&c)) views.emplace_back(BonusViewOf(&c));
  for (size_t i = 0; i < views.size(); ++i) {
    engine::Ref<BonusView> view = views[i];
    // Starts are spread 0.1 s apart in cell order: 0, 0.1, 0.2 s and so on. Whether a bonus may
    // fire is judged when the list is built, and its turn asks just whether the view still exists.
    engine::Tweens::CreateSequence()
        .AppendInterval(0.1f * static_cast<float>(i))
        .AppendCallback([view] {
          if (BonusView* v = view.Get()) v->Activate();
        })
        .SetLink(view.Get()->gameObject());
  }
}

void LiveBoard::ResetBonusesMatchFinding(GameField& field) {
  if (!field.fieldData) return;
  for (const CellData& c : field.fieldData->cellsData)
    if (AllowToActivateBonus(&c)) BonusViewOf(&c)->ResetMatchFinding();
}

void LiveBoard::PauseMatch(GameField& field) {
  if (field.fieldData) field.fieldData->pauseMatch = true;
}
