// The statistics of the running level behind the level-finish analytics event and the continue
// price. One set lives for the run; the level counters go back to 0 at every level start, the
// try count only when the meta scene starts.
#pragma once

#include <string>

#include "field/BoardEnums.h"
#include "platform/analytics/AnalyticsUtil.h"

// The counters the finish event carries (starting moves, continues, no-move views, boosters,
// start bonuses, tries) come from the analytics record; the rest are the level's own.
struct GameCounters : LevelFinishCounters {
  int buyHammer = 0;
  int buyHand = 0;
  int step = 0;
  int matchHorizontal = 0;
  int matchVertical = 0;
  int match5 = 0;
  int match6 = 0;
  int match7 = 0;
  int chipBlue = 0;
  int chipGreen = 0;
  int chipRed = 0;
  int chipViolet = 0;
  int chipYellow = 0;
  int chipOrange = 0;
  int startTime = 0;  // whole seconds of game time at the last reset

  // `movesLeft`: the moves the level starts with; `gameTime`: the engine's game time.
  void ResetStartLevelCounters(int movesLeft, double gameTime);
  void ResetCounters(int movesLeft, double gameTime);
  // One more counted; saturates rather than wraps.
  static void Add(int& counter, int amount = 1);
  void CountChip(ItemColor color);
  // Seconds since the last reset, never negative.
  int ElapsedSeconds(double gameTime) const;
  LevelFinishCounters FinishCounters() const;
  std::string ToString() const;
};
