// A won level's end: sends "level_complete", adopts the answer into the profile and the rewards
// presentation in a fixed order, runs the final blast (FinalBlast on the active field part) and
// then shows the level-complete screen of the scene's screens registry; without one, back to the
// meta scene.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "protocol/APIMessages.h"
#include "protocol/ServerEnums.h"

class FinalBlast;
class GameController;
class LiveBoard;

class LevelCompleteController : public engine::Component {
 public:
  GameController* game = nullptr;  // not owned
  LiveBoard* board = nullptr;      // not owned
  // Called when the level is over and the meta scene is to come (the plain end).
  std::function<void()> loadMeta;
  // The scene's hooks on the final blast (sounds, music, where the moves leave, the panel's
  // coin counter) before it runs; the blast fades the field through the controller itself.
  std::function<void(FinalBlast&)> prepareBlast;
  // Counts of the event items of this level, sent as "event_entities" and cleared; what the
  // final blast counts afterwards stays here for "level_bonus".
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

  // The counts as the "event_entities" form field: {"KindName":count,...}.
  static std::string EventEntitiesJson(const std::map<EventEntityType, int>& counts);

  int LevelReward() const;
  int BonusCoinsAmount() const { return LevelReward() - levelCompleteCoinsAmount; }

  // Once per level; later calls do nothing.
  void LevelCompleteServer();
  void LevelCompleteResponse(const APILevelCompleteMessage& answer);
  // The adoption of a 200 answer, in order; returns the level's coin amount (the last Gold
  // reward, 0 without one).
  int AdoptAnswer(const APILevelCompleteMessage& answer);
  // The final blast is over (its field has faded): the level-complete screen or the meta.
  void ShowRewards();
  // The final blast's music ends (the level-complete screen calls it as it closes).
  static void StopFinalBlastMusic();
  FinalBlast* Blast() const { return blast_.Get(); }

 private:
  void StartFinalBlast(int coins);

  engine::Ref<FinalBlast> blast_;
};
