// The icon templates of each reward type, and the chest templates of each chest id: settings
// assets (content/settings/RewardsResources.json, ChestsResources.json), read once by type.
//
//   RewardsResources::Get()->GetRewardTemplate(RewardType::Gold);   // "Rewards/RewardIconGold"
//
// A type or id missing from its table logs an error naming the table and gives "".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "protocol/ServerEnums.h"
#include "shell/ResourcesManager.h"

struct RewardResourcesElement {
  RewardType rewardType = RewardType::None;
  std::string templateName;  // "template" in the file
  template <class V>
  void Fields(V& v) {
    v("rewardType", rewardType);
    v("template", templateName);
  }
};

class RewardsResources : public ResourcesManager<RewardsResources> {
 public:
  std::vector<RewardResourcesElement> rewardTemplates;             // chest and hint lists
  std::vector<RewardResourcesElement> eventRewardTemplates;        // event, season-pass, chest-level lists
  std::vector<RewardResourcesElement> offerRewardTemplates;        // offer slots
  std::vector<RewardResourcesElement> metaAnimatedRewardTemplates; // flying icons
  std::string rewardChest, seasonPassLives, seasonPassAvatar;

  template <class V>
  void Fields(V& v) {
    v("rewardTemplates", rewardTemplates);
    v("eventRewardTemplates", eventRewardTemplates);
    v("offerRewardTemplates", offerRewardTemplates);
    v("metaAnimatedRewardTemplates", metaAnimatedRewardTemplates);
    v("rewardChest", rewardChest);
    v("seasonPassLives", seasonPassLives);
    v("seasonPassAvatar", seasonPassAvatar);
  }

  // The registry's asset, or the shipped file read once when no registry holds one.
  static std::shared_ptr<RewardsResources> Get();

  std::string GetRewardTemplate(RewardType type) const;
  std::string GetEventRewardTemplate(RewardType type) const;
  std::string GetOfferRewardTemplate(RewardType type) const;
  std::string GetMetaAnimatedRewardTemplate(RewardType type) const;
  const std::string& RewardChestTemplate() const { return rewardChest; }
  const std::string& SeasonPassLivesTemplate() const { return seasonPassLives; }
  const std::string& SeasonPassAvatarTemplate() const { return seasonPassAvatar; }
  void Copy() {}
};

struct ChestElement {
  std::string chestId;
  std::string chestTemplate;
  template <class V>
  void Fields(V& v) {
    v("chestId", chestId);
    v("chestTemplate", chestTemplate);
  }
};
struct ChestIconElement {
  std::string chestId;
  std::string chestIconTemplate;
  template <class V>
  void Fields(V& v) {
    v("chestId", chestId);
    v("chestIconTemplate", chestIconTemplate);
  }
};

class ChestsResources : public ResourcesManager<ChestsResources> {
 public:
  std::vector<ChestElement> chestsElements;
  std::vector<ChestIconElement> chestsIconsElements;
  template <class V>
  void Fields(V& v) {
    v("chestsElements", chestsElements);
    v("chestsIconsElements", chestsIconsElements);
  }
  static std::shared_ptr<ChestsResources> Get();
  std::string GetChest(const std::string& chestId) const;
  std::string GetChestIcon(const std::string& chestId) const;
};

// The flying items of event gains by event id ("X2" for the doubling marker; "SeasonPass" reads
// "DefaultSeasonPass", or "NewYearSeasonPass" in the new year's pass).
struct EventEntityIconElement {
  std::string eventId;
  std::string templateName;  // "template" in the file
  template <class V>
  void Fields(V& v) {
    v("eventId", eventId);
    v("template", templateName);
  }
};

class EventResources : public ResourcesManager<EventResources> {
 public:
  std::vector<EventEntityIconElement> metaEntityTemplates;
  template <class V>
  void Fields(V& v) {
    v("metaEntityTemplates", metaEntityTemplates);
  }
  static std::shared_ptr<EventResources> Get();
  std::string GetMetaEntityTemplate(const std::string& eventId) const;
};
