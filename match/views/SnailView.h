// The snail's view: the body on the cell under its head, the droplet on the last path cell and
// the track of tiles under the path. The board's snail rules tell it when a step, the closing,
// the opening or the end is due; the view shows them and counts the record's start delay down.
#pragma once

#include <map>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Math.h"
#include "match/views/ItemView.h"
#include "match/views/SnailTrack.h"

class CellData;
class SnailData;

class SnailView : public ItemView {
 public:
  SnailData* snailData = nullptr;
  // The path as the view saw it at Init; the record's list is never cut by the view.
  std::vector<CellData*> pathCells;
  std::vector<engine::Ref<engine::GameObject>> parts;  // one track tile per path cell
  std::vector<snailtrack::Tile> tiles;                 // the tiles shown
  engine::Ref<engine::GameObject> snail;               // the body, moved and turned
  engine::Ref<engine::GameObject> droplet;
  engine::Vector3 startPos{};  // local position of the body when the current step began
  bool left = false, right = false, top = false, bottom = false;  // direction of the next step
  bool moving = false;                                            // a step or the drinking is shown
  bool nextCellBlocked = false;                                   // closed
  bool drinking = false;
  std::map<const CellData*, engine::Tween> scaleTweens;

  void Init(ItemData* itemData) override;
  void Update() override;
  // Only 0 acts (everything hidden); the field's appearance fades the snail in per path cell.
  void SetAlpha(float v) override;
  // Path cell `cellIndex` as the appearance wave reaches it: its track tile, the body when it
  // stands there, the droplet on the last cell.
  void SetAlphaForPart(int cellIndex, float alpha);
  void Select() override;

  void SetRecieveDamageAnimation();
  // One step after `delay`, or the drinking when the next cell is the droplet's.
  void UpdateViewWithDelay(float delay);
  void SetCloseAnimation();
  void SetOpenAnimation();
  // Closes when the next cell stays blocked, opens when it is free again.
  void CheckOpenCloseState();
  // The end after the drinking: body and droplet go, then the track tile by tile (0.05 s each).
  void DestroySnail(float delay);
  // Turns toward the next step; at once with `force`, else eased over 0.3 s.
  void RotateSnail(bool force);
  // The track tiles from `pointer` (-1: the record's pointer).
  void UpdateTileViews(int pointer);
  // Local position of path cell `i` in cell units from the first path cell (y upward).
  engine::Vector3 PathLocal(int i) const;
  float BodyAngle() const { return angle_; }

 private:
  void SetCreepAnimation();
  void SetIdleAnimation();
  void ScaleItemView(float targetScale, float duration, bool next, bool previous);
  void ShowBody(bool closed);
  float angle_ = 0;
  engine::Tween rotateTween_;
};
