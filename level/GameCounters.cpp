/*
 * Keeps the statistics of the running level as plain integers that saturate instead of wrapping. A
 * reset stores the starting moves and the start time in whole seconds, Add and CountChip raise
 * counters during play, and ElapsedSeconds measures against the stored start.
 */
#include "level/GameCounters.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
int WholeSeconds(double t) {
  if (!(t > 0)) return 0;
  return t >= INT_MAX ? INT_MAX : static_cast<int>(t);
}
}  // namespace

void GameCounters::ResetStartLevelCounters(int movesLeft, double gameTime) {
  // Assigning a fresh object clears the inherited counters as well, buyExtra among them, so the
  // try count has to be saved around it.
  int tries = tryCount;
  *this = GameCounters{};
  tryCount = tries;
  startingStep = movesLeft;
  startTime = WholeSeconds(gameTime);
}

void GameCounters::ResetCounters(int movesLeft, double gameTime) {
  ResetStartLevelCounters(movesLeft, gameTime);
  tryCount = 0;
}

void GameCounters::Add(int& counter, int amount) {
  // The sum is formed in 64 bits so it cannot overflow before the clamp. Adding -5 to 2 gives 0,
  // and adding 1 to INT_MAX leaves INT_MAX.
  long long v = static_cast<long long>(counter) + amount;
  counter = static_cast<int>(std::clamp<long long>(v, 0, INT_MAX));
}

void GameCounters::CountChip(ItemColor color) {
  switch (color) {
    case ItemColor::Blue: Add(chipBlue); break;
    case ItemColor::Green: Add(chipGreen); break;
    case ItemColor::Red: Add(chipRed); break;
    case ItemColor::Violet: Add(chipViolet); break;
    case ItemColor::Yellow: Add(chipYellow); break;
    case ItemColor::Orange: Add(chipOrange); break;
    // Other colours have no counter and are ignored.
    default: break;
  }
}

// Both ends are cut to whole seconds first: a start at 12.9 and a time of 15.2 give 15 - 12 = 3.
int GameCounters::ElapsedSeconds(double gameTime) const { return std::max(WholeSeconds(gameTime) - startTime, 0); }

// Returns a copy of the base part alone, without the level's own counters.
LevelFinishCounters GameCounters::FinishCounters() const { return *this; }

std::string GameCounters::ToString() const {
  // The line break leads each label after the first, so the text has no trailing one.
  const std::pair<const char*, int> fields[] = {
      {"buyHammer: ", buyHammer},
      {"\nbuyHand: ", buyHand},
      {"\nstartingStep: ", startingStep},
      {"\nstep: ", step},
      {"\nbuyExtra: ", buyExtra},
      {"\nnoMoreMoves: ", noMoreMoves},
      {"\nuseHammer: ", useHammer},
      {"\nuseHand: ", useHand},
      {"\nuseHorizontalLine: ", useHorizontalLine},
      {"\nuseVerticalLine: ", useVerticalLine},
      {"\nuseBooster_1: ", useBooster1},
      {"\nuseBooster_2: ", useBooster2},
      {"\nuseBooster_3: ", useBooster3},
      {"\nmatchHorizontal: ", matchHorizontal},
      {"\nmatchVertical: ", matchVertical},
      {"\nmatch5: ", match5},
      {"\nmatch6: ", match6},
      {"\nmatch7: ", match7},
      {"\nchipBlue: ", chipBlue},
      {"\nchipGreen: ", chipGreen},
      {"\nchipRed: ", chipRed},
      {"\nchipViolet: ", chipViolet},
      {"\nchipYellow: ", chipYellow},
      {"\nchipOrange: ", chipOrange},
      {"\ntry: ", tryCount},
      {"\nstart time: ", startTime},
  };
  std::string out;
  for (const auto& [label, value] : fields) out += label + std::to_string(value);
  return out;
}
