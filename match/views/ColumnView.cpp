/*
 * Shows a column as a head above a list of pieces and sinks it as lives are lost. Init hides the
 * template's sprite and SetView builds the pieces, top first. UpdateView is called per lost life:
 * it starts a sink or, while destroyInProcess is set, adds to destroyCounter. The completion
 * callback of HeadDownMove removes the top piece, ends the view when none remain and takes up a
 * queued sink.
 */
#include "match/views/ColumnView.h"

#include <string>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "field/FieldData.h"
#include "field/ItemData.h"
#include "match/live/GameField.h"
#include "match/views/ViewSprites.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ColumnView, "ColumnView");

namespace {
constexpr int kMaxPieces = 64;  // without a field (the level editor)
}  // namespace

void ColumnView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  // The template's sprite stands in for the lives display only; the pieces show the column.
  for (const auto& ref : spriteRenderers())
    if (engine::SpriteRenderer* r = ref.Get()) r->SetEnabled(false);
  // Comes after the renderers are switched off, so that the new head and pieces are not disabled
  // along with the template's sprite.
  SetView();
}

void ColumnView::SetView() {
  // A rebuild replaces the pieces but keeps an existing head, wherever it has sunk to.
  for (auto& part : parts)
    if (engine::GameObject* go = part.Get()) engine::Destroy(go);
  parts.clear();
  if (!head.Get()) {
    engine::GameObject* h = engine::GameObject::Create("Head", transform());
    AddViewSprite(h, "ColumnHead", "Chips", 14);
    head = h;
  }
  // One piece per life, no more than the cells the column covers below its head.
  int lives = data ? std::clamp(data->lives, 0, kMaxPieces) : 0;
  GameField* field = gameField();
  // The head takes one of the covered cells: 5 lives on 4 covered cells give 3 pieces. A result of
  // 0 or less builds none.
  if (field && field->fieldData && data && data->cellData)
    lives = std::min(lives, CoveredCells(*field->fieldData, data->cellData) - 1);
  for (int i = 0; i < lives; ++i) {
    engine::GameObject* piece = engine::GameObject::Create("Piece" + std::to_string(i), transform());
    piece->transform()->localPosition = {0, -1.0f - static_cast<float>(i), 0};
    // The last piece is the foot and the others cycle through three sprites: 3 pieces are
    // ColumnPiece0, ColumnPiece1 and ColumnFoot. Their order of 12 keeps them behind the head at
    // 14 as it sinks over them.
    AddViewSprite(piece, i == lives - 1 ? "ColumnFoot" : "ColumnPiece" + std::to_string(i % 3), "Chips", 12);
    parts.emplace_back(piece);
  }
  spriteRenderersChanged();
}

engine::Transform* ColumnView::TargetForDamage() {
  engine::GameObject* h = head.Get();
  return h ? h->transform() : transform();
}

void ColumnView::UpdateView() {
  if (destroyInProcess) {
    ++destroyCounter;
    return;
  }
  // With no piece left there is nothing to sink, so further calls change nothing.
  if (parts.empty()) return;
  destroyInProcess = true;
  Hit();
  HeadDownMove();
}

void ColumnView::HeadDownMove() {
  engine::GameObject* h = head.Get();
  if (!h) return;
  ++sinks;
  // The tween sets the position from this fixed start, so the head ends exactly one cell lower
  // whatever the frame steps.
  engine::Vector3 start = h->transform()->localPosition;
  engine::Ref<engine::GameObject> headRef(h);
  engine::Ref<ColumnView> self(this);
  TweenUtil::CreateTween(
      gameObject(), 0.4f, 0,
      [headRef, start](float f) {
        if (engine::GameObject* hd = headRef.Get()) hd->transform()->localPosition = start + engine::Vector3{0, -f, 0};
      },
      [self] {
        ColumnView* me = self.Get();
        if (!me) return;
        me->destroyInProcess = false;
        if (!me->parts.empty()) {
          if (engine::GameObject* top = me->parts.front().Get()) engine::Destroy(top);
          // The front entry is the piece directly under the head. Removing it shifts the rest up,
          // which keeps the indices in SetAlphaForPart counted from the current top.
          me->parts.erase(me->parts.begin());
          me->spriteRenderersChanged();
        }
        if (me->parts.empty()) {
          if (engine::GameObject* hd = me->head.Get()) hd->SetActive(false);
          // The last piece is gone: the head is hidden at once and the base death gets 2 as its
          // argument.
          me->ItemView::Die(2.0f);
        }
        if (me->destroyCounter > 0) {
          --me->destroyCounter;
          me->HeadDownMove();
        }
      },
      nullptr, engine::Ease::Linear);
}

void ColumnView::SetAlphaForPart(int partIndex, float alpha) {
  // Counted from the column's current top cell, which moves down with each sink: piece
  // partIndex - 1 of the pieces still standing.
  if (partIndex == 0) {
    if (engine::GameObject* h = head.Get())
      if (auto* r = h->GetComponent<engine::SpriteRenderer>()) r->color.a = alpha;
    return;
  }
  int i = partIndex - 1;
  // With 3 pieces, parts 1 to 3 map to entries 0 to 2; part 4 or a negative number is ignored.
  if (i < 0 || i >= static_cast<int>(parts.size())) return;
  // A piece's whole colour is reset to white with the new alpha, whereas the head above keeps its
  // tint.
  if (engine::GameObject* piece = parts[i].Get())
    if (auto* r = piece->GetComponent<engine::SpriteRenderer>()) r->color = {1, 1, 1, alpha};
}

void ColumnView::Select(int rowOffset) {
  lastSelectedRow = rowOffset;
  ItemView::Select();
}
