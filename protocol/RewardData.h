// One reward: a kind and an amount. Used by every feature that grants something.
#pragma once

#include <string>

#include "protocol/Converter.h"
#include "protocol/ServerEnums.h"

struct RewardData {
  RewardType reward = RewardType::Gold;
  int rewardAmount = 0;

  RewardData Clone() const { return *this; }
  // "StartBonuses1, 2"
  std::string ToString() const { return std::string(EnumName(reward)) + ", " + std::to_string(rewardAmount); }
  bool operator==(const RewardData&) const = default;

  // JSON keys "reward"/"rewardAmount"; XML attributes "Reward"/"Amount".
  template <class V>
  void Fields(V& v) {
    if constexpr (IsJsonVisitor<V>) {
      v("reward", reward);
      v("rewardAmount", rewardAmount);
    } else {
      v("Reward", reward, engine::Xml::Attribute);
      v("Amount", rewardAmount, engine::Xml::Attribute);
    }
  }
};
