// A visit to another player's location from the meta scene: the attack and steal modes (from
// the fortune wheel or a developer flag), a preview by user id, the mode-change canvas, the
// target drawn by the in-process server ("user_preview"), the attack on one building, the
// three digs of a steal and their coins ("attack" and "steal" pay them), another target, and
// the end of the visit, which reloads the meta scene. One per meta scene, beside the
// MetaController whose mode and busy flags it sets.
//
//   VisitController::Instance()->StealButtonClick();
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "meta/MetaRules.h"
#include "protocol/APIMessages.h"
#include "protocol/UserData.h"

class MetaController;
class MetaView;
class OtherPlayerScreen;
class VisitChangeCanvas;
struct VisitTap;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

// A dig spot of a steal visit.
class StealingCross : public engine::Component {
 public:
  bool stealed = false;
  bool reacting = true;  // false once hidden
  std::string lastTrigger;
  unsigned soundsCounter = 0;
  void Show() { lastTrigger = "Show"; }
  void StartStealingAnimation() {
    stealed = true;
    lastTrigger = "Steal";
  }
  void Hide() {
    reacting = false;
    lastTrigger = "Hide";
  }
  // The dig animation's sound: "map_shovel_snd" the first time, "m3_swap_snd" later.
  std::string PlayShovelSound() { return soundsCounter++ == 0 ? "map_shovel_snd" : "m3_swap_snd"; }
};

class VisitController : public engine::Component {
 public:
  engine::Ref<MetaController> metaController;
  engine::Ref<MetaView> metaView;
  engine::Ref<VisitChangeCanvas> changeCanvas;
  // The texts shown while the scene changes into the attack or the steal, each led by its icon.
  engine::Ref<engine::Text> attackText, stealingText;
  std::string stealingCoinsEffect = "StealingCoinsEffect";  // a template, burst at a paying dig
  std::string sightSprite = "CellTarget";
  std::string stealingCrossSprite = "GroundFull";
  float tapRadius = 1.6f;

  template <class V>
  void Fields(V& v) {
    v("metaController", metaController);
    v("metaView", metaView);
    v("changeCanvas", changeCanvas);
    v("attackText", attackText);
    v("stealingText", stealingText);
    v("stealingCoinsEffect", stealingCoinsEffect);
    v("sightSprite", sightSprite);
    v("stealingCrossSprite", stealingCrossSprite);
    v("tapRadius", tapRadius);
  }

  static constexpr const char* kFirstStealingCompleteKey = "firstStealingComplete";

  int forceUserId = 0;
  std::optional<UserDataPreview> otherUserData;
  int attackBuildings = 0;
  std::vector<int> stealingPool;
  int stealingPercentSum = 0;
  int stealPoints = 0;
  std::vector<engine::Ref<StealingCross>> crosses;
  std::vector<engine::Ref<engine::GameObject>> sights;
  // The coins of the last visit's answer, and its code (0 before one).
  int resultReward = 0;
  int lastAnswerCode = 0;
  std::vector<std::string> errors;  // logged errors, for tests
  int coinsEffects = 0;             // coin bursts shown at paying digs
  int cameraShakes = 0;             // steal shakes of the main camera

  static VisitController* Instance() { return instance_.Get(); }

  // The developer flag "--visit attack|steal|map" (false for another value); it runs once the
  // meta scene is shown, outside RELEASE builds.
  static bool SetDeveloperVisit(const std::string& value);
  static inline std::string developerVisit;

  MetaMode Mode() const;
  void AttackButtonClick();
  void StealButtonClick();
  void ShowUserLocation(int userId);
  void ChangePlayer(int userId);
  void AttackBuilding(int buildingIndex);
  void StealPoint(StealingCross* cross);
  void ReloadMetaScreen();
  // After `delay` s the screen shows its shield (a visited player who holds one).
  void ShowShieldEffect(OtherPlayerScreen* screen, float delay);
  // The running tutorial as the tap gates read it (nothing set when none runs).
  static void ReadTutorial(VisitTap& tap);
  // The dig spot and the building spot under a world point (nullptr / -1 when none).
  StealingCross* CrossAt(engine::Vector2 world) const;
  int BuildingAt(engine::Vector2 world) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EnterVisit(MetaMode mode);
  void StartMetaChanging(MetaMode mode);
  engine::Task Visit(MetaMode mode, float delay);
  void RequestPreview();
  void ShowTarget();
  void ShowModeText(MetaMode mode);
  void HideModeTexts();
  void ShowStealingCoinsEffects(engine::Vector3 position);
  void CreateSights();
  void ClearSights();
  void CreateStealingPoints();
  void HideStealingCrosses();
  OtherPlayerScreen* Screen() const;
  engine::Task ShowBuildingAttack(int buildingIndex);
  engine::Task ShowStealingReward(engine::Ref<StealingCross> cross);
  engine::Task ShakeCamera(float delay);
  void PlayCoinsSound();
  void RewardAnswer(const APIRewardMessage& answer, bool attack);
  void Fail(const std::string& message);
  void CheckDeveloperVisit();

  engine::Coroutine visit_;
  engine::Coroutine shield_;
  std::optional<APIRewardMessage> pendingAnswer_;
  int lastShownId_ = 0;
  bool previewAnswered_ = false;
  bool previewOk_ = false;
  int pressedBuilding_ = -1;
  bool developerChecked_ = false;
  static inline engine::Ref<VisitController> instance_;
};
