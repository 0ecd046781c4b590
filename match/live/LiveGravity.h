// The falling of one item view on the live board: rest, wait, fall cell by cell (straight
// down, diagonally past obstacles, through portals), land, and ask for a match search once
// rested. The data move to the next cell as soon as the piece starts toward it; the view
// follows over the next frames.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "field/GravityComponent.h"

class CellData;
class GameField;
class ItemView;
class LiveBoard;

class LiveGravity : public GravityComponent {
 public:
  enum class ItemState { Idle = 0, FallWaiting = 1, Calm = 2, Fall = 3 };

  ItemState currentItemState = ItemState::FallWaiting;
  LiveBoard* board = nullptr;  // not owned; outlives the field
  float movingSpeed = 0;
  float fallWaitingTime = 0;
  float additionalWaitingTime = 0;
  float fallWaitingTimer = 0;
  float calmWaitingTimer = 0;
  float calmWaitingTime = 0.1f;
  float idleTimer = 0;
  float matchFindResetTimer = 0;
  float fallingDistance = 0;
  bool afterReshuffle = false;
  bool diagonalFall = false;
  bool itemIsWaiting = false;
  bool matchFinded = false;
  bool sinking = false;  // the old view of a piece that went through a portal
  // Carried by the ground block below: its own steps pause and the carrier moves it.
  bool isDependent = false;
  // The ground blocks stacked on this one in its column, lowest first, carried as one.
  std::vector<engine::Ref<ItemView>> dependentViews;

  LiveGravity();

  bool LongIdle() const override;
  bool IsCalm() const override { return currentItemState == ItemState::Calm; }
  bool IsFall() const override { return currentItemState == ItemState::Fall || isDependent; }
  void Fall() override { StartFall(); }
  void ItemIsWaiting() override {
    itemIsWaiting = true;
    matchFindResetTimer = 0;
  }
  void AddWaitingTime() override;
  void ResetMatchFinding() override {
    itemIsWaiting = false;
    matchFinded = false;
  }

  void StartFall();
  void StartFallWithDelay(float delay);
  bool NextCellAvailable();
  void SetFallingDistance(float d) { fallingDistance = d; }
  void ResetDiagonalFall();
  // A ground block that starts to fall takes the unbroken stack of ground above it.
  void UpdateDependentGravities();
  // Lets the carried blocks go: each starts falling on its own.
  void ClearDependents();
  // The carried blocks take the cells above the carrier's, and their views follow its view.
  void UpdateDependentsPositions();

  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  ItemView* View();
  GameField* Field();
  void IdleStep(float dt);
  void FallStep(float dt);
  void CalmStep(float dt);
  void Land(CellData* cell);
  void PassPortal(GameField& field, CellData* entrance, CellData* next, engine::Vector3 candidate);
  // One frame's step from `pos` toward the cell at `cellPos`.
  engine::Vector3 CalculateNewPosition(engine::Vector3 pos, engine::Vector3 cellPos, float dt, bool& noDirection) const;
  ItemView* itemView_ = nullptr;
  // What the rest test saw last, good while the hierarchy stays as it was (its serial): this
  // view's transform, its cell then, and whether the view was under that cell's view.
  uint64_t seenSerial_ = 0;
  engine::Transform* seenTransform_ = nullptr;
  const CellData* seenCell_ = nullptr;
  bool seenUnderCell_ = false;
  engine::Ref<ItemView> sinkingIce_;  // the old ice view that sinks into a portal with this one
};
