// Starting a level: posts "level_start" with the three start-bonus choices, copies the answer's
// lives, boosters, events, season pass and offer lists into the profile, then fetches the level
// that the profile says is next, gives it its move limit and hard flag from the moves file,
// makes it the level to play and has the curtain load the game scene. A component of the
// scenes with a play button; presses during a start are ignored.
#pragma once

#include <string>

#include "engine/core/Component.h"

struct APIStartLevelMessage;

class LevelStartRequestManager : public engine::Component {
 public:
  static constexpr const char* kGameScene = "GameScene";

  bool startRequestInProcess = false;

  void LevelStartRequest();
  // After a successful "level_start": fetch, prepare and open one level. A level file that
  // cannot be had or read shows the error and allows a new press.
  void PlayLevel(const std::string& levelId);

 private:
  void LevelStartResponse(const APIStartLevelMessage& answer);
  void Failed(const std::string& message);
};
