/*
 * Picks which pack picture a reward item shows and, for endless packs, replaces the amount's text
 * with a duration.
 */
#include "level/StartBonusRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "shell/StringExtend.h"

ENGINE_COMPONENT(StartBonusRewardItem, "StartBonusRewardItem");
ENGINE_COMPONENT(StartBonusEndlessRewardItem, "StartBonusEndlessRewardItem");

int StartBonusRewardItem::IconIndex(RewardType type) {
  switch (type) {
    case RewardType::StartBonuses2:
    case RewardType::StartBonuses2Endless: return 1;
    case RewardType::StartBonuses3:
    case RewardType::StartBonuses3Endless: return 2;
    default: return 0;
  }
}

void StartBonusRewardItem::ShowIcon(RewardType type) {
  const size_t shown = static_cast<size_t>(IconIndex(type));
  // Icons are matched by position in the list, and empty entries are skipped. If the list is
  // shorter than the index, no icon stays on.
  for (size_t i = 0; i < startBonusIcons.size(); ++i)
    if (engine::GameObject* icon = startBonusIcons[i].Get()) icon->SetActive(i == shown);
}

void StartBonusRewardItem::Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) {
  ChestRewardItem::Init(reward, scaleX, scaleY);
  ShowIcon(reward ? reward->reward : RewardType::None);
}

void StartBonusEndlessRewardItem::Init(const std::optional<RewardData>& reward, float scaleX, float scaleY) {
  StartBonusRewardItem::Init(reward, scaleX, scaleY);
  // The text is set after the base Init so that the duration is what remains; without a reward the
  // base's text stands.
  if (reward) SetText(StringExtend::GetTimeString(reward->rewardAmount, false, false));
}
