/*
 * Runs a level from its start to its win or loss. StartLevel sets up goals, moves and counters,
 * AddFieldPart fills the list of field parts, and MoveField brings the first part into view and
 * opens the level. After that CheckActiveFieldPartForGoals slides the view onward once the active
 * part holds nothing that an open goal needs. The phase of the level lives in a few flags, which
 * InputOpen combines into one answer for the boards. LevelComplete and LevelLose close the level
 * through gameOver, and sounds, windows and server calls go out through ILevelServices.
 */
#include "level/GameController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "field/GameParameters.h"
#include "field/ItemData.h"
#include "field/SpecialItemData.h"
#include "level/FieldAppearanceController.h"
#include "level/GameFieldMover.h"
#include "level/GoalsList.h"
#include "match/live/GameField.h"
#include "match/live/LiveBoard.h"
#include "match/views/ItemView.h"
#include "protocol/UserData.h"
#include "rules/UserDataUtil.h"

ENGINE_COMPONENT(GameController, "GameController");

namespace {
// A stand-alone set of do-nothing services, so callers need no null check. It holds no state, so
// controllers can share it.
ILevelServices& NoServices() {
  static ILevelServices none;
  return none;
}

// Present: not killed, with a view that stays.
bool Present(const ItemData* item, const IItemViewState* views) {
  if (!item || item->killed) return false;
  // Without views the killed flag alone decides. With them an item about to lose its view already
  // counts as gone, although it still sits in its cell.
  return !views || (views->HasView(*item) && !views->WillRemoved(*item));
}
}  // namespace

bool GoalsExist(const FieldData& field, const IItemViewState* views, const std::vector<GameItem>& openKinds) {
  // With no open goals there is nothing to look for, so the part counts as finished.
  if (openKinds.empty()) return false;
  auto open = [&](GameItem kind) { return std::find(openKinds.begin(), openKinds.end(), kind) != openKinds.end(); };
  for (const CellData& cell : field.cellsData) {
    if (!cell.exist) continue;
    if (const ItemData* item = cell.itemData; Present(item, views)) {
      GameItem kind = item->gameItem;
      // Both idol directions are looked up as IdolBig, so that is the kind openKinds must hold to
      // match them here.
      if (kind == GameItem::IdolHorizontal || kind == GameItem::IdolVertical) kind = GameItem::IdolBig;
      if (open(kind)) return true;
      // Ground can match in two ways: as Ground itself, or through its prill when Prill is an open
      // goal.
      if (kind == GameItem::Ground && item->prill && open(GameItem::Prill)) return true;
    }
    // Layers are tested even when the cell's main item is missing or killed. Carpet stays out of
    // this list because its test is reversed: a missing carpet, not a present one, keeps its goal
    // open.
    const ItemData* layers[] = {cell.chain, cell.ice, cell.cloud, cell.plate, cell.jelly, cell.shutter};
    for (const ItemData* layer : layers)
      if (Present(layer, views) && open(layer->gameItem)) return true;
    // An uncovered cell keeps a carpet goal open.
    if (!Present(cell.carpet, views) && open(GameItem::Carpet)) return true;
  }
  return false;
}

GameController::GameController() {
  // Invoke and CancelInvoke refer to a method by its registered name, so this string must stay
  // equal to the one in CheckActiveFieldPartForGoalsWithDelay.
  RegisterMethod("CheckActiveFieldPartForGoals", [this] { CheckActiveFieldPartForGoals(); });
  RegisterMethod("FieldAppearance", [this] { FieldAppearance(); });
}

GoalsList& GameController::Goals() {
  // The panel is created on first use. One added here has no callbacks until SetupGoals connects
  // them.
  if (!goals_) goals_ = gameObject()->AddComponent<GoalsList>();
  return *goals_.Get();
}

void GameController::SetupGoals(const GameFieldSaveData& level) {
  GoalsList& goals = Goals();
  // The callbacks are connected before the panel's own SetupGoals, so whatever it triggers can
  // already reach the controller. They capture a raw this, which is why OnDestroy clears them.
  goals.scheduleFieldCheck = [this] { ScheduleActiveCheck(); };
  goals.playSound = [this](const char* name, float volume) {
    (services ? *services : NoServices()).PlaySound(name, volume);
  };
  goals.onMoveSpent = [this] { GameCounters::Add(Counters().step); };
  goals.SetupGoals(level);
}

void GameController::StartLevel(const GameFieldSaveData& level) {
  gameOver = levelAppearanceComplete = fieldAppearanceComplete = false;
  // Counted before the reset below, which carries tryCount over: a third try goes from 2 to 3 and
  // stays 3 while step returns to 0.
  GameCounters::Add(Counters().tryCount);
  ILevelServices& s = services ? *services : NoServices();
  s.PlaySound("m3_start_level_snd", 1);
  SetupGoals(level);
  // Must follow SetupGoals, because the starting step is read from the moves the panel now holds.
  Counters().ResetStartLevelCounters(Goals().MovesLeft(), engine::Time::GameTime());
  s.PlayGameMusic();
}

void GameController::AddFieldPart(int fieldPartIndex, GameField* field, LiveBoard* board) {
  // With a single part the controller is not moved. With part indices 0 and 1 the second call sets
  // y to 12 * 1 = 12, which cancels the -12 that PartLocalPosition gives part 1.
  parts_.push_back({fieldPartIndex, field, board});
  // The last part is in view first; the part's own index places it, whatever the list order.
  if (parts_.size() > 1) transform()->localPosition = {0, kPartSpacing * parts_.back().fieldPartIndex, 0};
}

// currentFieldIndex is a position in parts_, not a fieldPartIndex. The result is null when there
// are no parts or the field has been destroyed, so callers have to check it.
GameField* GameController::ActiveGameField() const {
  return currentFieldIndex < static_cast<int>(parts_.size()) ? parts_[currentFieldIndex].field.Get() : nullptr;
}

void GameController::MoveField() {
  // The opening step is shared: with fewer than two parts there is nothing to slide and it runs at
  // once, otherwise the slide runs it on arrival. Until then levelAppearanceComplete keeps input
  // closed.
  auto open = [this] {
    LevelAppearanceDone();
    engine::Engine::Get().Invokes().ScheduleCallback(this, kStartBonusesDelay, [this] {
      (services ? *services : NoServices()).CreateStartBonuses(ActiveGameField());
    });
  };
  if (parts_.size() < 2) open();
  else MoveTo({0, 0, 0}, kFirstMoveWait, kFirstMoveTime, open);
}

void GameController::LevelAppearanceDone() {
  levelAppearanceComplete = true;
  ScheduleActiveCheck();
}

// Asks the active part's own board for a delayed check. Without a part, a board or a living field
// nothing is scheduled.
void GameController::ScheduleActiveCheck() {
  if (currentFieldIndex >= static_cast<int>(parts_.size())) return;
  GameField* field = parts_[currentFieldIndex].field.Get();
  if (LiveBoard* board = parts_[currentFieldIndex].board; board && field) board->CheckWithDelay(*field);
}

bool GameController::ActiveFieldCalm() const {
  // A missing part, board or field reads as not calm, so a part change then waits instead of
  // starting.
  if (currentFieldIndex >= static_cast<int>(parts_.size())) return false;
  GameField* field = parts_[currentFieldIndex].field.Get();
  LiveBoard* board = parts_[currentFieldIndex].board;
  return board && field && board->FieldIsCalm(*field);
}

// One failing condition is enough to close input. A missing active field does not close it by
// itself, since the start bonus test applies just to a field that exists.
bool GameController::InputOpen() const {
  GameField* active = ActiveGameField();
  return !gameOver && !CurrentGoalsComplete() && !MovesOut() && !fieldPartChangeInProcess && levelAppearanceComplete &&
         fieldAppearanceComplete && !(active && active->startBonusesInProcess);
}

void GameController::CheckActiveFieldPartForGoalsWithDelay() {
  // Dropping the pending call first merges a burst of requests into one check, 0.2 s after the
  // last of them.
  CancelInvoke("CheckActiveFieldPartForGoals");
  Invoke("CheckActiveFieldPartForGoals", kGoalsCheckDelay);
}

// Returns true when this call begins a part change, whether the view moves now or waits for a calm
// field. The last part has no successor, so there the answer is false whatever its goals.
bool GameController::CheckActiveFieldPartForGoals() {
  if (fieldPartChangeInProcess || currentFieldIndex + 1 >= static_cast<int>(parts_.size())) return false;
  GameField* field = parts_[currentFieldIndex].field.Get();
  if (!field || !field->fieldData) return false;
  if (GoalsExist(*field->fieldData, parts_[currentFieldIndex].board, Goals().GetCurrentGoals())) return false;
  // Raised before the calm test, so a second check during the wait or the slide returns at the top
  // and cannot skip a part.
  fieldPartChangeInProcess = true;
  if (ActiveFieldCalm()) ChangeFieldPart();
  else fieldCalmWaitingForPartChange = true;
  return true;
}

// Reached directly from the goals check on a calm field, or later through ILevelFlow while
// fieldCalmWaitingForPartChange is set.
void GameController::ChangeFieldPart() {
  fieldCalmWaitingForPartChange = false;
  if (currentFieldIndex + 1 >= static_cast<int>(parts_.size())) {
    fieldPartChangeInProcess = false;
    return;
  }
  // The index advances before the view moves, so ActiveGameField already names the incoming part
  // during the slide. fieldPartChangeInProcess holds input closed until arrival.
  ++currentFieldIndex;
  // Raising the controller cancels the part's own offset: fieldPartIndex 2 lies at -24, so the
  // controller goes to 12 * 2 = 24.
  float height = kPartSpacing * parts_[currentFieldIndex].fieldPartIndex;
  MoveTo({0, height, 0}, kPartChangeWait, kPartChangeTime, [this] {
    fieldPartChangeInProcess = false;
    ScheduleActiveCheck();
    (services ? *services : NoServices()).SwitchShine(ActiveGameField());
  });
}

void GameController::MoveTo(engine::Vector3 to, float wait, float duration, std::function<void()> arrived) {
  if (moveTo) {
    moveTo(to, wait, duration, std::move(arrived));
    return;
  }
  GameFieldMover* mover = GetComponent<GameFieldMover>();
  if (!mover) {
    mover = gameObject()->AddComponent<GameFieldMover>();
    mover->playSound = [this](const char* name, float volume) {
      (services ? *services : NoServices()).PlaySound(name, volume);
    };
  }
  // Mind the argument order: the mover takes duration before delay, while moveTo and this method
  // take the wait first.
  mover->Move(to, duration, wait, std::move(arrived));
}

// Finds the field's appearance component, or adds and connects one. The callbacks hold a Ref
// instead of this because the field may outlive the controller.
FieldAppearanceController* GameController::AppearanceOf(GameField& field) {
  auto* a = field.GetComponent<FieldAppearanceController>();
  if (a) return a;
  a = field.gameObject()->AddComponent<FieldAppearanceController>();
  engine::Ref<GameController> self(this);
  a->onAppeared = [self] {
    if (GameController* game = self.Get()) game->fieldAppearanceComplete = true;
    // This flag belongs to the item views, not to the controller, so it is set even when the
    // controller is gone.
    ItemView::SetFieldAppearanceComplete(true);
  };
  a->onDisappearStarted = [self] {
    if (GameController* game = self.Get()) game->fieldAppearanceComplete = false;
  };
  a->playSound = [self](const char* name, float volume) {
    if (GameController* game = self.Get()) (game->services ? *game->services : NoServices()).PlaySound(name, volume);
  };
  return a;
}

void GameController::FieldAppearance() {
  for (FieldPartSlot& part : parts_)
    if (GameField* field = part.field.Get()) AppearanceOf(*field)->StartAppearance();
}

void GameController::FieldMomentalAppearance() {
  for (FieldPartSlot& part : parts_)
    if (GameField* field = part.field.Get()) {
      FieldAppearanceController* a = AppearanceOf(*field);
      // The wave is started first and then brought to its end, so both calls are needed in this
      // order.
      a->StartAppearance();
      a->MomentalAppearance();
    }
}

void GameController::FieldDisappear() {
  for (FieldPartSlot& part : parts_)
    if (GameField* field = part.field.Get()) AppearanceOf(*field)->StartDisappear();
}

bool GameController::VisualGoalsComplete() const {
  return levelAppearanceComplete && goals_ && goals_.Get()->VisualGoalsComplete();
}
bool GameController::CurrentGoalsComplete() const { return goals_ && goals_.Get()->CurrentGoalsComplete(); }
bool GameController::MovesOut() const { return goals_ && goals_.Get()->MovesOut(); }
bool GameController::BonusLevel() const { return goals_ && goals_.Get()->BonusLevel(); }
// Without a panel there is no goal animation to wait for, so the answer is true, unlike the
// queries above.
bool GameController::AllGoalsAnimated() const { return !goals_ || goals_.Get()->AllGoalsAnimated(); }
void GameController::DecreaseMovesCount() {
  // A bonus level ends when its moves are out: it keeps them counted.
  if (movesUnlimited && !gameOver && !BonusLevel()) return;
  Goals().DecreaseMovesCount();
}

void GameController::LevelComplete() {
  if (gameOver) return;
  ILevelServices& s = services ? *services : NoServices();
  s.ReturnLife();
  // Set before input stops and the win is announced, so a nested call to LevelComplete or
  // LevelLose returns at its guard.
  gameOver = true;
  s.StopInput(ActiveGameField());
  if (editorPlayMode) {
    s.ShowEditorWinPopup();
    return;
  }
  s.SendLevelComplete();
}

// With a maximum of 5, 3 lives become 4 and the timer runs on; 4 become 5 and the timer clears; 7
// stay 7 and the timer clears too. A profile without a Live record is left alone.
void GameController::ReturnLevelLife(UserData& profile) {
  if (!profile.Live) return;
  int max = UserDataUtil::GetMaxLives(profile);
  UserLive& live = *profile.Live;
  // The server clamps too; until its answer the profile shows no more lives than it may hold.
  if (live.EnergyAmount < max) ++live.EnergyAmount;
  if (live.EnergyAmount >= max) live.AddEnergyTime = 0;
}

void GameController::LevelLose(bool shuffleLose) {
  if (gameOver) return;
  gameOver = true;
  Goals().SetMovesLeft(0);
  ILevelServices& s = services ? *services : NoServices();
  s.StopGameMusic();
  s.StopInput(ActiveGameField());
  // The window opens from a zero-delay callback, outside the call that lost the level. The
  // services are looked up again because the pointer may have changed by then.
  engine::Engine::Get().Invokes().ScheduleCallback(this, 0, [this, shuffleLose] {
    ILevelServices& later = services ? *services : NoServices();
    later.PlaySound("m3_end_moves_snd", 1);
    if (shuffleLose) later.ShowRestartWindow();
    else later.ShowGameOverWindow();
  });
}

void GameController::ForceLevelLose() {
  if (gameOver) return;
  gameOver = true;
  ILevelServices& s = services ? *services : NoServices();
  s.StopGameMusic();
  s.StopInput(ActiveGameField());
  // Unlike LevelLose, the sound plays at once and just the window is deferred.
  s.PlaySound("m3_end_moves_snd", 1);
  engine::Engine::Get().Invokes().ScheduleCallback(
      this, 0, [this] { (services ? *services : NoServices()).ShowGameOverWindow(); });
}

void GameController::ReportLevelFinish(const char* result) {
  (services ? *services : NoServices()).ReportLevelFinish(result);
}

void GameController::CreateStartBonuses() {
  (services ? *services : NoServices()).CreateStartBonuses(ActiveGameField());
}

void GameController::Start() { GameParameters::Instance().timeScale = 1; }

void GameController::Update() {
  // Read each frame, so a change to the shared parameter reaches the engine clock at the next
  // update.
  float scale = GameParameters::Instance().timeScale;
  // A tuning value that is no number leaves the clock as it is.
  if (std::isfinite(scale) && scale != engine::Time::TimeScale()) engine::Time::SetTimeScale(scale);
}

void GameController::OnDestroy() {
  // A board that outlives the controller plays on without a level.
  for (FieldPartSlot& part : parts_)
    if (part.board && part.board->levelFlow == this) part.board->levelFlow = nullptr;
  // A panel that outlives the controller calls into it no more.
  if (GoalsList* goals = goals_.Get()) {
    goals->scheduleFieldCheck = nullptr;
    goals->onMoveSpent = nullptr;
    goals->playSound = nullptr;
  }
  if (services) services->StopGameMusic();
}
