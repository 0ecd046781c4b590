// The fortune wheel as a visit sees it: when the wheel stops on a sector, the first item of the
// won reward decides. Attack points and steal points close every screen and start the attack or
// the steal of the meta scene's VisitController; anything else is the wheel's own business.
//
// The live-ops wheel implements IFortuneWheel; until it exists, FortuneWheelStandIn answers a
// spin with the sectors it was given, in order, so that the entry runs end to end.
//
//   FortuneWheelStandIn wheel({{RewardType::StealPoints, 1}});
//   wheel.Spin([](const std::vector<RewardData>& won) { FortuneWheelVisitEntry(won); });
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "protocol/RewardData.h"

class IFortuneWheel {
 public:
  using Result = std::function<void(const std::vector<RewardData>& won)>;
  virtual ~IFortuneWheel() = default;
  // Spins; `result` receives the items of the sector the wheel stops on.
  virtual void Spin(Result result) = 0;
};

// Stops on the given sectors one after the other (each a list of reward items); with none left
// it stops on an empty sector.
class FortuneWheelStandIn : public IFortuneWheel {
 public:
  FortuneWheelStandIn() = default;
  explicit FortuneWheelStandIn(std::vector<RewardData> sector) { Add(std::move(sector)); }
  void Add(std::vector<RewardData> sector) { sectors_.push_back(std::move(sector)); }
  void Spin(Result result) override;
  int spins = 0;

 private:
  std::deque<std::vector<RewardData>> sectors_;
};

// What a won reward does to a visit: Attack or Steal when its first item is attack or steal
// points, None otherwise.
enum class WheelVisit { None, Attack, Steal };
WheelVisit WheelVisitFor(const std::vector<RewardData>& won);

// The wheel's entry into a visit: for attack or steal points, every screen closes and the meta
// scene's visit controller is asked for the attack or the steal (which it may refuse while
// busy). Returns what was asked; None when the reward is another one or no meta scene runs.
WheelVisit FortuneWheelVisitEntry(const std::vector<RewardData>& won);
