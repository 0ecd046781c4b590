// The numbers of the reward presentations, apart from the objects that draw them: how many icons
// a reward flies, how a doubled event gain splits, where a progress bar's new items begin, the
// cells of a rewards hint and the grid of taken rewards.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "protocol/ConfigRecords.h"
#include "protocol/ServerEnums.h"

namespace reward_plans {

inline constexpr int kMaxIcons = 6;

// Icons one element flies: min(6, |amount|); start bonuses min(6, amount), none for 0 or less.
int IconCount(RewardType type, int amount);

// One icon of an event gain.
struct EventGainIcon {
  int number = 0;            // the "+N" it carries, 0 for none
  float extraFlyDelay = 0;   // added to its wait before take-off
  bool marker = false;       // an "X2" marker flies to it
  float showX2After = -1;    // it shows the doubled number after this many seconds (-1: never)
  float waitAfter = 0.1f;    // the pause before the next icon
};
// A gain of 6 or more flies one icon with the number; less, that many without. Doubled, the
// first half wait 0.8 s more and carry half the number, and one of them gets the marker.
std::vector<EventGainIcon> EventGainIcons(int amount, bool x2);

// Where the items still to arrive at a progress-bar event button begin.
struct BeginAndTarget {
  int progressBegin = 0;    // points before the step
  int currentProgress = 0;  // progress inside the step before the new items
  int target = 0;           // the step's target
  int newRewardIndex = 0;   // the step
};
// `counter` already holds the new items; the walk goes back over the steps they span.
BeginAndTarget GetBeginAndTarget(const EventData& eventData, int counter, int currentRewardIndex, int newAmount);

// One cell of a rewards hint: an icon (reward index) or a plus sign (blank: its text removed).
struct HintCell {
  enum Kind { Icon, Plus, Blank } kind = Icon;
  int reward = -1;
};
std::vector<HintCell> HintPanelCells(int rewards);
// Lines of the hint's grid: 2 from 5 rewards on.
inline int HintPanelLines(int rewards) { return rewards >= 5 ? 2 : 1; }

// Resting anchored positions of taken-reward icons: three per row, 80 apart, rows 70 down,
// the first shifted left so the row centres on the start.
std::vector<engine::Vector2> TakenRewardPositions(int items, engine::Vector2 start);

}  // namespace reward_plans
