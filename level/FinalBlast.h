// The final blast of a won level: the goals panel becomes the coin counter, every bonus piece on
// the field goes off, each move left flies to a random cell and turns into a line or bomb bonus
// that goes off in turn, and a tap skips what is left (counted at once). It ends by fading the
// field and handing over to the level-complete screen.
//
//   FinalBlast* blast = root->AddComponent<FinalBlast>();
//   blast->Run(goals, board, *activeField, levelCoins, [] { ShowLevelComplete(); });
//
// What a skipped final blast still counts: one coin per bonus piece that may go off and per
// move left, a bonus creation per move that had a cell to land on, and the items of six cells
// per bonus or move (at most every movable cell) as destroyed, and for each colour bomb the
// cells of the colour it would take as reached by it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "field/BoardEnums.h"
#include "level/LevelEvents.h"

class CellData;
class GameCameraController;
class FieldData;
class GameField;
class GoalsList;
class LiveBoard;

struct FinalBlastSkip {
  int skipBonusAmount = 0;
  int bonusCreations = 0;
  int destroyedItems = 0;  // the first cells of the movable cells, in field order
};

FinalBlastSkip CountFinalBlastSkip(int bonuses, int movesLeft, int movableCells);

class FinalBlast : public engine::Component {
 public:
  static constexpr float kOpening = 2.6f;
  static constexpr float kFirstTurnDelay = 0.5f;
  static constexpr float kFlightGap = 0.1f;   // between two move flights
  static constexpr float kActivateDelay = 1;  // after the last move turned into a bonus
  static constexpr float kCalmPoll = 0.5f;
  static constexpr float kSkipRewardsDelay = 0.5f;
  static constexpr float kTimeScale = 1.2f;
  static constexpr float kMusicDelay = 0.5f;
  static constexpr const char* kMusic = "FB_Music_Loop";
  static constexpr float kCoinsSoundDelay = 1.25f;
  static constexpr float kLabelHideDelay = 1;  // after the label's "Hide"
  // A field that never calms ends the blast after this much game time of waiting.
  static constexpr float kMaxCalmWait = 30;
  static constexpr GameItem kBonusKinds[3] = {GameItem::LineVertical, GameItem::LineHorizontal, GameItem::Bomb};

  // The move particle's flight from the moves display to its cell (the scene's fly controller).
  float moveFlightTime = 0.5f;
  std::function<void(const char*, float)> playSound;
  // The level's event counts (not owned): each move turned into a bonus counts as a bonus
  // creation, and a skip counts what the rest of the blast would have.
  LevelEvents::Counts* events = nullptr;
  // Each move turned into a bonus.
  std::function<void(GameItem)> onBonusCreated;
  // What a skip still counts, for the events counter.
  std::function<void(const FinalBlastSkip&)> onSkipCounted;
  // The field fades out (the level flow's FieldDisappear).
  std::function<void()> fadeOutField;
  // The game music stops as the blast opens; the blast's own music starts 0.5 s later.
  std::function<void()> stopGameMusic;
  std::function<void(const char*, float)> playMusic;
  // Where the move particles start (the moves display, as the board's camera sees it); without
  // one a move lands on its cell after moveFlightTime with nothing flying.
  std::function<engine::Vector3()> movesStart;
  std::string moveParticleSprite = "CellGlow";
  // The level-complete banner, shown as the blast opens; the tap-to-continue label, shown when
  // the coins are on, told "Hide" (its animator's trigger) at the end or a skip and hidden 1 s
  // later. Either may be missing.
  engine::Ref<engine::GameObject> levelCompleteMessage;
  engine::Ref<engine::GameObject> tapToContinueText;

  // The cells that may take a bonus, in field order: those the reshuffle may move, flasks never.
  static std::vector<CellData*> CellsForBonuses(const FieldData& field);

  FinalBlast();
  // Starts the opening on `field` of `board`; `done` runs when the level-complete screen is due
  // (1 s after the rewards began). `levelCoins` is the level reward of the answer.
  void Run(GoalsList& goals, LiveBoard& board, GameField& field, int levelCoins, std::function<void()> done);
  // The player's tap while the blast runs: everything pending stops and is counted at once.
  void Skip();

  bool TapToContinue() const { return tapToContinue_; }
  bool AddCoinState() const { return addCoinState_; }
  bool Finished() const { return finished_; }
  int SkipBonusAmount() const { return skipBonusAmount_; }
  int LevelReward() const;
  int BonusCoinsAmount() const { return LevelReward() - levelCoins_; }

  void Update() override;

 private:
  void EnableCoins();
  void TurnMovesToBonuses();
  void MoveFlight(CellData* cell, bool last, unsigned generation);
  void MoveLanded(CellData* cell, bool last, unsigned generation);
  void ActivateAllBonuses();
  // Calls `then` once the field is calm (tested every 0.5 s), or gives up after kMaxCalmWait.
  void WaitCalm(std::function<void()> then, float waited = 0);
  void ShowRewards();
  void DisableTapToContinue();
  void Sound(const char* name, float volume) const;
  void CountSkipForEvents(const FinalBlastSkip& skip, const std::vector<CellData*>& movableCells);
  bool Alive() const;

  engine::Ref<GoalsList> goals_;
  engine::Ref<GameField> field_;
  engine::Ref<GameCameraController> cameras_;
  LiveBoard* board_ = nullptr;  // not owned; lives as long as the field
  std::function<void()> done_;
  int levelCoins_ = 0;
  int skipBonusAmount_ = 0;
  bool tapToContinue_ = false;
  bool addCoinState_ = false;
  bool finished_ = false;
  bool labelHiding_ = false;
  unsigned generation_ = 0;  // bumped by a skip: pending flights and waits drop
};
