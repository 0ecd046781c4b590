#include "match/views/BulbsView.h"

#include <string>
#include <vector>

#include "field/BulbData.h"
#include "field/CellData.h"
#include "field/FieldData.h"
#include "shell/GameConfiguration.h"
#include "match/live/GameField.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "match/views/ViewSprites.h"
#include "shell/TweenUtil.h"

ENGINE_COMPONENT(BulbsView, "BulbsView");

void BulbsView::SlotOffset(int slot, int& dx, int& dy) {
  dx = slot == 1 || slot == 2 ? 1 : 0;
  dy = slot == 2 || slot == 3 ? 1 : 0;
}

void BulbsView::Init(ItemData* itemData) {
  ItemView::Init(itemData);
  bulbData = dynamic_cast<BulbData*>(itemData);
  SetView();
}

void BulbsView::SetView() {
  engine::GameObject* box = content.Get();
  if (!box) {
    box = engine::GameObject::Create("Content", transform());
    content = box;
  }
  auto config = GameConfiguration::Get();
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* slot = slots[i].Get();
    if (!slot) {
      slot = engine::GameObject::Create("Bulb" + std::to_string(i), box->transform());
      int dx = 0, dy = 0;
      SlotOffset(i, dx, dy);
      slot->transform()->localPosition = {static_cast<float>(dx), -static_cast<float>(dy), 0};
      slot->transform()->localScale = {0.62f, 0.62f, 1};
      AddViewSprite(slot, "BulbOff", "Chips", 14 + i);
      slots[i] = slot;
    }
    ItemColor c = bulbData ? bulbData->colors[i] : ItemColor::None;
    if (auto* r = slot->GetComponent<engine::SpriteRenderer>())
      r->sprite = c == ItemColor::None || !config ? std::string("BulbOff") : "Bulb" + config->GetSprite(GameItem::ColorChip, c);
  }
  spriteRenderersChanged();
}

void BulbsView::ShowHitAnimationWithDelay(int slot, ItemColor formerColor, float delay) {
  (void)formerColor;
  if (slot < 0 || slot > 3) return;
  engine::Ref<BulbsView> self(this);
  TweenUtil::CreateTween(gameObject(), 0, delay, nullptr, [self, slot] {
    BulbsView* me = self.Get();
    if (!me) return;
    ++me->cracks;
    if (engine::GameObject* s = me->slots[slot].Get()) {
      if (auto* r = s->GetComponent<engine::SpriteRenderer>()) r->sprite = "BulbOff";
      s->transform()->localScale = {0.8f, 0.8f, 1};
      TweenUtil::ScaleTween(s->transform(), 0.62f, 0.25f);
    }
    if (me->bulbData && me->bulbData->lives <= 0)
      TweenUtil::CreateTween(me->gameObject(), 0, 0.2f, nullptr, [self] {
        if (BulbsView* v = self.Get())
          if (engine::GameObject* c = v->content.Get()) c->SetActive(false);
      });
  });
}

engine::Transform* BulbsView::TargetForDamage() {
  if (damageIndex < 0) {
    std::vector<int> lit;
    for (int i = 0; i < 4; ++i)
      if (bulbData && bulbData->colors[i] != ItemColor::None) lit.push_back(i);
    damageIndex = lit.empty() ? 0 : lit[engine::Random::EffectRange(0, static_cast<int>(lit.size()))];
  }
  engine::GameObject* s = slots[damageIndex].Get();
  return s ? s->transform() : transform();
}

CellData* BulbsView::TargetCellDataForDamage() {
  CellData* origin = data ? data->cellData : nullptr;
  int slot = damageIndex;
  damageIndex = -1;
  if (!origin) return nullptr;
  GameField* field = gameField();
  if (!field || !field->fieldData) return origin;
  int dx = 0, dy = 0;
  SlotOffset(slot, dx, dy);
  CellData* cell = field->fieldData->GetCellByCoords(origin->x + dx, origin->y + dy);
  return cell ? cell : origin;
}
