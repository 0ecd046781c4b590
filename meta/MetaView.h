// Draws a location for the profile it shows (the player's own by default): every building
// spot at its level, the background of the location, and the glow after a build. Follows the
// player's profile while it shows the player's own location.
#pragma once

#include <vector>

#include "client/UserDataUpdateListener.h"
#include "engine/core/Object.h"
#include "meta/BuildingSpawnPoint.h"
#include "protocol/UserData.h"

namespace engine {
class GameObject;
}

class MetaView : public UserDataUpdateListener {
 public:
  std::vector<engine::Ref<BuildingSpawnPoint>> buildingSpawnPoints;
  engine::Ref<engine::GameObject> backgroundContainer;

  template <class V>
  void Fields(V& v) {
    v("buildingSpawnPoints", buildingSpawnPoints);
    v("backgroundContainer", backgroundContainer);
  }

  bool animatedBuild = true;
  int currentBackgroundLevel = -1;
  bool selfPlayer = true;
  UserData userData;
  engine::Ref<engine::GameObject> background;
  int glows = 0, maxLevelEffects = 0;

  static MetaView* Instance() { return instance_.Get(); }

  void LoadCurrentMetaView();
  // Draws another player's location (a visit, or a location viewed from the world map).
  void ShowOtherUserDataMeta(const UserDataPreview& preview, bool animated);
  void Build(bool animated);
  void UserDataUpdated(const UserData& profile) override;
  void CreateBackground();
  void ClearBackground();
  BuildingSpawnPoint* GetBuilding(int index) const;
  void ShowBuildingGlow(int buildingIndex, bool maxLevel);
  void InvokeCheckBuildButtons();
  void UpdateButtonsState();

  void Awake() override;
  void Start() override;

 private:
  bool started_ = false;
  static inline engine::Ref<MetaView> instance_;
};
