// A start pack in a reward list: the reward item with the pack's own picture, and the endless
// pack's item whose amount reads as a duration (minutes in the long form, "1d 2h 5m").
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "shell/ChestRewardItem.h"

namespace engine {
class GameObject;
}

class StartBonusRewardItem : public ChestRewardItem {
 public:
  // One picture per pack; the one of the reward's pack is shown.
  std::vector<engine::Ref<engine::GameObject>> startBonusIcons;

  template <class V>
  void Fields(V& v) {
    ChestRewardItem::Fields(v);
    v("startBonusIcons", startBonusIcons);
  }

  void Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) override;
  // The picture of a reward type: 1 for pack 2, 2 for pack 3, 0 for any other type.
  static int IconIndex(RewardType type);

 protected:
  void ShowIcon(RewardType type);
};

class StartBonusEndlessRewardItem : public StartBonusRewardItem {
 public:
  void Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) override;
};
