#include "match/views/ShutterView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "field/FieldData.h"
#include "match/live/GameField.h"
#include "field/ItemData.h"
#include "field/SpecialItemData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "match/views/LivesComponent.h"
#include "match/views/ViewSprites.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(ShutterView, "ShutterView");

void ShutterView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  if (auto* shutter = dynamic_cast<ShutterData*>(itemData)) shutter->shutterView = this;
  // The template's sprite is the lives display's; the tiles show the blind.
  for (const auto& ref : spriteRenderers())
    if (engine::SpriteRenderer* r = ref.Get()) r->SetEnabled(false);
  // One tile per life, no more than the cells it covers.
  startingLives = itemData ? std::clamp(itemData->lives, 0, 64) : 0;
  GameField* field = gameField();
  if (field && field->fieldData && itemData && itemData->cellData)
    startingLives = std::min(startingLives, CoveredCells(*field->fieldData, itemData->cellData));
  GenerateParts(startingLives);
}

void ShutterView::GenerateParts(int lives) {
  for (auto& part : shutterParts)
    if (engine::GameObject* go = part.Get()) engine::Destroy(go);
  shutterParts.clear();
  if (engine::GameObject* b = bottom.Get()) engine::Destroy(b);
  for (int i = 0; i < lives; ++i) {
    engine::GameObject* tile = engine::GameObject::Create("Tile" + std::to_string(i), transform());
    tile->transform()->localPosition = {0, -static_cast<float>(i), 0};
    AddViewSprite(tile, "ShutterTexture" + std::to_string(TextureIndex(i)), "Chips", shutterOrder + 2);
    shutterParts.emplace_back(tile);
  }
  engine::GameObject* bar = engine::GameObject::Create("Bottom", transform());
  bar->transform()->localPosition = {0, -static_cast<float>(lives) + 0.45f, 0};
  AddViewSprite(bar, "ShutterBottom", "Chips", shutterOrder + 4);
  bottom = bar;
  shownLives = lives;
  spriteRenderersChanged();
}

int ShutterView::TextureIndex() const { return TextureIndex(0); }

int ShutterView::TextureIndex(int row) const {
  engine::Vector3 p = transform()->position();
  int c = std::abs(static_cast<int>(std::lround(p.x - textureOrigin.x)));
  int r = std::abs(static_cast<int>(std::lround(textureOrigin.y - p.y))) + row;
  return (r % 4) * 4 + (c % 4);
}

void ShutterView::UpdateTextureSprite(engine::Vector3 origin) {
  textureOrigin = origin;
  for (size_t i = 0; i < shutterParts.size(); ++i)
    if (engine::GameObject* tile = shutterParts[i].Get())
      if (auto* r = tile->GetComponent<engine::SpriteRenderer>())
        r->sprite = "ShutterTexture" + std::to_string(TextureIndex(static_cast<int>(i)));
}

void ShutterView::SetShutterOrder(int order) {
  shutterOrder = order;
  SetSpritesOrder(order);
  for (auto& part : shutterParts)
    if (engine::GameObject* tile = part.Get())
      if (auto* r = tile->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = order + 2;
  if (engine::GameObject* bar = bottom.Get())
    if (auto* r = bar->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = order + 4;
}

void ShutterView::RollTo(int lives) {
  lives = std::clamp(lives, 0, static_cast<int>(shutterParts.size()));
  if (lives == shownLives) return;
  shownLives = lives;
  moveTween.Kill();
  engine::GameObject* bar = bottom.Get();
  if (!bar) return;
  float from = bar->transform()->localPosition.y;
  float to = -static_cast<float>(lives) + 0.45f;
  engine::Ref<engine::GameObject> barRef(bar);
  std::vector<engine::Ref<engine::GameObject>> parts = shutterParts;
  moveTween = TweenUtil::CreateTween(gameObject(), 0.45f, 0, [barRef, parts, from, to, lives](float f) {
    if (engine::GameObject* b = barRef.Get()) b->transform()->localPosition.y = from + (to - from) * f;
    // Rolled-up tiles disappear as the bar passes them.
    float barY = from + (to - from) * f;
    for (size_t i = 0; i < parts.size(); ++i)
      if (engine::GameObject* tile = parts[i].Get())
        tile->SetActive(static_cast<int>(i) < lives || barY < -static_cast<float>(i));
  }, nullptr, nullptr, engine::Ease::OutQuad);
}

void ShutterView::SetAlphaForPart(int partIndex, float alpha, bool) {
  if (partIndex < 0) return;
  auto set = [alpha](engine::GameObject* go) {
    if (auto* r = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr) r->color = {1, 1, 1, alpha};
  };
  if (partIndex < static_cast<int>(shutterParts.size())) set(shutterParts[static_cast<size_t>(partIndex)].Get());
  if (partIndex == shownLives - 1) set(bottom.Get());
}

void ShutterView::Update() {
  ItemView::Update();
  if (LivesComponent* lives = livesComponent.Get()) RollTo(lives->Lives());
}
