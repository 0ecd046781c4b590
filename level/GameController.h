// The running level: the field parts of one level record, the goals and moves panel, the move of
// the view from one part to the next when the active part's goals are gone, and the two ends of
// a level. The live board of every part calls it through ILevelFlow; the goal calls of the hit
// rules reach it through GoalHitHooks.
//
//   GameController* game = root->AddComponent<GameController>();
//   game->services = &levelServices;           // screens, server, sounds (not owned)
//   game->SetupGoals(level);
//   for (each built part) game->AddFieldPart(partIndex, field, &board);
//   board.levelFlow = game;
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "field/BoardSeams.h"
#include "field/GameFieldSaveData.h"
#include "level/GameCounters.h"

struct UserData;
class FieldAppearanceController;
class FieldData;
class GameField;
class GoalsList;
class LiveBoard;

// What the running level asks of the game around it. Every default does nothing.
class ILevelServices {
 public:
  virtual ~ILevelServices() = default;
  // The life the level took goes back to the profile (at most to the maximum).
  virtual void ReturnLife() {}
  // The level-end controller sends "level_complete" and runs the final blast.
  virtual void SendLevelComplete() {}
  virtual void ShowEditorWinPopup() {}
  virtual void ShowGameOverWindow() {}
  virtual void ShowRestartWindow() {}
  virtual void PlaySound(const char* name, float volume) { (void)name, (void)volume; }
  virtual void PlayGameMusic() {}
  virtual void StopGameMusic() {}
  // A selected booster is cancelled, the input drops its cell, the field's hints stop.
  virtual void StopInput(GameField* activeField) { (void)activeField; }
  virtual void ReportLevelFinish(const char* result) { (void)result; }
  virtual void CreateStartBonuses(GameField* activeField) { (void)activeField; }
  // The part now in view shows its item shine.
  virtual void SwitchShine(GameField* activeField) { (void)activeField; }
};

// True when the field still holds a kind that one of `openKinds` needs. `views` may be null (a
// board at rest: every item has a view that stays).
bool GoalsExist(const FieldData& field, const IItemViewState* views, const std::vector<GameItem>& openKinds);

class GameController : public engine::Component, public ILevelFlow {
 public:
  static constexpr float kPartSpacing = 12;
  static constexpr float kPartChangeWait = 0.5f;
  static constexpr float kPartChangeTime = 1.5f;
  static constexpr float kGoalsCheckDelay = 0.2f;
  static constexpr float kFirstMoveWait = 1;
  static constexpr float kFirstMoveTime = 2;
  static constexpr float kStartBonusesDelay = 1;
  static constexpr const char* kGameMusic = "music_theme_M3";
  static constexpr float kGameMusicVolume = 0.15f;

  struct FieldPartSlot {
    int fieldPartIndex = 0;
    engine::Ref<GameField> field;  // gone when the field is destroyed
    LiveBoard* board = nullptr;    // not owned
  };

  ILevelServices* services = nullptr;  // not owned; nothing happens around the level without one
  // The run's counters (not owned); the controller's own set without one.
  GameCounters* counters = nullptr;
  // Moves the controller (every part is its child) to `to` after `wait` in `duration` seconds,
  // then calls `arrived`. Without one the controller's GameFieldMover moves it.
  std::function<void(engine::Vector3 to, float wait, float duration, std::function<void()> arrived)> moveTo;
  bool editorPlayMode = false;
  // Developer runs: a move made does not spend one (the final blast still spends what is left;
  // a bonus level, which ends with its moves, spends them).
  bool movesUnlimited = false;
  bool levelAppearanceComplete = false;
  bool fieldAppearanceComplete = false;
  bool fieldCalmWaitingForPartChange = false;
  bool fieldPartChangeInProcess = false;
  bool gameOver = false;
  int currentFieldIndex = 0;

  GameController();

  // The goals panel; one is added to this object when none was given.
  GoalsList& Goals();
  void SetGoalsList(GoalsList* list) { goals_ = list; }
  void SetupGoals(const GameFieldSaveData& level);
  // A new try of `level`: the flags of a running level clear, the try count goes up, goals and
  // moves are set up and the level counters start again from its moves.
  void StartLevel(const GameFieldSaveData& level);
  GameCounters& Counters() { return counters ? *counters : ownCounters_; }

  // Where part k lies under the controller; the builder places it there before centring it.
  static engine::Vector3 PartLocalPosition(int fieldPartIndex) { return {0, -kPartSpacing * fieldPartIndex, 0}; }
  // Parts in creation order; the controller is placed so that the last one is in view.
  void AddFieldPart(int fieldPartIndex, GameField* field, LiveBoard* board);
  const std::vector<FieldPartSlot>& FieldParts() const { return parts_; }
  GameField* ActiveGameField() const;
  // The view goes to the first part (after 1 s, in 2 s; at once with one part), the level
  // opens and the queued start bonuses are placed 1 s later.
  void MoveField();
  // Every part starts its appearance wave, shows at once, or fades out. The wave's end sets
  // fieldAppearanceComplete; the fade-out clears it.
  void FieldAppearance();
  void FieldMomentalAppearance();
  void FieldDisappear();
  // The view has reached the first part: the level opens.
  void LevelAppearanceDone();

  // The board takes moves: the level runs, goals are open, moves are left, no part change, the
  // view has arrived and no start bonuses are being placed (the board adds its own conditions).
  bool InputOpen() const override;
  void CheckActiveFieldPartForGoalsWithDelay();
  // ILevelFlow
  bool LevelOver() const override { return gameOver; }
  bool FieldAppearanceComplete() const override { return fieldAppearanceComplete; }
  bool FieldPartChangeInProcess() const override { return fieldPartChangeInProcess; }
  bool FieldCalmWaitingForPartChange() const override { return fieldCalmWaitingForPartChange; }
  void ChangeFieldPart() override;
  bool CheckActiveFieldPartForGoals() override;
  bool VisualGoalsComplete() const override;
  bool CurrentGoalsComplete() const override;
  bool MovesOut() const override;
  bool BonusLevel() const override;
  bool AllGoalsAnimated() const override;
  void DecreaseMovesCount() override;
  void LevelComplete() override;
  void LevelLose(bool shuffleLose) override;
  void ReportLevelFinish(const char* result) override;
  void CreateStartBonuses() override;
  // The life a won level took goes back, never above the maximum; at the maximum the refill
  // timer stops. For the services' ReturnLife.
  static void ReturnLevelLife(UserData& profile);
  // The developer tools' lose button: the moves stay as they are.
  void ForceLevelLose();

  // The first frame sets the board's time scale to 1; every frame the engine's time scale
  // follows it (the final blast runs faster).
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  FieldAppearanceController* AppearanceOf(GameField& field);
  void MoveTo(engine::Vector3 to, float wait, float duration, std::function<void()> arrived);
  void ScheduleActiveCheck();
  bool ActiveFieldCalm() const;

  engine::Ref<GoalsList> goals_;
  GameCounters ownCounters_;
  std::vector<FieldPartSlot> parts_;
};
