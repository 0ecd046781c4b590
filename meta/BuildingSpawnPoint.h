// One building spot of the location: the building template at the level the shown profile
// gives, the attacked look (smoke and hole) for a negative level, and the spot's build button.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

struct UserData;
#include "meta/BuildButton.h"
class MetaController;
namespace engine {
class GameObject;
}

class BuildingSpawnPoint : public engine::Component {
 public:
  int buildingIndex = 0;
  engine::Ref<BuildButton> buildButton;

  template <class V>
  void Fields(V& v) {
    v("buildingIndex", buildingIndex);
    v("buildButton", buildButton);
  }

  // The level drawn; 100 before the first build so that the first build always runs.
  int buildingLevel = 100;
  int Price = 0;
  int builds = 0;  // Build calls that drew (for tests)
  engine::Ref<engine::GameObject> building;
  engine::Ref<engine::GameObject> smokeParticles;
  engine::Ref<engine::GameObject> attackedHole;

  void Build(const UserData& userData, bool animated);
  void ForceReset(bool animated);
  void CreateAttackedEffect(bool animated);
  void CreateHole();
  void ShakeCamera();
  void CreateBuildingEffect();

  // Build-button rules of the spot.
  void CheckBuildButton();
  void EnableBuildButton();
  void DisableBuildButton();
  void UpdateButtonState();
  void CheckBuildButtonAfterBuild() { Invoke("StartCheckBuildButton", 2.0f); }
  engine::Vector3 GetBuildingEffectPosition() const;

  void Awake() override;

 private:
  engine::GameObject* MakeEffect(const std::string& sprite, float seconds);
  unsigned buildGeneration_ = 0;  // a newer build drops the template of an older one
};
