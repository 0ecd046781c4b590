// The "GameScreen" scene's glue: the game screen over the Board scene's level. On its first
// frame it sets up the goals and moves of the level the Board scene shows, binds the screen's
// goals panel to them (the start goals window flies them in) and makes the panel the target of
// goal flights; with `demoFlights` it
// flies a few chips from the board to the first goal, as a removed chip would.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GoalsList;
class GoalsPanel;

class GameScreenDemo : public engine::Component {
 public:
  bool demoFlights = true;
  int demoFlightsFrame = 160;  // after the start goals have landed
  int levelNumber = 0;         // shown on the panel; 0: the Board scene's level number
  // From this frame on (0: never) the level is won with finalBlastMoves moves left and a reward
  // of finalBlastCoins: the final blast runs on the board.
  int finalBlastFrame = 0;
  int finalBlastMoves = 8;
  int finalBlastCoins = 20;

  template <class V>
  void Fields(V& v) {
    v("demoFlights", demoFlights);
    v("demoFlightsFrame", demoFlightsFrame);
    v("levelNumber", levelNumber);
    v("finalBlastFrame", finalBlastFrame);
    v("finalBlastMoves", finalBlastMoves);
    v("finalBlastCoins", finalBlastCoins);
  }

  void Update() override;

 private:
  void Setup();
  void LaunchDemoFlights();
  void StartFinalBlast();
  bool ready_ = false;
  int frames_ = 0;
  engine::Ref<GoalsList> goals_;
  engine::Ref<GoalsPanel> panel_;
};
