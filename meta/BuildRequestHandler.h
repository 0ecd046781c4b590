// Sends "build" for a spot and adopts the answer: the profile's parts, the rewards queued for
// the building (shown at once, the building point a second later), the glow after 1.5 s, the
// location chest or the location's celebration. One on each spot's object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "protocol/RewardData.h"

struct APIBuildMessage;

class BuildRequestHandler : public engine::Component {
 public:
  int buildingIndex = 0;
  // What the answer did and when ("name@seconds" of game time since the answer), for tests.
  std::vector<std::string> timeline;

  void Build(int index);
  void Response(const APIBuildMessage& answer);

 private:
  void Mark(const std::string& what);
  engine::Task ShowBuildingRewardLater(int index);
  engine::Task ShowGlowLater(int index, bool maxLevel);
  engine::Task ShowChestReward(std::vector<RewardData> rewards);
  double answeredAt_ = 0;
};
