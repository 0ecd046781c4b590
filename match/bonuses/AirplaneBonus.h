// The airplane piece: fired, it hits around its cell, takes off, flies to a target chosen for
// the level's goals and hits the cell where it lands; carrying a line or a bomb it flies a timed
// curve to a landing cell and fires that bonus there. The field's per-move controllers stay
// stopped from the first take-off until 0.2 s after the last airplane has landed.
#pragma once

#include <vector>

#include "engine/core/Curve.h"
#include "match/bonuses/AirplanePath.h"
#include "match/bonuses/AirplaneTargets.h"
#include "match/bonuses/BonusView.h"

class AirplaneBonus;
class CellView;

enum class AirplaneMode {
  Default = 0,
  NoHitAround = 1,
  BigExplosion = 2,
  WithBomb = 3,
  WithHorizontalLine = 4,
  WithVerticalLine = 5
};

// Flight of a plain airplane: a take-off slide while rising, then a path to a piece or a cell,
// re-planned every frame so the path's end follows a moving target; a retarget turns from the
// current heading.
class AirplaneExtendedMoveController {
 public:
  AirplaneExtendedMoveController();
  engine::AnimationCurve startZCurve, zCurve;
  AirplanePathFinder pathFinder;
  AirplanePathMover pathMover;

  void Bind(AirplaneBonus& airplane) { airplane_ = &airplane; }
  void SetTakeOffDirection(engine::Vector3 d) { takeoffDirection_ = d; }
  void StartFly(ItemView& targetView);
  void StartFly(CellView& targetCell);
  void ChangeTargetToItemView(ItemView& targetView);
  void ChangeTargetToCell(CellView& targetCell);
  // One frame: the take-off first, then the flight (both may run in one frame).
  void Update(AirplaneBonus& airplane, float deltaTime);

  engine::Vector3 GetTargetPosition();
  bool FlyInProcess() const { return flyInProcess_ || takeOffInProcess_; }
  bool TakeOffInProcess() const { return takeOffInProcess_; }
  float FlyProgress() const { return pathMover.PathProgress(); }
  ItemView* TargetView() const { return targetView_.Get(); }
  CellView* TargetCellView() const { return targetCell_.Get(); }
  bool PathWithRotation() const { return pathWithRotation_; }
  engine::Vector3 MoveDirection() const { return moveDirection_; }
  engine::Vector3 TakeOffPosition() const { return takeOffPosition_; }

 private:
  void SetTarget(ItemView* targetView, CellView* targetCell);
  void CalculateTakeoffPosition();
  void CalculatePath();
  void ChangePath();
  void UpdatePoints();
  void FlyDone();

  AirplaneBonus* airplane_ = nullptr;
  engine::Vector3 startPosition_, takeOffPosition_, moveDirection_, prevPosition_, targetPosition_;
  engine::Vector3 takeoffDirection_{-1, 1, 0};
  engine::Vector3 lastRotationStart_, lastRotationDirection_;
  bool flyInProcess_ = false, takeOffInProcess_ = false, targetIsCell_ = false, targetIsView_ = false;
  bool pathWithRotation_ = false;
  float flyTime_ = 0;
  engine::Ref<CellView> targetCell_;
  engine::Ref<ItemView> targetView_;
};

// Flight of an airplane carrying a bomb or a line: a timed curve to a fixed cell; it lands in
// the frame its flight curve reaches 1, without a last position update.
class AirplaneSimpleMoveController {
 public:
  AirplaneSimpleMoveController();
  engine::AnimationCurve zCurve, scaleCurve, flyCurve, offsetCurveX, offsetCurveY;

  void StartFly(AirplaneBonus& airplane, CellView& cellView);
  void Update(AirplaneBonus& airplane, float deltaTime);
  bool FlyInProcess() const { return flyInProcess_; }
  float FlyProgress() const { return progress_; }
  CellData* TargetCell() const { return targetCell_; }

 private:
  engine::Vector3 start_, end_;
  CellData* targetCell_ = nullptr;
  bool flyInProcess_ = false;
  float flyTimer_ = 0, progress_ = 0;
};

// Banks the airplane's model into its turns: none at the start of the path, full by its
// middle, most when heading straight left or right.
class AirplaneRotationController {
 public:
  float maxRotation = 20;
  // The bank in degrees for a heading and the path's progress.
  static float Bank(engine::Vector3 heading, float pathProgress, float maxRotation);
  void Update(AirplaneBonus& airplane, const AirplanePathMover& mover, float deltaTime);

 private:
  bool started_ = false;
  engine::Vector3 prevPosition_;
};

class AirplaneBonus : public BonusView {
 public:
  AirplaneBonus();
  AirplaneExtendedMoveController extendedMoveController;
  AirplaneSimpleMoveController simpleMoveController;
  AirplaneRotationController rotationController;
  bool listenTargetView = true;

  void Activate(AirplaneMode mode);
  void Activate(AirplaneMode mode, float delay);
  using BonusView::Activate;
  AirplaneMode Mode() const { return mode_; }
  bool FollowToCell() const {
    return mode_ == AirplaneMode::WithBomb || mode_ == AirplaneMode::WithHorizontalLine ||
           mode_ == AirplaneMode::WithVerticalLine;
  }
  float FlyProgress() const;
  bool Flying() const;
  void SetAirplaneTakeoffDirection(engine::Vector3 d) { extendedMoveController.SetTakeOffDirection(d); }
  void DisableListenToTargetView() { listenTargetView = false; }
  bool CanFire() const override { return true; }

  // Called by the move controllers.
  void FlyDone(CellData* targetCell, ItemView* targetView);
  void UpdateColorBombDelayForHoneyBarrel(CellData* cell, float delay);
  // The drawing order follows the flight height.
  void SetHeight(float z);
  float Height() const;

  void ExplosionWave(float force, float rotateAngle, engine::Vector3 direction, float delay) override;
  void Update() override;
  void OnDestroy() override;

  // The target changed under the airplane (its piece teleported or died, carpet on its cell).
  void OnTeleported(ItemView* newView);
  void OnItemViewDie(ItemView* view);
  void ChangeTarget();

 protected:
  void ActivateBonus() override;

 private:
  FlyBonusActivator* Airplanes() const;
  void CalculateEndPosition();
  void ShockWave();
  // Follows the target and flies to it (at take-off, or turning toward it in flight); false
  // when it has neither a piece view nor a cell view.
  bool AimAt(AirplaneTarget target, bool takeOff);
  void FollowView(ItemView& view);
  void FollowCell(CellView& cell);
  void ResumeControllersAfterLanding();

  AirplaneMode mode_ = AirplaneMode::Default;
  bool landed_ = false;
  engine::Ref<CellView> ownCellView_;
  ItemData* targetItem_ = nullptr;  // the record held in the target list
  int followGeneration_ = 0;        // notifications of an older target are ignored
  float heightNoShadow_ = 0;
};
