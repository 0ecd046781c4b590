// The live field's own watch between moves, one per field: the once-per-move timer of the
// obstacle controllers, the reshuffle counter and the single pending field check ("Check",
// re-armed 0.5 s after the last settling piece). The rules themselves are the live board's.
#pragma once

#include "engine/core/Component.h"

class GameField;
class LiveBoard;

class LiveFieldLoop : public engine::Component {
 public:
  LiveBoard* board = nullptr;  // not owned; outlives the field
  // Engine time of the next obstacle-controller update; 0 = nothing pending.
  double updateControllersTime = 0;
  bool updateTimeStoppedByAirplane = false;
  bool fieldAfterPlayerMove = false;
  bool lastFieldStateIsCalm = false;
  int shuffleCounter = 0;  // reshuffles in a row without a move found
  float notCalmTime = 0;   // game seconds the field has been busy

  LiveFieldLoop();
  static LiveFieldLoop* Of(const GameField& field);

  // Moves the controller update to now + seconds unless it is already later.
  void SetUpdateControllersTime(float seconds);
  bool CheckPending() const { return IsInvoking("Check"); }

  void Update() override;
};
