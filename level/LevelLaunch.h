// What the level flow keeps between scenes: the level record to play (set by the level start),
// the three start-bonus choices, the try count, and the end of the last level played. One
// instance is installed as GameFlowServices::level for the run.
//
//   LevelLaunch::PlayProfileLevel();   // any play button: "level_start", then the game scene
#pragma once

#include <memory>
#include <string>

#include "client/ILevelLaunch.h"
#include "field/GameFieldSaveData.h"
#include "level/GameCounters.h"

class LevelLaunch : public ILevelLaunch {
 public:
  struct Result {
    bool ended = false;
    bool won = false;
    int levelNumber = 0;  // the profile's GameLevel when the level started
    int movesMade = 0;
    double gameSeconds = 0;  // from the level's start to its end
  };

  // The installed instance (GameFlowServices::level), or null.
  static LevelLaunch* Installed();

  // Starts the level the profile says is next: "level_start" through the in-process server,
  // then the level file and the game scene. Presses during a start are ignored. False when no
  // scene is loaded to hold the request.
  static bool PlayProfileLevel();

  bool StartBoosterSelected(int index) override;
  void SetStartBoosterSelected(int index, bool selected) override;
  void BoostersBought(bool hand, int amount) override;
  void SetLevelToPlay(std::shared_ptr<GameFieldSaveData> level) override;
  int TryCount() override { return counters.tryCount; }

  // The record of the next level; null when none was set.
  std::shared_ptr<GameFieldSaveData> LevelToPlay() const { return level_; }
  // The three choices are spent by the level that starts.
  void ClearStartBoosters() { boosters_[0] = boosters_[1] = boosters_[2] = false; }

  // The run's game counters (the try count goes on from level to level).
  GameCounters counters;
  // Developer runs: moves made in a level spend none.
  bool movesUnlimited = false;
  Result last;

 private:
  std::shared_ptr<GameFieldSaveData> level_;
  bool boosters_[3] = {false, false, false};
};
