/*
 * Turns a chest id into a template name and a reward into a finished icon. A chest gets the
 * default name when its lookup fails, while an icon can fail for want of a template, an instance
 * or a ChestRewardItem and then comes back as nullptr, so callers must check it.
 */
#include "liveops/chest/ChestArt.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/ui/Text.h"
#include "liveops/RewardsResources.h"
#include "shell/ChestRewardItem.h"

std::string ChestArt::ChestTemplate(const std::string& chestId) {
  auto chests = ChestsResources::Get();
  // An empty id skips the table and goes straight to the default.
  std::string name = chests && !chestId.empty() ? chests->GetChest(chestId) : "";
  if (name.empty()) {
    engine::Log("Asset for chest " + chestId + " not exist!");
    return "RewardChest_Default";
  }
  return name;
}

ChestRewardItem* ChestArt::RewardIcon(const RewardData& reward, engine::Transform* parent, float scale) {
  auto resources = RewardsResources::Get();
  const std::string name = resources ? resources->GetRewardTemplate(reward.reward) : "";
  if (name.empty()) return nullptr;
  engine::GameObject* icon = nullptr;
  try {
    icon = engine::Instantiate(name, parent);
  } catch (const std::exception& e) {
    engine::Log("Reward icon " + name + ": " + e.what());
    return nullptr;
  }
  auto* item = icon->GetComponent<ChestRewardItem>();
  if (!item) {
    engine::Log("Reward icon " + name + " has no ChestRewardItem");
    // The object already hangs under the parent here, so it is destroyed rather than left as a
    // stray picture nobody holds.
    engine::Destroy(icon);
    return nullptr;
  }
  item->alwaysShowAmount = true;
  item->Init(reward, scale, scale);
  item->ShowImmediately();
  // Both screens that use it are dark: cream amount over a dark shadow.
  if (engine::Text* t = item->text.Get()) t->color = engine::Color(1.0f, 0.957f, 0.816f);
  if (engine::Text* t = item->shadow.Get()) t->color = engine::Color(0.1f, 0.063f, 0.19f, 0.9f);
  return item;
}
