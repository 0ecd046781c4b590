/*
 * Builds the snail's scene objects from its record and shows its steps, its closing and its end
 * with tweens. Init creates the track parts, the droplet and the body; UpdateViewWithDelay moves
 * the body one cell, scales the pieces it leaves and reaches, and turns it on arrival;
 * DestroySnail takes the track away from its last cell backwards. The record's pointer is read
 * here but not advanced. moving and nextCellBlocked decide which poses and reactions may show.
 * Delayed callbacks hold a Ref and test it, since the view or the body may be gone when they run.
 */
#include "match/views/SnailView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "field/CellData.h"
#include "field/SnailData.h"
#include "match/live/CellView.h"
#include "match/views/ViewSprites.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(SnailView, "SnailView");

namespace {
constexpr int kTrackOrder = 8;  // under the pieces, over the cells
constexpr int kBodyOrder = 27;

// Null also for a placeholder and for the snail itself, so callers that scale the result never
// scale the snail's own view.
ItemView* PieceOn(const CellData* cell) {
  return cell && cell->itemData && !cell->itemData->placeholder && !cell->itemData->IsSnail()
             ? cell->itemData->itemView.Get()
             : nullptr;
}

// The quarter piece of a tile for its code: quarter q (TL, TR, BL, BR) looks at one side, one
// of top/bottom and the corner between them.
std::string QuarterSprite(const std::string& code, int q) {
  // For q = 1, the top right quarter, the indices are 3, 1 and 2: code 01010000 gives the inner
  // corner piece, 01110000 the fill.
  static const int kSide[4] = {7, 3, 7, 3}, kVert[4] = {1, 1, 5, 5}, kDiag[4] = {0, 2, 6, 4};
  bool s = code[kSide[q]] == '1', v = code[kVert[q]] == '1', d = code[kDiag[q]] == '1';
  if (!s && !v) return "SnailTrackOuter";
  if (!s) return "SnailTrackSide";
  if (!v) return "SnailTrackTop";
  return d ? "SnailTrackFill" : "SnailTrackInner";
}
}  // namespace

// The y difference is reversed because field rows grow downward: from a first cell (2, 5), the
// cell (3, 4) lies at (1, 1, 0). A bad index or a null cell gives the origin, the same as cell 0.
engine::Vector3 SnailView::PathLocal(int i) const {
  if (i < 0 || i >= static_cast<int>(pathCells.size()) || !pathCells[i] || !pathCells[0]) return {};
  return {static_cast<float>(pathCells[i]->x - pathCells[0]->x), static_cast<float>(pathCells[0]->y - pathCells[i]->y),
          0};
}

void SnailView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  snailData = dynamic_cast<SnailData*>(itemData);
  if (!snailData) return;
  snailData->snailView = this;
  pathCells = snailData->cells;
  startPos = {};
  // The template's own sprite is the body.
  for (const auto& ref : spriteRenderers())
    if (engine::SpriteRenderer* r = ref.Get()) r->SetEnabled(false);
  engine::GameObject* track = engine::GameObject::Create("Track", transform());
  for (size_t i = 0; i < pathCells.size(); ++i) {
    engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i), track->transform());
    part->transform()->localPosition = PathLocal(static_cast<int>(i));
    // UpdateTileViews finds this container as child 0 of the part and scales and shifts it alone,
    // so the part keeps its place on the cell.
    engine::GameObject* tilesContainer = engine::GameObject::Create("Tiles", part->transform());
    static const float kQx[4] = {-0.25f, 0.25f, -0.25f, 0.25f}, kQy[4] = {0.25f, 0.25f, -0.25f, -0.25f};
    for (int q = 0; q < 4; ++q) {
      engine::GameObject* quarter = engine::GameObject::Create("Q" + std::to_string(q), tilesContainer->transform());
      quarter->transform()->localPosition = {kQx[q], kQy[q], 0};
      auto* r = AddViewSprite(quarter, "SnailTrackFill", "Cells", kTrackOrder);
      // One set of sprites serves all four quarters: the right ones are mirrored in x, the bottom
      // ones in y.
      r->flipX = q == 1 || q == 3;
      r->flipY = q >= 2;
    }
    parts.emplace_back(part);
  }
  engine::GameObject* drop = engine::GameObject::Create("Droplet", transform());
  drop->transform()->localPosition = PathLocal(static_cast<int>(pathCells.size()) - 1);
  AddViewSprite(drop, "SnailDroplet", "Chips", kBodyOrder);
  droplet = drop;
  engine::GameObject* body = engine::GameObject::Create("Body", transform());
  body->transform()->localPosition = PathLocal(snailData->pointer);
  startPos = body->transform()->localPosition;
  AddViewSprite(body, "SnailBody", "Chips", kBodyOrder + 1);
  snail = body;
  spriteRenderersChanged();
  UpdateTileViews(-1);
  engine::Ref<SnailView> self(this);
  // A tween of no length serves as a 0.2 s timer. The pointer is read when it fires, and the piece
  // then under the body is shrunk to nothing; ScaleItemView brings it back when the snail moves
  // on.
  TweenUtil::CreateTween(gameObject(), 0, 0.2f, nullptr, [self] {
    SnailView* me = self.Get();
    if (!me || !me->snailData) return;
    if (ItemView* under = PieceOn(me->pathCells.empty() ? nullptr : me->pathCells[me->snailData->pointer]))
      under->transform()->localScale = {0, 0, 0};
  });
  // Besides the angle this sets the direction flag that later turns are measured from.
  RotateSnail(true);
}

namespace {
// Replaces the whole colour, so a tint on any sprite below `go` becomes white.
void SetTreeAlpha(engine::GameObject* go, float alpha) {
  if (!go) return;
  for (engine::SpriteRenderer* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true))
    r->color = {1, 1, 1, alpha};
}
}  // namespace

// The value is stored in every case, but the sprites ignore a value other than 0 until the field's
// appearance is complete; until then SetAlphaForPart does the fading.
void SnailView::SetAlpha(float v) {
  alpha = v;
  // With no appearance wave to come (or after it) the snail shows whole.
  if (v == 0 || FieldAppearanceComplete()) ItemView::SetAlpha(v);
}

void SnailView::SetAlphaForPart(int cellIndex, float a) {
  if (cellIndex < 0 || cellIndex >= static_cast<int>(parts.size())) return;
  float clamped = std::clamp(a, 0.0f, 1.0f);
  if (snailData && cellIndex == snailData->pointer) SetTreeAlpha(snail.Get(), clamped);
  if (cellIndex == static_cast<int>(parts.size()) - 1) SetTreeAlpha(droplet.Get(), clamped);
  SetTreeAlpha(parts[static_cast<size_t>(cellIndex)].Get(), a);
}

// tiles[i] is laid on parts[i], which fits only a track starting at cell 0; Init passes -1 and
// DestroySnail 0, and both mean that.
void SnailView::UpdateTileViews(int pointer) {
  if (!snailData) return;
  if (pointer < 0) pointer = 0;  // the track always shows the whole path still standing
  std::vector<snailtrack::Cell> path;
  for (CellData* c : pathCells) path.push_back({c ? c->x : 0, c ? c->y : 0});
  // DestroySnail shortens `parts` but not pathCells; the cut gives the last tile still standing
  // the code of a path end.
  path.resize(std::min(path.size(), parts.size()));
  tiles = snailtrack::Tiles(path, pointer);
  for (size_t i = 0; i < parts.size() && i < tiles.size(); ++i) {
    engine::GameObject* part = parts[i].Get();
    if (!part) continue;
    engine::Transform* container = part->transform()->childCount() > 0 ? part->transform()->GetChild(0) : nullptr;
    if (!container) continue;
    const snailtrack::Tile& t = tiles[i];
    container->localScale = {t.scaleX, t.scaleY, 1};
    container->localPosition = {t.offsetX, t.offsetY, 0};
    for (int q = 0; q < 4 && q < container->childCount(); ++q)
      if (auto* r = container->GetChild(q)->gameObject()->GetComponent<engine::SpriteRenderer>()) {
        // The piece from the code comes first, because a join then replaces it with the fill,
        // whichever JoinSprite the tile names.
        r->sprite = QuarterSprite(t.code, q);
        for (auto [quarter, sprite] : t.joins)
          if (static_cast<int>(quarter) == q) r->sprite = "SnailTrackFill";
        bool emptied = false;
        for (snailtrack::Quarter e : t.emptied) emptied = emptied || static_cast<int>(e) == q;
        // Set both ways, so a quarter emptied for a U-turn shows again once the track has become
        // too short for that turn.
        r->SetEnabled(!emptied);
      }
  }
}

// The direction flags hold the previous heading, and the turn is a quarter relative to it. From
// right (0) to down, `change` is -90 and the body ends at -90, not at 270, which would send the
// tween the long way round. Only `force` uses the absolute target, so angle_ may lie outside 0 to
// 360.
void SnailView::RotateSnail(bool force) {
  if (!snailData) return;
  int p = snailData->pointer;
  // On the last cell there is no next step, and the body keeps its heading.
  if (p + 1 >= static_cast<int>(pathCells.size())) return;
  const CellData* a = pathCells[p];
  const CellData* b = pathCells[p + 1];
  if (!a || !b) return;
  float target = angle_, change = 0;
  bool was = false;
  if (b->y < a->y) {
    was = top;
    change = left ? -90.0f : 90.0f;
    target = 90;
    top = true, bottom = left = right = false;
  } else if (b->y > a->y) {
    was = bottom;
    change = left ? 90.0f : -90.0f;
    target = 270;
    bottom = true, top = left = right = false;
  } else if (b->x < a->x) {
    was = left;
    change = top ? 90.0f : -90.0f;
    target = 180;
    left = true, top = bottom = right = false;
  } else {
    was = right;
    change = top ? -90.0f : 90.0f;
    target = 0;
    right = true, top = bottom = left = false;
  }
  engine::GameObject* body = snail.Get();
  if (force) {
    angle_ = target;
    if (body) body->transform()->localRotation = engine::Quaternion::AngleZ(angle_);
    return;
  }
  // A straight step needs no turn; without this return the quarter would be added again.
  if (was) return;
  float from = angle_, to = angle_ + change;
  // Stored before the tween runs, so a turn that interrupts another starts from the other's final
  // angle and no error builds up.
  angle_ = to;
  if (!body) return;
  engine::Ref<engine::GameObject> bodyRef(body);
  rotateTween_.Kill();
  rotateTween_ = TweenUtil::CreateTween(
      gameObject(), 0.3f, 0,
      [bodyRef, from, to](float f) {
        if (engine::GameObject* b = bodyRef.Get())
          b->transform()->localRotation = engine::Quaternion::AngleZ(from + (to - from) * f);
      },
      nullptr, nullptr, engine::Ease::Linear);
}

void SnailView::ScaleItemView(float targetScale, float duration, bool next, bool previous) {
  if (!snailData) return;
  int p = snailData->pointer;
  // `previous` wins over `next`; with neither, the cell at the pointer is meant. The last path
  // cell, the droplet's, is refused below.
  int i = previous ? p - 1 : next ? p + 1 : p;
  if (i < 0 || i >= static_cast<int>(pathCells.size()) || i == static_cast<int>(pathCells.size()) - 1) return;
  const CellData* cell = pathCells[i];
  ItemView* piece = PieceOn(cell);
  if (!piece) return;
  engine::Tween t = TweenUtil::ScaleTween(piece->transform(), targetScale, duration);
  // The shrinking of the piece ahead is remembered by its cell. It lasts 0.8 s while a step takes
  // 0.4 s, so it may still be running when the same piece has to grow back.
  if (next) {
    scaleTweens[cell] = t;
    return;
  }
  for (auto it = scaleTweens.begin(); it != scaleTweens.end();) {
    // Stops that earlier shrinking, which would otherwise work against the new tween on the same
    // piece. Cells are matched by coordinates.
    if (it->first && it->first->x == cell->x && it->first->y == cell->y) {
      it->second.Kill();
      it = scaleTweens.erase(it);
    } else {
      ++it;
    }
  }
}

void SnailView::ShowBody(bool closed) {
  if (engine::GameObject* body = snail.Get())
    if (auto* r = body->GetComponent<engine::SpriteRenderer>()) r->sprite = closed ? "SnailShell" : "SnailBody";
}

// Also lifts the block, so a step that starts while the snail is closed opens it.
void SnailView::SetCreepAnimation() {
  nextCellBlocked = false;
  ShowBody(false);
}

void SnailView::SetIdleAnimation() {
  if (moving || nextCellBlocked) return;
  ShowBody(false);
}

// Being closed does not suppress the hit, unlike in Select; only a step or the drinking does.
void SnailView::SetRecieveDamageAnimation() {
  if (moving) return;
  Hit();
}

void SnailView::Select() {
  if (moving || nextCellBlocked) return;
  ItemView::Select();
}

void SnailView::UpdateViewWithDelay(float delay) {
  engine::Ref<SnailView> self(this);
  // The pointer is read after the delay, so a change made to it in the meantime counts.
  TweenUtil::CreateTween(gameObject(), 0, delay, nullptr, [self] {
    SnailView* me = self.Get();
    if (!me || !me->snailData) return;
    int p = me->snailData->pointer;
    int n = static_cast<int>(me->pathCells.size());
    // With 5 cells, pointers 0 to 2 lead to a step; at 3 the next cell is the droplet's and the
    // drinking starts.
    if (p < n - 2) {
      engine::GameObject* body = me->snail.Get();
      if (!body) return;
      // The step begins at startPos, the end of the previous one, not at the cell of the pointer.
      engine::Vector3 from = me->startPos, to = me->PathLocal(p + 1);
      engine::Ref<engine::GameObject> bodyRef(body);
      TweenUtil::CreateTween(
          me->gameObject(), 0.4f, 0,
          [bodyRef, from, to](float f) {
            if (engine::GameObject* b = bodyRef.Get()) b->transform()->localPosition = from + (to - from) * f;
          },
          [self, to] {
            SnailView* v = self.Get();
            if (!v) return;
            // Has to come before SetIdleAnimation, which returns at once while moving is set.
            v->moving = false;
            v->SetIdleAnimation();
            v->startPos = to;
            v->RotateSnail(false);
          },
          [self] {
            SnailView* v = self.Get();
            if (!v) return;
            v->moving = true;
            v->SetCreepAnimation();
            // The piece being left grows back while the one ahead shrinks away under the arriving
            // body.
            v->ScaleItemView(1, 0.3f, false, false);
            v->ScaleItemView(0, 0.8f, true, false);
          },
          engine::Ease::Linear);
    } else {
      // moving stays set from here on, so selection, hits and the idle pose remain suppressed
      // during the drinking.
      me->moving = true;
      me->drinking = true;
      if (engine::GameObject* drop = me->droplet.Get()) TweenUtil::ScaleTween(drop->transform(), 0.3f, 1.5f);
    }
  });
}

void SnailView::SetCloseAnimation() {
  nextCellBlocked = true;
  if (snailData) snailData->hitCounter = 0;
  ShowBody(true);
}

void SnailView::SetOpenAnimation() {
  nextCellBlocked = false;
  ShowBody(false);
}

// Opens or closes only on a change of state. A next cell whose item is already killed, still
// falling or held by the snail itself decides nothing yet, and the present state stays.
void SnailView::CheckOpenCloseState() {
  if (!snailData || snailData->killed) return;
  int p = snailData->pointer;
  if (p + 1 >= static_cast<int>(pathCells.size())) return;
  CellData* n = pathCells[p + 1];
  if (!n) return;
  if (SnailUtils::IsCellAvailableForSnail(n) || n->IsSnailTarget()) {
    if (nextCellBlocked) SetOpenAnimation();
    return;
  }
  if (ItemData* item = n->itemData; item && !item->placeholder) {
    ItemView* v = item->itemView.Get();
    GravityComponent* g = v ? v->gravityComponent.Get() : nullptr;
    bool falling = g && v && !v->IsCalm();
    if (n->IsCellBlockedBySnail() || item->killed || falling) return;
  }
  // Tested first because SetCloseAnimation sets hitCounter to 0; repeating it would wipe the hits
  // counted while closed.
  if (!nextCellBlocked) SetCloseAnimation();
}

void SnailView::DestroySnail(float delay) {
  ScaleItemView(1, 0.3f, false, true);
  engine::Ref<SnailView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, delay, nullptr, [self] {
    SnailView* me = self.Get();
    if (!me) return;
    if (engine::GameObject* b = me->snail.Get()) b->SetActive(false);
    if (engine::GameObject* d = me->droplet.Get()) d->SetActive(false);
    // The number of steps is fixed now, one per part. With 6 parts the removals come at 0 to 0.25
    // s after the delay and Die at 0.3 s.
    engine::Sequence s = engine::Tweens::CreateSequence();
    const size_t n = me->parts.size();
    for (size_t k = 0; k < n; ++k) {
      s.AppendCallback([self] {
        SnailView* v = self.Get();
        if (!v || v->parts.empty()) return;
        if (engine::GameObject* last = v->parts.back().Get()) engine::Destroy(last);
        v->parts.pop_back();
        // Run after the pop, so the shorter track gets its new end piece at once.
        v->UpdateTileViews(0);
      });
      s.AppendInterval(0.05f);
    }
    s.AppendCallback([self] {
      if (SnailView* v = self.Get()) v->ItemView::Die(0);
    });
    s.SetLink(me->gameObject());
  });
}

void SnailView::Update() {
  if (!BaseUpdate()) return;
  if (snailData && snailData->damageTimer > 0)
    snailData->damageTimer = std::max(0.0f, snailData->damageTimer - engine::Time::DeltaTime());
}
