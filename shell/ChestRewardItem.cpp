#include "shell/ChestRewardItem.h"

#include "engine/core/Template.h"
#include "engine/ui/Text.h"

ENGINE_COMPONENT(ChestRewardItem, "ChestRewardItem");

std::string ChestRewardItem::AmountText(const RewardData& reward, bool alwaysShowAmount) {
  switch (reward.reward) {
    case RewardType::Gold: return std::to_string(reward.rewardAmount);
    case RewardType::MaxLiveEnergy: return "MAX";
    default: return reward.rewardAmount > 1 || alwaysShowAmount ? "x" + std::to_string(reward.rewardAmount) : "";
  }
}

void ChestRewardItem::Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) {
  rewardData = reward;
  forceScaleX = scaleX;
  forceScaleY = scaleY;
  if (!reward) return;
  SetText(AmountText(*reward, alwaysShowAmount));
}

void ChestRewardItem::SetText(const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}
