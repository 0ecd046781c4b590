/*
 * Works out the figures for reward presentations from plain values, with no scene objects and no
 * state kept between calls. The functions do not depend on one another. Empty or non-positive
 * counts give empty lists, and an event without steps gives a zeroed result.
 */
#include "liveops/RewardPlans.h"

#include <algorithm>
#include <cstdlib>

#include "engine/io/Log.h"
#include "rules/EventsUtil.h"

namespace reward_plans {

int IconCount(RewardType type, int amount) {
  if (type == RewardType::StartBonuses1 || type == RewardType::StartBonuses2 || type == RewardType::StartBonuses3)
    return std::clamp(amount, 0, kMaxIcons);
  // |INT_MIN| does not exist; it is more than six all the same.
  return amount == std::numeric_limits<int>::min() ? kMaxIcons : std::min(kMaxIcons, std::abs(amount));
}

std::vector<EventGainIcon> EventGainIcons(int amount, bool x2) {
  std::vector<EventGainIcon> out;
  if (amount <= 0) return out;
  const int n = amount >= kMaxIcons ? 1 : amount;
  const int number = amount >= kMaxIcons ? amount : 0;
  for (int i = 0; i < n; ++i) {
    EventGainIcon icon;
    icon.number = number;
    if (x2) {
      // For a doubled 4, icons 0 and 1 wait longer, icon 1 gets the marker and its pause grows
      // from 0.1 to 0.8 s. A doubled 10 is a single icon with number 5, which takes all the roles.
      if (n == 1 || i < n / 2) icon.extraFlyDelay = 0.8f;
      icon.number = number / 2;
      if (n == 1 || i + 1 == n / 2) {
        icon.marker = true;
        icon.waitAfter += 0.7f;
      }
      if (n == 1) icon.showX2After = 0.8f;
    }
    out.push_back(icon);
  }
  return out;
}

BeginAndTarget GetBeginAndTarget(const EventData& eventData, int counter, int currentRewardIndex, int newAmount) {
  BeginAndTarget out;
  const int steps = static_cast<int>(eventData.eventRewards.size());
  if (steps == 0) return out;
  int step = std::clamp(currentRewardIndex, 0, steps - 1);
  int begin = EventsUtil::GetEventProgressBegin(step, eventData);
  int inStep = counter - begin;
  int back = 0;
  // With steps beginning at 0 and 10, counter 12, 5 new items and index 1: 2 items lie in step 1,
  // so the walk moves to step 0 with counter 10 and 3 items left. Progress there is 10 - 3 = 7,
  // the count before the gain.
  while (newAmount > 0 && inStep < newAmount) {
    // The new items never reach back past the first step: what would lie before it starts there.
    if (step - back <= 0) break;
    if (back >= 101) {
      engine::Log("SAVE COUNTER CHECK");
      break;
    }
    begin = EventsUtil::GetEventProgressBegin(step - 1 - back, eventData);
    counter -= inStep;
    newAmount -= inStep;
    inStep = counter - begin;
    ++back;
  }
  step -= back;
  out.progressBegin = begin;
  out.currentProgress = std::max(0, counter - newAmount - begin);
  out.target = eventData.eventRewards[static_cast<size_t>(step)].targetAmount;
  out.newRewardIndex = step;
  return out;
}

std::vector<HintCell> HintPanelCells(int rewards) {
  std::vector<HintCell> cells;
  for (int i = 0; i < rewards; ++i) {
    cells.push_back({HintCell::Icon, i});
    if (i == rewards - 1) break;
    // Six rewards split as three icons and three, each line with two plus signs; five put the
    // blank after the third icon.
    if (rewards >= 5 && i == (rewards - 1) / 2) {
      // The end of the first line: no plus sign; an odd count keeps the lines even with a blank.
      if (rewards % 2 == 1) cells.push_back({HintCell::Blank, -1});
      continue;
    }
    cells.push_back({HintCell::Plus, -1});
  }
  return cells;
}

std::vector<engine::Vector2> TakenRewardPositions(int items, engine::Vector2 start) {
  std::vector<engine::Vector2> out;
  if (items <= 0) return out;
  engine::Vector2 origin = start;
  // From x = 100, two items rest at 60 and 140; four rest at 20, 100 and 180, then at 20 one row
  // down.
  if (items > 2) origin.x -= 80;
  else if (items == 2) origin.x -= 40;
  for (int i = 0; i < items; ++i)
    out.push_back({origin.x + static_cast<float>(i % 3) * 80, origin.y - static_cast<float>(i / 3) * 70});
  return out;
}

}  // namespace reward_plans
