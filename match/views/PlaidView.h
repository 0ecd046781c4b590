// The view of a plaid: a cloth over a block of cells, one part per cell, with its goal badge
// hanging on a chain from the centre column and the count of chips it still wants. Chips that
// reach the badge push it; the chain swings it back (a damped pendulum, visual only).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "match/views/ItemView.h"

class CellData;
class PlaidData;

class PlaidView : public ItemView {
 public:
  PlaidData* plaid = nullptr;
  int partCount = 0;
  int gridWidth = 0;
  float gridPivot = 0;
  float chainX = 0, chainHeight = 0;
  int count = 0;
  int linkCount = 0;
  std::vector<engine::Ref<engine::GameObject>> partObjects;
  std::vector<const CellData*> partCells;              // the cell of each part
  std::vector<engine::Ref<engine::GameObject>> links;  // the chain, top first
  engine::Ref<engine::GameObject> chainAndGoal;        // turns about the hanging point
  engine::Ref<engine::GameObject> badge;
  engine::Ref<engine::GameObject> countLabel;  // holds one sprite per digit of the count
  std::vector<engine::Ref<engine::GameObject>> digits;
  // The push being gathered, and the swing.
  float directionBalance = 0, totalForce = 0;
  bool forceApplied = false;
  int pushes = 0;         // pushes given to the badge
  float lastImpulse = 0;  // signed: positive to the right
  float swingAngle = 0, swingSpeed = 0;
  bool dying = false;

  void Init(PlaidData* plaidData);
  // Part (i, j) of a width x height plaid over `cell`: top, centre or bottom piece of the
  // configuration's plaid sprites.
  void CreatePlaidPart(int i, int j, int width, int height, CellData* cell);
  void UpdateGridLayoutGroup(int width, float pivot);
  // The chain of ceil(height / spacing) links from the hanging point at local x, and the badge.
  void CreateChainAndCenterGoal(float x, float height);
  // Moves the counter by `delta` after `delay` seconds.
  void UpdateCount(float delay, int delta);
  // A chip copy is on its way: -1 when it starts right of the badge, +1 otherwise.
  void UpdateForceDirectionBalance(float balance, float delay);
  // A chip reaches the badge after `delay`; pushes that arrive together are gathered.
  void ApplyForce(float delay);
  void ResetForce();
  // Starts the death (badge flung up, cover shrinking); the seconds until it has finished.
  float PlaidDieAnimation();
  engine::Vector3 GetGoalPosition() const;
  // The part over `cell` as the appearance wave reaches it; the centre column also fades its
  // two chain links for that row, and the centre cell the badge and its count.
  void SetAlphaForPart(const CellData* cell, float alpha);
  void Update() override;

 private:
  void Push();
  void ShowCount();
};
