// A won level's end: sends "level_complete", adopts the answer into the profile and the rewards
// presentation in a fixed order, runs the final blast and then hands over to the level-complete
// screen. The final blast and the screen are seams: a game screen installs its own, and until
// then a plain blast (every bonus on the board goes off until none is left) and a plain end
// (back to the meta scene) stand in.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "server/APIMessages.h"
#include "server/ServerEnums.h"

class GameController;
class GameField;
class LiveBoard;

// What a final blast runs on. `done` is called once, when the blast and its fade are over.
struct FinalBlastRun {
  GameController* game = nullptr;  // not owned
  LiveBoard* board = nullptr;      // not owned; plays every field part
  int coinsAmount = 0;             // the level's coins from the answer
  std::function<void()> done;
};

class IFinalBlast {
 public:
  virtual ~IFinalBlast() = default;
  virtual void Run(FinalBlastRun run) = 0;
};

class LevelCompleteController : public engine::Component {
 public:
  static constexpr float kCalmPoll = 0.5f;
  static constexpr float kRewardsDelay = 1;
  // A field that does not calm down in this long ends the plain blast as it stands.
  static constexpr double kMaxCalmWait = 30;

  // The game screen's final blast; the plain one without it (not owned).
  static inline IFinalBlast* finalBlast = nullptr;
  // The level-complete screen; without one the level ends by going back to the meta scene.
  static inline std::function<void(LevelCompleteController&)> showLevelComplete;

  GameController* game = nullptr;  // not owned
  LiveBoard* board = nullptr;      // not owned
  // Called when the level is over and the meta scene is to come (the plain end).
  std::function<void()> loadMeta;
  // Counts of the event items of this level, sent as "event_entities".
  std::map<EventEntityType, int> eventEntities;

  std::string CompletedLevelId;
  int levelCompleteCoinsAmount = 0;
  int skipBonusAmount = 0;
  bool requestSent = false;
  bool finalBlastStarted = false;
  bool finalBlastDone = false;
  // Kept from the answer for the level-complete screen.
  std::vector<EventEntitiesData> eventEntitiesAmount;
  std::vector<EventRewardsData> eventRewards;
  bool x2WasActive = false;
  bool winStackedIncreased = false;

  int LevelReward() const;
  int BonusCoinsAmount() const { return LevelReward() - levelCompleteCoinsAmount; }

  // Once per level; later calls do nothing.
  void LevelCompleteServer();
  void LevelCompleteResponse(const APILevelCompleteMessage& answer);
  // The adoption of a 200 answer, in order; returns the level's coin amount (the last Gold
  // reward, 0 without one).
  int AdoptAnswer(const APILevelCompleteMessage& answer);
  // Final blast over: the field fades and the level-complete screen (or the meta) comes after 1 s.
  void ShowRewards();

 private:
  void StartFinalBlast(int coins);
  void PlainFinalBlast();

  double calmWaitStart_ = -1;
};
