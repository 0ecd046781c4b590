#include "liveops/chest/ChestArt.h"

#include <cctype>

#include "engine/core/Template.h"
#include "engine/io/Log.h"
#include "shell/GameConfiguration.h"

namespace {

bool HasTemplate(const std::string& name) {
  try {
    return engine::Template::Load(name) != nullptr;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string ChestArt::ChestTemplate(const std::string& chestId) {
  const std::string exact = "RewardChest_" + chestId;
  if (!chestId.empty() && HasTemplate(exact)) return exact;
  std::string kind = chestId;
  while (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back()))) kind.pop_back();
  if (!kind.empty() && kind != chestId && HasTemplate("RewardChest_" + kind)) return "RewardChest_" + kind;
  engine::Log("Asset for chest " + chestId + " not exist!");
  return "RewardChest_Default";
}

std::string ChestArt::RewardSprite(RewardType type) {
  if (auto config = GameConfiguration::Get()) {
    std::string s = config->GetRewardItemSprite(type);
    if (!s.empty()) return s;
  }
  switch (type) {
    case RewardType::Gold: return "coinIcon";
    case RewardType::Star: return "starIcon";
    case RewardType::BoosterHammer: return "BoosterHammer";
    case RewardType::BoosterHand: return "BoosterHand";
    case RewardType::BoosterHorizontalLine: return "BoosterHorizontalLine";
    case RewardType::BoosterVerticalLine: return "BoosterVerticalLine";
    case RewardType::StartBonuses1:
    case RewardType::StartBonuses1Endless: return "StartBonusPack1";
    case RewardType::StartBonuses2:
    case RewardType::StartBonuses2Endless: return "StartBonusPack2";
    case RewardType::StartBonuses3:
    case RewardType::StartBonuses3Endless: return "StartBonusPack3";
    case RewardType::ChestKey: return "Key";
    case RewardType::SpinPoint: return "ChestIconSpin";
    case RewardType::EndlessLives:
    case RewardType::MaxLiveEnergy: return "ChestIconLives";
    case RewardType::BoosterRandom:
    case RewardType::BoosterRandomAll:
    case RewardType::StartBonusesRandom: return "ChestIconRandom";
    case RewardType::MultiplierX2: return "ChestIconX2";
    case RewardType::Shield: return "ChestIconShield";
    case RewardType::BuildingPoint: return "ChestIconBuilding";
    case RewardType::AttackPoints:
    case RewardType::StealPoints:
    case RewardType::AttackStealRandom: return "ChestIconAttack";
    default: return "";
  }
}
