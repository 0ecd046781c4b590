// One reward in a reward list: its icon and the amount under it. Kinds that show more than a
// count (a start pack's picture, a duration) derive and extend Init.
//
//   item->Init(RewardData{RewardType::Gold, 250}, 1, 1);   // text "250"
//   item->Init(RewardData{RewardType::BoosterHammer, 3}, 1, 1);   // text "x3"
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "protocol/RewardData.h"

class ChestRewardItem : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  bool alwaysShowAmount = false;  // "x1" as well
  std::optional<RewardData> rewardData;
  float forceScaleX = 1, forceScaleY = 1;

  template <class V>
  void Fields(V& v) {
    v("text", text);
    v("alwaysShowAmount", alwaysShowAmount);
    v("forceScaleX", forceScaleX);
    v("forceScaleY", forceScaleY);
  }

  // Stores the reward and the scale; the amount text follows the reward's type. Without a
  // reward nothing else changes.
  virtual void Init(const std::optional<RewardData>& reward, float scaleX, float scaleY);
  // The amount text of a reward: gold as a number, "MAX" for the energy cap, "xN" otherwise
  // (empty for one unless `alwaysShowAmount`).
  static std::string AmountText(const RewardData& reward, bool alwaysShowAmount);

 protected:
  void SetText(const std::string& value);
};
