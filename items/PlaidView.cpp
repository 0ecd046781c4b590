/*
 * Builds a plaid's view from separate sprite parts and keeps the count it still wants. The grid
 * and chain methods just store their values in public fields.
 */
#include "items/PlaidView.h"

#include <string>

#include "board/CellData.h"
#include "board/CellView.h"
#include "board/GameConfiguration.h"
#include "board/SpecialItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(PlaidView, "PlaidView");

void PlaidView::Init(PlaidData* plaidData) {
  plaid = plaidData;
  data = plaidData;
  // Null data clears both pointers but leaves the old count.
  if (plaidData) count = plaidData->count;
}

void PlaidView::CreatePlaidPart(int i, int j, int width, int height, CellData* cell) {
  (void)width;
  engine::GameObject* part = engine::GameObject::Create("Part" + std::to_string(i) + "_" + std::to_string(j), transform());
  if (cell)
    if (CellView* cv = cell->cellView.Get()) part->transform()->SetPosition(cv->transform()->position());
  auto* r = part->AddComponent<engine::SpriteRenderer>();
  // Row 0 is tested first, so a plaid of height 1 is all "top"; height 3 gives top, center,
  // bottom.
  const char* code = j == 0 ? "top" : (j == height - 1 ? "bottom" : "center");
  auto config = GameConfiguration::Get();
  const std::vector<std::string>* sprites = config->GetPlaidSpritesForCode(code);
  // The first configured sprite is used, or "Plaid" when the list is missing or empty.
  r->sprite = sprites && !sprites->empty() ? sprites->front() : std::string("Plaid");
  r->sortingLayerName = "Chips";
  r->sortingOrder = 30;
  ++partCount;
  spriteRenderersChanged();
}

void PlaidView::UpdateGridLayoutGroup(int width, float pivot) {
  gridWidth = width;
  gridPivot = pivot;
}

void PlaidView::CreateChainAndCenterGoal(float x, float height) {
  chainX = x;
  chainHeight = height;
}

void PlaidView::UpdateCount(float delay, int delta) {
  if (delay <= 0) {
    count += delta;
    return;
  }
  // The view may be destroyed during the delay; the change is then dropped.
  engine::Ref<PlaidView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, delay, nullptr, [self, delta] {
    if (PlaidView* me = self.Get()) me->count += delta;
  });
}
