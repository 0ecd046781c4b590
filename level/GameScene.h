// The game scene: plays the level the level start chose. It builds one field per part with the
// Board scene's builder under a GameController, times the appearance wave and the move to the
// first part, wires goals and moves into the live board and the game screen over it, and ends
// in the level-end controller (a win, with the final blast, then the level-complete screen) or
// the game-over or restart screen of its screens registry (without them, back to the meta).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "field/GameFieldSaveData.h"
#include "level/GameController.h"
#include "level/GoalHitHooks.h"
#include "level/GoalsList.h"
#include "match/bonuses/BoardBonuses.h"
#include "match/live/LiveBoard.h"

class LevelCompleteController;

class GameScene : public engine::Component, public ILevelServices {
 public:
  static constexpr float kLossToMetaDelay = 1;

  // The level this scene plays, for tools and tests; the level start's record otherwise.
  static inline std::shared_ptr<GameFieldSaveData> levelOverride;

  GameController* Game() const { return game_.Get(); }
  LevelCompleteController* LevelEnd() const { return end_.Get(); }
  LiveBoard& OwnBoard() { return ownBoard_; }
  bool Started() const { return started_; }
  // Back to the meta scene through the curtain (or directly without one).
  void LoadMeta();
  // A continue bought on the game-over screen: the level runs again and its end is still to come.
  void ResumeAfterContinue();

  void Start() override;
  void Update() override;

  // ILevelServices
  void ReturnLife() override;
  void SendLevelComplete() override;
  void ShowGameOverWindow() override { Lost(false); }
  void ShowRestartWindow() override { Lost(true); }
  // Through the run's sound scheduler; nothing without one.
  void PlaySound(const char* name, float volume) override;
  void PlayGameMusic() override;
  void StopGameMusic() override;
  void StopInput(GameField* activeField) override;
  void CreateStartBonuses(GameField* activeField) override;
  // "level_finish_new" with the level's counters and the profile's level, lives and win stack.
  void ReportLevelFinish(const char* result) override;

 private:
  void Play(const GameFieldSaveData& level);
  void ShowScreen();
  void Lost(bool shuffleLose);
  void RecordEnd(bool won);

  LiveBoard ownBoard_;
  BoardBonuses ownBonuses_;
  GoalHitHooks goalHooks_;
  engine::Ref<GameController> game_;
  engine::Ref<LevelCompleteController> end_;
  bool started_ = false;
  bool leaving_ = false;
  int levelNumber_ = 0;
  double startTime_ = 0;
};
